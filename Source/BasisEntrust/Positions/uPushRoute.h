// Stands between the host's order pushes and whichever position book is current.
//
// The host copies its list of handlers before it calls them, and passes over one that has left the list by the
// time its turn comes; so a push on its way as a book ends, such as a fill made a moment before midnight while
// the next day's book is being made, would reach no book. The route's registration stays while books end and
// are made again: it hands each push to the book that hears it now, and keeps it while there is none, for the
// next one to take once it starts.
#pragma once

#include "uBasisControllorIntf.h"
#include "uDelegates.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace Vantrel::Basis {

class TPushReceiver;

class TPushRoute {
public:
    TPushRoute() = default;
    TPushRoute(const TPushRoute&) = delete;
    TPushRoute& operator=(const TPushRoute&) = delete;

    // Registers with the account's order list unless it has already.
    void HearFunds(IBasisControllor& Controllor);
    void HearFutures(IBasisControllor& Controllor);
    // Leaves both accounts, as when one is freed or the pair ends.
    void Leave(IBasisControllor& Controllor);

    // The receiver takes what was kept, in the order in which it came, and then every push. It is called under
    // the route's guard only, which it leaves as soon as it has queued the push.
    void Attach(TPushReceiver& Receiver);
    // Once this returns, the route calls the receiver no more.
    void Detach(TPushReceiver& Receiver);
    // Takes no more pushes and forgets those kept.
    void Close();

private:
    TChangeHandler FundEntrusts() { return FGate.Bind<&TPushRoute::OnFundEntrust>(this); }
    TChangeHandler FutureEntrusts() { return FGate.Bind<&TPushRoute::OnFutureEntrust>(this); }
    void OnFundEntrust(TChangeKind Kind, IInterface* Record);
    void OnFutureEntrust(TChangeKind Kind, IInterface* Record);
    void Pass(bool IsFutures, TChangeKind Kind, IInterface* Record);

    struct TKept {
        bool IsFutures;
        TChangeKind Kind;
        Ref<IInterface> Record;
    };

    std::atomic<bool> FHearsFund{false};
    std::atomic<bool> FHearsFutures{false};
    std::mutex FGuard;
    TPushReceiver* FCurrent = nullptr;
    std::vector<TKept> FKept;
    TCallGate FGate;
};

} // namespace Vantrel::Basis
