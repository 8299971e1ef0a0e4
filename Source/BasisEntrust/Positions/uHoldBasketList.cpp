#include "uHoldBasketList.h"

#include "uBasisMonitorIntf.h"

#include <algorithm>

namespace Vantrel::Basis {

namespace {

constexpr std::string_view TradeDateAttr = "TradeDate";

constexpr int DrainPeriodMs = 200;
// Fills reach the file within this many ticks. The host would push them again after a crash, but only on the
// same day.
constexpr int TicksPerSave = 5;
// Each save that fails is reported, so it is tried again less often.
constexpr int TicksPerRetry = 150;

class TBasketEnum final : public TSnapshotEnum<IHoldBasket, IHoldBasketEnum> {
public:
    using TSnapshotEnum::TSnapshotEnum;

    Ref<IHoldBasket> GetCurrentBasket() override { return Current(); }
};

} // namespace

Ref<IPositionBook> CreateHoldBasketList(const Ref<IXMLParser>& Parser, const Ref<IXMLDOMNode>& Element,
                                        IBasisControllor& Controllor, TPushRoute& Route) {
    return Make<THoldBasketList>(Parser, Element, Controllor, Route);
}

THoldBasketList::THoldBasketList(Ref<IXMLParser> Parser, Ref<IXMLDOMNode> Element, IBasisControllor& Controllor,
                                 TPushRoute& Route)
    : TBookNode(std::move(Parser), std::move(Element), &Controllor, std::make_shared<TBookScope>()),
      FPushes(*this, Controllor, Route) {}

// Life

void THoldBasketList::Start() {
    // A start that has not begun by the time of ShutDown never does, and one that has is waited for.
    FGate.Guard([this] {
        if (FStarted.test_and_set())
            return;
        if (const auto Listeners = Supports<IAccountFree>(GetControllor()))
            Listeners->Subscribe(this, FGate.Bind<&THoldBasketList::OnAccountFree>(this));
        FPushes.Queue([this] { StartupCheck(); });
        FPushes.Attach();
        FPushes.RegisterPushHandlers();
        FDrainTimer.SetTimer(0, DrainPeriodMs, [this] { OnDrainTimer(); });
    })();
}

void THoldBasketList::ShutDown() {
    if (FEnded.test_and_set())
        return;
    FGate.Close();
    FDrainTimer.Close();
    if (const auto Listeners = Supports<IAccountFree>(GetControllor()))
        Listeners->Unsubscribe(FGate.Bind<&THoldBasketList::OnAccountFree>(this));
    FPushes.ShutDown();

    Scope().Close();
    for (const auto& Basket : Members<THoldBasket>())
        Basket->ShutDown();
    SaveDocument();
    Release();
}

void THoldBasketList::OnAccountFree(IInterface*) {
    FPushes.UnregisterPushHandlers();
    FPushes.LeaveRoute();
}

void THoldBasketList::OnDrainTimer() {
    FPushes.DrainParked();
    ++FTicks;
    if ((FTicks % TicksPerSave == 0 && TakeUnsaved()) || (FTicks % TicksPerRetry == 0 && FSaveFailed))
        FSaveFailed = !SaveDocument();
    // A book that was made while an account was away must hear that account once it is back.
    FPushes.RegisterPushHandlers();
}

bool THoldBasketList::TakeUnsaved() {
    bool Unsaved = Scope().TakeUnsaved();
    for (const auto& Basket : Members<THoldBasket>())
        Unsaved |= Basket->Scope().TakeUnsaved();
    return Unsaved;
}

void THoldBasketList::WriteBack() {
    for (const auto& Basket : Members<THoldBasket>())
        Basket->WriteBack();
}

// The start-up check

void THoldBasketList::StartupCheck() {
    const std::string Today = ServerDateText();
    const bool IsNewDay = !Today.empty() && GetTradeDate() != Today;
    TStrings Monitored;
    if (Controllor().GetMonitor()->GetCodes(&Monitored) > 0) {
        RemoveExpiredBaskets(Monitored);
        for (const std::string& Code : Monitored)
            AddBasket(Code);
        for (const auto& Basket : GetBaskets())
            PrepareBasket(*Basket, IsNewDay);
    }
    for (const auto& Basket : Members<THoldBasket>())
        Basket->Start();

    // The date vouches for the baskets, so no save may see it before it sees them.
    TakeUnsaved();
    WriteBack();
    if (IsNewDay)
        SetValue(TradeDateAttr, Today);
    FOrderDay = StrToIntDef(Today);
    SaveDocument();
}

int THoldBasketList::OrderDay() const {
    const int Day = FOrderDay;
    return Day != 0 ? Day : TBasisCommon::ServerDateInt();
}

void THoldBasketList::RemoveExpiredBaskets(const TStrings& Monitored) {
    for (auto Baskets = GetBaskets(); !Baskets.empty(); Baskets.pop_back()) {
        IHoldBasket& Basket = *Baskets.back();
        const std::string Name = Basket.GetName();
        if (Name.empty() ||
            std::ranges::any_of(Monitored, [&](const auto& Code) { return IsSameText(Code, Name); }))
            continue;
        if (!Basket.IsEmpty()) {
            // Only free shares are merged, and a sale that was left open ties its shares up.
            Basket.RollTradeDay();
            MergeBasketLocked(&Basket, AddBasket("").Get(), 1);
        }
        // Items that hold nothing, as sold-out stocks leave them, go with it.
        if (Basket.GetCount() == 0 || Basket.IsEmpty())
            Basket.Detach();
    }
}

// The account's holdings are forgotten last, as giving up a sale adds to them.
void THoldBasketList::PrepareBasket(IHoldBasket& Basket, bool IsNewDay) {
    if (IsNewDay) {
        Basket.ResetDayFigures();
        Basket.RollTradeDay();
    }
    Basket.RefreshItems();
    Basket.NotifyChange(TChangeKind::Refresh, &Basket);
}

std::string THoldBasketList::GetTradeDate() {
    return GetValue(TradeDateAttr);
}

// Baskets

Ref<TBookNode> THoldBasketList::MakeMember(const Ref<IXMLDOMNode>& Element) {
    return Make<THoldBasket>(*this, Element);
}

Ref<IHoldBasketEnum> THoldBasketList::GetBasketEnumerator() {
    return Make<TBasketEnum>(GetBaskets());
}

Ref<IHoldBasket> THoldBasketList::AddBasket(std::string_view Name) {
    const auto Guard = Locked();
    if (Scope().IsClosed())
        return nullptr;
    const auto Known = FindCachedBasket(Name);
    return Known ? Known : AddMember<THoldBasket>(Name, TBasisCommon::ServerDateInt());
}

bool THoldBasketList::RemoveBasket(std::string_view Name) {
    const auto Basket = FindCachedBasket(Name);
    return Basket && RemoveMember(*Basket);
}

bool THoldBasketList::RemoveMember(TBookNode& Member) {
    const Ref<THoldBasket> Basket = static_cast<THoldBasket*>(&Member);
    if (!TBookNode::RemoveMember(Member))
        return false;
    Basket->ShutDown();
    Basket->Release();
    return true;
}

bool THoldBasketList::MergeBasketLocked(IHoldBasket* Source, IHoldBasket* Target, Currency Ratio) {
    return Target && Target->MergeFrom(Source, Ratio);
}

std::vector<Ref<THoldItem>> THoldBasketList::NamedItemsOf(std::string_view Code) {
    std::vector<Ref<THoldItem>> Items;
    for (const auto& Basket : Members<THoldBasket>())
        if (auto Item = Basket->FindStock(Code); Item && !Basket->GetName().empty())
            Items.push_back(std::move(Item));
    return Items;
}

int THoldBasketList::SumHoldAmount(std::string_view Code) {
    int Sum = 0;
    for (const auto& Item : NamedItemsOf(Code))
        Sum += Item->GetHoldAmount();
    return Sum;
}

int THoldBasketList::SumEntrustNS(std::string_view Code) {
    int Sum = 0;
    for (const auto& Item : NamedItemsOf(Code))
        Sum += Item->GetEntrustAmountNeed(TArbSide::Close);
    return Sum;
}

Ref<IEntrustListGet> THoldBasketList::GetEntrustListGet() {
    return Make<TEntrustListGet>(*this, TEntrustListGet::TLevel::Book);
}

} // namespace Vantrel::Basis
