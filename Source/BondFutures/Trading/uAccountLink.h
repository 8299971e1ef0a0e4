// One host account, looked up on first use. It is forgotten when the host gives it up, so that a new login
// under the same identifier is found. Any thread may ask for it.
#pragma once

#include "uAccountIntf.h"
#include "uSync.h"

namespace Vantrel::Bond {

class TAccountLink {
public:
    TAccountLink(std::string_view AccountID, TAccountKind Kind) : FAccountID(AccountID), FKind(Kind) {}

    const std::string& AccountID() const { return FAccountID; }
    // Empty while the host has no such account.
    Ref<IAccount> Get();
    // Lets the account go for good.
    void ShutDown();

private:
    void OnAccountFree(IInterface* Sender);

    const std::string FAccountID;
    const TAccountKind FKind;
    TGuarded<Ref<IAccount>> FAccount;
    TCallGate FGate;
};

} // namespace Vantrel::Bond
