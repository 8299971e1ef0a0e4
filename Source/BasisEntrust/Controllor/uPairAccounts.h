// The two host accounts of a controller, with their business logic and their events. Any thread may use it, and
// under any lock of the engine.
#pragma once

#include "uAccountIntf.h"
#include "uSync.h"

#include <mutex>
#include <string>
#include <string_view>

namespace Vantrel::Basis {

// One account. The host may free it and log it in again later; it is bound anew when its logic is asked for.
class TPairAccount {
public:
    struct TEvents {
        TAccountHandler OnStatus;
        TAccountHandler OnFree;
    };

    TPairAccount(std::string ID, TAccountKind Kind, TEvents Events);

    const std::string& GetID() const { return FID; }
    // As it is bound now.
    Ref<IAccount> GetAccount() const { return FAccount.Get(); }
    Ref<IAccountParam> GetParamObj() const;
    // These bind first. Empty without the account, and for the other kind of account.
    Ref<IBusinessLogicIntf> GetStockLogic() { return Bound(FStockLogic); }
    Ref<IFutureBizLogic> GetFutureLogic() { return Bound(FFutureLogic); }

    bool IsLoggedIn() const;
    // Connected, if need be after logging in again.
    bool IsReady() const;

    void Bind();
    void Unbind();
    // Unbinds for good.
    void ShutDown();

private:
    template <class I>
    Ref<I> Bound(const TGuarded<Ref<I>>& Logic) {
        if (auto Known = Logic.Get())
            return Known;
        Bind();
        return Logic.Get();
    }

    bool IsBound() const { return FStockLogic.Get() || FFutureLogic.Get(); }

    const std::string FID;
    const TAccountKind FKind;
    const TEvents FEvents;
    TGuarded<Ref<IAccount>> FAccount;
    TGuarded<Ref<IBusinessLogicIntf>> FStockLogic;
    TGuarded<Ref<IFutureBizLogic>> FFutureLogic;

    TCriticalSection FBindGuard; // held over calls of the host alone
    bool FEnded = false;
};

class TPairAccounts {
public:
    // OnFree hears that the host is giving up one of the two.
    TPairAccounts(std::string FutureID, std::string FundID, const TAccountHandler& OnFree);

    TPairAccount& Future() { return FFuture; }
    TPairAccount& Fund() { return FFund; }

    // Lets go of the one that the host's object stands for.
    void Unbind(IAccount& Account);
    // Waits for a status event under way.
    void ShutDown();

private:
    void OnAccountStatus(IInterface* Sender);

    TCallGate FGate;
    TPairAccount FFuture;
    TPairAccount FFund;
};

// A pair's own account settings, as the host has its accounts now: the futures account's, or the fund account's
// where the futures account that the host has gives none; none while the host has not the futures account. The
// host alone is asked, so a list that outlives its pair may ask too.
Ref<IAccountParam> PairParams(std::string_view FutureID, std::string_view FundID);

// Whether the stock account's data are not all there yet.
bool IsStillLoading(IBusinessLogicIntf* Logic);

} // namespace Vantrel::Basis
