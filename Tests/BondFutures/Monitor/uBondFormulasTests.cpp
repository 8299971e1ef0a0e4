/*
 * Tests the bond figures (yield, modified duration and convexity) at two levels. The fixture tests
 * describe a bond, place it on a trade day so that its coupon schedule is derived, and then read
 * the figures at a clean price, in that order, because each step uses what the one before left in
 * the shared bond and pair. The plain tests skip these objects and give the formulas hand-made
 * cash flows or holdings, whose results can be checked on paper. The last test covers the date
 * texts that feed the schedule.
 */
#include "uBondFormulas.h"

#include "uBondFutuList.h"
#include "uBondList.h"
#include "uHostTest.h"
#include "uVantrelMonitor.h"
#include "uVantrelMonitorItem.h"

#include <cmath>
#include <fstream>

namespace Vantrel::Bond {
namespace {

// A pair outside any monitor, with just what the bond's own figures need.
class BondFigures : public THostTest {
protected:
    // Face value and conversion factor go back to their usual values on every call, so a later
    // section starts free of an earlier section's changes. The coupon period and the accrued
    // interest are left as they were.
    void Describe(std::string_view ValueDate, std::string_view Maturity, std::string_view Term, int Frequency,
                  std::string_view Coupon) {
        Bond->SetFaceValue(100);
        Bond->SetValueDate(ValueDate);
        Bond->SetMaturityDate(Maturity);
        Bond->SetTerm(Term);
        Bond->SetCouponFrequency(Frequency);
        Bond->SetCouponRateText(Coupon);
        Pair->SetCouponFrequency(Frequency);
        Pair->SetConversionFactor(1);
    }
    void TradeOn(std::string_view Day) { TVantrelMonitorItem::CalcBondItemParam(*Bond, StrToDateYMD(Day)); }
    // The calculation stores its results in the bond that the pair holds. They are copied out as
    // yield, duration, convexity, so a later call cannot change an earlier result.
    std::array<double, 3> FiguresAt(Currency CleanPrice) {
        TVantrelMonitor::CalcBondFigures(*Pair, CleanPrice);
        return {Bond->GetMaturityYield(), Bond->GetRealModifiedDuration(), Bond->GetRealConvexity()};
    }

