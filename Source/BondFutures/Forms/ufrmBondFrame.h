// The base of the frames that work for one pair of accounts, and what they ask of an order. Main thread only.
#pragma once

#include "uDayWatch.h"
#include "uMessages.h"
#include "uVantrelControllorIntf.h"
#include "ufrmLayoutFrame.h"

namespace Vantrel::Bond {

inline constexpr char NoLotsComplaint[] = "期货买卖的手数必须大于0!";
inline constexpr char NoPriceComplaint[] = "期货买卖的价格必须大于0!";

// The host would take such a price for a market order.
inline bool LacksFreePrice(const TPriceLevelRec& Rec) {
    return Rec.FutuLevel == TPriceKind::Free && Rec.FutuPrice <= 0;
}

// Calls back on the main thread once the date has moved on: when asked, and within a second otherwise, so that
// a window shows the new day soon after midnight. OnNewDay is to be guarded by its window's gate.
class TNewDayCall {
public:
    TNewDayCall(const TCallGate& Gate, TCall OnNewDay);

    void Check();

private:
    TDayWatch FDay{&TDayWatch::LocalDate};
    const TCall FOnNewDay;
    TWindowTimer FTimer;
};

class TfrmBondFrame : public TfrmLayoutFrame {
protected:
    TfrmBondFrame();

    // Takes the current pair's controller unless the frame has one. False when it still has none.
    bool TakeControllor();
    // Asks the trader for the pair. When the dialog is cancelled the frame keeps what it has.
    void ChooseControllor();

    // Once the date has moved on, the frame forgets the prices that the trader chose for the old day, which a
    // start on the new day would not know either. Its order paths ask first; a timer asks too, so that the
    // frame shows it soon after midnight.
    void FollowCalendar();
    virtual void ForgetTheEve() {}
    // Before a figure is shown: the frame, the monitor and the records take up a new day that has begun, so
    // that none shows what a start on that day would not, even before their timers have seen it.
    void TakeUpTheDay();
    // Each order path asks first. False, with the trader told why in a message and the business log, once a
    // contract has expired while the program runs (the contracts to trade are then those that a restart lists),
    // and while a new day's orders could not be read.
    bool MayTrade();

    Ref<IVantrelControllor> FControllor;

private:
    TNewDayCall FNewDay;
};

} // namespace Vantrel::Bond
