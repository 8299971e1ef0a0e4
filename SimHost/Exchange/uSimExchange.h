// The trading side of the stand-in host: the accounts, and through TCounter the exchange with its ledger. One
// stock and one futures account are logged in from the start. Any thread may use it; it must outlive every use
// of an account.
//
//     Exchange.SetFillMode(TFillMode::None);
//     ... the library places an order ...
//     Exchange.Fill(Exchange.LastOrder().No, 300, 10.25_cur);
//     EXPECT_EQ(Exchange.Held("600001"), 300);
#pragma once

#include "uSimAccount.h"

namespace Vantrel::Sim {

class TSimServices;

class TAccountMgr : public TInterfacedObject, public virtual IAccountMgr {
public:
    Ref<IAccount> GetAccount(int Index) override;
    Ref<IAccount> GetAccountByID(std::string_view AccountID, TAccountKind Kind) override;
    int GetCount() override;
    Ref<IAccount> GetCurrentAccount() override { return Find(FCurrentID.Get()); }

    // Letter case is ignored.
    Ref<TAccount> Find(std::string_view AccountID);
    void Add(Ref<TAccount> Account);
    void Remove(const Ref<TAccount>& Account);
    void SetCurrent(std::string AccountID) { FCurrentID.Set(std::move(AccountID)); }

private:
    TGuarded<std::vector<Ref<TAccount>>> FAccounts;
    TGuarded<std::string> FCurrentID{StockAccountID};
};

class TExchange : public TCounter {
public:
    static constexpr std::string_view LedgerFileName = "Ledger.journal";

    // Provides the exports for accounts, packages, funds and downloads. The market's feed must have stopped
    // before it ends.
    TExchange(TSimServices& Services, TMarket& Market);
    ~TExchange();

    TDownloadService& Downloads() { return *FDownloads; }
    IAccountMgr& AccountMgr() { return *FAccounts; }
    // Throws when there is none. The reference lasts as long as the exchange, also once the account is freed.
    TAccount& Account(std::string_view AccountID);
    TAccount& StockAccount() { return Account(StockAccountID); }
    TAccount& FuturesAccount() { return Account(FuturesAccountID); }

    // Logs an account in. One that was freed finds its money, holdings and orders again.
    TAccount& AddAccount(TAccountOptions Options);
    // Takes the account out of the manager, and then tells its free listeners.
    void FreeAccount(std::string_view AccountID);
    // The stock account until then; an unknown identifier leaves none.
    void SetCurrentAccount(std::string AccountID) { FAccounts->SetCurrent(std::move(AccountID)); }

private:
    void Deliver(const TPush& Push);

    const Ref<IStockInfoList> FSecurities;
    const Ref<TDownloadService> FDownloads;
    const Ref<TAccountMgr> FAccounts = Make<TAccountMgr>();
    TGuarded<std::vector<Ref<TAccount>>> FFreed;
    TRelaxed<int> FLastHandle;
};

} // namespace Vantrel::Sim
