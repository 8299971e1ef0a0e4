// Fills a basket with the constituents of exchange-traded funds. Main thread only.
#pragma once

#include "uAccountIntf.h"
#include "uBasketIntf.h"

namespace Vantrel::Basis {

struct TETFUnits {
    std::string OrderCode;
    int Units = 0;
};

// The account's funds; none while the host has not loaded them.
std::vector<TETFCode> AvailableETFs(IAccount& Account);

// The basket becomes the sum of the funds, with what they settle in cash as its cash, and its quotes are ended.
// A fund that the host has no record of fails the import and is named. On failure the user is told and the
// basket stays as it was.
bool ImportETFs(IAccount& Account, const std::vector<TETFUnits>& Funds, IBasket& Basket);

} // namespace Vantrel::Basis
