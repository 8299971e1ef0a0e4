// A live basket's life, settings and rebuilds.

#include "uBasketExt.h"

#include "uBasketEnums.h"
#include "uCodeTables.h"
#include "uLogs.h"
#include "uMath.h"
#include "uPositionIntf.h"

#include <algorithm>

namespace Vantrel::Basis {
namespace {

// Ends the name of a live basket that was built from a held position.
constexpr std::string_view HoldingsSuffix = "持仓组合";

// The time that the first quotes are given to arrive.
constexpr int QuoteWaitMs = 1500;
constexpr int ValuationPeriodMs = 1000;

} // namespace

// Read from the source beforehand, so that no other object is called while the members are replaced.
struct TBasketExt::TPlan {
    struct TMember {
        TBasketLine Line;
        std::string ExchangeType;
    };
    struct TStoredTerms {
        int IndexNum = 1;
        Currency Cash;
    };

    bool FromHoldings = false;
    std::optional<std::string> Name;
    std::optional<TStoredTerms> Terms;
    std::vector<TMember> Members;

    void TakeFrom(IBasket& Source) {
        Name = Source.GetName();
        Terms = TStoredTerms{Source.GetIndexNum(), Source.GetBasketBalance()};
        for (const auto& Item : Source.GetMembers())
            if (const int Amount = Item->GetAmount(); Amount > 0)
                Members.push_back({{Item->GetCode(), Item->GetCodeName(), Amount, Item->GetWeightRate()},
                                   Item->GetExchangeType()});
    }

