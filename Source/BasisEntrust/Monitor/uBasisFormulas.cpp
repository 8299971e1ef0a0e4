/*
 * Works out the costs, yields and price bounds of trading an index against its futures, and turns
 * basket money into index points. ArbitrageFigures builds its figures in order: the capital comes
 * first because the capital cost and both yields rest on it. YieldOpportunity then judges a
 * futures price by those results. The functions keep no state.
 */
#include "uBasisFormulas.h"

#include "uMath.h"

namespace Vantrel::Basis {
namespace {

constexpr int DaysPerYear = 360;

// The margin is scaled up so that the account stays at its risk ratio.
Currency RequiredCapital(const TIndexArbitrage& Trade) {
    // With futures at 4000, multiplier 300, margin 0.12 and risk ratio 0.8, the margin part is
    // 1200000 * 0.12 / 0.8 = 180000. An index of 3990 with an open cost of 10 adds 1200000,
    // together 1380000.
    return (Trade.FutuPrice * Trade.Multiplier).MulDiv(Trade.MarginRatio, Trade.Rates.RiskRatio) +
           (Trade.IndexPrice + Trade.OpenCost) * Trade.Multiplier;
}

// Percent of the capital that one contract ties up.
Currency ReturnRatio(Currency Profit, int Multiplier, Currency RequiredCapital) {
    // A profit of 13.8 points at multiplier 300 is 4140, which is 0.3 percent of 1380000.
    return RequiredCapital == 0 ? Currency() : (Profit * Multiplier).MulDiv(WholePercent, RequiredCapital);
}

// Both legs are traded twice.
Currency ImpactCost(const TIndexArbitrage& Trade) {
    // Computed in floating point and converted once, so the small products are not rounded one by
    // one.
    return Currency::FromFloat(2 * (Trade.IndexPrice.ToFloat() * Trade.Rates.StockImpact.ToFloat() +
                                    Trade.FutuPrice.ToFloat() * Trade.Rates.FutuImpact.ToFloat()));
}

} // namespace

TArbFigures ArbitrageFigures(const TIndexArbitrage& Trade) {
    TArbFigures Result;
    Result.TotalCost = Trade.OpenCost + Trade.CloseCost;
    Result.RequiredCapital = RequiredCapital(Trade);
    // Interest on the capital, brought back to points: 1380000 for 30 days at 0.06 is 1380000 * 30
    // * 0.06 / (300 * 360) = 23. A multiplier of 0 would divide by zero and leaves the cost at its
    // default.
    if (Trade.Multiplier != 0)
        Result.CapitalCost = (Result.RequiredCapital * Trade.DaysToExpiry)
                                 .MulDiv(Trade.Rates.FundRate, Currency(Trade.Multiplier) * DaysPerYear);
    Result.ImpactCost = ImpactCost(Trade);
    Result.TrackingCost = Trade.IndexPrice * Trade.Rates.TrackingError;

    const Currency AllCosts = Result.TotalCost + Result.CapitalCost + Result.ImpactCost + Result.TrackingCost;
    Result.Profit = Trade.FutuPrice - Trade.IndexPrice - AllCosts;
    Result.ReturnRatio = ReturnRatio(Result.Profit, Trade.Multiplier, Result.RequiredCapital);
    // Scaled to a year without compounding: 0.3 percent in 30 days becomes 3.6.
    Result.YieldYearRatio = Result.ReturnRatio.MulDiv(DaysPerYear, Trade.DaysToExpiry);
    const Currency ReverseProfit = Trade.IndexPrice - Trade.FutuPrice - AllCosts;
    Result.ReverseYieldYearRatio = ReturnRatio(ReverseProfit, Trade.Multiplier, Result.RequiredCapital)
                                       .MulDiv(DaysPerYear, Trade.DaysToExpiry);
    // A futures price above this bound is the same as a positive Profit, and one below LowerBound
    // the same as a positive ReverseProfit.
    Result.UpperBound = Trade.IndexPrice + AllCosts;
    Result.LowerBound = Trade.IndexPrice - AllCosts;
    return Result;
}

TOpportunity YieldOpportunity(const TArbFigures& Figures, Currency FutuPrice, Currency MinYield) {
    // A minimum of 0 or less turns the signal off. The tests below are strict, so a price exactly
    // on a bound gives None.
    if (MinYield <= 0)
        return TOpportunity::None;
    if (FutuPrice > Figures.UpperBound && Figures.YieldYearRatio > MinYield)
        return TOpportunity::Forward;
    if (FutuPrice < Figures.LowerBound && Figures.ReverseYieldYearRatio > MinYield)
        return TOpportunity::Reverse;
    return TOpportunity::None;
}

Currency BasketPoint(Currency Balance, int IndexNum, int Multiplier) {
    // A balance of 2400000 for 2 index units at multiplier 300 gives 4000 points.
    return IndexNum == 0 || Multiplier == 0 ? Currency() : (Balance / IndexNum / Multiplier).RoundTo(-2);
}

Currency BasketPointsPerContract(Currency Money, int IndexNum, int Multiplier) {
    return IndexNum == 0 || Multiplier == 0 ? Currency() : Money / IndexNum / Multiplier;
}

} // namespace Vantrel::Basis
