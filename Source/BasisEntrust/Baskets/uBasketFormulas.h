// The arithmetic of a basket member: its fee, its weight in the index and the shares to order.
#pragma once

#include "uCodes.h"
#include "uQuoteRec.h"
#include "uStockFees.h"

namespace Vantrel::Basis {

// What trading a member would cost, by the same rule as the fee of a fill: the transfer fee goes by the share.
Currency MemberFee(const TStockFeeRates& Rates, int Amount, Currency Price);

// A weight is the percentage of one index unit, which is the index level times the default multiplier. Both
// answer 0 unless every argument is above 0; an amount is rounded down to tens of shares.
Currency WeightRateOfAmount(int Amount, Currency Price, Currency IndexLevel);
int AmountOfWeightRate(Currency WeightRate, Currency Price, Currency IndexLevel);

// The index points that a member adds to the basket by outrunning the index. Lead and weight are percent.
Currency DeviationPoint(Currency Lead, Currency WeightRate, Currency IndexLevel);

// The part of the wanted shares that spare ones in the account stand in for: whole lots, and the odd shares
// too when more than those are spare.
int CoveredAmount(int Wanted, int Spare);

// Shares can be bought in whole lots only. Exactly half a lot is never rounded up.
int BuyableAmount(int Amount, bool ToNearestLot);

// Whether a quote of a stock that trades is too strange to order on: no price, no book, or a jump.
bool IsAbnormalQuote(const TPriceBlock& Prices, Currency OldPrice, Currency LastPrice);

} // namespace Vantrel::Basis
