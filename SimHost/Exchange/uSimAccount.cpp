#include "uSimAccount.h"

#include "uCodeTables.h"

#include <algorithm>

namespace Vantrel::Sim {
namespace {

constexpr int StockQuoteTimeOut = 5000;
constexpr int FuturesQuoteTimeOut = 2000;
// Unchanged quotes in a row after which a feed counts as stale: half a minute of the market's steps.
constexpr int StaleAfterQuotes = 30'000 / TMarket::StepMs;

class TNamedList : public TInterfacedObject, public virtual INamedList {
public:
    explicit TNamedList(std::vector<TChoice> Choices) : FChoices(std::move(Choices)) {}

    TStrings GetCaptions() override {
        TStrings Captions;
        for (const TChoice& Choice : FChoices)
            Captions.push_back(Choice.Caption);
        return Captions;
    }
    std::optional<std::string> FindCaption(std::string_view Code) override {
        const auto Found = std::ranges::find(FChoices, Code, &TChoice::Code);
        return Found == FChoices.end() ? std::nullopt : std::optional(Found->Caption);
    }
    std::optional<std::string> FindCode(std::string_view Caption) override {
        const auto Found = std::ranges::find(FChoices, Caption, &TChoice::Caption);
        return Found == FChoices.end() ? std::nullopt : std::optional(Found->Code);
    }

private:
    const std::vector<TChoice> FChoices;
};

class TTimeOutItem : public TInterfacedObject, public virtual IQuotaUpdateTimeItem {
public:
    int GetTimeOut() override { return MSecs; }

    TRelaxed<int> MSecs;
};

class TTimeOutList : public TInterfacedObject, public virtual IQuotaUpdateTimeList {
public:
    TTimeOutList() { std::ranges::generate(FItems, Make<TTimeOutItem>); }

