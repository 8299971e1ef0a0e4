/*
 * Works out costs, profits, rates and order differences from the values passed in, and keeps no
 * state of its own. Balances are price times amount times contract multiplier. The direction of a
 * holding enters through one sign helper, so the same cost and profit formulas serve long stock
 * and the short futures leg.
 */
#include "uHoldFormulas.h"

#include "uMath.h"

#include <algorithm>

namespace Vantrel::Basis {

namespace {

constexpr int InterestDaysPerYear = 360;

Currency Signed(const THolding& Holding, Currency Value) {
    return Holding.IsShort ? -Value : Value;
}

} // namespace

int WholeShares(Currency Amount) {
    return Narrow<int>(Amount.Trunc());
}

TEntrustDiff EntrustDiff(const TEntrustFigures& Before, const TEntrustFigures& After) {
    return {.Entrust = After.Entrust - Before.Entrust,
            .Deal = After.Deal - Before.Deal,
            .Cancel = After.Withdraw - Before.Withdraw,
            .FeiDan = After.FeiDan - Before.FeiDan,
            .Balance = After.DealBalance - Before.DealBalance};
}

Currency CostBalance(const THolding& Holding) {
    return Holding.Cost * Holding.Amount * Holding.Multiplier;
}

Currency CostAfterOpening(const THolding& Holding, const TDeal& Deal) {
    // Added in 64 bits, since the sum of two int amounts could overflow.
    const std::int64_t Amount = std::int64_t{Holding.Amount} + Deal.Amount;
    if (Amount <= 0)
        return Holding.Cost;
    return (CostBalance(Holding) + Deal.Balance + Signed(Holding, Deal.Fee)) / (Amount * Holding.Multiplier);
}

Currency ClosingProfit(const THolding& Holding, const TDeal& Deal) {
    const Currency Proceeds = Deal.Balance - Signed(Holding, Deal.Fee);
    // A short contract entered at 4000 with multiplier 300 and bought back for 1,185,000 with a
    // fee of 30 gives 1,185,030 - 1,200,000 = -14,970, which the sign turns into a profit of
    // 14,970.
    const Currency Profit = Signed(Holding, Proceeds - Holding.Cost * Deal.Amount * Holding.Multiplier);
    if (Deal.Amount > Holding.Amount)
        return Profit * (Currency(Holding.Amount) / Deal.Amount);
    return Profit;
}

Currency FloatingProfit(const THolding& Holding, Currency LevelBalance) {
    return Signed(Holding, LevelBalance - CostBalance(Holding));
}

Currency CalcDealRate(int Deal, int Total) {
    return Total > 0 ? std::min<Currency>(Currency(Deal) / Total, 1) * WholePercent : 0;
}

Currency BasisPoints(Currency FutuBalance, Currency SpotBalance, int Multiplier) {
    return (FutuBalance - SpotBalance) / Multiplier;
}

Currency CapitalCost(Currency SpotValue, Currency FutuValue, Currency MarginRate, double FundRate, int Days) {
    // With stock and futures of 1,000,000 each, margin 0.12, 6 percent and 30 days, this is
    // 1,120,000 * 0.06 * 30 / 360 = 5,600.
    const long double Capital = FutuValue.ToFloat() * MarginRate.ToFloat() + SpotValue.ToFloat();
    const Currency Rate = Currency::FromFloat(FundRate) / WholePercent;
    return Currency::FromFloat(Capital * Rate.ToFloat() * Days / InterestDaysPerYear);
}

} // namespace Vantrel::Basis
