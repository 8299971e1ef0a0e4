// The stock account's fee rates, copied from the host so that a fill finds its own without a search. Any thread
// may use it.
#pragma once

#include "uStockFees.h"
#include "uSync.h"
#include "uText.h"

namespace Vantrel::Basis {

class TStockFeeTable {
public:
    // The list may be null.
    void Load(IFeeList* List);
    bool IsEmpty();

    // 0 when the table has no entry for such a deal.
    Currency FeeOf(TBuySell Direction, std::string_view Market, std::string_view StockType, Currency Balance,
                   Currency Amount);

private:
    // By direction, market and class flag.
    TGuarded<TTextMap<TStockFeeRates>> FRates;
};

} // namespace Vantrel::Basis
