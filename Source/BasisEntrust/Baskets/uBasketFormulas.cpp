/*
 * Works out fees, weights, share amounts and quote checks from the arguments alone, keeping no
 * state. The two weight conversions are inverse to each other except for rounding.
 */
#include "uBasketFormulas.h"

#include "uBasisCommon.h"
#include "uBasisMonitorIntf.h"
#include "uMath.h"

#include <algorithm>

namespace Vantrel::Basis {
namespace {

constexpr int AmountStep = 10;
constexpr Currency MaxPriceJump = 20; // percent

bool HasBookVolume(const TPriceBlock& Prices) {
    for (std::size_t Level = 0; Level < BookDepth; ++Level)
        if (Prices.Bids[Level].Volume != 0 || Prices.Asks[Level].Volume != 0)
            return true;
    return false;
}

} // namespace

// No shares are no order, so no minimum charge either.
Currency MemberFee(const TStockFeeRates& Rates, int Amount, Currency Price) {
    return Amount > 0 ? StockFee(Rates, Price * Amount, Amount) : Currency();
}

Currency WeightRateOfAmount(int Amount, Currency Price, Currency IndexLevel) {
    if (Amount <= 0 || Price <= 0 || IndexLevel <= 0)
        return 0;
    return (Price * Amount).MulDiv(WholePercent, IndexLevel * DefaultMultiplier);
}

int AmountOfWeightRate(Currency WeightRate, Currency Price, Currency IndexLevel) {
    if (WeightRate <= 0 || Price <= 0 || IndexLevel <= 0)
        return 0;
    // On the raw counts, so that no rounding carries an amount over a step.
    const Currency Money = IndexLevel * DefaultMultiplier * WeightRate.Raw();
    // The scale in the divisor cancels the one that the weight's raw count brought in. The
    // division drops the fraction, and the next line the rest below a step: 1239 shares become
    // 1230.
    const int Shares = Narrow<int>(Money.Raw() / (Price * WholePercent * Currency::Scale).Raw());
    return Shares - Shares % AmountStep;
}

Currency DeviationPoint(Currency Lead, Currency WeightRate, Currency IndexLevel) {
    // The weight's raw count keeps the first product exact.
    return (Lead * WeightRate.Raw()).MulDiv(IndexLevel, WholePercent * WholePercent * Currency::Scale);
}

// With lots of 100, wanting 250 with 380 spare gives 200 + 50; with 330 spare it gives 200,
// because 30 odd shares do not exceed 50.
int CoveredAmount(int Wanted, int Spare) {
    const int OddWanted = Wanted % SharesPerLot;
    const int OddSpare = Spare % SharesPerLot;
    return std::min(Wanted - OddWanted, Spare - OddSpare) + (OddWanted < OddSpare ? OddWanted : 0);
}

int BuyableAmount(int Amount, bool ToNearestLot) {
    return TBasisCommon::RoundLot(Amount, ToNearestLot && Amount % SharesPerLot > SharesPerLot / 2);
}

// Volume on one side at one level is enough of a book. An old price of 0 means there is nothing to
// compare with, so the jump test is skipped; a change of exactly the limit still passes.
bool IsAbnormalQuote(const TPriceBlock& Prices, Currency OldPrice, Currency LastPrice) {
    return LastPrice == 0 || !HasBookVolume(Prices) ||
           (OldPrice != 0 && PercentChange(OldPrice, LastPrice).Abs() > MaxPriceJump);
}

} // namespace Vantrel::Basis
