// The fee of a stock trade by one entry of the account's fee table.
#pragma once

#include "uFeeIntf.h"

namespace Vantrel {

struct TStockFeeRates {
    TFeeRate Commission;
    TFeeRate StampDuty;
    TFeeRate TransferFee;
    TFeeRate OtherFee;
};

TStockFeeRates RatesOf(IFeeEntry& Entry);

// The transfer fee goes by the amount traded (shares, as the host's rate is per share), the other three by the
// balance. Each has a minimum of its own.
Currency StockFee(const TStockFeeRates& Rates, Currency Balance, long double Amount);

} // namespace Vantrel
