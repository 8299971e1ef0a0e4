/*
 * Looks accounts up in one guarded list, which also serves the host's account export, and hands
 * each push of the counter to the account it names. Freeing moves an account from that list to
 * FFreed, so that references given out earlier stay valid while lookups no longer find it.
 */
#include "uSimExchange.h"

#include "uErrors.h"
#include "uSimLists.h"
#include "uSimPackages.h"
#include "uSimServices.h"

namespace Vantrel::Sim {

Ref<IAccount> TAccountMgr::GetAccount(int Index) {
    return FAccounts.Update([Index](const auto& Accounts) { return ItemAt(Accounts, Index); });
}

Ref<IAccount> TAccountMgr::GetAccountByID(std::string_view AccountID, TAccountKind Kind) {
    const Ref<TAccount> Account = Find(AccountID);
    // An identifier that exists under another kind counts as not found.
    return Account && Account->GetAccountKind() == Kind ? Account : nullptr;
}

int TAccountMgr::GetCount() {
    return FAccounts.Update([](const auto& Accounts) { return static_cast<int>(Accounts.size()); });
}

Ref<TAccount> TAccountMgr::Find(std::string_view AccountID) {
    return FAccounts.Update([AccountID](const auto& Accounts) {
        for (const Ref<TAccount>& Account : Accounts)
            if (IsSameText(Account->GetAccountID(), AccountID))
                return Account;
        return Ref<TAccount>();
    });
}

void TAccountMgr::Add(Ref<TAccount> Account) {
    FAccounts.Update([&](auto& Accounts) { Accounts.push_back(std::move(Account)); });
}

void TAccountMgr::Remove(const Ref<TAccount>& Account) {
    FAccounts.Update([&](auto& Accounts) { std::erase(Accounts, Account); });
}

TExchange::TExchange(TSimServices& Services, TMarket& Market)
    : TCounter(Services.Home() + std::string(LedgerFileName), Market,
               [this](const TPush& Push) { Deliver(Push); }),
      FSecurities(&Services.Securities()), FDownloads(Make<TDownloadService>(Market)) {
    AddAccount({.ID = StockAccountID, .Kind = TAccountKind::Stock, .Name = "模拟股票"});
    AddAccount({.ID = FuturesAccountID, .Kind = TAccountKind::Futures, .Name = "模拟期货", .Cash = 20'000'000});

    THostLoader& Loader = Services.Loader();
    const char* const Library = HostLibrary::CoreObjects;
    Loader.ProvideObject<HostExport::AccountMngIntf>(Library, FAccounts);
    Loader.ProvideObject<HostExport::ETFManagerIntf>(Library, Ref<TETFManager>(&ETFs()));
    Loader.Provide<HostExport::DataByID>(
        Library, [](Ref<IInterface>& Result, const TGuid& Wanted, int Id) { Result = NewPackage(Wanted, Id); });
    // The lambda holds its own reference to the download service instead of the exchange, so it
    // does not depend on how long the exchange lives.
    Loader.Provide<HostExport::ItemByID>(
        Library, [Downloads = FDownloads](Ref<IInterface>& Result, const TGuid&, int Id) {
            Result = Downloads->NewRequest(Id);
        });
    Market.SetListener([this](const TQuoteRec& Quote) { OnBookChanged(Quote.Key.CodeText()); });
}

TExchange::~TExchange() {
    // The callback given to TCounter uses FAccounts, and members are destroyed before the base
    // class. Without this stop a late push would reach a list that is gone.
    Pushes().Stop();
}

TAccount& TExchange::Account(std::string_view AccountID) {
    const Ref<TAccount> Found = FAccounts->Find(AccountID);
    if (!Found)
        throw EListError(Format("The host has no account %s", AccountID));
    return *Found;
}

TAccount& TExchange::AddAccount(TAccountOptions Options) {
    // Find ignores case, so "abc" and "ABC" cannot both be logged in. FFreed is not searched,
    // which lets a freed identifier come back as a new object.
    Assert(!FAccounts->Find(Options.ID), "The host has an account of that identifier already");
    const auto Account = Make<TAccount>(std::move(Options), FLastHandle.Add(1), *this, FSecurities, FDownloads);
    FAccounts->Add(Account);
    return *Account;
}

void TExchange::FreeAccount(std::string_view AccountID) {
    const Ref<TAccount> Freed = &Account(AccountID);
    // The reference is stored before the removal and the listeners are told last, so they no
    // longer find the account in the manager.
    FFreed.Update([&](auto& Accounts) { Accounts.push_back(Freed); });
    FAccounts->Remove(Freed);
    Freed->NotifyFree();
}

void TExchange::Deliver(const TPush& Push) {
    // A push for an account that has been freed meanwhile is dropped.
    if (const Ref<TAccount> Account = FAccounts->Find(Push.AccountID))
        Account->Deliver(Push);
}

} // namespace Vantrel::Sim
