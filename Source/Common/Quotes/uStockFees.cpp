/*
 * Adds up four charges, each a rate times its base but no less than its minimum.
 */
#include "uStockFees.h"

namespace Vantrel {
namespace {

long double Charge(const TFeeRate& Fee, long double Base) {
    const long double ByRate = Fee.Rate * Base;
    // At a rate of 0.0003 and a minimum of 5, a base of 10000 yields 3 and is charged 5, while
    // 20000 is charged 6.
    return Fee.Minimum != 0 && Fee.Minimum > ByRate ? Fee.Minimum : ByRate;
}

} // namespace

TStockFeeRates RatesOf(IFeeEntry& Entry) {
    return {Entry.GetCommission(), Entry.GetStampDuty(), Entry.GetTransferFee(), Entry.GetOtherFee()};
}

Currency StockFee(const TStockFeeRates& Rates, Currency Balance, long double Amount) {
    const long double Money = Balance.ToFloat();
    return Currency::FromFloat(Charge(Rates.Commission, Money) + Charge(Rates.StampDuty, Money) +
                               Charge(Rates.TransferFee, Amount) + Charge(Rates.OtherFee, Money));
}

} // namespace Vantrel
