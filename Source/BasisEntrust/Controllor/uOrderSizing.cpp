/*
 * Sets money against the needs of one contract to find how many contracts to open or close, and
 * matches contracts with stock baskets. An opening takes the smallest of several quotients,
 * rounded down. Both closing figures come from the share that HeldShareOf finds, so for the same
 * inputs they agree on the contract count. Nothing is kept between calls; prices, funds and
 * holdings are read anew.
 */
#include "uOrderSizing.h"

#include "uBasisMonitorIntf.h"
#include "uBasketIntf.h"
#include "uLegChecks.h"
#include "uLogs.h"
#include "uMath.h"
#include "uOrderPrice.h"
#include "uPairQueries.h"
#include "uPositionIntf.h"

#include <algorithm>

namespace Vantrel::Basis::Sizing {
namespace {

Currency QuotientOrZero(Currency Dividend, Currency Divisor) {
    return Divisor == 0 ? Currency() : Dividend / Divisor;
}

Currency GetStockEnableBalance(IBasisControllor& Controllor) {
    const auto Logic = Controllor.GetStockLogic();
    return FreeYuan(Logic ? Logic->GetFundList().Get() : nullptr).value_or(Currency());
}

// In index points.
Currency OpeningFee(IBasisMonitorItem& Contract) {
    const auto Fee = Contract.GetFutuFareB();
    if (!Fee)
        return 0;
    // The fixed fee is money, so the multiplier turns it into points. Price 4000, rate 0.00005,
    // fee 30 and multiplier 300 give 0.2 + 0.1 = 0.3.
    return Currency::FromFloat(Contract.GetFutuPrice().ToFloat() * Fee->GetRateOnValue() +
                               Divide(Fee->GetFeePerUnit().ToFloat(), Contract.GetMultiplier()));
}

// The money that one contract's stocks take, with the commission for buying and for selling them.
Currency StockMoney(IBasisMonitorItem& Contract) {
    long double Factor = 1;
    for (const auto& Fee : {Contract.GetFundFareA(), Contract.GetFundFareB()})
        Factor += Fee ? Fee->GetCommission().Rate : 0;
    return Currency::FromFloat(Contract.GetIndexPrice().ToFloat() * Factor) * Contract.GetMultiplier();
}

struct THeldShare {
    int Contracts = 0;
    Currency Share; // of the capital that the position binds, at most 1
};

// The position binds its stocks' value plus the futures margin. With 900,000 in stocks, 100,000 in
// margin and a capital of 400,000 the share is 0.4; a capital above 1,000,000 is cut to that sum
// and gives 1.
THeldShare HeldShareOf(IBasisControllor& Controllor, std::string_view Code, Currency Capital) {
    const auto Held = Controllor.GetHoldBasketList()->FindBasket(Code);
    if (!Held)
        return {};
    const int Contracts = Held->GetFutuHoldAmount();
    Currency Bound = Held->GetSpotValue();
    if (const auto Contract = Controllor.GetMonitor()->FindItem(Code))
        Bound += Contract->GetFutuPrice() * Contracts * Contract->GetMultiplier() * Contract->GetMarginRatio();
    return {Contracts, QuotientOrZero(std::min(Capital, Bound), Bound)};
}

} // namespace

int ContractsToOpen(IBasisControllor& Controllor, std::string_view Code, Currency Capital) {
    const auto Contract = Controllor.GetMonitor()->FindItem(Code);
    if (!Contract)
        return 0;
    const auto Funds =
        Queries::FutureFunds(Controllor.GetFutureLogic().Get()).value_or(Queries::TFutureFunds());
    const Currency MaxRisk = Controllor.GetMaxRiskRatio() / WholePercent;
    const Currency StockFunds = GetStockEnableBalance(Controllor);

    // What one contract takes of each. Its fee counts against the risk limit because it lowers the equity.
    const Currency Occupation = Contract->GetRequiredCapital();
    const Currency Margin = Contract->GetFutuPrice() * Contract->GetMarginRatio();
    const Currency Fee = OpeningFee(*Contract);
    // Follows from the rule that the bail plus the new margin may not exceed MaxRisk times the
    // equity left after fees. With Rights 1,000,000, MaxRisk 0.8, Bail 200,000, Margin 500, Fee 1
    // and multiplier 300, ByRisk is 600,000 / 150,240 = 3.99, so 3 contracts, not 4.
    const Currency RiskNeed = (Fee * MaxRisk + Margin) * Contract->GetMultiplier();
    const Currency FuturesNeed = (Margin + Fee) * Contract->GetMultiplier();
    const Currency StockNeed = StockMoney(*Contract);

    const Currency ByCapital = QuotientOrZero(Capital, Occupation);
    const Currency ByRisk =
        MaxRisk > 0 ? QuotientOrZero(Funds.Rights * MaxRisk - Funds.Bail, RiskNeed) : Currency();
    const Currency ByFutures = QuotientOrZero(Funds.Enable, FuturesNeed);
    const Currency ByStocks = QuotientOrZero(StockFunds, StockNeed);
    // Without a positive MaxRisk there is no risk limit: ByCapital stands in, since the 0 in
    // ByRisk would forbid every opening. A bail already over the limit makes ByRisk negative,
    // which the next line turns into 0.
    const Currency Fewest = std::min({ByCapital, MaxRisk > 0 ? ByRisk : ByCapital, ByFutures, ByStocks});
    const int Result = Narrow<int>(std::max<Currency>(Fewest, 0).Floor());

    DebugLogFmt("TBasisControllor.CalFAmountByBalance",
                "fEnableBalance=%g fRightsBalance=%g fBailBalance=%g fMaxRiskRatio=%g sEnableBalance=%g "
                "AAmount=%g Occupation=%g dFBail=%g dFFare=%g bDivided=%g BAmount=%g cDivided=%g CAmount=%g "
                "dDivided=%g DAmount=%g result=%d",
                Funds.Enable, Funds.Rights, Funds.Bail, MaxRisk, StockFunds, ByCapital, Occupation, Margin, Fee,
                RiskNeed, ByRisk, FuturesNeed, ByFutures, StockNeed, ByStocks, Result);
    return Result;
}

int ContractsToClose(IBasisControllor& Controllor, std::string_view Code, Currency Capital) {
    const auto [Contracts, Share] = HeldShareOf(Controllor, Code, Capital);
    return Narrow<int>((Share * Contracts).Round());
}

Currency PercentToClose(IBasisControllor& Controllor, std::string_view Code, Currency Capital) {
    const auto [Contracts, Share] = HeldShareOf(Controllor, Code, Capital);
    // Moves the share to what whole contracts can meet: 0.4 of 3 contracts is 1.2, rounded to 1,
    // so about 33.3 percent. Without contracts the share stays as it is, and nothing is divided by
    // 0.
    const Currency Snapped = Contracts == 0 ? Share : Currency((Share * Contracts).Round()) / Contracts;
    return Snapped * WholePercent;
}

Currency BasketsPerContracts(IBasisControllor& Controllor, std::string_view Code, IBasket* Basket,
                             Currency Contracts) {
    const auto Contract = Controllor.GetMonitor()->FindItem(Code);
    const Currency BasketValue = Basket ? Basket->GetMarketBalance() : Currency();
    if (!Contract || BasketValue == 0)
        return 0;
    // Two contracts at index 4000 and multiplier 300 stand for 2,400,000, or 4 baskets of 600,000.
    // Fractions are kept.
    return Contracts.MulDiv(Contract->GetIndexPrice() * Contract->GetMultiplier(), BasketValue);
}

} // namespace Vantrel::Basis::Sizing