    // Must stay above Pair, whose initialiser uses it: members are initialised in the order of
    // declaration.
    const Ref<IBondItem> Bond = Make<TBondItem>();
    const Ref<IVantrelMonitorItem> Pair = Make<TVantrelMonitorItem>(Make<TBondFutuItem>(), Bond);
};

TEST_F(BondFigures, AgreeWithTheReferenceTable) {
    // The enumerators serve as column indexes, so their order has to match the columns of the CSV
    // file.
    enum TColumn { Value, Maturity, Term, Frequency, Coupon, Trade, Clean, Accrued, Yield, Duration, Convex };
    std::ifstream Table(VANTREL_TEST_DATA "/bond-figures.csv");
    std::string Line;
    // Drops the heading line, and stops the test at once if the file cannot be read.
    ASSERT_TRUE(std::getline(Table, Line));

    int Rows = 0;
    for (; std::getline(Table, Line); ++Rows) {
        SCOPED_TRACE(Line);
        const TStrings Row = Split(Trim(Line), ',');
        Describe(Row.at(Value), Row.at(Maturity), Row.at(Term), StrToInt(Row.at(Frequency)), Row.at(Coupon));
        Pair->SetAccruedInterest(StrToFloat(Row.at(Accrued)));
        TradeOn(Row.at(Trade));

        const auto Figures = FiguresAt(StrToCurr(Row.at(Clean)));
        EXPECT_NEAR(Figures[0], StrToFloat(Row.at(Yield)), 1e-7);
        // Duration and convexity are compared as ratios, which makes the tolerance relative,
        // whereas the yield's is absolute.
        EXPECT_NEAR(Figures[1] / StrToFloat(Row.at(Duration)), 1, 1e-6);
        EXPECT_NEAR(Figures[2] / StrToFloat(Row.at(Convex)), 1, 1e-6);
    }
    // Without this a table with no data rows would pass unchecked.
    EXPECT_GT(Rows, 0);
}

TEST_F(BondFigures, ScheduleCountsFromTheValueDate) {
    // A trade on a coupon day opens a new period, hence 184 of 184 days left in the second case.
    // In the third, 31 August gives 28 February and then 31 August again, not the 28th, as dates
    // are counted from the value date. The 2.5-year bond has 5 coupons, of which 2 are paid by May
    // 2014, leaving 3. The last case depends on the one before it.
    const struct {
        const char *Value, *Maturity, *Term, *Trade;
        int Prev, Next, DaysToNext, PeriodDays, Remain;
    } Cases[] = {
        {"20130320", "20200320", "7", "20140506", 20140320, 20140920, 137, 184, 12},
        {"20130320", "20200320", "7", "20140320", 20140320, 20140920, 184, 184, 12},
        {"20130831", "20200831", "7", "20140301", 20140228, 20140831, 183, 184, 13},
        {"20130320", "20150920", "2.5", "20140506", 20140320, 20140920, 137, 184, 3},
        // Before the value date the period of the case above stays.
        {"20130320", "20200320", "7", "20130319", 20140320, 20140920, 137, 184, 14},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Trade);
        Describe(Case.Value, Case.Maturity, Case.Term, 2, "3");
        TradeOn(Case.Trade);
        EXPECT_EQ(std::tuple(Bond->GetPrevCouponDate().ToYMD(), Bond->GetNextCouponDate().ToYMD(),
                             Bond->GetDaysToNextCoupon(), Bond->GetPeriodDays(), Bond->GetRemainCoupons()),
                  std::tuple(Case.Prev, Case.Next, Case.DaysToNext, Case.PeriodDays, Case.Remain));
    }
}

TEST_F(BondFigures, AreZeroWhereTheyCannotBeWorkedOut) {
    constexpr std::array<double, 3> Zeros{};
    for (const int Frequency : {0, 13, -1}) {
        Describe("20130320", "20200320", "7", Frequency, "3");
        TradeOn("20140506");
        EXPECT_EQ(FiguresAt(100), Zeros) << Frequency;
    }
    // The logged text ends with the value date and the maturity run together.
    EXPECT_TRUE(DebugLogged("Division by zero2013032020200320"));

    // Six annual coupons remain, 2015 to 2020, and a price of 100 on a coupon day yields the
    // coupon rate.
    Describe("20130320", "20200320", "7", 1, "3");
    TradeOn("20140320");
    EXPECT_NEAR(FiguresAt(100)[0], 0.03, 1e-8);
    EXPECT_TRUE(DebugLogged(" 剩余付息次数：6 结算日至下一最近理论付息日的实际天数：365 本付息期的实际天数：365"
                            " 是否最后付息周期：0 到期收益率：0.0"));
    // The figures were just nonzero, so this also shows that a missing price clears the old ones.
    EXPECT_EQ(FiguresAt(0), Zeros);
    Pair->SetConversionFactor(0);
    EXPECT_EQ(FiguresAt(100), Zeros);
}

// Prices and coupons are per 100 of face value, so a bond entered with a face value of 1000 or 0 has the
// figures of the same bond of 100; a bond without coupons pays back 100 alone.
TEST_F(BondFigures, ArePer100OfFaceWhateverFaceValueIsStoredAndTakeACouponOf0) {
    Describe("20130320", "20180320", "5", 1, "3");
    TradeOn("20130320");
    const auto Of100 = FiguresAt(100);
    EXPECT_NEAR(Of100[0], 0.03, 1e-7);
    for (const Currency Face : {Currency(1000), Currency(0)}) {
        Bond->SetFaceValue(Face);
        EXPECT_EQ(FiguresAt(100), Of100) << Face;
    }

    Describe("20130320", "20180320", "5", 2, "0");
    TradeOn("20130320");
    const auto ZeroCoupon = FiguresAt(95);
    // Ten half-year periods with one payment: 95 = 100 / (1 + y/2)^10, so y is about 0.0103.
    EXPECT_NEAR(ZeroCoupon[0], 2 * (std::pow(100.0 / 95, 0.1) - 1), 1e-7);
    EXPECT_NEAR(ZeroCoupon[1], 5 / (1 + ZeroCoupon[0] / 2), 1e-6);
}

TEST(BondFormulas, YieldOutOfRangeEndsAtTheNearerBound) {
    const TBondCashFlows Flows{3, 1, 5, 365, 365, false};
    // Even at a yield of 1 these flows are worth about 6, so a price of 1 lies beyond the upper
    // bound.
    EXPECT_THAT(YieldToMaturity(Flows, 1), testing::AllOf(testing::Gt(0.999999), testing::Lt(1.0)));
    // The flows add up to only 115, so 200 would need a negative yield.
    EXPECT_NEAR(YieldToMaturity(Flows, 200), 1e-7, 1e-12);
}

TEST(BondFormulas, TheFinalPeriodEarnsSimpleInterest) {
    // 127 days before the redemption with the last coupon; at its own yield the price is that of 101.75 then.
    const TBondCashFlows Flows{3.5, 2, 1, 127, 184, true};
    const double Years = 127.0 / 365;
    const double Yield = YieldToMaturity(Flows, 101);
    // The last payment is 100 plus half of 3.5. Time is counted over 365 days, not over the 184 of
    // the coupon period.
    EXPECT_NEAR(101.75 / (1 + Yield * Years), 101, 1e-9);
    // Relative first and second derivatives of that price by the yield.
    EXPECT_NEAR(ModifiedDuration(Flows, 101, Yield), Years / (1 + Yield * Years), 1e-12);
    EXPECT_NEAR(Convexity(Flows, 101, Yield), 2 * Years * Years / std::pow(1 + Yield * Years, 2), 1e-12);
}

TEST(BondFormulas, CostOfCarryPriceFinancesTheBondAndCreditsItsCoupon) {
    // 102 grows to 102.6288 in 90 days, and a coupon of 1.75 to 1.7536 in 30.
    TCostOfCarry Holding{101, 1, 1.5, 0.98, 0.025_cur, 90, 0, {}};
    // The grown price is rounded to four places first: (102.6288 - 1.5) / 0.98 gives 103.1927,
    // while the unrounded 102.628767 would give 103.1926.
    EXPECT_EQ(CostOfCarryPrice(Holding), 103.1927_cur);
    Holding.Coupon = 1.75_cur;
    Holding.DaysAfterCoupons = {30};
    EXPECT_EQ(CostOfCarryPrice(Holding), 101.4033_cur);
    // Each coupon is credited with its own interest: 101.1288 - 1.7572 - 1.7536 = 97.6180, over 0.98.
    Holding.DaysAfterCoupons = {60, 30};
    EXPECT_EQ(CostOfCarryPrice(Holding), 99.6102_cur);
    Holding.ConversionFactor = 0;
    EXPECT_THROW(CostOfCarryPrice(Holding), EMathError);
}

TEST(BondFormulas, ReadsTheHostsDateTexts) {
    // NoDate is itself a calendar day, so a real 1 January 1900 cannot be told from a missing
    // date.
    EXPECT_EQ(NoDate, EncodeDate(1900, 1, 1));
    EXPECT_EQ(StrToDateYMD("20140506 10:00"), EncodeDate(2014, 5, 6));
    EXPECT_EQ(StrToDateYMD("2014050"), NoDate);
    // A month that is not a number counts as 1, whereas 13 is a number out of range and throws.
    EXPECT_EQ(StrToDateYMD("2014xx06"), EncodeDate(2014, 1, 6));
    EXPECT_THROW(StrToDateYMD("20141306"), EConvertError);
    EXPECT_EQ(StrToDateOrNone("20141306"), NoDate);
}

} // namespace
} // namespace Vantrel::Bond
