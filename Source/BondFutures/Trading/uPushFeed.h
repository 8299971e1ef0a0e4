// Brings the host's order and holding pushes to the arbitrage records of one account pair.
//
// The host's threads only queue. One worker thread, shared by all feeds, applies the pushes in the order in
// which they came. Connect and ShutDown belong to the main thread.
#pragma once

#include "uRecordIndex.h"
#include "uVantrelControllorIntf.h"

#include <deque>

namespace Vantrel::Bond {

class TPushFeed {
public:
    TPushFeed(IVantrelControllor& Controllor, const TRecordIndex& Records)
        : FControllor(&Controllor), FRecords(Records) {}

    // Subscribes to each account that is not subscribed to yet: it may have logged in late, or anew.
    void Connect();
    // Reads the futures account's orders and holdings as they stand, as after subscribing to it.
    void Reread();
    // Applies what is still queued, so that an orderly end loses no fill, and lets go of the controller. The
    // caller must hold no order list's lock.
    void ShutDown();

private:
    // Came: when the host pushed it.
    using TWork = void (TPushFeed::*)(TChangeKind Kind, IInterface* Item, TDateTime Came);

    struct TAsyncDataProcess {
        TWork Work = nullptr;
        TChangeKind Kind = TChangeKind::Added;
        Ref<IInterface> Item;
        // An answer that names no date is about an order of the day on which it came, or of an earlier day when
        // it was entered later in the day. It may be applied after midnight.
        TDateTime Came;
    };

    void OnFundEntrustChange(TChangeKind Kind, IInterface* Item);
    void OnFutureEntrustChange(TChangeKind Kind, IInterface* Item);
    void OnFundHoldChange(TChangeKind Kind, IInterface* Item);
    void OnFutureHoldChange(TChangeKind Kind, IInterface* Item);

    void Queue(TWork Work, TChangeKind Kind, IInterface* Item);
    bool ApplyNext();

    void OnFundEntrustChangeAPC(TChangeKind Kind, IInterface* Item, TDateTime Came);
    void OnFutureEntrustChangeAPC(TChangeKind Kind, IInterface* Item, TDateTime Came);
    void OnFundHoldChangeAPC(TChangeKind Kind, IInterface* Item, TDateTime Came);
    void OnFutureHoldChangeAPC(TChangeKind Kind, IInterface* Item, TDateTime Came);

    void TakeAccountHold(TLeg Leg, std::string_view Code, int Amount);

    IVantrelControllor* FControllor;
    const TRecordIndex& FRecords;
    Ref<IAccount> FStockAccount;
    Ref<IAccount> FFutuAccount;
    // For the worker thread: what an order shows may answer a cancel that was sent for that account.
    TGuarded<std::string> FStockAccountID;
    TGuarded<std::string> FFutuAccountID;
    TGuarded<std::deque<TAsyncDataProcess>> FQueue;
    TCallGate FGate;
};

} // namespace Vantrel::Bond
