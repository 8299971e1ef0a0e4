// The monitor's calculations: gathers a pair's inputs for the formulas, stores the results, and traces both in
// the debug log.

#include "uVantrelMonitor.h"
#include "uVantrelMonitorItem.h"

#include "uBondFormulas.h"
#include "uLogs.h"
#include "uMath.h"

namespace Vantrel::Bond {
namespace {

constexpr std::string_view LogSource = "VantrelMonitor";

// The one test of whether a pair's parameters can be used, shared by the calculations and by the
// public Has... methods. A pair of another class than TVantrelMonitorItem cannot report outdated
// parameters, so it is judged by its conversion factor alone.
bool HasParams(IVantrelMonitorItem& Pair) {
    // The factor is a divisor or multiplier in the basis formulas, and one that is 0 or nearly so
    // counts as absent.
    constexpr double LeastConversionFactor = 1e-7;
    if (auto* Own = dynamic_cast<TVantrelMonitorItem*>(&Pair); Own && Own->HasOutdatedParams())
        return false;
    return Pair.GetConversionFactor() >= LeastConversionFactor;
}

// The frequency is the pair's, from the host's row, while the coupon counts and days are those
// that CalcBondItemParam stored on the bond. They must therefore be stored before a figure is
// worked out.
TBondCashFlows CashFlowsOf(IVantrelMonitorItem& Pair, IBondItem& Bond) {
    return {.AnnualCoupon = Bond.GetAnnualCoupon(),
            .Frequency = Pair.GetCouponFrequency(),
            .RemainCoupons = Bond.GetRemainCoupons(),
            .DaysToNextCoupon = Bond.GetDaysToNextCoupon(),
            .PeriodDays = Bond.GetPeriodDays(),
            .IsFinalPeriod = Bond.GetNextCouponDate() == Bond.GetMaturity()};
}

// One of the figures that follow a bond's price.
struct TBondFigure {
    // All formulas share this signature so that CalcFigure can run them alike. DirtyPrice is the
    // clean price plus accrued interest.
    double (*Formula)(const TBondCashFlows& Flows, double DirtyPrice, double Yield);
    void (IBondItem::*Store)(double);
    // Decides only whether the trace shows the face value and the yield. CalcFigure passes the
    // stored yield to the formula either way.
    bool UsesYield;
    std::string_view BeginLine;
    std::string_view EndLine;
    std::string_view Source;
    std::string_view Heading;
    std::string_view ResultLabel;
};

// The lambda drops the yield argument, because the yield is the result here and the bond still
// holds the previous one.
constexpr TBondFigure YieldFigure{
    [](const TBondCashFlows& Flows, double DirtyPrice, double) { return YieldToMaturity(Flows, DirtyPrice); },
    &IBondItem::SetMaturityYield,
    false,
    "CalcMaturityYield Begin...",
    "CalcMaturityYield End...",
    "VantrelMonitor.CalcMaturityYield",
    " 计算到期收益率：国债代码：",
    " 到期收益率："};
constexpr TBondFigure DurationFigure{ModifiedDuration,
                                     &IBondItem::SetRealModifiedDuration,
                                     true,
                                     "CalcRealModifiedDuration Begin...",
                                     "CalcRealModifiedDuration End...",
                                     "VantrelMonitor.CalcRealModifiedDuration",
                                     " 计算实时久期：国债代码：",
                                     " 计算实时久期值："};
constexpr TBondFigure ConvexityFigure{Convexity,
                                      &IBondItem::SetRealConvexity,
                                      true,
                                      "CalcRealPointValue Begin...",
                                      "CalcRealPointValue End...",
                                      "VantrelMonitor.CalcRealPointValue",
                                      " 计算实时凸性：国债代码：",
                                      " 计算实时凸性值："};

// Runs after the result is stored, so for duration and convexity the yield in the line is the one
// the formula was given. The cash flows are gathered again just for the text.
void TraceFigure(const TBondFigure& Figure, IVantrelMonitorItem& Pair, Currency CleanPrice, double Result) {
    const Ref<IBondItem> Bond = Pair.GetBondItem();
    const TBondCashFlows Flows = CashFlowsOf(Pair, *Bond);
    std::string Line = Format(
        "%s%s 最新价：%.4f 每百元应计利息：%.13f 票面年利率：%s 付息频率：%d 剩余付息次数：%d"
        " 结算日至下一最近理论付息日的实际天数：%d 本付息期的实际天数：%d",
        Figure.Heading, Bond->GetCode(), CleanPrice, Pair.GetAccruedInterest(), Bond->GetCouponRateText(),
        Flows.Frequency, Flows.RemainCoupons, Flows.DaysToNextCoupon, Flows.PeriodDays);
    if (Figure.UsesYield)
        Line += Format(" 票面面值：%.4f 到期收益率：%.13f", Bond->GetFaceValue(), Bond->GetMaturityYield());
    Line += Format(" 是否最后付息周期：%s%s%.13f", BoolToStr(Flows.IsFinalPeriod), Figure.ResultLabel, Result);
    DebugLog(Figure.Source, Line);
}

// Runs one figure from price to stored result. With a clean price of 98.20 and accrued interest of
// 0.75, the formula gets a dirty price of 98.95.
void CalcFigure(const TBondFigure& Figure, IVantrelMonitorItem& Pair, Currency CleanPrice) {
    const bool IsTraced = IsDebugLogOn();
    if (IsTraced)
        DebugLog(LogSource, Figure.BeginLine);
    const Ref<IBondItem> Bond = Pair.GetBondItem();
    const auto Store = [&](double Value) { ((*Bond).*Figure.Store)(Value); };
    // Storing 0 instead of leaving the field alone keeps a figure of an earlier price or day from
    // showing as if it were current.
    if (CleanPrice <= 0 || !HasParams(Pair))
        return Store(0);

    try {
        const double DirtyPrice = CleanPrice.ToDouble() + Pair.GetAccruedInterest();
        const double Result = Figure.Formula(CashFlowsOf(Pair, *Bond), DirtyPrice, Bond->GetMaturityYield());
        Store(Result);
        if (IsTraced)
            TraceFigure(Figure, Pair, CleanPrice, Result);
    } catch (const EMathError&) {
        // A formula that finds no answer ends as 0 too. Only EMathError is handled here; any other
        // exception goes on to the caller.
        Store(0);
    }
    if (IsTraced)
        DebugLog(LogSource, Figure.EndLine);
}

// Reads the implied repo rate back from the pair, so it must be called after the rate is stored.
void TraceImpliedRepo(IVantrelMonitorItem& Pair, IBondFutuItem& Contract, IBondItem& Bond) {
    constexpr std::string_view Source = "VantrelMonitor.ReCalcBasis";
    const auto DateText = [](TDateTime Date) { return FormatDateTime("yyyy-mm-dd", Date); };
    const bool HasCoupon = Pair.GetCouponDate() != NoDate;
    // Feeds each %.*f below. Without a coupon a factor of 0.987654 is logged as 0.9877, with one
    // as 0.9876540000000.
    const int Decimals = HasCoupon ? 13 : 4;
    const std::string Inputs =
        Format(" 期货最新价：%.4f 转换因子：%.*f 持有期应计利息: %.*f 现货最新价：%.4f 每百元应计利息：%.*f"
               " 期货最后交割日期：%s 交易日：%s",
               Contract.GetPrice(), Decimals, Pair.GetConversionFactor(), Decimals,
               Pair.GetDeliveryAccruedInterest(), Bond.GetPrice(), Decimals, Pair.GetAccruedInterest(),
               Contract.GetLastDeliveryDateText(), DateText(Pair.GetTradeDate()));
    const std::string Result = Format(" 计算隐含回购率：%.*f", Decimals, Pair.GetImpliedRepoRate());
    if (HasCoupon)
        DebugLogFmt(Source,
                    " 计算隐含回购率：有利息支付：期货代码：%s国债代码：%s%s 票面年利率：%s 付息频率：%d"
                    " 期间利息支付日期：%s%s",
                    Contract.GetCode(), Bond.GetCode(), Inputs, Bond.GetCouponRateText(),
                    Pair.GetCouponFrequency(), DateText(Pair.GetCouponDate()), Result);
    else
        DebugLog(Source, " 计算隐含回购率：无利息支付：" + Inputs + Result);
}

TCarryTrade CarryTradeOf(IVantrelMonitorItem& Pair, IBondFutuItem& Contract, IBondItem& Bond) {
    const TDateTime Delivery = Contract.GetLastDeliveryDate();
    TCarryTrade Trade{.DirtyPrice = Bond.GetPrice().ToDouble() + Pair.GetAccruedInterest(),
                      .InvoicePrice = Contract.GetPrice().ToDouble() * Pair.GetConversionFactor() +
                                      Pair.GetDeliveryAccruedInterest(),
                      .AnnualCoupon = Bond.GetAnnualCoupon(),
                      .Frequency = Pair.GetCouponFrequency(),
                      .PeriodDays = Pair.GetPeriodDays(),
                      .HoldingDays = Delivery - Pair.GetTradeDate(),
                      .DaysAfterCoupons = {}};
    auto* Own = dynamic_cast<TVantrelMonitorItem*>(&Pair);
    // Walked is filled only for a pair that has no cache of its own. It is a named const vector so
    // that both branches of the loop's conditional are references to the same type and nothing is
    // copied.
    const std::vector<TDateTime> Walked = Own ? std::vector<TDateTime>() : CouponsBeforeDelivery(Pair);
    for (const TDateTime Coupon : Own ? Own->CachedCoupons() : Walked)
        Trade.DaysAfterCoupons.push_back(Delivery - Coupon);
    return Trade;
}

bool HasPrices(IBondFutuItem& Contract, IBondItem& Bond) {
    return Contract.GetPrice() > 0 && Bond.GetPrice() > 0;
}

bool HasHoldingPeriod(IVantrelMonitorItem& Pair, IBondFutuItem& Contract) {
    return Contract.GetLastDeliveryDate() != NoDate && Pair.GetTradeDate() > NoDate;
}

// The caller checks the parameters first and holds FCalcLock. Figures that cannot be reached keep
// their former values, which is why readers ask HasGrossBasis, HasImpliedRepoRate or HasCarry
// before they trust one.
void CalcBasisFigures(IVantrelMonitorItem& Pair, Currency RepoRate) {
    const Ref<IBondFutuItem> Contract = Pair.GetFutuItem();
    const Ref<IBondItem> Bond = Pair.GetBondItem();
    // A missing price returns without an exception, so ReCalcBasis still sends its notice.
    if (!HasPrices(*Contract, *Bond))
        return;
    Pair.SetGrossBasis(Finite(
        GrossBasis(Bond->GetPrice().ToDouble(), Contract->GetPrice().ToDouble(), Pair.GetConversionFactor())));

    // The other figures need a holding period, and so both of its dates.
    if (!HasHoldingPeriod(Pair, *Contract))
        return;
    const TCarryTrade Trade = CarryTradeOf(Pair, *Contract, *Bond);
    Pair.SetImpliedRepoRate(ImpliedRepoRate(Trade));
    if (IsDebugLogOn())
        TraceImpliedRepo(Pair, *Contract, *Bond);
    Pair.SetCarry(Carry(Trade, RepoRate.ToDouble()));
    // Reads back the two figures stored above, so it has to come last. A gross basis of 0.35 and a
    // carry of 0.12 leave a net basis of 0.23.
    Pair.SetNetBasis(Finite(Pair.GetGrossBasis() - Pair.GetCarry()));
}

} // namespace

// Starts from the host's date and uses the bond's schedule only to go on from there, up to the
// contract's last delivery.
std::vector<TDateTime> CouponsBeforeDelivery(IVantrelMonitorItem& Pair) {
    const TDateTime First = Pair.GetCouponDate();
    if (First == NoDate)
        return {};
    const Ref<IBondItem> Bond = Pair.GetBondItem();
    const TCouponSchedule Schedule{StrToDateOrNone(Bond->GetValueDate()),
                                   StrToDateOrNone(Bond->GetMaturityDate()), Bond->GetCouponFrequency()};
    // A bond whose dates cannot be read still pays the coupon that the host names.
    std::vector<TDateTime> Dates =
        Schedule.ValueDate == NoDate || Schedule.Maturity == NoDate
            ? std::vector{First}
            : CouponDatesFrom(Schedule, First, Pair.GetFutuItem()->GetLastDeliveryDate());
    // A coupon date of the host's that lies before the trade date was paid to the seller.
    std::erase_if(Dates, [Trade = Pair.GetTradeDate()](TDateTime Date) { return Date < Trade; });
    return Dates;
}

bool TVantrelMonitor::HasImpliedRepoRate(IVantrelMonitorItem& Pair) {
    // Prices and new parameters can both be present before the rate has been worked out from them,
    // so the pair's own flag is asked first.
    if (auto* Own = dynamic_cast<TVantrelMonitorItem*>(&Pair); Own && !Own->HasCurrentRate())
        return false;
    const Ref<IBondFutuItem> Contract = Pair.GetFutuItem();
    return HasParams(Pair) && HasPrices(*Contract, *Pair.GetBondItem()) && HasHoldingPeriod(Pair, *Contract);
}

bool TVantrelMonitor::HasCalcParams(IVantrelMonitorItem& Pair) {
    return HasParams(Pair);
}

bool TVantrelMonitor::HasHostFigures(IBondItem& Bond) {
    // A static method has no monitor at hand, so it goes through the singleton. The shared pointer
    // keeps this list of pairs alive during the search, and a null one gives false.
    const TPairs Pairs = PairsOf(TSingleton::Instance<TVantrelMonitor>().FPairsByBond, Bond.GetCode());
    return Pairs && std::any_of(Pairs->begin(), Pairs->end(), [&](const auto& Pair) {
               // Compares the object and not the code: another bond object with the same code has
               // not received the parameters of these pairs.
               return Pair->GetBondItem().Get() == &Bond && HasParams(*Pair);
           });
}

bool TVantrelMonitor::HasCarry(IVantrelMonitorItem& Pair, Currency RepoRate) {
    return RepoRate > 0 && HasImpliedRepoRate(Pair);
}

bool TVantrelMonitor::HasGrossBasis(IVantrelMonitorItem& Pair) {
    return HasParams(Pair) && HasPrices(*Pair.GetFutuItem(), *Pair.GetBondItem());
}

// The yield must come first, since the other two read it back from the bond.
void TVantrelMonitor::CalcBondFigures(IVantrelMonitorItem& Pair, Currency CleanPrice) {
    CalcMaturityYield(Pair, CleanPrice);
    CalcRealModifiedDuration(Pair, CleanPrice);
    CalcRealPointValue(Pair, CleanPrice);
}

void TVantrelMonitor::CalcMaturityYield(IVantrelMonitorItem& Pair, Currency CleanPrice) {
    CalcFigure(YieldFigure, Pair, CleanPrice);
}

void TVantrelMonitor::CalcRealModifiedDuration(IVantrelMonitorItem& Pair, Currency CleanPrice) {
    CalcFigure(DurationFigure, Pair, CleanPrice);
}

void TVantrelMonitor::CalcRealPointValue(IVantrelMonitorItem& Pair, Currency CleanPrice) {
    CalcFigure(ConvexityFigure, Pair, CleanPrice);
}

void TVantrelMonitor::ReCalcBasis(IVantrelMonitorItem& Pair) {
    if (!HasParams(Pair))
        return;
    try {
        // The lock ends with the try block, before the notice goes out. A listener that called
        // back into a recalculation would otherwise wait on a mutex its own thread holds.
        const std::scoped_lock Guard(FCalcLock);
        CalcBasisFigures(Pair, FRepoRate);
    } catch (const EMathError&) {
        // No notice is sent after a failed formula, though figures stored before the failure stay
        // on the pair.
        return;
    }
    NotifyChange(TChangeKind::Quote, Pair);
}

} // namespace Vantrel::Bond