    // The stocks stand against the contracts held, so its costs are counted per held contract; it carries no
    // cash of its own. A stock sold out, which holds and awaits nothing, is no longer part of the position.
    void TakeFrom(IHoldBasket& Hold) {
        Name = Hold.GetName().append(HoldingsSuffix);
        Terms = TStoredTerms{Hold.GetFutuHoldAmount(), 0};
        for (const auto& Item : Hold.GetHoldItems()) {
            if (Item->IsEmpty())
                continue;
            const int Amount = std::min(Item->GetHoldAmountAccE(), Item->GetFreeAmount());
            Members.push_back({{Item->GetName(), Item->GetCName(), Amount, 0}, Item->GetExchangeType()});
        }
    }
};

TBasketExt::TBasketExt(Ref<IXMLParser> Parser, Ref<IXMLDOMNode> Node, Ref<IBasisControllor> Controllor,
                       TArbSide Direct)
    : TBasket(std::move(Parser), std::move(Node), std::move(Controllor)), FDirect(Direct),
      FValuationLock(TBasisCommon::GetLocker("TBasketExt")),
      FRegisterAgain(FGate.Guard([this] { RegAllQuota(); })) {}

TBasketExt::~TBasketExt() = default;

void TBasketExt::ShutDown() {
    FGate.Close();
    FRegTimer.Close();
    FLevelTimer.Close();
    SetHoldBasket(nullptr);
    TBasket::ShutDown();
}

std::string TBasketExt::GetValue(std::string_view Name) {
    return Name == MarketBalanceAttr ? CurrToStr(FMarketBalance) : TBasket::GetValue(Name);
}

void TBasketExt::SetValue(std::string_view Name, std::string_view Value) {
    TBasket::SetValue(Name, Value);
    if (Name == MarketBalanceAttr)
        SetMarketBalance(StrToCurrDef(Value));
    else if (Name == IndexNumAttr)
        FIndexNum = TBasket::GetIndexNum();
    else if (Name == NameAttr())
        FOwner->Update(
            [&](TOwnerBasket& Owner) { Owner.FromHoldings = Value.find(HoldingsSuffix) != Value.npos; });
}

std::string TBasketExt::GetXML() {
    TBasket::SetValue(MarketBalanceAttr, CurrToStr(FMarketBalance));
    return TBasket::GetXML();
}

Ref<TBasketItem> TBasketExt::MakeMember(const Ref<IXMLDOMNode>& Node, const TStaleFlag& IndexStale) {
    auto Member = Make<TBasketItemExt>(GetParser(), Node, IndexStale, FOwner);
    Member->SetControllor(&Controllor());
    return Member;
}

TBasketExt::TLiveMembers TBasketExt::LiveMembers() {
    TLiveMembers All;
    for (const auto& Member : Members())
        All.push_back(AsLive(Member));
    return All;
}

std::vector<Ref<IBasketItemExt>> TBasketExt::GetMembersExt() {
    const auto All = LiveMembers();
    return {All.begin(), All.end()};
}

Ref<IBasketItemExtEnum> TBasketExt::GetItemExtEnumerator() {
    return Make<TBasketItemExtEnum>(this);
}

int TBasketExt::GetSelectedCount() {
    return static_cast<int>(std::ranges::count_if(LiveMembers(), &TBasketItemExt::GetSelected));
}

std::string_view TBasketExt::DirectName() const {
    return NameIn(ARB_SIDE_NAMES, FDirect.Get());
}

// Each setting is stored before the members get it, so that a rebuild in between hands on the new one.

void TBasketExt::SetPriceType(TPriceKind PriceType) {
    if (PriceType == FPriceType)
        return;
    FPriceType = PriceType;
    for (const auto& Member : LiveMembers())
        Member->SetPriceType(PriceType);
    DoNotify(TChangeKind::Quote, this);
}

// The last order-book value was of the former multiple or ratios, so it goes until the books value the basket
// again.
void TBasketExt::SetMultiples(Currency Multiples) {
    FMultiples = Multiples;
    for (const auto& Member : LiveMembers())
        Member->SetMultiples(Multiples);
    ForgetLevelBalance();
    CalLevelBalance();
    DoNotify(TChangeKind::Refresh, this);
}

void TBasketExt::SetEntrustProp(std::string_view EntrustProp) {
    if (IsSameText(EntrustProp, FEntrustProp.Get()))
        return;
    FEntrustProp.Set(std::string(EntrustProp));
    for (const auto& Member : LiveMembers())
        Member->SetEntrustProp(EntrustProp);
    DoNotify(TChangeKind::Refresh, this);
}

void TBasketExt::SetLevelRatios(const TLevelRatios& Ratios) {
    FOwner->Update([&](TOwnerBasket& Owner) { Owner.LevelRatios = Ratios; });
    for (const auto& Member : LiveMembers())
        Member->RecalcImpact();
    ForgetLevelBalance();
    CalLevelBalance();
}

void TBasketExt::ForgetLevelBalance() {
    const TLockGuard Valuation(FValuationLock.Get());
    FLevelBalance = 0;
}

void TBasketExt::ChangeBasket(IBasket* Source, std::string_view FutuCode) {
    const auto Monitor = Controllor().GetMonitor();
    if (const auto Main = Monitor->FindItem(Monitor->GetMainCode()))
        Main->StopAutoArb(FDirect, false);

    const auto Hold = Controllor().GetHoldBasketList()->FindBasket(FutuCode);
    SetHoldBasket(Hold.Get());
    TPlan Plan;
    if (Hold)
        FollowContract(FutuCode);
    if (Hold && Source)
        Plan.TakeFrom(*Source);

    const TLiveMembers All = Rebuild(Plan);
    FExtraFlag = false;
    FExtraCount = 0;
    if (!All.empty()) {
        FillHoldFigures(All, *Hold);
        WriteBizLog(Controllor(), Format("%s正在订阅组合代码的行情", DirectName()), TLogLevel::Progress);
    }
    RegAllQuota();
    if (!All.empty()) {
        DebugLogFmt(GetClassName(), "ChangeBasket:  name=%s 启动CalLevelBalance定时计算功能",
                    Plan.Name.value_or(""));
        FLevelTimer.SetTimer(QuoteWaitMs, ValuationPeriodMs, [this] { CalLevelBalance(); });
    }
    DoNotify(All.empty() ? TChangeKind::Deleted : TChangeKind::Added, this);
}

void TBasketExt::ChangeHoldBasket(IHoldBasket* Hold) {
    const auto InBook = Hold ? Controllor().GetHoldBasketList()->FindBasket(Hold->GetName()) : nullptr;
    if (Hold)
        SetHoldBasket(InBook.Get());
    TPlan Plan;
    Plan.FromHoldings = true;
    if (InBook) {
        FollowContract(Hold->GetName());
        Plan.TakeFrom(*Hold);
    }

    const TLiveMembers All = Rebuild(Plan);
    if (!All.empty()) {
        FillHoldFigures(All, *Hold);
        WriteBizLog(Controllor(), Format("%s正在订阅持仓代码的行情", DirectName()), TLogLevel::Progress);
        FRegTimer.SetTimer(QuoteWaitMs, 0, [this] { FRegisterAgain.Request(); });
    }
    RegAllQuota();
    DoNotify(All.empty() ? TChangeKind::Deleted : TChangeKind::Added, this);
}

void TBasketExt::FollowContract(std::string_view FutuCode) {
    FFutuCode.Set(std::string(FutuCode));
    const auto Monitor = Controllor().GetMonitor();
    auto Contract = Monitor->FindItem(FutuCode);
    auto IndexView = Monitor->GetItem(0);
    FOwner->Update([&](TOwnerBasket& Owner) {
        std::swap(Owner.Contract, Contract);
        std::swap(Owner.IndexView, IndexView);
        Owner.FollowsUnnamed = FutuCode.empty();
    });
}

// One step under the lock: quotes of the former members may still be arriving, and some are members again.
TBasketExt::TLiveMembers TBasketExt::Rebuild(const TPlan& Plan) {
    const TLockGuard Guard(this);
    Clear();
    ResetState(!Plan.FromHoldings);
    if (Plan.Name)
        SetName(*Plan.Name);
    if (Plan.Terms) {
        SetIndexNum(Plan.Terms->IndexNum);
        SetBasketBalance(Plan.Terms->Cash);
        // The level balance stays empty: the cash alone is no value of the basket against the books, and the
        // first valuation of all its members gives one.
        FMarketBalance = Plan.Terms->Cash;
    }

    TLiveMembers All;
    for (const auto& Member : Plan.Members)
        All.push_back(AddItemExt(Member.Line, Member.ExchangeType, Plan.FromHoldings ? 1 : FMultiples.Get()));
    FCodeCount = static_cast<int>(All.size());
    // Holdings that could not be found leave the basket unfit to order on.
    FAllReceived = All.empty() && (!Plan.FromHoldings || Plan.Name);
    return All;
}

void TBasketExt::ResetState(bool ValuationOn) {
    FLevelTimer.Cancel();
    FMarketBalance = 0;
    FAllReceived = false;
    FReceivedCount = 0;
    FCodeCount = 0;
    FHasAbnormal = false;
    FAbnormalCount = 0;

    const TLockGuard Valuation(FValuationLock.Get());
    FRebuilds.Add(1);
    FValuationOn = ValuationOn;
    FLevelBalance = 0;
}

Ref<TBasketItemExt> TBasketExt::AddItemExt(const TBasketLine& Line, std::string_view ExchangeType,
                                           Currency Multiples) {
    auto Member = AsLive(AddMember(Line));
    Member->SetExchangeType(ExchangeType);
    Member->SetOrderSettings({.EntrustProp = FEntrustProp.Get(),
                              .PriceType = Ord(FPriceType.Get()),
                              .Multiples = Multiples,
                              .Selected = true,
                              .Direct = Ord(FDirect.Get())});
    Member->SaveToNode();
    return Member;
}

// After the members are in place, so that no notice of the held basket falls between the copy and them.
void TBasketExt::FillHoldFigures(const TLiveMembers& All, IHoldBasket& Hold) {
    for (const auto& Member : All) {
        if (const auto HoldItem = Hold.GetHoldItem(Member->GetCode())) {
            HoldItem->SetSelected(true);
            SetHoldInfo(*Member, *HoldItem);
        } else {
            const THoldFigures Account = Controllor().GetFundAmountAB(Member->GetCode());
            Member->SetHoldAmountAcc(Account.A);
            Member->SetHoldAmountAccE(Account.B);
        }
        if (Member->GetMultiples() > 0)
            Member->CalcEntrustAmount();
    }
}

// Without the lock: the host may wait for a quote under way, and that quote waits for the lock. So a rebuild
// can come in between, and whoever was overtaken registers again.
void TBasketExt::RegAllQuota() {
    for (bool Current = false; !Current;) {
        const int Rebuilds = FRebuilds;
        RegisterMembers();
        Current = Rebuilds == FRebuilds;
    }
}

void TBasketExt::RegisterMembers() {
    TStrings Codes;
    for (const auto& Member : Members())
        Codes.push_back(Member->GetCode());
    const auto Quotes = GetRegQuota();
    Quotes->UnRegAll(Codes.empty());
    if (Codes.empty())
        return;
    Quotes->RegList(Codes, STOCK_MARKET, true);
    if (IsDebugLogOn())
        DebugLog(GetClassName(), "RegAllQuota: codes=" + Join(Codes, LineBreak));
}

} // namespace Vantrel::Basis
