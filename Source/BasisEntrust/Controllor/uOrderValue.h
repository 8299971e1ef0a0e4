// What the stock leg of an order is worth, and what of it will not trade. Any thread may ask.
#pragma once

#include "uBasisControllorIntf.h"

#include <string>

namespace Vantrel::Basis {

class IBasketItemExt;

constexpr bool HasFutures(TLeg Legs) {
    return Legs == TLeg::Futures || Legs == TLeg::Both;
}

constexpr bool HasStocks(TLeg Legs) {
    return Legs == TLeg::Spot || Legs == TLeg::Both;
}

// The price limit at which a stock order of that direction finds no counterpart.
constexpr TQuoteState BlockingLimit(TArbSide Direct) {
    return Direct == TArbSide::Open ? TQuoteState::LimitUp : TQuoteState::LimitDown;
}

// 0 until the trader has chosen one.
Currency MultiplesOf(IBasketItemExt& Member);

// Of the selected members of a live basket. Each code in a list is followed by a blank.
struct TOrderValue {
    Currency Ordered;
    Currency Blocked;         // ordered, but suspended or at the blocking limit
    Currency Missing;         // wanted, but not ordered
    std::string MissingCodes; // not ordered at all
    std::string ShortCodes;   // to be sold in a smaller amount than wanted
};

TOrderValue CalEntrustMarketValue(IBasisControllor& Controllor, TArbSide Direct);

} // namespace Vantrel::Basis
