// The controller's queries and checks.

#include "uBasisControllor.h"
#include "uLastError.h"
#include "uOrderChecks.h"
#include "uOrderPrice.h"
#include "uOrderSizing.h"
#include "uPairQueries.h"
#include "uQuoteHealth.h"
#include "uStockLogicIntf.h"
#include "uTradingHours.h"

namespace Vantrel::Basis {

void TBasisControllor::GetQXPriceSelect(TStrings& Texts, TPriceKindSet Add, TPriceKindSet Remove) {
    Queries::PriceLevelTexts(FAccounts.Fund().GetParamObj().Get(), Texts, Add, Remove);
}

std::string TBasisControllor::GetStockAccountValue(std::string_view Market) {
    return HolderAccount(GetStockLogic().Get(), Market);
}

THoldFigures TBasisControllor::GetFundAmountAB(std::string_view Code) {
    return Queries::StockHolding(GetStockLogic().Get(), Code);
}

THoldFigures TBasisControllor::GetFutuFigureAB(std::string_view Code) {
    return Queries::ShortPosition(GetFutureLogic().Get(), Code, GetHedgeType());
}

int TBasisControllor::GetSellableAmount(std::string_view HoldBasketName, std::string_view Code) {
    return Queries::SellableAmount(*GetHoldBasketList(), HoldBasketName, Code);
}

bool TBasisControllor::FindHoldBasketItem(std::string_view Code, std::string_view EntrustNo, bool IsFutures) {
    return Queries::HasEntrust(*GetHoldBasketList(), Code, EntrustNo, IsFutures);
}

bool TBasisControllor::GetHoldText(IHoldBasket* HoldBasket, TArbSide Direct, TLeg Which) {
    return HoldBasket && Queries::NoteOpenEntrusts(*HoldBasket, Direct, Which);
}

// Fees are loaded on first use. As long as the table stays empty, later calls try again, so a
// login that comes late is still picked up.
Currency TBasisControllor::GetEntrustFee(TBuySell Direction, std::string_view Market,
                                         std::string_view StockType, Currency Balance, Currency Amount) {
    // The stock account may have been logged in after the controller was made.
    if (FFees.IsEmpty())
        LoadAccountInfo();
    return FFees.FeeOf(Direction, Market, StockType, Balance, Amount);
}

// Despite the name, the result is the value of the suspended members and is in index points:
// 600,000 yuan at a multiplier of 300 gives 2,000. The multiplier comes from the first monitored
// contract, or is the default when there is none.
Currency TBasisControllor::CalBasketMarketValue(TArbSide Direct) {
    const auto Contract = GetMonitor()->GetItem(0);
    return Queries::SuspendedValue(*LiveBasketOf(*this, Direct)) /
           (Contract ? Contract->GetMultiplier() : DefaultMultiplier);
}

Currency TBasisControllor::GetEntrustPrice(std::string_view Code, const TPriceLevelRec& Prices,
                                           TArbSide Direct) {
    const auto Logic = GetFutureLogic();
    // Without a futures account just the price the trader typed in can be answered. Other levels
    // give 0, which callers have to take as no price.
    if (!Logic)
        return Prices.FutuLevel == TPriceKind::Free ? Prices.FutuPrice : Currency();
    return GetFutuEntrustPrice(*Logic, Code, Prices, Direct != TArbSide::Open, GetBizLog().Get());
}

// The basket has no influence, which is why its parameter is unnamed. Direct decides whether the
// balance is turned into contracts to open or contracts to close.
int TBasisControllor::CalFAmountByBalance(std::string_view Code, IBasket*, TArbSide Direct, Currency Balance) {
    return Direct == TArbSide::Open ? Sizing::ContractsToOpen(*this, Code, Balance)
                                    : Sizing::ContractsToClose(*this, Code, Balance);
}

Currency TBasisControllor::CalMultiplesByFAmount(std::string_view Code, IBasket* Basket, Currency Amount) {
    return Sizing::BasketsPerContracts(*this, Code, Basket, Amount);
}

Currency TBasisControllor::CalHoldPercentByBalance(std::string_view Code, Currency Balance) {
    return Sizing::PercentToClose(*this, Code, Balance);
}

TDateTime TBasisControllor::GetBeijingTime() {
    return BeijingNow();
}

namespace {

// An order that may not go: the reason, with the flag of what makes an order unsafe.
TCheckResult RefusedCheck() {
    // Reads the last-error text, so it has to be called straight after the refusal, before another
    // operation replaces the text. The line break matches the form of the other warnings.
    return {.Info = {}, .Warnings = GetLastErrorText() + "\r\n", .Flags = "10"};
}

} // namespace

TCheckResult TBasisControllor::CheckOpenInfo(std::string_view Code, const TPriceLevelRec& Prices,
                                             Currency Amount, TLeg Mode) {
    // Comes before the figures are gathered, so a refused day yields the reason alone and no
    // half-filled report. The two checks below follow the same rule.
    if (!AwaitServerDay())
        return RefusedCheck();
    return Checks::Opening(*this, Code, Prices, Amount, Mode);
}

TCheckResult TBasisControllor::CheckCloseInfo(std::string_view Code, TLeg Mode, Currency Amount) {
    if (!AwaitServerDay())
        return RefusedCheck();
    // Checks::Closing takes the amount before the leg, the reverse of this method's own
    // parameters.
    return Checks::Closing(*this, Code, Amount, Mode);
}

// Returns texts without flags, so the caller tells a refusal or a finding from a clean result by
// whether the string is empty.
std::string TBasisControllor::CheckFutuBail(std::string_view Code, int Amount, const TPriceLevelRec& Prices) {
    if (!AwaitServerDay())
        return RefusedCheck().Warnings;
    return Checks::FuturesOpening(*this, Code, Prices, Amount);
}

bool TBasisControllor::CheckQuote(TArbSide Direct, bool CheckConnection) {
    return AreQuotesHealthy(*this, Direct, CheckConnection);
}

// Renews the stored quote state of both sides, one after the other. The connection check is
// switched off here, so a caller that needs it has to use CheckQuote with true.
void TBasisControllor::CheckQuoteBoth() {
    for (const TArbSide Direct : {TArbSide::Open, TArbSide::Close})
        SetQuoteOK(Direct, CheckQuote(Direct, false));
}

} // namespace Vantrel::Basis
