#include "uBasisMonitorItem.h"

#include "uBasisCommon.h"
#include "uBasketIntf.h"
#include "uCodeTables.h"
#include "uFutuFees.h"
#include "uIndexContracts.h"
#include "uLogs.h"
#include "uMath.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace Vantrel::Basis {
namespace {

constexpr std::string_view LogSource = "TBasisMonitorItem";
constexpr std::array<std::string_view, 4> OpportunityNames{"无机会", "正向机会", "反向机会",
                                                           "基差大于建仓基差"};

// Selectors of the stock fee list.
constexpr int ShanghaiMarket = 1;
constexpr int ShenzhenMarket = 2;
constexpr int FundClass = 1;

Currency FractionOfPercent(long double Percent) {
    return Currency::FromFloat(Percent / WholePercent);
}

std::pair<Currency, Currency> OpenAndCloseBasis(IBasisOtherParamList& List, TContractKind Kind) {
    switch (Kind) {
    case TContractKind::CurrentMonth: return {List.GetOneOBasis(), List.GetOneCBasis()};
    case TContractKind::NextMonth: return {List.GetTwoOBasis(), List.GetTwoCBasis()};
    case TContractKind::FirstQuarter: return {List.GetThreeOBasis(), List.GetThreeCBasis()};
    case TContractKind::SecondQuarter: break;
    }
    return {List.GetFourOBasis(), List.GetFourCBasis()};
}

Currency DifferenceWhenKnown(Currency A, Currency B) {
    return A != 0 && B != 0 ? A - B : 0;
}

} // namespace

TBasisMonitorItem::TBasisMonitorItem(Ref<IBasisControllor> Controllor, std::string Code, TContractKind Kind)
    : FControllor(std::move(Controllor)), FCode(std::move(Code)), FKind(Kind) {
    Assert(FControllor != nullptr, "A monitored contract needs a controller");
}

void TBasisMonitorItem::LoadParams() {
    const auto List = FControllor->GetOtherParamList();
    TParams Params;
    Params.YearWarning = List->GetYearWarning();
    Params.CodeWarning = List->GetCodeWarning();
    Params.WarnBasis = List->GetWarnBasis();
    Params.MinYield = Currency::FromFloat(List->GetMinYieldYearRatiot());
    Params.Rates.FundRate = FractionOfPercent(List->GetFundRate());
    Params.Rates.FutuImpact = List->GetQHImpactCost() / WholePercent;
    Params.Rates.StockImpact = List->GetXHImpactCost() / WholePercent;
    Params.Rates.TrackingError = FractionOfPercent(List->GetTrackingError());
    if (const Currency RiskRatio = FControllor->GetMaxRiskRatio() / WholePercent; RiskRatio != 0)
        Params.Rates.RiskRatio = RiskRatio;
    std::tie(Params.OpenBasis, Params.CloseBasis) = OpenAndCloseBasis(*List, FKind);
    FParams.Set(Params);
    Recalc();
}

bool TBasisMonitorItem::SetIndexPrice(Currency Price, Currency PreClose) {
    if (Price == GetIndexPrice())
        return false;
    FIndexPrice = Price;
    if (PreClose != 0)
        FIndexChange = PercentChange(PreClose, Price);
    Recalc();
    return true;
}

bool TBasisMonitorItem::SetFutuPrice(Currency Last, Currency Buy, Currency Sell, Currency PreClose) {
    const auto AtLeastZero = [](Currency Price) { return std::max(Price, Currency()); };
    if (AtLeastZero(Last) == GetFutuPrice() && AtLeastZero(Buy) == GetFutuBuyPrice() &&
        AtLeastZero(Sell) == GetFutuSellPrice())
        return false;
    FFutuPrice = AtLeastZero(Last);
    FFutuBuyPrice = AtLeastZero(Buy);
    FFutuSellPrice = AtLeastZero(Sell);
    if (PreClose != 0)
        FFutuChange = PercentChange(PreClose, Last);
    Recalc();
    return true;
}

