// The one way by which the host's order and holding pushes reach a position book.
//
// The host's threads only queue; the book's thread offers each push to the baskets, in the order queued. While
// stock orders are being placed their pushes are parked, since the book does not know those orders yet. The
// receiver's guard is taken under any lock, and held over none but the queues'.
#pragma once

#include "uBasisControllorIntf.h"
#include "uPushRoute.h"
#include "uStockRecordIntf.h"
#include "uSync.h"
#include "uThreads.h"

#include <deque>
#include <vector>

namespace Vantrel::Basis {

// For the controller's statistics; the times are milliseconds.
struct TPushStatistics {
    TRelaxed<int> PushCount;
    TRelaxed<int> APCTime;
    TRelaxed<int> HoldAPCTime;
};

class TPushReceiver {
public:
    TPushReceiver(IHoldBasketList& Book, IBasisControllor& Controllor, TPushRoute& Route);
    ~TPushReceiver() { FRoute.Detach(*this); }
    TPushReceiver(const TPushReceiver&) = delete;
    TPushReceiver& operator=(const TPushReceiver&) = delete;

    // Runs the work on the book's thread, after the pushes queued so far.
    void Queue(TCall Work);
    // Returns once the book's thread has done what is queued so far, serving the calls sent to this thread
    // meanwhile. Not on the book's thread.
    void AwaitQueued();

    // Registers with each account that is there and has not been registered with yet, and reads what it has so
    // far.
    // Takes the order pushes that the route kept while no book heard them, then each as it comes.
    void Attach() { FRoute.Attach(*this); }
    // Takes the order pushes away from every book of the pair, until one hears the account again.
    void LeaveRoute() { FRoute.Leave(FControllor); }
    void RegisterPushHandlers();
    void UnregisterPushHandlers();
    void AddFundPushHandler();
    // Books every push that is still waiting, on the calling thread, and takes no more. The caller holds no
    // lock.
    void ShutDown();

    // Queues the stock account's orders as the host has them now.
    void ReadFundEntrusts();
    void OnFutureEntrustChange(TChangeKind Kind, IInterface* Record);
    void OnFundEntrustChange(TChangeKind Kind, IInterface* Record);
    void TakePush(bool IsFutures, TChangeKind Kind, IInterface* Record) {
        IsFutures ? OnFutureEntrustChange(Kind, Record) : OnFundEntrustChange(Kind, Record);
    }

    bool GetHoldFlag();
    // Never without the host's queue.
    bool IsParking() { return FParked && GetHoldFlag(); }
    void SetHoldFlag(bool Hold);
    void AddPlacements(int Step);
    // Lets a portion of the parked pushes go on, unless they are being held.
    void DrainParked();

    TPushStatistics& Statistics() { return FStatistics; }

    // The futures order pushes of that order that found no order of its day, oldest first, which are then
    // forgotten. They come before the order is recorded when the host answers at once, and once midnight has
    // passed the host no longer lists the order of the eve to catch up by.
    std::vector<Ref<IInterface>> TakeUnclaimedFutures(int Date, std::string_view EntrustNo);

private:
    using TApply = void (TPushReceiver::*)(TChangeKind Kind, IInterface& Record);
    struct TAsyncDataProcess {
        TApply Apply;
        TChangeKind Kind;
        Ref<IInterface> Record;
    };

    void OnFundHoldChange(TChangeKind Kind, IInterface* Record);
    void OnFutureHoldChange(TChangeKind Kind, IInterface* Record);
    void RemoveFundPushHandler();
    void ProcessEntrustChange(TChangeKind Kind, IInterface* Record);
    void Post(TApply Apply, TChangeKind Kind, IInterface* Record);

    void ApplyQueued();
    void OnFundEntrustChangeAPC(TChangeKind Kind, IInterface& Pushed);
    void OnFutureEntrustChangeAPC(TChangeKind Kind, IInterface& Pushed);
    void OnFundHoldChangeAPC(TChangeKind Kind, IInterface& Pushed);
    void OnFutureHoldChangeAPC(TChangeKind Kind, IInterface& Pushed);
    void ProcessFundEntrustRecord(IFundEntrustRecord& Record);
    void ProcessFundHoldRecord(IFundHoldRecord& Record);
    template <class IRecord, class TApplyOne>
    void ForEachRecord(IInterface& Pushed, TApplyOne ApplyOne);
    // A date of 0 is the server's. Whether a basket took the record.
    bool DispatchEntrust(std::string_view Code, std::string_view Name, std::string_view EntrustNo, int Date,
                         IInterface& Record);
    void DispatchHold(std::string_view Code, std::string_view Account, int Acc, int AccE);

    IHoldBasketList& FBook;
    IBasisControllor& FControllor;
    TPushRoute& FRoute;
    TPushStatistics FStatistics;
    TRelaxed<bool> FHearsFund;
    TRelaxed<bool> FHearsFutures;
    TRelaxed<bool> FHasLeft;

    struct TUnclaimed {
        int Date;
        std::string EntrustNo;
        Ref<IInterface> Record;
    };
    // Also those of orders that the engine did not place, so only the latest are kept.
    TGuarded<std::deque<TUnclaimed>> FUnclaimed;

    TCriticalSection FGuard;
    const Ref<IChangeActionList> FParked;
    std::vector<TAsyncDataProcess> FQueued;
    bool FHoldFlag = false;
    int FPlacements = 0;

    TCallGate FGate;
};

} // namespace Vantrel::Basis