    Ref<IQuotaUpdateTimeItem> GetMarketItem(TMarketClass Market) override {
        const auto Index = static_cast<std::size_t>(Market);
        return Index < FItems.size() && FItems[Index]->MSecs > 0 ? FItems[Index] : nullptr;
    }
    void Set(TMarketClass Market, int MSecs) { FItems.at(static_cast<std::size_t>(Market))->MSecs = MSecs; }

private:
    std::array<Ref<TTimeOutItem>, MarketClassCount> FItems;
};

std::vector<TChoice> PriceLevelChoices() {
    std::vector<TChoice> Choices;
    const auto Add = [&](TPriceKind Kind, std::string_view Caption) {
        Choices.push_back({IntToStr(static_cast<int>(Kind)), std::string(Caption)});
    };
    for (int Kind = 0; Kind <= static_cast<int>(TPriceKind::Low); ++Kind)
        Add(static_cast<TPriceKind>(Kind), NameIn(PRICE_KINDS, Kind));
    Add(TPriceKind::Market, "市价委托");
    Add(TPriceKind::Free, "自由盘口");
    Add(TPriceKind::Fill, "自动盘口");
    return Choices;
}

template <class T>
T Lookup(TGuarded<TTextMap<T>>& Map, std::string_view Name) {
    return Map.Update([Name](const TTextMap<T>& Values) {
        const auto Found = Values.find(Name);
        return Found == Values.end() ? T() : Found->second;
    });
}

} // namespace

TAccount::TAccount(TAccountOptions Options, int Handle, TCounter& Counter, Ref<IStockInfoList> Securities,
                   Ref<TDownloadService> Downloads)
    : FOptions(std::move(Options)), FHandle(Handle), FSession(std::make_shared<TSession>(Counter, FOptions.ID)),
      FTimeOuts(Make<TTimeOutList>()),
      FDownloads(FOptions.Kind == TAccountKind::Stock ? std::move(Downloads) : nullptr) {
    Counter.OpenAccount(FOptions.ID, FOptions.Cash);
    if (FOptions.Kind == TAccountKind::Stock)
        FStockLogic = Make<TStockLogic>(FSession, std::move(Securities));
    else if (FOptions.Kind == TAccountKind::Futures)
        FFuturesLogic = Make<TFuturesLogic>(FSession);

    SetValue("FutuCodeCount", IntToStr(StaleAfterQuotes));
    SetValue("FutuBasisCount", IntToStr(StaleAfterQuotes));
    SetValue("FutuCompanyNo", "0188");
    SetNamedList(PriceLevelListName, PriceLevelChoices());
    SetQuoteTimeOut(TMarketClass::Stock, StockQuoteTimeOut);
    SetQuoteTimeOut(TMarketClass::Futures, FuturesQuoteTimeOut);
}

void TAccount::RemoveDisconnectHandler(const TAccountHandler& Handler) {
    FOnDisconnect.Remove(nullptr, Handler);
}

bool TAccount::ReLogin(bool) {
    if (!IsConnected() && FCanReLogin)
        Connect();
    return IsConnected();
}

void TAccount::SetEvaluationStatus(std::string_view Status) {
    FEvaluation.Update([Status](TEvaluation& Evaluation) { Evaluation.Status = Status; });
}

std::string TAccount::GetValue(std::string_view Name) {
    return Lookup(FSettings, Name);
}

Ref<INamedList> TAccount::GetNamedList(std::string_view Name) {
    return Lookup(FLists, Name);
}

Ref<IFutuFeeList> TAccount::GetFutuFeeList() {
    return FFuturesLogic ? FSession->Counter.Fees().Futures : nullptr;
}

Ref<IFeeList> TAccount::GetFeeList() {
    return FStockLogic ? FSession->Counter.Fees().Stocks : nullptr;
}

std::vector<TETFCode> TAccount::GetETFCodes() {
    return FStockLogic ? FSession->Counter.ETFs().Codes() : std::vector<TETFCode>();
}

Ref<IQuotaUpdateTimeList> TAccount::GetQuotaUpdateTimeList() {
    return FTimeOuts;
}

void TAccount::AddFreeListener(const void* Owner, const TAccountHandler& Handler) {
    FOnFree.Add(Owner, Handler);
}

void TAccount::RemoveFreeListener(const void* Owner, const TAccountHandler& Handler) {
    FOnFree.Remove(Owner, Handler);
}

void TAccount::SetValue(std::string_view Name, std::string_view Value) {
    FSettings.Update([&](auto& Settings) { Settings[std::string(Name)] = Value; });
}

void TAccount::SetNamedList(std::string_view Name, std::vector<TChoice> Choices) {
    const Ref<INamedList> List = Choices.empty() ? nullptr : Make<TNamedList>(std::move(Choices));
    FLists.Update([&](auto& Lists) { Lists[std::string(Name)] = List; });
}

void TAccount::SetQuoteTimeOut(TMarketClass Market, int MSecs) {
    dynamic_cast<TTimeOutList&>(*FTimeOuts).Set(Market, MSecs);
}

void TAccount::Connect() {
    FSession->Connected = true;
    Notify(FOnStatus);
}

void TAccount::Disconnect(bool CanReLogin) {
    FCanReLogin = CanReLogin;
    FSession->Connected = false;
    Notify(FOnDisconnect);
}

int TAccount::HandlerCount() const {
    return FOnStatus.Snapshot().Count() + FOnDisconnect.Snapshot().Count() + FOnFree.Snapshot().Count();
}

void TAccount::Push(TDataKind Kind, TChangeKind Change, IInterface* Item) {
    FSession->Subscribers(Kind).Snapshot().Call(Change, Item);
}

void TAccount::Deliver(const TPush& Push) {
    if (Push.Data == TDataKind::Assets)
        return FStockLogic->NotifyRefreshed();
    const auto Subscribers = FSession->Subscribers(Push.Data).Snapshot();
    if (Subscribers.Count() == 0)
        return;
    const Ref<IInterface> Item = FStockLogic ? FStockLogic->ItemOf(Push) : FFuturesLogic->ItemOf(Push);
    Subscribers.CallOwnedBy(Push.Recipient, Push.Change, Item.Get());
}

void TAccount::NotifyFree() {
    SetLoggedIn(false);
    Notify(FOnFree);
}

void TAccount::Notify(const TSubscribers<TAccountHandler>& Handlers) {
    Handlers.Snapshot().Call(static_cast<IInterface*>(this));
}

} // namespace Vantrel::Sim