// The figures are worked out when they are read, from the live baskets as they stand then. What is left to do
// on a new price or parameter is to judge the book, whose changes of state are logged.
void TBasisMonitorItem::Recalc() {
    GetOpportunity();
}

// The fees of the live basket's share for one contract and of the contract itself, in points. Each is turned
// into points on its own, as the trader works the costs out. Empty when the basket has fees but no index unit
// (a held position without contracts), so that they cannot be counted per contract.
std::optional<Currency> TBasisMonitorItem::TradeCost(TArbSide Direct) {
    const bool Opening = Direct == TArbSide::Open;
    const int Multiplier = GetMultiplier();
    const Currency FutuFee =
        CalcFeeOpen(FutuFeeListOf(FControllor->GetFutureAccount().Get()).Get(),
                    Opening ? TFutuFeeKind::Open : TFutuFeeKind::Close, FCode, GetFutuPrice() * Multiplier, 1);
    Currency BasketFee;
    if (const auto Basket = LiveBasket(Direct)) {
        const Currency Fees = Basket->GetFeeTotal(Opening ? TBuySell::Buy : TBuySell::Sell);
        const int IndexNum = Basket->GetIndexNum();
        if (Fees != 0 && IndexNum <= 0)
            return std::nullopt;
        BasketFee = BasketPointsPerContract(Fees, IndexNum, Multiplier);
    }
    return BasketFee + FutuFee / Multiplier;
}

bool TBasisMonitorItem::HasQuotes() const {
    return !FCode.empty() && FIndexPrice.Get() != 0 && (FFutuPrice.Get() > 0 || FFutuBuyPrice.Get() > 0);
}

// A cost that cannot be counted per contract empties the figures built on it; the impact and tracking costs,
// and with the opening cost known the capital figures, stand without it.
TArbFigures TBasisMonitorItem::Figures() {
    if (!HasQuotes())
        return {};
    const auto OpenCost = TradeCost(TArbSide::Open);
    const auto CloseCost = TradeCost(TArbSide::Close);
    TArbFigures Result = ArbitrageFigures({.IndexPrice = FIndexPrice,
                                           .FutuPrice = FFutuPrice,
                                           .OpenCost = OpenCost.value_or(0),
                                           .CloseCost = CloseCost.value_or(0),
                                           .MarginRatio = GetMarginRatio(),
                                           .Multiplier = GetMultiplier(),
                                           .DaysToExpiry = GetDaysToExpiry(),
                                           .Rates = FParams.Get().Rates});
    if (!OpenCost)
        Result.RequiredCapital = Result.CapitalCost = 0;
    if (!OpenCost || !CloseCost)
        Result.TotalCost = Result.Profit = Result.ReturnRatio = Result.YieldYearRatio =
            Result.ReverseYieldYearRatio = Result.UpperBound = Result.LowerBound = 0;
    return Result;
}

TOpportunity TBasisMonitorItem::GetOpportunity() {
    if (!HasQuotes())
        return TOpportunity::None;
    const TParams Params = FParams.Get();
    if (Params.CodeWarning) {
        const Currency Premium = Params.WarnBasis ? GetLevelBasis(TArbSide::Open) : -GetBasis();
        return Premium > Params.OpenBasis ? TOpportunity::AboveOpenBasis : TOpportunity::None;
    }
    return Params.YearWarning ? YieldOpportunity(Figures(), FFutuPrice, Params.MinYield) : TOpportunity::None;
}

std::string TBasisMonitorItem::GetOpportunityText() {
    return std::string(NameIn(OpportunityNames, GetOpportunity()));
}

