/*
 * Gathers the figures for the checks before an order into fact records, and leaves the judging to
 * ReportOpening, ReportClosing and ReportFutuBail. Opening and Closing share GatherOrder for the
 * contract, the stock value, the trading time and the quotes, and then add the futures facts of
 * their own direction. FuturesOpening needs only the time warning, the price and the margin
 * figures. Missing accounts, contracts or holdings leave their facts empty instead of ending the
 * check.
 */
#include "uOrderChecks.h"

#include "uCheckReport.h"
#include "uControllorLog.h"
#include "uFutuFees.h"
#include "uMath.h"
#include "uPairLegs.h"
#include "uPairMembers.h"
#include "uSystemFunc.h"
#include "uTradingHours.h"

#include <algorithm>

namespace Vantrel::Basis::Checks {
namespace {

TContractFigures FiguresOf(const Ref<IBasisMonitorItem>& Contract) {
    if (!Contract)
        return {};
    // The values are matched by position, so their order must follow the fields of
    // TContractFigures. The basis goes in with its sign turned.
    return {Contract->GetIndexPrice(), -Contract->GetBasis(), Contract->GetMarginRatio(),
            Contract->GetMultiplier()};
}

// Contracts that were sold outside the book count too, so without a held basket the host is asked.
int AccountPosition(IBasisControllor& Controllor, std::string_view Code) {
    const auto Held = Controllor.GetHoldBasketList()->FindBasket(Code);
    return Held ? Held->GetFutuHoldAmountAcc() : Controllor.GetFutuFigureA(Code);
}

// At a price of 4000, a multiplier of 300 and a margin ratio of 0.12, 2 contracts need 4000 * 300
// * 2 * 0.12 = 288000. A negative price counts as 0, so the margin cannot turn negative. The
// position adds the new contracts to those held and drops the fraction after the sum: 1.6 and 3
// give 4.
TFuturesFacts GatherFutures(IBasisControllor& Controllor, std::string_view Code,
                            const TContractFigures& Contract, Currency Price, Currency Contracts) {
    const auto Params = Controllor.GetOtherParamList();
    return {.Margin = std::max<Currency>(Price, 0) * Contract.Multiplier * Contracts * Contract.MarginRatio,
            .Position = Narrow<int>((Contracts + AccountPosition(Controllor, Code)).Trunc()),
            .Funds = Queries::FutureFunds(Controllor.GetFutureLogic().Get()),
            .HoldLimit = Params->GetFutuHoldLimit(),
            .LeaveBalance = Params->GetLeaveBalance(),
            .MaxRiskRatio = Controllor.GetMaxRiskRatio()};
}

// Why the exchange would refuse the opening's futures order. A level without a price is not written to the
// log, as nothing is being ordered.
std::string OpeningFuturesRefusal(IBasisControllor& Controllor, std::string_view Code,
                                  const TPriceLevelRec& Prices, Currency Contracts) {
    const int Lots = Narrow<int>(Contracts.Trunc());
    const auto Logic = Controllor.GetFutureLogic();
    // An amount below one whole contract, such as 0.8, orders nothing, so there is nothing to
    // refuse; the same empty answer is given without a futures account.
    if (Lots <= 0 || !Logic)
        return {};
    const THedgeType Hedge = HedgeTypeOf(Controllor.GetOtherParamList()->GetUseHedgeType());
    TFuturesLeg Leg = FuturesLegOf(Code, Prices, Lots, TArbSide::Open, Hedge);
    Leg.Fees = FutuFeeListOf(Controllor.GetFutureAccount().Get());
    return CheckFuturesLeg(*Logic, Leg, nullptr).Refusal;
}

// Why the exchange would refuse buying the contracts back, as far as it can be told without their price: the
// close check is not told the price level.
std::string BuyBackRefusal(IBasisControllor& Controllor, std::string_view Code, Currency Contracts,
                           IHoldItem* Held) {
    const int Lots = Narrow<int>(Contracts.Trunc());
    const auto Logic = Controllor.GetFutureLogic();
    if (Lots <= 0 || !Logic)
        return {};
    const THedgeType Hedge = HedgeTypeOf(Controllor.GetOtherParamList()->GetUseHedgeType());
    TFuturesLeg Leg = FuturesLegOf(Code, TPriceLevelRec{}, Lots, TArbSide::Close, Hedge);
    // The callback owns a reference to the held leg, so it stays usable as long as the leg
    // description that carries it. It reads the amount when called, not now.
    if (Held)
        Leg.UnlistedClosable = [Held = Ref<IHoldItem>(Held)] { return Held->GetHoldAmountAccE(); };
    return CheckFuturesLegAtAnyPrice(*Logic, Leg);
}

// Fills what both directions need. Storing the quote state in the controller is the one lasting
// effect of the checks.
void GatherOrder(TOrderFacts& Facts, IBasisControllor& Controllor, const Ref<IBasisMonitorItem>& Contract,
                 TArbSide Direct) {
    Facts.Contract = FiguresOf(Contract);
    Facts.Value = CalEntrustMarketValue(Controllor, Direct);
    Facts.HasSelection = LiveBasketOf(Controllor, Direct)->GetSelectedCount() > 0;
    Facts.TimeWarning = CheckTradeTime(Controllor, Contract.Get());
    Facts.QuoteOK = Controllor.CheckQuote(Direct, true);
    Controllor.SetQuoteOK(Direct, Facts.QuoteOK);

    const auto Params = Controllor.GetOtherParamList();
    // Without the code warning the basis limit keeps its default, so the report gets no limit from
    // the settings.
    if (Params->GetCodeWarning())
        Facts.BasisLimit = Direct == TArbSide::Open ? Params->GetOpenBasis() : Params->GetCloseBasis();
    Facts.ExceptRatio = Params->GetExceptRatio();
}

} // namespace

TCheckResult Opening(IBasisControllor& Controllor, std::string_view Code, const TPriceLevelRec& Prices,
                     Currency Contracts, TLeg Mode) {
    const TStopwatch Stopwatch;
    ControllorLog("期现套利检查建仓信息开始: %d", GetTickCountEx());

    const Currency Price = Controllor.GetEntrustPrice(Code, Prices, TArbSide::Open);
    TOpenFacts Facts;
    Facts.Mode = Mode;
    Facts.Contracts = Contracts;
    GatherOrder(Facts, Controllor, Controllor.GetMonitor()->FindItem(Code), TArbSide::Open);
    // Needs Facts.Contract, which GatherOrder has just filled; taken earlier, the margin would be
    // worked out from empty figures.
    Facts.Futures = GatherFutures(Controllor, Code, Facts.Contract, Price, Contracts);
    // For a stocks-only opening the refusal stays empty, though the futures figures are gathered
    // all the same.
    if (HasFutures(Mode))
        Facts.Futures.Refusal = OpeningFuturesRefusal(Controllor, Code, Prices, Contracts);
    const auto StockLogic = Controllor.GetStockLogic();
    Facts.StockFunds = FreeYuan(StockLogic ? StockLogic->GetFundList().Get() : nullptr);

    TCheckResult Result = ReportOpening(Facts);
    ControllorLog("期现套利检查建仓信息结束: %d 用时=%d", GetTickCountEx(), Stopwatch.ElapsedMs());
    return Result;
}

TCheckResult Closing(IBasisControllor& Controllor, std::string_view Code, Currency Contracts, TLeg Mode) {
    const TStopwatch Stopwatch;
    Controllor.StockLogicMessage(Format("检查平仓信息开始:%d", GetTickCountEx()));

    const auto Monitor = Controllor.GetMonitor();
    const auto Contract = Monitor->FindItem(Code);
    TCloseFacts Facts;
    Facts.Mode = Mode;
    Facts.Contracts = Contracts;
    GatherOrder(Facts, Controllor, Contract, TArbSide::Close);
    // A contract that is no longer monitored can still be held. The first monitored contract then
    // lends its figures, and the flag tells the report that they are not the contract's own.
    if (!Contract) {
        Facts.IsMonitored = false;
        Facts.Contract = FiguresOf(Monitor->GetItem(0));
    }
    // Declared outside the block because the buy-back check below needs it. It stays null when
    // nothing is held, and the check then gets no callback for the closable amount.
    Ref<IHoldItem> FuturesLeg;
    if (const auto Held = Controllor.GetHoldBasketList()->FindBasket(Code)) {
        Facts.SpotValue = Held->GetSpotValue();
        if ((FuturesLeg = Held->GetFutuHold())) {
            Facts.HeldContracts = FuturesLeg->GetHoldAmount();
            Facts.FreeContracts = FuturesLeg->GetFreeAmount();
        }
    }
    if (HasFutures(Mode) && Contract)
        Facts.BuyBackRefusal = BuyBackRefusal(Controllor, Code, Contracts, FuturesLeg.Get());

    TCheckResult Result = ReportClosing(Facts);
    Controllor.StockLogicMessage(
        Format("检查平仓信息结束:%d 用时=%d", GetTickCountEx(), Stopwatch.ElapsedMs()));
    return Result;
}

// Answers plain text: the warnings first, then the margin report. A negative price adds a warning
// and counts as 0 in the margin.
std::string FuturesOpening(IBasisControllor& Controllor, std::string_view Code, const TPriceLevelRec& Prices,
                           int Contracts) {
    const auto Contract = Controllor.GetMonitor()->FindItem(Code);
    std::string Warnings = CheckTradeTime(Controllor, Contract.Get());
    const Currency Price = Controllor.GetEntrustPrice(Code, Prices, TArbSide::Open);
    if (Price < 0)
        Warnings.append("期货可能还没开盘，取不到期货价格！").append(LineBreak);
    return Warnings + ReportFutuBail(GatherFutures(Controllor, Code, FiguresOf(Contract), Price, Contracts));
}

} // namespace Vantrel::Basis::Checks
