/*
 * Looks up an account's fee tables and works out a futures fee from one table entry. CalcFee adds
 * a rate on the value to a charge per contract, bounds the size of the sum and gives it back the
 * sign of the value.
 */
#include "uFutuFees.h"

#include <algorithm>

namespace Vantrel {

Ref<IFeeList> FeeListOf(IAccount* Account) {
    const auto Params = Account ? Account->GetParamObj() : nullptr;
    return Params ? Params->GetFeeList() : nullptr;
}

Ref<IFutuFeeList> FutuFeeListOf(IAccount* Account) {
    const auto Params = Account ? Account->GetParamObj() : nullptr;
    return Params ? Params->GetFutuFeeList() : nullptr;
}

Currency CalcFee(IFutuFeeList* FeeList, TFutuFeeKind Kind, std::string_view Code, Currency Value,
                 Currency Count) {
    const auto Entry = FeeList && Value != 0 ? FeeList->FindFee(Kind, Code) : nullptr;
    if (!Entry)
        return 0;

    const bool TakenBack = Value < 0;
    // For -1000 at a rate of 0.001 and 2 contracts at 1 each, the sum is -3; a minimum of 5 makes
    // it 5, returned as -5.
    Currency Fee = Currency::FromFloat(Entry->GetRateOnValue() * Value.ToFloat()) +
                   Entry->GetFeePerUnit() * (TakenBack ? -Count.Abs() : Count);
    if (const Currency Minimum = Entry->GetMinimumFee(); Minimum > 0)
        Fee = std::max(Fee.Abs(), Minimum);
    if (const Currency Maximum = Entry->GetMaximumFee(); Maximum > 0)
        Fee = std::min(Fee.Abs(), Maximum);
    return TakenBack ? -Fee.Abs() : Fee;
}

} // namespace Vantrel
