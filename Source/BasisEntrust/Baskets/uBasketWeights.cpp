/*
 * Converts between a member's share amount and its weight rate at the latest stock price and index
 * level. CalWeightAmount also books its result in the basket, first in the market balance and then
 * in the member's amount.
 */
#include "uBasketWeights.h"

#include "uBasisCommon.h"
#include "uBasisMonitorIntf.h"
#include "uBasketFormulas.h"
#include "uLogs.h"
#include "uMath.h"

namespace Vantrel::Basis {

Currency LatestIndexLevel() {
    return TBasisCommon::GetPriceByCode(SpotIndexCode, TPriceKind::Last, true);
}

// Falls back on the previous close while there is no last price.
Currency LatestStockPrice(std::string_view Code) {
    const Currency Last = TBasisCommon::GetPriceByCode(Code, TPriceKind::Last);
    return Last != 0 ? Last : TBasisCommon::GetPriceByCode(Code, TPriceKind::PrevClose);
}

Currency CalWeightRate(std::string_view Code, int Amount) {
    return WeightRateOfAmount(Amount, LatestStockPrice(Code), LatestIndexLevel());
}

int CalWeightAmount(IBasket& Basket, std::string_view Code, Currency WeightRate) {
    const Currency Level = LatestIndexLevel();
    const Currency Price = LatestStockPrice(Code);
    DebugLogFmt(ModuleName, "CalWeightAmount: Code=%s tmpHS300=%s dPrice=%s tmpWeightRate=%s", Code, Level,
                Price, WeightRate.ToDouble() / WholePercent);
    const int Amount = AmountOfWeightRate(WeightRate, Price, Level);
    // Nothing in the basket has been touched yet, so a result of 0 leaves the member's old amount
    // in place.
    if (Amount == 0)
        return 0;
    DebugLogFmt(ModuleName, "CalWeightAmount: Code=%s result=%d", Code, Amount);

    // The market value holds each member at its own price, which is 0 until the basket has had its quote.
    const TLockGuard Guard(Supports<ILock>(&Basket).Get());
    const auto Member = Basket.GetItemByCode(Code);
    if (Member && Member->GetPrice() == 0)
        Member->SetPrice(Price);
    const Currency Booked = Member ? Member->GetPrice() : Price;
    // Runs while the member still has its old amount. The lock spans both steps, so other holders
    // of it do not see the balance without the amount.
    Basket.CaclMarketBalance(Amount, Booked, Booked);
    if (Member)
        Member->SetAmount(Amount);
    return Amount;
}

} // namespace Vantrel::Basis