// Counted again on the first call of each server day, so that a host left running overnight shows the new day's
// count.
int TBasisMonitorItem::GetDaysToExpiry() {
    const TDateTime Today = ServerSystemTime().Date();
    const TDaysToExpiry Known = FDaysToExpiry.Get();
    if (Known.Days != 0 && Known.Day == Today)
        return Known.Days;
    const int Days = DaysBetween(Today, ExpiryOfCode(FCode, Today)) + 1;
    FDaysToExpiry.Set({Today, Days});
    return Days;
}

Ref<IBasketExt> TBasisMonitorItem::LiveBasket(TArbSide Direct) const {
    return FControllor->GetBasketList()->GetBasketExt(Direct);
}

// Until every member has been quoted the market value holds only some of them.
Currency TBasisMonitorItem::GetCombPoint(IBasketExt* Basket) {
    if (!Basket || !Basket->GetValuationOn() || !Basket->GetAllReceived())
        return 0;
    return BasketPoint(Basket->GetMarketBalance(), Basket->GetIndexNum(), GetMultiplier());
}

Currency TBasisMonitorItem::GetLevelPoint(IBasketExt* Basket) {
    if (!Basket || !Basket->GetValuationOn())
        return 0;
    return BasketPoint(Basket->GetUnitLevelBalance(), Basket->GetIndexNum(), GetMultiplier());
}

Currency TBasisMonitorItem::GetCombBasis(TArbSide Direct) {
    const Currency Price = FFutuPrice;
    const Currency Point = GetCombPoint(LiveBasket(Direct).Get());
    const Currency Result = DifferenceWhenKnown(Price, Point);
    DebugLogFmt(LogSource, "GetCombBasis:  Code=%s FQuota=%s dCombPoint=%s Direct=%s result=%s", FCode, Price,
                Point, NameIn(OPEN_CLOSE_NAMES, Direct), Result);
    return Result;
}

Currency TBasisMonitorItem::GetTrackBasis(TArbSide Direct) {
    const Currency Index = FIndexPrice;
    const Currency Point = GetCombPoint(LiveBasket(Direct).Get());
    const Currency Result = DifferenceWhenKnown(Point, Index);
    DebugLogFmt(LogSource, "GetTrackBasis: dCombPoint=%s FBasis=%s result=%s", Point, Index, Result);
    return Result;
}

Currency TBasisMonitorItem::GetLevelBasis(TArbSide Direct) {
    const auto Basket = LiveBasket(Direct);
    const Currency Buy = FFutuBuyPrice;
    const Currency Sell = FFutuSellPrice;
    const Currency Point = GetLevelPoint(Basket.Get());
    Currency Result;
    if (GetIndexPrice() != 0 && Basket && Basket->GetCodeCount() != 0 && Basket->GetValuationOn()) {
        const Currency Price = Direct == TArbSide::Open ? Buy : Sell;
        const bool Executable = Point != 0 && Price != 0;
        Result = Executable ? Price - Point : NoLevelBasis(Direct);
        if (FMainContract)
            SetLevelState(Direct, !Executable);
    }
    DebugLogFmt(LogSource,
                "GetLevelBasis:  Code=%s FQuotaBuy=%s FQuotaSell=%s dCombLevelPoint=%s Direct=%s result=%s",
                FCode, Buy, Sell, Point, NameIn(OPEN_CLOSE_NAMES, Direct), Result);
    return Result;
}

// The book and impact states are judged for the main contract alone. A contract that takes the role anew is
// judged anew, so that an abnormal impact stops automatic trading again although it was seen before.
void TBasisMonitorItem::SetMainContract(bool Main) {
    if (FMainContract == Main)
        return;
    FMainContract = Main;
    for (TSideState& State : FSides) {
        State.ImpactAbnormal = false;
        State.LevelAbnormal = false;
    }
}

void TBasisMonitorItem::SetLevelState(TArbSide Direct, bool Abnormal) {
    if (StateOf(Direct).LevelAbnormal.exchange(Abnormal) == Abnormal)
        return;
    const std::string Side(NameIn(ARB_SIDE_NAMES, Direct));
    if (Abnormal)
        WriteBizLog(*FControllor, Side + "盘口点位异常", TLogLevel::Abnormal);
    else
        WriteBizLog(*FControllor, Side + "盘口点位恢复正常", TLogLevel::Progress);
}

