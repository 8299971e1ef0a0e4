// How many bond-futures contracts hedge a holding of bonds, measured against the cheapest to deliver (CTD).
// Every step is rounded to four decimals, and a zero divisor or an overflow throws EMathError.
#pragma once

#include "uCurrency.h"

namespace Vantrel::Bond {

// One contract delivers this many bonds of 100 yuan.
inline constexpr int BondsPerContract = 10000;

// What a basis point is worth to one contract. The CTD's value is per bond.
Currency ContractPointValue(double CTDPointValue, double ConversionFactor);

// The contracts that lose as much on a basis point as the holding does.
Currency HedgeCountByPointValue(Currency HoldingPointValue, Currency ContractValue);

// The contracts whose value moves as that amount of the CTD does at its clean price. The futures price follows
// the CTD's divided by its conversion factor, so one contract stands for CF times its face value of the CTD.
Currency ContractsForAmount(Currency Amount, Currency CTDPrice, double ConversionFactor);
Currency HedgeCountByDuration(Currency Duration, Currency CTDDuration, Currency Contracts);

// The contracts to buy, or to sell when negative, so that the holding's duration becomes the target.
Currency TargetDurationPosition(Currency Target, Currency Duration, Currency HoldingPointValue,
                                Currency ContractValue);

} // namespace Vantrel::Bond
