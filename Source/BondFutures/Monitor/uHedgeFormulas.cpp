/*
 * Turns point values, durations and amounts into contract counts by short chains of Currency
 * arithmetic, with the target-duration count built on the point-value one.
 */
#include "uHedgeFormulas.h"

#include "uMath.h"

namespace Vantrel::Bond {

Currency ContractPointValue(double CTDPointValue, double ConversionFactor) {
    return Currency::FromFloat(Divide(CTDPointValue, ConversionFactor) * BondsPerContract);
}

Currency HedgeCountByPointValue(Currency HoldingPointValue, Currency ContractValue) {
    return HoldingPointValue / ContractValue;
}

Currency ContractsForAmount(Currency Amount, Currency CTDPrice, double ConversionFactor) {
    // An amount of 10,000,000 at a price of 100 gives 10, and a factor of 1.02 makes that 10.2
    // contracts.
    const Currency Bonds = Amount / (CTDPrice * BondsPerContract);
    return Currency::FromFloat(Bonds.ToFloat() * Finite(ConversionFactor));
}

Currency HedgeCountByDuration(Currency Duration, Currency CTDDuration, Currency Contracts) {
    return (Duration / CTDDuration) * Contracts;
}

Currency TargetDurationPosition(Currency Target, Currency Duration, Currency HoldingPointValue,
                                Currency ContractValue) {
    // From duration 5 to target 4 with a full hedge of 100 contracts: -0.2 * 100 = -20, so sell
    // 20.
    return ((Target - Duration) / Duration) * HedgeCountByPointValue(HoldingPointValue, ContractValue);
}

} // namespace Vantrel::Bond
