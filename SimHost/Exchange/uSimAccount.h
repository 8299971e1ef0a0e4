// An account of the stand-in host, which is its own parameter object, connection and login policy. Any thread
// may use it. Its status, disconnect and free handlers run on the thread that caused the event, under no lock.
#pragma once

#include "uAccountIntf.h"
#include "uSimDownload.h"
#include "uSimFuturesLogic.h"
#include "uSimStockLogic.h"
#include "uSimSuitability.h"

namespace Vantrel::Sim {

struct TAccountOptions {
    std::string ID; // unique over both kinds
    TAccountKind Kind = TAccountKind::Stock;
    std::string Name{};
    std::string KindText{};
    Currency Cash = 100'000'000; // unless the ledger knows the account already
};

struct TChoice {
    std::string Code;
    std::string Caption;
};

class TAccount : public TInterfacedObject,
                 public virtual IAccount,
                 public virtual IAccountParam,
                 public virtual IAccountConnection,
                 public virtual ILoginPolicy,
                 public virtual IFreeNotification {
public:
    TAccount(TAccountOptions Options, int Handle, TCounter& Counter, Ref<IStockInfoList> Securities,
             Ref<TDownloadService> Downloads);

    int GetHandle() override { return FHandle; }
    Ref<IAccountParam> GetParamObj() override { return this; }
    Ref<IAccountConnection> GetConnection() override { return this; }
    Ref<ILoginPolicy> GetLoginPolicy() override { return this; }
    bool IsLoggedIn() override { return FSession->LoggedIn; }
    std::string GetAccountID() override { return FOptions.ID; }
    std::string GetAccountName() override { return FOptions.Name; }
    void AddStatusHandler(const TAccountHandler& Handler) override { FOnStatus.Add(nullptr, Handler); }
    void RemoveStatusHandler(const TAccountHandler& Handler) override { FOnStatus.Remove(nullptr, Handler); }
    void AddDisconnectHandler(const TAccountHandler& Handler) override { FOnDisconnect.Add(nullptr, Handler); }
    void RemoveDisconnectHandler(const TAccountHandler& Handler) override;
    bool ReLogin(bool Silent) override;
    Ref<IBusinessLogicIntf> GetBizLogic() override { return FStockLogic; }
    Ref<IFutureBizLogic> GetFutureBizLogic() override { return FFuturesLogic; }
    std::string GetKindText() override { return FOptions.KindText; }
    TEvaluation GetEvaluation() override { return FEvaluation.Get(); }
    void SetEvaluationStatus(std::string_view Status) override;
    Ref<IDownConnection> GetDownConnection() override { return FDownloads; }

    Ref<ISuitabilityRules> GetSuitabilityRules() override { return FRules.Get(); }
    std::string GetValue(std::string_view Name) override;
    Ref<INamedList> GetNamedList(std::string_view Name) override;
    std::string GetConnectArgument() override { return std::string(TDownloadService::ConnectArgument); }
    Ref<IDownServerList> GetDownServerList() override { return FDownloads; }
    Ref<IFutuFeeList> GetFutuFeeList() override;
    Ref<IFeeList> GetFeeList() override;
    std::vector<TETFCode> GetETFCodes() override;
    Ref<IQuotaUpdateTimeList> GetQuotaUpdateTimeList() override;
    TAccountKind GetAccountKind() override { return FOptions.Kind; }

    bool IsConnected() override { return FSession->Connected; }
    TLoginMode GetMode() override { return FLoginMode; }
    void AddFreeListener(const void* Owner, const TAccountHandler& Handler) override;
    void RemoveFreeListener(const void* Owner, const TAccountHandler& Handler) override;

    // What a test can arrange and look at.

    void SetValue(std::string_view Name, std::string_view Value);
    // No choices take the list away.
    void SetNamedList(std::string_view Name, std::vector<TChoice> Choices);
    // Also reaches a list that was handed out before. 0 takes the market's entry away.
    void SetQuoteTimeOut(TMarketClass Market, int MSecs);
    void SetEvaluation(TEvaluation Evaluation) { FEvaluation.Set(std::move(Evaluation)); }
    void SetRules(TRuleSet Rules) { FRules.Set(NewSuitabilityRules(std::move(Rules))); }
    void SetLoginMode(TLoginMode Mode) { FLoginMode = Mode; }

    // Orders and cancels are refused while the account is logged out or disconnected.
    void SetLoggedIn(bool LoggedIn) { FSession->LoggedIn = LoggedIn; }
    void Connect();
    void Disconnect(bool CanReLogin = true);

    // Of a stock account, and of a futures account.
    TStockLogic& StockLogic() { return *FStockLogic; }
    TFuturesLogic& FuturesLogic() { return *FFuturesLogic; }
    int SubscriberCount(TDataKind Kind) { return FSession->Subscribers(Kind).Snapshot().Count(); }
    // Of its status, disconnect and free handlers together.
    int HandlerCount() const;
    // Hands the item to the subscribers of that data on this thread, past the ledger. See uSimRecords.h.
    void Push(TDataKind Kind, TChangeKind Change, IInterface* Item);

    // For the account manager.
    void Deliver(const TPush& Push);
    void NotifyFree();

private:
    void Notify(const TSubscribers<TAccountHandler>& Handlers);

    const TAccountOptions FOptions;
    const int FHandle;
    const TSessionPtr FSession;
    Ref<TStockLogic> FStockLogic;
    Ref<TFuturesLogic> FFuturesLogic;
    const Ref<IQuotaUpdateTimeList> FTimeOuts;
    const Ref<TDownloadService> FDownloads; // of a stock account

    TGuarded<TTextMap<std::string>> FSettings;
    TGuarded<TTextMap<Ref<INamedList>>> FLists;
    TGuarded<TEvaluation> FEvaluation;
    TGuarded<Ref<ISuitabilityRules>> FRules;
    TRelaxed<TLoginMode> FLoginMode{TLoginMode::Open};
    TRelaxed<bool> FCanReLogin{true};
    TSubscribers<TAccountHandler> FOnStatus;
    TSubscribers<TAccountHandler> FOnDisconnect;
    TSubscribers<TAccountHandler> FOnFree;
};

} // namespace Vantrel::Sim
