/*
 * Ties a controller to its futures and stock accounts at the host and keeps that tie current as
 * accounts come and go. Asking for the logic binds on demand; Unbind drops the logic, the account
 * and the handlers together, and a later request may bind again until ShutDown. Bind and ShutDown
 * call Unbind while they hold FBindGuard, so that lock must admit its own thread again.
 */
#include "uPairAccounts.h"

#include "uControllorLog.h"
#include "uHostAccounts.h"
#include "uHostEntries.h"

#include <algorithm>

namespace Vantrel::Basis {

TPairAccount::TPairAccount(std::string ID, TAccountKind Kind, TEvents Events)
    : FID(std::move(ID)), FKind(Kind), FEvents(std::move(Events)) {}

Ref<IAccountParam> TPairAccount::GetParamObj() const {
    const auto Account = GetAccount();
    return Account ? Account->GetParamObj() : nullptr;
}

void TPairAccount::Bind() {
    const std::scoped_lock Guard(FBindGuard);
    if (FEnded || IsBound())
        return;
    const auto Account = FindHostAccount(FID, FKind);
    // An account known already but still without logic skips this block, so its handlers are not
    // added a second time; only the logic is fetched again below.
    if (Account != GetAccount()) {
        Unbind();
        FAccount.Set(Account);
        if (const auto Notification = Supports<IFreeNotification>(Account)) {
            Notification->AddFreeListener(this, FEvents.OnFree);
            Account->AddStatusHandler(FEvents.OnStatus);
        }
    }
    if (!Account)
        return;

    if (FKind == TAccountKind::Stock)
        FStockLogic.Set(Account->GetBizLogic());
    else
        FFutureLogic.Set(Account->GetFutureBizLogic());
}

void TPairAccount::Unbind() {
    const std::scoped_lock Guard(FBindGuard);
    FStockLogic.Set(nullptr);
    FFutureLogic.Set(nullptr);
    // Taking the account out in one step means a second Unbind finds null and removes nothing
    // twice. The handlers must be the same ones that Bind added.
    const auto Account = FAccount.Exchange(nullptr);
    if (const auto Notification = Supports<IFreeNotification>(Account)) {
        Notification->RemoveFreeListener(this, FEvents.OnFree);
        Account->RemoveStatusHandler(FEvents.OnStatus);
    }
}

void TPairAccount::ShutDown() {
    const std::scoped_lock Guard(FBindGuard);
    // Set under the lock before unbinding, so a Bind that waits for the lock sees it and does not
    // tie the account again.
    FEnded = true;
    Unbind();
}

bool TPairAccount::IsLoggedIn() const {
    const auto Account = GetAccount();
    return Account && Account->IsLoggedIn();
}

// Does not bind: an account that was never bound is not ready. A login is tried only when the
// connection exists but is down.
bool TPairAccount::IsReady() const {
    const auto Account = GetAccount();
    const auto Connection = Account ? Account->GetConnection() : nullptr;
    return Connection && (Connection->IsConnected() || Account->ReLogin(false));
}

// Both accounts receive handlers bound through FGate, so the gate must be declared, and thus
// built, before them.
TPairAccounts::TPairAccounts(std::string FutureID, std::string FundID, const TAccountHandler& OnFree)
    : FFuture(std::move(FutureID), TAccountKind::Futures,
              {FGate.Bind<&TPairAccounts::OnAccountStatus>(this), OnFree}),
      FFund(std::move(FundID), TAccountKind::Stock,
            {FGate.Bind<&TPairAccounts::OnAccountStatus>(this), OnFree}) {}

// A brokerage may give both accounts one identifier.
void TPairAccounts::Unbind(IAccount& Account) {
    const std::string ID = Account.GetAccountID();
    // With one shared identifier the kind decides: a stock account falls through to FFund, another
    // kind releases FFuture.
    if (IsSameText(ID, FFuture.GetID()) && KindOf(Account) != TAccountKind::Stock)
        FFuture.Unbind();
    else if (IsSameText(ID, FFund.GetID()))
        FFund.Unbind();
}

void TPairAccounts::ShutDown() {
    // The gate goes first, so no status handler is still working with the accounts while they are
    // released.
    FGate.Close();
    FFuture.ShutDown();
    FFund.ShutDown();
}

// When one account comes back after a break in the network, its partner is brought back too.
void TPairAccounts::OnAccountStatus(IInterface* Sender) {
    const auto Account = Supports<IAccount>(Sender);
    if (!Account)
        return;
    ControllorLog("Account Connected: %s", Account->GetAccountID());

    const TAccountKind Kind = KindOf(*Account);
    if (Kind != TAccountKind::Stock && Kind != TAccountKind::Futures)
        return;
    const auto Partner = (Kind == TAccountKind::Stock ? FFuture : FFund).GetAccount();
    const auto Connection = Partner ? Partner->GetConnection() : nullptr;
    // A partner that is connected is left alone. This also ends the exchange if its login raises a
    // status event of its own while the first account is up.
    if (!Connection || Connection->IsConnected())
        return;

    const std::string PartnerID = Partner->GetAccountID();
    ControllorLog("Another Account: %s", PartnerID);
    ControllorLog(Partner->ReLogin(true) ? "Account ReLogin Success: %s" : "Account ReLogin Fail: %s",
                  PartnerID);
}

// While the futures account is away, what it sets is not known, and the fund account's settings may be larger:
// then none hold, so that the pair takes no limits that may not be its own.
Ref<IAccountParam> PairParams(std::string_view FutureID, std::string_view FundID) {
    const auto Future = FindHostAccount(FutureID, TAccountKind::Futures);
    if (!Future)
        return nullptr;
    if (auto Params = Future->GetParamObj())
        return Params;
    const auto Fund = FindHostAccount(FundID, TAccountKind::Stock);
    return Fund ? Fund->GetParamObj() : nullptr;
}

bool IsStillLoading(IBusinessLogicIntf* Logic) {
    if (!Logic)
        return true;
    const TLogicState State = Logic->GetState();
    if (State != TLogicState::Idle && State != TLogicState::Ready)
        return true;
    using enum TDataKind;
    // One kind that is not loaded is enough to count as loading, even when the state is Idle or
    // Ready.
    return std::ranges::any_of(std::array{Markets, Securities, Funds, Holdings, Assets},
                               [&](TDataKind Kind) { return Logic->GetDataState(Kind) != TDataState::Loaded; });
}

} // namespace Vantrel::Basis
