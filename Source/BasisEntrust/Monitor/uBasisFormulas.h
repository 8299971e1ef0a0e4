// What it earns to buy the index's stocks and sell one futures contract until expiry. Prices and costs are in
// index points; each figure is rounded to four decimals before the next one uses it.
#pragma once

#include "uBasisMonitorIntf.h"

namespace Vantrel::Basis {

// The trader's assumptions, as fractions.
struct TCostRates {
    Currency FundRate;      // per year
    Currency RiskRatio = 1; // the share of the futures account that margin may take
    Currency FutuImpact;
    Currency StockImpact;
    Currency TrackingError;
};

struct TIndexArbitrage {
    Currency IndexPrice;
    Currency FutuPrice;
    Currency OpenCost; // the fees of both legs
    Currency CloseCost;
    Currency MarginRatio;
    int Multiplier = DefaultMultiplier;
    int DaysToExpiry = 1;
    TCostRates Rates;
};

struct TArbFigures {
    Currency TotalCost;
    Currency RequiredCapital; // money
    Currency CapitalCost;
    Currency ImpactCost;
    Currency TrackingCost;
    Currency Profit;
    Currency ReturnRatio;    // percent
    Currency YieldYearRatio; // percent
    // Of selling the stocks and buying the contract instead: (S - F) less the same costs, on the same capital.
    Currency ReverseYieldYearRatio; // percent
    // Between the two, the futures price pays for no arbitrage in either direction.
    Currency UpperBound;
    Currency LowerBound;
};

TArbFigures ArbitrageFigures(const TIndexArbitrage& Trade);

// Where the futures price stands against the bounds, once the yield of trading that way is above a minimum
// (percent) that is set.
TOpportunity YieldOpportunity(const TArbFigures& Figures, Currency FutuPrice, Currency MinYield);

// The value of a basket as an index level, to two decimals; 0 for a basket of no index units.
Currency BasketPoint(Currency Balance, int IndexNum, int Multiplier);

// A basket's money for one contract, in points: a basket of several index units serves as many contracts.
// 0 for a basket of no index units.
Currency BasketPointsPerContract(Currency Money, int IndexNum, int Multiplier);

} // namespace Vantrel::Basis
