// Weights and amounts of basket members at the host's latest prices, for the dialogs that edit baskets.
#pragma once

#include "uBasketIntf.h"

#include <string_view>

namespace Vantrel::Basis {

// 0 while the host has no quote.
Currency LatestIndexLevel();
// The last price, or the previous close of a stock that has not traded.
Currency LatestStockPrice(std::string_view Code);

// Percent.
Currency CalWeightRate(std::string_view Code, int Amount);

// Gives a member that has only a weight its amount, and answers that. Its value enters the market value.
int CalWeightAmount(IBasket& Basket, std::string_view Code, Currency WeightRate);

} // namespace Vantrel::Basis
