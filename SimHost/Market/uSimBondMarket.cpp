/*
 * The constructor works out from the date which bonds and which three futures contracts are
 * listed, and the lists stay as they are afterwards. Prices are computed on demand: Trend moves
 * one yield curve, Yield adds the bond's own stray from it, Value turns the yield into a price,
 * and FuturesPrice carries such prices forward to delivery at a rate below repo. Chance hangs on
 * the seed, a topic and the day or code, so the order of calls does not change an answer.
 */
#include "uSimBondMarket.h"

#include "uFormat.h"
#include "uMath.h"
#include "uSimCalendar.h"
#include "uSimChance.h"

#include <algorithm>
#include <limits>

namespace Vantrel::Sim {
namespace {

constexpr int ListedContracts = 3;
constexpr int DaysToLastDelivery = 5; // from the last trading day, a Friday, to Wednesday

// Deliverable bonds have four to seven years left.
constexpr int ShortestMonths = 48;
constexpr int LongestMonths = 84;

constexpr double FiveYearYield = 0.028;
constexpr double YieldSwing = 0.005;
constexpr double YieldPerYear = 0.0008;
constexpr double BondSpread = 0.0003; // how far a bond strays from the curve
constexpr double OvernightRate = 0.019;
constexpr double RatePerDay = 0.0003;
constexpr double RepoSwing = 0.004;
// The seller chooses what to deliver, and pays for that choice by earning less than the repo rate.
constexpr double DeliveryOptionRate = 0.003;

// The pointer leads into the vector itself, so it lasts no longer than the market that holds it.
// An unknown code gives nullptr.
template <class T>
const T* FindByCode(const std::vector<T>& Items, std::string_view Code) {
    const auto Found =
        std::find_if(Items.begin(), Items.end(), [&](const T& Item) { return Item.Security.Code == Code; });
    return Found == Items.end() ? nullptr : &*Found;
}

TBondContract ContractOf(TDateTime Month) {
    const std::string Expiry = FormatDateTime("yymm", Month);
    const TDateTime LastTradingDay = NthFriday(Month, 2);
    return {TSecurity::Of(TSecurityType::BondFutures, TExchangeId::Futures, "TF" + Expiry, "国债" + Expiry),
            Month, LastTradingDay, LastTradingDay.AddDays(DaysToLastDelivery)};
}

} // namespace

TBondMarket::TBondMarket(TDateTime Date, unsigned Seed) : FDate(Date.Date()), FSeed(Seed) {
    // A seven-year bond comes out every second month and a ten-year bond every third. The list is drawn up anew
    // each quarter.
    const TDateTime QuarterStart = QuarterMonthFrom(FDate).AddMonths(-2);
    // For 15 May 2024 the quarter starts in April 2024, so the maturities run from April 2028 to
    // March 2031.
    for (int MonthsLeft = ShortestMonths; MonthsLeft < LongestMonths; ++MonthsLeft) {
        const TDateTime Maturity = QuarterStart.AddMonths(MonthsLeft);
        const int Month = Maturity.Decode().Month;
        // A May maturity yields both a seven-year bond, number 9, and a ten-year bond, number 10.
        // Odd against even numbers keep the codes of one year apart.
        if (Month % 2 == 1)
            Issue(Maturity.AddMonths(-7 * MonthsPerYear), 7, 1, 2 * Month - 1);
        if (Month % 3 == 2)
            Issue(Maturity.AddMonths(-10 * MonthsPerYear), 10, 2, 2 * Month);
    }

    TDateTime Month = QuarterMonthFrom(FDate);
    // On its last trading day a contract is still listed; from the next day the list begins a
    // quarter later.
    if (FDate > ContractOf(Month).LastTradingDay)
        Month = Month.AddMonths(MonthsPerQuarter);
    for (int Index = 0; Index < ListedContracts; ++Index)
        FContracts.push_back(ContractOf(Month.AddMonths(MonthsPerQuarter * Index)));
}

void TBondMarket::Issue(TDateTime Month, int Years, int Frequency, int Number) {
    const int Year = Month.Decode().Year;
    // March 2021 with number 5 sums to 2024, which 3 does not divide: Shanghai, code 019105. July
    // 2021 with number 13 sums to 2028: Shenzhen, code 102113.
    const bool InShenzhen = (Year + Month.Decode().Month) % 3 == 0;
    const std::string Code =
        InShenzhen ? Format("10%.2d%.2d", Year % 100, Number) : Format("019%d%.2d", Year % 10, Number);
    // Early enough in the month that the bond exists at the close before the next quarter's first day.
    const TDateTime ValueDate = Month.AddDays(TChance(FSeed, Code).Whole(4, 24));
    // The coupon is the curve's yield on the value date, so a bond starts out near par. With the
    // trend at 0, seven years give 0.028 + 2 * 0.0008 = 0.0296, a coupon of 2.96.
    FBonds.push_back(
        {TSecurity::Of(TSecurityType::Bond, InShenzhen ? TExchangeId::Shenzhen : TExchangeId::Shanghai, Code,
                       Format("%.2d国债%.2d", Year % 100, Number)),
         Format("%d年记账式附息（%d期）国债", Year, Number),
         {ValueDate, Years, RoundTo(WholePercent * CurveYield(ValueDate, Years), -2), Frequency}});
}

const TBond* TBondMarket::FindBond(std::string_view Code) const {
    return FindByCode(FBonds, Code);
}

const TBondContract* TBondMarket::FindContract(std::string_view Code) const {
    return FindByCode(FContracts, Code);
}

double TBondMarket::CurveYield(TDateTime Day, double Years) const {
    return FiveYearYield + YieldSwing * Trend(FSeed, "curve", Day) + YieldPerYear * (Years - 5);
}

double TBondMarket::Yield(const TBond& Bond, TDateTime Day) const {
    return CurveYield(Day, (Bond.Terms.Maturity() - Day) / DaysPerYear) +
           BondSpread * Trend(FSeed, Bond.Security.Code, Day);
}

double TBondMarket::RepoRate(TDateTime Day, int TermDays) const {
    // All terms share one trend, so seven days stay 0.0018 above overnight whatever the day.
    return OvernightRate + RatePerDay * (TermDays - 1) + RepoSwing * Trend(FSeed, "repo", Day);
}

TValuation TBondMarket::Value(const TBond& Bond, TDateTime Day, double Shift) const {
    return ValueAtYield(Bond.Terms, Day, Yield(Bond, Day) + Shift);
}

double TBondMarket::FuturesPrice(const TBondContract& Contract, TDateTime Day, double Shift) const {
    // Shift moves the bonds' yields but not this financing rate.
    const double Rate = RepoRate(Day, 7) - DeliveryOptionRate;
    double Cheapest = std::numeric_limits<double>::max();
    for (const TBond& Bond : FBonds) {
        // The list belongs to the market's own date, so for an earlier day some of its bonds are
        // not issued yet.
        if (Bond.Terms.ValueDate > Day)
            continue;
        const double Forward =
            ForwardPrice(Bond.Terms, Day, Value(Bond, Day, Shift).Dirty, Contract.LastDeliveryDay, Rate);
        // Dividing by the factor makes bonds with different coupons comparable; the lowest
        // quotient sets the price.
        Cheapest = std::min(Cheapest, Forward / ConversionFactor(Bond.Terms, Contract.Month));
    }
    return Cheapest;
}

} // namespace Vantrel::Sim
