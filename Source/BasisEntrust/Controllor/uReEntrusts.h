// Orders the unfilled rest of a position again, at once or some time after cancelling its open orders. Any
// thread may call it; a delayed re-order runs on the timer-callback thread.
//
// A re-order holds the re-order lock from reading what is still to be ordered until its orders are recorded, so
// two of them never order the same rest. That lock comes before every other of the pair.
#pragma once

#include "uDelayedCalls.h"
#include "uFuturesOrders.h"
#include "uStockPlacement.h"

namespace Vantrel::Basis {

struct TReissueData {
    Ref<IHoldBasket> HoldBasket;
    Ref<IHoldItem> HoldItem; // null for a re-order by legs
    TArbSide Direct = TArbSide::Open;
    TPriceLevelRec PriceLevel;
    TLeg Which = TLeg::Both;
    int Rounds = 0; // further delays waited for the cancels' answers
};

// What goes wrong is left in the calling thread's last-error text.
class TReEntrusts {
public:
    // Once the gate is closed, nobody waits for the re-order lock.
    TReEntrusts(IBasisControllor& Controllor, TStockPlacement& Stocks, TFuturesOrders& Futures,
                TDelayedCalls& Delayed, const TCallGate& Gate);

    // Whether any order went out.
    bool ReEntrust(IHoldBasket* HoldBasket, IHoldItem* Item, TArbSide Direct, const TPriceLevelRec& Prices);
    bool ReEntrustBoth(IHoldBasket* HoldBasket, TArbSide Direct, const TPriceLevelRec& Prices, TLeg Which);
    // Whether a cancel was accepted; with nothing to cancel they re-order at once.
    bool CancelAndReEntrust(IHoldBasket* HoldBasket, IHoldItem* Item, TArbSide Direct,
                            const TPriceLevelRec& Prices);
    bool CancelAndReEntrustBoth(IHoldBasket* HoldBasket, TArbSide Direct, const TPriceLevelRec& Prices,
                                TLeg Which);
    void DoDelayedReEntrust(const TReissueData& Data);

private:
    bool UnderLock(const std::function<bool()>& ReOrder);
    // Both legs of a re-order as they were checked, and as they go out.
    struct TCheckedPair {
        Currency Price; // of the futures; 0 at market
        int Lots = 0;
        Ref<IDataList2529> Stocks;
    };
    // Whether the exchange has answered every cancel and order of the side that can change what either leg
    // owes. With Logged, each leg that waits goes to the business log; Reasons gathers them.
    bool AreLegsAnswered(IHoldBasket* HoldBasket, TArbSide Direct, bool Logged, std::string* Reasons = nullptr);
    // Whether neither leg of a re-order of both would be refused; Checked is then set when both have a rest.
    // The reasons go to the business log and the last-error text.
    bool CanBothGo(IHoldBasket* HoldBasket, TArbSide Direct, const TPriceLevelRec& Prices,
                   std::optional<TCheckedPair>& Checked);
    bool ReEntrustStock(IHoldBasket& HoldBasket, TArbSide Direct, const TPriceLevelRec& Prices,
                        const TCheckedPair* Checked = nullptr);
    bool ReEntrustFutures(IHoldBasket& HoldBasket, IHoldItem& Leg, TArbSide Direct,
                          const TPriceLevelRec& Prices, const TCheckedPair* Checked = nullptr);
    bool PlaceRests(IHoldBasket& HoldBasket, TArbSide Direct, TLogLevel StartLevel,
                    const std::function<Ref<IDataList2529>()>& Prepare);
    // Whether an order of the futures' cancel list is still open; reads the list without giving it up.
    bool IsCancelPending(IHoldBasket& HoldBasket, TArbSide Direct);
    bool AreCancelsComplete(IHoldBasket& HoldBasket, TArbSide Direct);
    void StartDelayedReEntrust(const TReissueData& Data);
    void AddReEntrustTimer(const TReissueData& Data);

    IBasisControllor& FControllor;
    TStockPlacement& FStocks;
    TFuturesOrders& FFutures;
    TDelayedCalls& FDelayed;
    const TCallGate& FGate;
    const Ref<ILock> FHostLock;
    TCriticalSection FOwnLock; // when the host has none to give
};

} // namespace Vantrel::Basis
