/*
 * Get caches the account and registers OnAccountFree, which empties the cache so that the next Get
 * searches again.
 */
#include "uAccountLink.h"

#include "uHostEntries.h"

namespace Vantrel::Bond {

Ref<IAccount> TAccountLink::Get() {
    if (auto Known = FAccount.Get(); Known || FGate.IsClosed())
        return Known;

    // Two threads may both get here; the host adds the same listener once.
    auto Account = FindHostAccount(FAccountID, FKind);
    FAccount.Set(Account);
    if (const auto Notices = Supports<IFreeNotification>(Account))
        Notices->AddFreeListener(this, FGate.Bind<&TAccountLink::OnAccountFree>(this));
    return Account;
}

void TAccountLink::OnAccountFree(IInterface*) {
    FAccount.Set(nullptr);
}

void TAccountLink::ShutDown() {
    FGate.Close();
    // Exchange empties the slot and hands over the old account in one step, so that the listener
    // can be taken off it.
    if (const auto Notices = Supports<IFreeNotification>(FAccount.Exchange(nullptr)))
        Notices->RemoveFreeListener(this, FGate.Bind<&TAccountLink::OnAccountFree>(this));
}

} // namespace Vantrel::Bond
