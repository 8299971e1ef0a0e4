/*
 * Takes the host's parameter row into a pair and its bond, and derives from it what the price
 * formulas need. SetCalcParams leads: it reads the row, places the trade date in the bond's coupon
 * schedule, then has the monitor work out yield, duration and convexity at the bond's present
 * price. The pair also keeps the coupon dates up to delivery, so that they are not walked again on
 * each recalculation.
 */
#include "uVantrelMonitorItem.h"

#include "uBondFormulas.h"
#include "uLogs.h"
#include "uMath.h"
#include "uVantrelMonitor.h"

namespace Vantrel::Bond {
namespace {

// A term that is no whole number of years cannot give the count, so the dates do.
int CouponsInAll(IBondItem& Bond, const TCouponSchedule& Schedule) {
    const std::int64_t Years = StrToIntDef(Bond.GetTerm());
    return Years > 0 ? Narrow<int>(Years * Schedule.Frequency)
                     : PlaceInSchedule(Schedule, Schedule.Maturity).PeriodsBefore;
}

} // namespace

void LogCalcParamsFailure(std::string_view Reason) {
    DebugLogFmt(ModuleName, "BaseAsyncCallBack接收到查询异常，错误原因：%s", Reason);
}

void TVantrelMonitorItem::SetCalcParams(IAnsItem724019& Row) {
    try {
        const Ref<IBondItem> Bond = GetBondItem();
        // Cleared before anything is read, so that a rate worked out from the former parameters
        // stops counting at once.
        FRateIsCurrent.Set(false);
        ReadParams(Row, *Bond);
        CalcBondItemParam(*Bond, FTradeDate);
        // Must precede CalcBondFigures, which stores 0 while the parameters are marked outdated.
        // If reading the row throws, this line is skipped and the mark stays as it was.
        FParamsOutdated.Set(false);
        TVantrelMonitor::CalcBondFigures(*this, Bond->GetPrice());
    } catch (const std::exception& Error) {
        LogCalcParamsFailure(Error.what());
    }
}

void TVantrelMonitorItem::ReadParams(IAnsItem724019& Row, IBondItem& Bond) {
    DebugLogFmt(ModuleName, "查询计算参数成功, 期货代码  %s...", Row.GetFutuCode());
    DebugLogFmt(ModuleName, "查询计算参数成功, 国债代码  %s...", Row.GetBondCode());
    DebugLogFmt(ModuleName, "查询计算参数成功, 转换因子  %s...", Row.GetConversionFactor());
    FConversionFactor = StrToFloatDef(Row.GetConversionFactor());

    DebugLogFmt(ModuleName, "查询计算参数成功, AccruedInterest  %s...", Row.GetAccruedInterest());
    FAccruedInterest = StrToFloatDef(Row.GetAccruedInterest());
    // The pairs of a bond share its object, so the row read last decides the bond's value, while
    // each pair keeps its own.
    Bond.SetAccruedInterest(FAccruedInterest);
    FDeliveryAccruedInterest = StrToFloatDef(Row.GetDeliveryAccruedInterest());

    DebugLogFmt(ModuleName, "查询计算参数成功, 交易时间%s", Row.GetTradeDate());
    FTradeDate = StrToDateYMD(Row.GetTradeDate());
    FCouponDate = StrToDateYMD(Row.GetCouponDate());

    DebugLogFmt(ModuleName, "查询计算参数成功, 票面年利率 %s...", Row.GetCouponRate());
    DebugLogFmt(ModuleName, "查询计算参数成功, 付息次数 %s...", Row.GetCouponFrequency());
    FCouponFrequency = StrToIntDef(Row.GetCouponFrequency(), 1);

    Bond.SetModifiedDuration(StrToCurrDef(Row.GetModifiedDuration()).ToDouble());
    Bond.SetPointValue(StrToFloatDef(Row.GetPointValue()));
    Bond.SetConvexity(StrToFloatDef(Row.GetConvexity()));
    FPeriodDays = StrToIntDef(Row.GetPeriodDays());
}

const std::vector<TDateTime>& TVantrelMonitorItem::CachedCoupons() {
    // The list is rebuilt only when the coupon date or the trade date differs from the pair it was
    // built for. The returned reference shows the new dates after a rebuild.
    if (const std::pair From{GetCouponDate(), GetTradeDate()}; FCouponsFrom != From) {
        FCoupons = CouponsBeforeDelivery(*this);
        FCouponsFrom = From;
    }
    return FCoupons;
}

void TVantrelMonitorItem::CalcBondItemParam(IBondItem& Bond, TDateTime TradeDate) {
    try {
        const TCouponSchedule Schedule{StrToDateYMD(Bond.GetValueDate()), StrToDateYMD(Bond.GetMaturityDate()),
                                       Bond.GetCouponFrequency()};
        const auto [PeriodsBefore, Period] = PlaceInSchedule(Schedule, TradeDate);
        // Without a period around the trade date the bond keeps its former coupon dates and day
        // counts.
        if (Period) {
            Bond.SetPrevCouponDate(Period->Start);
            Bond.SetNextCouponDate(Period->End);
            Bond.SetDaysToNextCoupon(DaysBetween(TradeDate, Period->End));
            Bond.SetPeriodDays(DaysBetween(Period->Start, Period->End));
        }
        // The current period's coupon is still counted: 20 in all with 7 periods before the trade
        // date leaves 13.
        Bond.SetRemainCoupons(CouponsInAll(Bond, Schedule) - PeriodsBefore);
    } catch (const Exception& Error) {
        DebugLogFmt("CalcBondItemParam", "%s%s%s", Error.what(), Bond.GetValueDate(), Bond.GetMaturityDate());
    }
}

} // namespace Vantrel::Bond