// None while the books give the basket no value: the difference to the last prices alone would be no impact.
Currency TBasisMonitorItem::GetImpactPoint(TArbSide Direct) {
    const auto Basket = LiveBasket(Direct);
    const Currency AboveLastPrices =
        DifferenceWhenKnown(GetLevelPoint(Basket.Get()), GetCombPoint(Basket.Get()));
    const Currency Impact = Direct == TArbSide::Open ? AboveLastPrices : -AboveLastPrices;
    if (FMainContract) {
        StateOf(Direct).LastImpactPoint = Impact;
        const Currency Limit = FControllor->GetImpactExceptPoint();
        StopAutoArb(Direct, Limit > 0 && Impact.Abs() > Limit);
    }
    return Impact;
}

void TBasisMonitorItem::StopAutoArb(TArbSide Direct, bool Abnormal) {
    TSideState& State = StateOf(Direct);
    if (State.ImpactAbnormal.exchange(Abnormal) || !Abnormal)
        return;

    const Currency Impact = State.LastImpactPoint;
    if (const auto Form = FControllor->GetAutoTradeFrm(); Form && Form->IsRunning()) {
        WriteBizLog(*FControllor,
                    Format("%s冲击点位%f大于设定的冲击异常点位%f, 自动套利将自动停止",
                           NameIn(ARB_SIDE_SHORT_NAMES, Direct), Impact, FControllor->GetImpactExceptPoint()),
                    TLogLevel::Abnormal);
        Form->Stop();
    }
    if (const auto Basket = LiveBasket(Direct); Basket && FControllor->GetFutuLogExcept())
        Basket->WriteCodeHQDetail(Impact);
}

// The host is asked outside the guard of FContract, because binding the account may take a while.
IFutureContract* TBasisMonitorItem::GetContractInfo() const {
    if (IFutureContract* Known = FContract.Peek())
        return Known;
    const auto Logic = FControllor->GetFutureLogic();
    const auto List = Logic ? Logic->GetContractList() : nullptr;
    auto Contract = List ? List->FindContract(FCode, true) : nullptr;
    return FContract.Get([&] { return std::move(Contract); });
}

int TBasisMonitorItem::GetMultiplier() {
    if (FMultiplier == 0)
        if (IFutureContract* Contract = GetContractInfo())
            FMultiplier = Contract->GetMultiplier();
    const int Multiplier = FMultiplier;
    return Multiplier != 0 ? Multiplier : DefaultMultiplier;
}

Currency TBasisMonitorItem::GetMarginRatio() {
    if (FMarginRatio.Get() == 0)
        if (IFutureContract* Contract = GetContractInfo())
            FMarginRatio = Contract->GetMarginRatio();
    return FMarginRatio;
}

Ref<IFeeEntry> TBasisMonitorItem::GetFundFareA() {
    return FundFare(TBuySell::Buy, ShanghaiMarket);
}

Ref<IFeeEntry> TBasisMonitorItem::GetFundFareB() {
    return FundFare(TBuySell::Sell, ShenzhenMarket);
}

Ref<IFeeEntry> TBasisMonitorItem::FundFare(TBuySell Direction, int Market) const {
    const auto List = FeeListOf(FControllor->GetFundAccount().Get());
    return List ? List->FindEntry(Direction, OrdinaryTrading, Market, FundClass) : nullptr;
}

Ref<IFutuFeeEntry> TBasisMonitorItem::FutuFare(TFutuFeeKind Kind) const {
    const auto List = FutuFeeListOf(FControllor->GetFutureAccount().Get());
    return List ? List->FindFee(Kind, FCode) : nullptr;
}

} // namespace Vantrel::Basis
