#include "uBasisControllor.h"

#include "uBasisCommon.h"
#include "uClock.h"
#include "uCodeTables.h"
#include "uControllorLog.h"
#include "uDialogs.h"
#include "uHostEntries.h"
#include "uLastError.h"
#include "uLogs.h"
#include "uMessages.h"
#include "uPairQueries.h"

namespace Vantrel::Basis {
namespace {

constexpr int IndexLogKind = 4;
// What a host list answers for a handler that it did not take or does not know.
constexpr int NoHandler = -1;

// How often the timer-callback thread looks whether the server's date has moved on: a date comparison.
constexpr int DayCheckMs = 1000;
// How long the main thread waits for a new day to be taken up before it refuses the order.
constexpr int DayWaitMs = 10'000;
constexpr int DayWaitRoundMs = 10;
constexpr std::string_view DayPendingText = "交易日已变更，持仓尚未转入新交易日，请稍后再试！";
constexpr std::string_view DayFailedText = "交易日已变更，持仓未能转入新交易日，请重新启动后再交易！";

// The innermost hold of the calling thread; each knows the one that it is inside.
thread_local const TBasisControllor::TDayHold* InnermostHold = nullptr;

} // namespace

Ref<TBasisControllor> TBasisControllor::Create(const Ref<IXMLParser>& Parser,
                                               const Ref<IXMLDOMNode>& AccountNode) {
    Assert(Parser && AccountNode, "TBasisControllor.Create Raise Error: Param is Empity!");
    auto Controllor = Make<TBasisControllor>(Parser, AccountNode);
    try {
        Controllor->Start();
    } catch (...) {
        Controllor->ShutDown();
        throw;
    }
    return Controllor;
}

TBasisControllor::TBasisControllor(const Ref<IXMLParser>& Parser, const Ref<IXMLDOMNode>& AccountNode)
    : FWindow(FGate.Bind<&TBasisControllor::DoDelayedReEntrust>(this)),
      FAccounts(Parser->GetNodeValue(Format("@%s", FutureAttr), AccountNode.Get(), {}),
                Parser->GetNodeValue(Format("@%s", FundAttr), AccountNode.Get(), {}),
                FGate.Bind<&TBasisControllor::OnAccountFree>(this)),
      FMembers(*this, FAccounts, Parser, AccountNode, FGate.Bind<&TBasisControllor::OnChangeNotify>(this)) {}

void TBasisControllor::Start() {
    FAccounts.Future().Bind();
    FAccounts.Fund().Bind();
    FDay = FDayWatch.Day();
    StartDay();
    FDayTimer.SetTimer(DayCheckMs, DayCheckMs, FGate.Guard([this] { OnDayTimer(); }));
}

// Whatever a member asks of its controller is loaded before the first one starts.
void TBasisControllor::StartDay() {
    if (const auto Account = FAccounts.Future().GetParamObj())
        FSettings.LoadFromAccount(*Account);
    InitParams();
    GetHoldBasketList();
}

// The day

bool TBasisControllor::IsOnServerDay() const {
    return !FDayWatch.HasMovedOn() && FDay >= FDayWatch.Day();
}

bool TBasisControllor::HoldsDayHere() const {
    for (const TDayHold* Hold = InnermostHold; Hold; Hold = Hold->FOuter)
        if (&Hold->FControllor == this)
            return true;
    return false;
}

TBasisControllor::TDayHold::TDayHold(TBasisControllor& Controllor, bool Waits) : FControllor(Controllor) {
    if (!Controllor.HoldsDayHere()) {
        // The new day sets its flag before it counts the holds, and a hold counts itself before it reads the
        // flag: so either the new day waits for this hold, or this hold for the new day.
        while (true) {
            Controllor.FDayHolds.fetch_add(1);
            if (!Controllor.FRenewing && Controllor.IsOnServerDay())
                break;
            Controllor.FDayHolds.fetch_sub(1);
            if (!Waits || !Controllor.AwaitServerDay())
                return;
        }
        FCounted = true;
    }
    FOuter = std::exchange(InnermostHold, this);
    FHeld = true;
}

TBasisControllor::TDayHold::~TDayHold() {
    if (!FHeld)
        return;
    InnermostHold = FOuter;
    // The last hold lets the new day that waits for it go on at once; the other way round, it finds no hold.
    if (FCounted && FControllor.FDayHolds.fetch_sub(1) == 1 && FControllor.FRenewing)
        FControllor.KickDayTimer();
}

bool TBasisControllor::WaitForDay() {
    if (FDayFailed || FGate.IsClosed() || !IsMainThread())
        return IsOnServerDay();
    KickDayTimer();
    for (int Waited = 0; Waited < DayWaitMs && !FDayFailed && !IsOnServerDay(); Waited += DayWaitRoundMs) {
        ServeSentCalls();
        TEvent().WaitFor(DayWaitRoundMs);
    }
    return IsOnServerDay();
}

// Those that the new day waits for, or that it makes to stand in for the old day's, would wait in vain.
void TBasisControllor::AwaitShownDayOnMainThread() {
    if (FDayFailed || FGate.IsClosed() || HoldsDayHere() || FMembers.IsRenewingHere() || IsOnServerDay())
        return;
    WaitForDay();
}

void TBasisControllor::KickDayTimer() {
    FDayTimer.SetTimer(0, DayCheckMs, FGate.Guard([this] { OnDayTimer(); }));
}

void TBasisControllor::OnDayTimer() {
    if (FDayFailed)
        return;
    if (const int Pending = FPendingDay)
        TakeUpNewDay(Pending);
    else if (const int Today = FDayWatch.TakeNewDay())
        TakeUpNewDay(Today);
    else if (FDay == 0)
        FDay = FDayWatch.Day(); // the first date that the host tells
}

// A program left running into a new day does what a start on that day does: the members of the old day end,
// saving what they hold, and new ones are made from the file, whose position book then gives up the orders of
// the old day, clears its day's figures and follows the day's contracts. Only the timer-callback thread does
// this, so that no member's own thread has to wait for it; orders wait until it is over.
void TBasisControllor::TakeUpNewDay(int Today) {
    // An order on its way is recorded in the book of the day on which it went out, whose end then saves it, as
    // a package of stocks is. The new book takes it from the file as a start on that day would. The day is
    // taken up once the last of them has been recorded, which calls for it; the timer-callback thread serves
    // the others meanwhile.
    FRenewing = true;
    if (FDayHolds > 0) {
        if (FPendingDay.exchange(Today) != Today)
            ControllorLog("TakeUpNewDay: waits for the orders on their way");
        return;
    }
    FPendingDay = 0;
    // An order push that comes while no book hears it, such as a fill made a moment before midnight, is kept by
    // the pair's route, which the new book takes it from as it starts.
    try {
        // A package that is out is recorded first, on the day on which it was sent.
        FStockOrders.BetweenPlacements([this] {
            FMembers.Renew([] {},
                           [this] {
                               FDirections.fill({});
                               FStatistics.fill({});
                               StartDay();
                               FMembers.AwaitBookStart();
                           });
        });
        // Whom the listeners tell may look at the members at once.
        FDay = Today;
        FRenewing = false;
        SubscribeAgain();
        WriteBizLog(*this, Format("交易日已变更为%d，持仓、合约和当日数据已转入新交易日", Today),
                    TLogLevel::Progress);
    } catch (const std::exception& Error) {
        FDayFailed = true;
        FRenewing = false;
        WriteBizLog(*this, Format("%s原因：%s", DayFailedText, Error.what()), TLogLevel::Failure);
    }
}

// A thread that holds the day stands on it: the new day waits for that thread.
bool TBasisControllor::AwaitServerDay() {
    if (HoldsDayHere() || IsOnServerDay() || WaitForDay())
        return true;
    const std::string_view Reason = FDayFailed ? DayFailedText : DayPendingText;
    WriteBizLog(*this, Reason, TLogLevel::Failure);
    return Refuse(Reason);
}

// Orders that are on their way are recorded before the book ends. The gate comes first: closing it sends away
// the re-orders that wait for a lock which this thread may be holding.
void TBasisControllor::ShutDown() {
    FGate.Close();
    FDayTimer.Close();
    FDelayed.Close();
    FStockOrders.ShutDown();
    FWindow.Close();
    FMembers.ShutDown();
    if (const auto Quotes = FETFQuotes.End())
        Quotes->Close();
    FAccounts.ShutDown();
    FFreeListeners->Clear();
    FAutoTradeFrm.Set(nullptr);
    FListeners.Set({});
}

Ref<IInterface> TBasisControllor::QueryInterface(const TGuid& Wanted) {
    return Wanted == IAccountFree::IID ? FFreeListeners : nullptr;
}

// The account stays bound until the book has ended, which prices its last fills with the account's fees.
void TBasisControllor::OnAccountFree(IInterface* Sender) {
    const auto Account = Supports<IAccount>(Sender);
    if (!Account)
        return;
    // A listener may have the registry release this controller.
    const Ref<IBasisControllor> Self = this;
    FFreeListeners->Notify(Self.Get());
    FMembers.Renew([&] { FAccounts.Unbind(*Account); });
}

void TBasisControllor::OnChangeNotify(TChangeKind Kind, IInterface*) {
    if (Kind == TChangeKind::Quote)
        CheckQuoteBoth();
}

bool TBasisControllor::IsSameAccount(std::string_view FutureID, std::string_view FundID) {
    return IsSameText(FutureID, GetFutureAccountID()) && IsSameText(FundID, GetFundAccountID());
}

int TBasisControllor::AddFundLogicNotify(TDataKind Kind, const void* Owner, const TChangeHandler& Handler,
                                         std::uint8_t Option) {
    const auto Logic = GetStockLogic();
    return Logic ? Logic->AddPushHandler(Kind, Owner, Handler, Option) : NoHandler;
}

int TBasisControllor::RemoveFundLogicNotify(TDataKind Kind, const void* Owner, const TChangeHandler& Handler) {
    const auto Logic = GetStockLogic();
    return Logic ? Logic->RemovePushHandler(Kind, Owner, Handler) : NoHandler;
}

bool TBasisControllor::FundLogicQuery(const void* Owner, int Date, const TChangeHandler& Handler) {
    const auto Logic = GetStockLogic();
    if (!Logic)
        return false;
    const bool Taken = Logic->SetQueryHandler(Owner, Handler);
    Logic->QueryEntrusts(Date, Date);
    return Taken;
}

int TBasisControllor::FundLogicForward5(const void* Owner, int Option, const TChangeHandler& Handler) {
    const auto Logic = GetStockLogic();
    return Logic ? Logic->AddStateHandler(Owner, Option, Handler) : NoHandler;
}

int TBasisControllor::FundLogicForward6(const void* Owner, int Option, const TChangeHandler& Handler) {
    const auto Logic = GetStockLogic();
    return Logic ? Logic->RemoveStateHandler(Owner, Option, Handler) : NoHandler;
}

Ref<IChangeNotify> TBasisControllor::FutureListOf(TDataKind Kind) {
    const auto Logic = GetFutureLogic();
    return Logic ? PushingList(*Logic, Kind) : nullptr;
}

bool TBasisControllor::AddFutureLogicNotify(TDataKind Kind, const void* Owner, const TChangeHandler& Handler,
                                            std::uint8_t) {
    const auto List = FutureListOf(Kind);
    return List && List->AddOnChange(Owner, Handler) != NoHandler;
}

bool TBasisControllor::RemoveFutureLogicNotify(TDataKind Kind, const void* Owner,
                                               const TChangeHandler& Handler) {
    const auto List = FutureListOf(Kind);
    return List && List->RemoveOnChange(Owner, Handler) != NoHandler;
}

void TBasisControllor::StockLogicMessage(std::string_view Text) {
    if (const auto Logic = GetStockLogic())
        Logic->AddMessage(Text, TLogicMessageKind::Notice);
}

Ref<ILog> TBasisControllor::GetBizLog() {
    return FBizLog.Get([this] {
        const auto Logs = TBizLogEntry::Instance().GetLogList();
        return Logs ? Logs->GetLog(IndexLogKind, GetFutureAccountID()) : nullptr;
    });
}

bool TBasisControllor::AddChangeNotify(TChangeSource Source, const void* Owner, const TChangeHandler& Handler) {
    FListeners.Update([&](auto& Listeners) { Listeners.push_back({Source, Owner, Handler}); });
    return SubscribeOutside(Source, Owner, Handler);
}

bool TBasisControllor::SubscribeOutside(TChangeSource Source, const void* Owner,
                                        const TChangeHandler& Handler) {
    const auto Subscribe = [&](IInterface* Target) {
        const auto Notifier = Supports<IChangeNotify>(Target);
        return Notifier && Notifier->AddOnChange(Owner, Handler) > 0;
    };
    if (Source == TChangeSource::Monitor)
        return Subscribe(GetMonitor().Get());
    bool Subscribed = false;
    if (Source == TChangeSource::HoldBaskets)
        for (const auto& HoldBasket : GetHoldBasketList()->GetBaskets())
            Subscribed = Subscribe(HoldBasket.Get());
    return Subscribed;
}

bool TBasisControllor::RemoveChangeNotify(TChangeSource Source, const void* Owner,
                                          const TChangeHandler& Handler) {
    FListeners.Update([&](auto& Listeners) { std::erase(Listeners, TListener{Source, Owner, Handler}); });
    const auto Unsubscribe = [&](IInterface* Target) {
        const auto Notifier = Supports<IChangeNotify>(Target);
        return Notifier && Notifier->RemoveOnChange(Owner, Handler) != NoHandler;
    };
    if (Source == TChangeSource::Monitor)
        return Unsubscribe(GetMonitor().Get());
    if (Source != TChangeSource::HoldBaskets)
        return false;
    bool FromAll = true;
    for (const auto& HoldBasket : GetHoldBasketList()->GetBaskets())
        FromAll = Unsubscribe(HoldBasket.Get()) && FromAll;
    return FromAll;
}

Ref<IChangeNotify> TBasisControllor::NotifierOf(TNotifySource Source) {
    switch (Source) {
    case TNotifySource::Monitor: return Supports<IChangeNotify>(GetMonitor());
    case TNotifySource::OpenBasket:
        return Supports<IChangeNotify>(GetBasketList()->GetBasketExt(TArbSide::Open));
    case TNotifySource::CloseBasket:
        return Supports<IChangeNotify>(GetBasketList()->GetBasketExt(TArbSide::Close));
    }
    return nullptr;
}

bool TBasisControllor::AddNotifyProc(TNotifySource Source, const void* Owner, const TChangeHandler& Handler) {
    FListeners.Update([&](auto& Listeners) { Listeners.push_back({Source, Owner, Handler}); });
    return SubscribeOwn(Source, Owner, Handler);
}

bool TBasisControllor::SubscribeOwn(TNotifySource Source, const void* Owner, const TChangeHandler& Handler) {
    const auto Notifier = NotifierOf(Source);
    return Notifier && Notifier->AddOnChange(Owner, Handler) >= 0;
}

// The baskets of the new day tell them that they are there, as the book's start told its own subscribers.
void TBasisControllor::SubscribeAgain() {
    bool HearsBaskets = false;
    for (const TListener& Listener : FListeners.Get()) {
        if (const auto* Source = std::get_if<TChangeSource>(&Listener.Source)) {
            SubscribeOutside(*Source, Listener.Owner, Listener.Handler);
            HearsBaskets |= *Source == TChangeSource::HoldBaskets;
        } else {
            SubscribeOwn(std::get<TNotifySource>(Listener.Source), Listener.Owner, Listener.Handler);
        }
    }
    if (HearsBaskets)
        for (const auto& HoldBasket : GetHoldBasketList()->GetBaskets())
            HoldBasket->NotifyChange(TChangeKind::Refresh, HoldBasket.Get());
}

bool TBasisControllor::RemoveNotifyProc(TNotifySource Source, const void* Owner,
                                        const TChangeHandler& Handler) {
    FListeners.Update([&](auto& Listeners) { std::erase(Listeners, TListener{Source, Owner, Handler}); });
    const auto Notifier = NotifierOf(Source);
    return Notifier && Notifier->RemoveOnChange(Owner, Handler) >= 0;
}

void TBasisControllor::UpdateBasketItems() {
    const auto Baskets = GetBasketList();
    for (const TArbSide Direct : {TArbSide::Open, TArbSide::Close})
        if (const auto Live = Baskets->GetBasketExt(Direct); Live && Live->GetValuationOn())
            Live->ChangeBasket(Baskets->FindBasket(Live->GetName()).Get(), Live->GetFutuCode());
}

void TBasisControllor::InitTemplateETFInfo(IBasisTradeModeItem* Mode) {
    if (!Mode || !Mode->GetOpenUseETFSS() || Mode->GetETFList()->GetCount() == 0)
        return;
    try {
        const bool Ok = RegisterETFQuotes(*Mode->GetETFList());
        WriteBizLog(*this, Format("初始化模板%s中的ETF信息%s", Mode->GetName(), NameIn(RESULT_TEXTS, Ok)),
                    TLogLevel::Progress);
    } catch (const std::exception& Error) {
        WriteBizLog(*this, Format("初始化模板%s中的ETF信息异常", Mode->GetName()) + Error.what(),
                    TLogLevel::Failure);
    }
}

// Stops at the first fund that the host does not know.
bool TBasisControllor::RegisterETFQuotes(ITradeModeETFList& Funds) {
    for (int Index = 0, Count = Funds.GetCount(); Index < Count; ++Index) {
        const auto Fund = Funds.GetItem(Index);
        const Queries::TETFInfo Info = Fund ? Queries::FindETFInfo(Fund->GetETFCode()) : Queries::TETFInfo();
        if (!Info)
            return false;
        const auto Quotes = FETFQuotes.Get([] { return CreateRegQuota(TDeliveryMode::Direct); });
        Quotes->Reg(FieldText(Info->OrderCode), STOCK_MARKET, true);
    }
    return true;
}

void TBasisControllor::ShowCombSet() {
    if (const auto Dialog = FindDialog<ICombSetDialog>())
        Dialog->ShowCombSet();
}

void TBasisControllor::InitParams() {
    FSettings.LoadFromParams(*GetOtherParamList());
    LoadAccountInfo();
    LoadParamValues();
    GetMonitor()->LoadParams();
}

void TBasisControllor::LoadParamValues() {
    const TLevelRatios Ratios = ParseLevelRatios(GetOtherParamList()->GetLevelRatio());
    SetTradeParam(Ratios);
    for (const TArbSide Direct : {TArbSide::Open, TArbSide::Close})
        if (const auto Live = GetBasketList()->GetBasketExt(Direct))
            Live->SetLevelRatios(Ratios);
}

void TBasisControllor::LoadAccountInfo() {
    if (const auto Account = FAccounts.Fund().GetParamObj())
        FFees.Load(Account->GetFeeList().Get());
}

Currency TBasisControllor::GetMaxRiskRatio() {
    return Currency::FromFloat(GetOtherParamList()->GetMaxRiskRatio());
}

void TBasisControllor::SetAutoTradeFrm(Ref<IBasisAutoTradeFrm> Form) {
    FAutoTradeFrm.Set(std::move(Form));
}

std::string TBasisControllor::NewArbNo(TArbSide Direct) {
    constexpr std::size_t YearDigits = 4;
    return Format("%s%.6d", GetHoldBasketList()->GetTradeDate().erase(0, YearDigits), GetArbNoCounter(Direct));
}

void TBasisControllor::InitArbNoCounter(IHoldBasket* HoldBasket, TArbSide Direct, TLeg TradeAction,
                                        std::uint8_t TradeType) {
    // The record's number carries the trade date.
    if (!AwaitServerDay())
        return;
    const int TimeOfDay = StrToInt(FormatDateTime("hhmmss", Clock::Now()));
    SetArbNoCounter(Direct, TimeOfDay);
    const std::string ArbNo = NewArbNo(Direct);
    const auto Basket = Queries::InCurrentBook(*this, HoldBasket);
    const auto Records = Basket ? Basket->GetArbInfoList() : nullptr;
    if (!Records || Records->FindItemLocked(ArbNo))
        return;
    if (const auto Record = Records->AddItem(ArbNo)) {
        Record->SetTradeDir(Direct);
        Record->SetIsFinished(false);
        Record->SetTradeType(TradeType);
        Record->SetTriggerTime(TimeOfDay);
        Record->SetTradeAction(TradeAction);
        Records->NotifyChange(TChangeKind::Added, Record.Get());
    }
}

void TBasisControllor::AddStatistic(TStatistic Work, int MSecs) {
    CounterOf(Work).Count.Add(1);
    CounterOf(Work).MSecs.Add(MSecs);
}

void TBasisControllor::InitHoldBasketList() {
    FStatistics.fill({});
    const auto Book = GetHoldBasketList();
    Book->SetPushCount(0);
    Book->SetAPCTime(0);
    Book->SetHoldAPCTime(0);
}

} // namespace Vantrel::Basis
