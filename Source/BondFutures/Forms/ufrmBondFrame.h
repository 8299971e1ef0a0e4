// The base of the frames that work for one pair of accounts, and what they ask of an order. Main thread only.
#pragma once

#include "uVantrelControllorIntf.h"
#include "ufrmLayoutFrame.h"

namespace Vantrel::Bond {

inline constexpr char NoLotsComplaint[] = "期货买卖的手数必须大于0!";
inline constexpr char NoPriceComplaint[] = "期货买卖的价格必须大于0!";

// The host would take such a price for a market order.
inline bool LacksFreePrice(const TPriceLevelRec& Rec) {
    return Rec.FutuLevel == TPriceKind::Free && Rec.FutuPrice <= 0;
}

class TfrmBondFrame : public TfrmLayoutFrame {
protected:
    // Takes the current pair's controller unless the frame has one. False when it still has none.
    bool TakeControllor();
    // Asks the trader for the pair. When the dialog is cancelled the frame keeps what it has.
    void ChooseControllor();

    Ref<IVantrelControllor> FControllor;
};

} // namespace Vantrel::Bond
