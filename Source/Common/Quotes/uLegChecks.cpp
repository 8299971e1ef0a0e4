/*
 * Judges one futures or stock leg and gives back the order or price it would go out with, along
 * with the first reason to refuse it. A futures leg passes the standing checks, is then priced,
 * and last has its price and its closable lots or margin tested. A stock leg is priced first, so
 * that even a refusal carries the price, and then goes through code, suspension, amount, price and
 * means. The helpers return the reason as text, empty when the leg passes, and a figure that is
 * not known is an empty optional that lets it pass. Nothing is kept between calls.
 */
#include "uLegChecks.h"

#include "uBasisCommon.h"
#include "uFutuFees.h"
#include "uOrderPrice.h"
#include "uPackageIntf.h"
#include "uSecurityCodes.h"
#include "uStockFees.h"

#include <algorithm>

namespace Vantrel {
namespace {

constexpr std::string_view SuspendedText = "该证券已停牌";
constexpr std::string_view BadPriceText = "委托价格不合法";
constexpr std::string_view OffTickText = "委托价格不是最小变动价位的整数倍";
constexpr std::string_view BeyondLimitsText = "委托价格超过涨跌停范围";
constexpr std::string_view BadAmountText = "委托数量不合法";
constexpr std::string_view NotListedContractText = "合约不存在";

// The remainder is taken on the raw numbers, so no rounding blurs it. A tick of 0 or less means no
// test, which also keeps 0 from being the divisor.
bool IsOffTick(Currency Price, Currency Tick) {
    return Tick > 0 && Price.Raw() % Tick.Raw() != 0;
}

// A limit of 0 is none; the lower one binds also at 0, as a price of 0 is refused anyway.
bool IsBeyondLimits(Currency Price, const TPriceLimits& Limits) {
    return (Limits.Up > 0 && Price > Limits.Up) || Price < Limits.Down;
}

// The best price of the side that an order trades against: the ask for a buy, the bid for a sale.
TPriceKind CounterLevel(TBuySell Side) {
    return Side == TBuySell::Buy ? TPriceKind::Ask1 : TPriceKind::Bid1;
}

TBuySell Opposite(TBuySell Side) {
    return Side == TBuySell::Buy ? TBuySell::Sell : TBuySell::Buy;
}

// The first test that fails gives the reason. A price of 0 or less ends at the first one, so
// callers must keep market orders away from here and test those for a counterpart instead.
std::string PriceRefusal(Currency Price, Currency Tick, const TPriceLimits& Limits) {
    if (Price <= 0)
        return std::string(BadPriceText);
    if (IsOffTick(Price, Tick))
        return std::string(OffTickText);
    if (IsBeyondLimits(Price, Limits))
        return std::string(BeyondLimitsText);
    return {};
}

// Without a quote nothing is known of a suspension, and the security counts as trading.
bool IsSuspendedQuote(const std::optional<TQuoteRec>& Quote) {
    return Quote && Quote->Suspended != 0;
}

// Only the first fund record counts. Empty means that the funds are not known and skips the margin
// test, whereas a record that shows 0 refuses any opening that costs something.
std::optional<Currency> FreeFuturesFunds(IFutureBizLogic& Logic) {
    const auto Funds = Logic.GetFundList();
    const auto Records = Funds ? Funds->GetRecords() : std::vector<Ref<IFutureFundRecord>>();
    if (Records.empty())
        return std::nullopt;
    return Records.front()->GetEnableBalance();
}

// A market order ties up funds at the dearest price of the quote, the last trade's (before the first one the
// previous close) or the deepest ask, whichever side it trades on, until it fills.
Currency DearestFuturesPrice(IFutureBizLogic& Logic, std::string_view Code) {
    Currency Dearest = Logic.GetLevelPrice(Code, TPriceKind::Last);
    if (Dearest <= 0)
        Dearest = Logic.GetLevelPrice(Code, TPriceKind::PrevClose);
    for (const TPriceKind Level :
         {TPriceKind::Ask1, TPriceKind::Ask2, TPriceKind::Ask3, TPriceKind::Ask4, TPriceKind::Ask5})
        Dearest = std::max(Dearest, Logic.GetLevelPrice(Code, Level));
    return Dearest;
}

// Tests margin and fee together against the free funds. At a price of 3500, a multiplier of 300, 2
// lots and a ratio of 0.12 the value is 2100000 and the margin 252000; the fee, worked out on the
// full value and not on the margin, comes on top. Funds that match the sum exactly are enough.
std::string MarginRefusal(IFutureBizLogic& Logic, IFutureContract& Contract, const TFuturesLeg& Leg,
                          const TFuturesOrder& Order) {
    const Currency Ratio = Contract.GetMarginRatio();
    const int Multiplier = Contract.GetMultiplier();
    const Currency Price = Order.Price > 0 ? Order.Price : DearestFuturesPrice(Logic, Order.Code);
    const auto Free = FreeFuturesFunds(Logic);
    // One unknown figure is enough to leave the judgement to the exchange, since a sum built on it
    // could refuse a good order.
    if (Ratio <= 0 || Multiplier <= 0 || Price <= 0 || !Free)
        return {};
    const Currency Value = Price * Multiplier * Order.Amount;
    const Currency Fee = CalcFee(Leg.Fees.Get(), TFutuFeeKind::Open, Order.Code, Value, Order.Amount);
    return Value * Ratio + Fee > *Free ? std::string(NoFundsText) : std::string();
}

// The holding list has the first word, and the leg's own function is asked only when the list
// gives no answer. A listed 0 is an answer and refuses the close without that call. With 2
// closable, 3 lots are refused and 2 pass.
std::string ClosableRefusal(IFutureBizLogic& Logic, const TFuturesLeg& Leg) {
    std::optional<int> Closable = ListedClosableLots(Logic, Leg.Code, Leg.EntrustBs, Leg.HedgeType);
    if (!Closable && Leg.UnlistedClosable)
        Closable = Leg.UnlistedClosable();
    return Closable && Leg.Lots > *Closable ? "可平仓位不足" : "";
}

// What the exchange refuses whatever the price: an unknown contract, a suspended one, no lots.
std::string StandingRefusal(IFutureBizLogic& Logic, const TFuturesLeg& Leg) {
    // The contract is refused only when there is a list and it lacks the code; without a list the
    // test is skipped.
    if (const auto Contracts = Logic.GetContractList(); Contracts && !Contracts->FindContract(Leg.Code, true))
        return std::string(NotListedContractText);
    if (IsSuspendedQuote(TBasisCommon::GetLatestQuote(Leg.Code)))
        return std::string(SuspendedText);
    if (Leg.Lots <= 0)
        return std::string(BadAmountText);
    return {};
}

std::string PricedOrderRefusal(IFutureBizLogic& Logic, const TFuturesLeg& Leg, const TFuturesOrder& Order) {
    const auto Contracts = Logic.GetContractList();
    const auto Contract = Contracts ? Contracts->FindContract(Leg.Code, true) : nullptr;
    // A price of 0 goes out as a market order, also when it was typed.
    if (Order.Price == 0) {
        if (Logic.GetLevelPrice(Leg.Code, CounterLevel(Leg.EntrustBs)) <= 0)
            return std::string(NoCounterpartText);
    } else {
        // A missing limit-up price of 0 sets no ceiling, and a missing contract gives a tick of 0,
        // which skips the tick test. The remaining price tests still run in either case.
        const TPriceLimits Limits{Logic.GetLevelPrice(Leg.Code, TPriceKind::LimitUp),
                                  std::max<Currency>(Logic.GetLevelPrice(Leg.Code, TPriceKind::LimitDown), 0)};
        if (std::string Reason =
                PriceRefusal(Order.Price, Contract ? Contract->GetPriceTick() : Currency(), Limits);
            !Reason.empty())
            return Reason;
    }

    // Every direction other than Open is held against the closable lots and needs no margin. An
    // opening needs the contract for its ratio and multiplier, and passes without one.
    if (Leg.Direction != TOpenClose::Open)
        return ClosableRefusal(Logic, Leg);
    return Contract ? MarginRefusal(Logic, *Contract, Leg, Order) : std::string();
}

// What the account may sell of the security; empty while its holdings are not loaded.
std::optional<Currency> FreeHolding(IBusinessLogicIntf& Logic, std::string_view Code) {
    // The load state must be tested before the search: a security that is not found counts as 0
    // free, which would refuse every sale while the holdings are still on their way.
    const auto Holdings = Logic.GetHoldList();
    if (!Holdings || Logic.GetDataState(TDataKind::Holdings) != TDataState::Loaded)
        return std::nullopt;
    const auto Held = Holdings->FindHold(TBasisCommon::GetExchangeType(Code), Code);
    return Held ? Held->GetEnableAmount() : Currency();
}

// A market buy ties up cash at the dearest price of the quote, the last trade's or the deepest ask, until it
// fills.
Currency BuyingPrice(const TQuoteRec* Quote, const TPriceUnit& Unit, const TStockVerdict& Verdict,
                     bool AtMarket) {
    // A limit order ties up cash at its own price. A market order without a quote falls back on
    // the verdict's price as well, as there is no book to search.
    if (!AtMarket || !Quote)
        return Verdict.Price;
    std::int32_t Deepest = TBasisCommon::GetQuotePriceRaw(Quote, TPriceKind::Last);
    // The record is packed: each price is copied out before it is compared.
    for (const TBookLevel Level : Quote->Prices.Asks)
        Deepest = std::max<std::int32_t>(Deepest, Level.Price);
    return PriceRoundTo(Deepest, -Unit.Decimals);
}

// The fee of a purchase by the account's table: shares pay by the share class, every other security by the
// other one. 0 without a table or an entry.
Currency PurchaseFee(const TStockLeg& Leg, Currency Balance) {
    constexpr int SharesClass = 0;
    constexpr int OtherClass = 1;
    // The security's data is fetched only when there is a fee table to use it with; without
    // either, the purchase is tested on its bare value.
    const auto Info = Leg.Fees ? TBasisCommon::GetStockInfo(Leg.Code) : nullptr;
    if (!Info)
        return 0;
    const int Class = Info->GetStockType() == "0" ? SharesClass : OtherClass;
    const auto Entry =
        Leg.Fees->FindEntry(TBuySell::Buy, OrdinaryTrading, StrToIntDef(Info->GetExchangeType()), Class);
    return Entry ? StockFee(RatesOf(*Entry), Balance, Leg.Amount) : Currency();
}

// A sale is held against the free holding alone, and its price plays no part. A purchase needs
// value plus fee: 100 shares at 10 with a fee of 5 need 1005, and free cash of exactly 1005
// passes.
std::string MeansRefusal(IBusinessLogicIntf& Logic, const TStockLeg& Leg, Currency Price) {
    if (Leg.EntrustBs == TBuySell::Sell) {
        const auto Free = FreeHolding(Logic, Leg.Code);
        return Free && *Free < Leg.Amount ? "证券可用数量不足" : "";
    }
    const auto Free = FreeYuan(Logic.GetFundList().Get());
    if (!Free)
        return {};
    const Currency Balance = Price * Leg.Amount;
    return Balance + PurchaseFee(Leg, Balance) > *Free ? std::string(NoFundsText) : std::string();
}

} // namespace

std::optional<Currency> FreeYuan(IFundMoneyRecordList* Funds) {
    const auto Records = Funds ? Funds->GetRecords() : std::vector<Ref<IFundMoneyRecord>>();
    if (Records.empty())
        return std::nullopt;
    for (const auto& Record : Records)
        if (Record->GetMoneyType() == YuanMoneyType)
            return Record->GetEnableBalance();
    return Currency();
}

std::optional<int> ListedClosableLots(IFutureBizLogic& Logic, std::string_view Code, TBuySell CloseSide,
                                      THedgeType HedgeType) {
    const auto Holdings = Logic.GetHoldList();
    if (!Holdings)
        return std::nullopt;
    // A close trades against the position it ends, so a buy looks for lots that were sold and a
    // sale for lots that were bought.
    const TBuySell Held = Opposite(CloseSide);
    if (const auto Position = Holdings->FindHold(Code, Held, HedgeType))
        return Position->GetEnableAmount();
    // Lots under the other hedge type give 0 and not empty. ClosableRefusal then refuses the close
    // at once, where an empty answer would send it on to UnlistedClosable.
    const THedgeType Other = HedgeType == THedgeType::Hedge ? THedgeType::Speculation : THedgeType::Hedge;
    if (Holdings->FindHold(Code, Held, Other))
        return 0;
    return std::nullopt;
}

// Runs the same two helpers as the full check, in the same order, so both give the same reason.
// The tick, the limits, the counterpart and the margin are left out, as they depend on the price.
std::string CheckFuturesLegAtAnyPrice(IFutureBizLogic& Logic, const TFuturesLeg& Leg) {
    std::string Refusal = StandingRefusal(Logic, Leg);
    if (Refusal.empty() && Leg.Direction != TOpenClose::Open)
        Refusal = ClosableRefusal(Logic, Leg);
    return Refusal;
}

TFuturesVerdict CheckFuturesLeg(IFutureBizLogic& Logic, const TFuturesLeg& Leg, ILog* Log) {
    TFuturesVerdict Verdict;
    // Filled in before any test, so that a refused verdict still tells which order it was about.
    // The price stays 0 until the level has been read.
    Verdict.Order = {Leg.Code, Leg.Lots, Currency(), Leg.EntrustBs, Leg.Direction, Leg.HedgeType};
    // A contract that is not listed, or not trading, has no price either; the exchange's reason is the better
    // one.
    Verdict.Refusal = StandingRefusal(Logic, Leg);
    if (!Verdict.Refusal.empty())
        return Verdict;
    Verdict.Order.Price = GetFutuEntrustPrice(Logic, Leg.Code, Leg.Rec, Leg.EntrustBs == TBuySell::Buy, Log);
    if (!IsFutuPriceUsable(Leg.Rec, Verdict.Order.Price)) {
        Verdict.Refusal = Format("%s 取不到委托价格，终止委托！", Leg.Code);
        Verdict.Logged = Log != nullptr;
        return Verdict;
    }
    // From here on a price of 0 stands for a market order, so a level that gave no usable price
    // must have been turned away above.
    Verdict.Refusal = PricedOrderRefusal(Logic, Leg, Verdict.Order);
    return Verdict;
}

// A price from the caller wins over everything, the market level included. The level's price is
// read before the suspension is tested, since a suspended security returns it without the offset.
Currency StockLegPrice(const TStockLeg& Leg) {
    if (Leg.Price)
        return *Leg.Price;
    if (Leg.Rec.BondLevel == TPriceKind::Market)
        return MarketOrderPrice;
    const Currency Level = TBasisCommon::GetPriceByCode(Leg.Code, Leg.Rec.BondLevel);
    if (TBasisCommon::GetQuoteStateByCode(Leg.Code) == TQuoteState::Suspended)
        return Level;
    // The offset rule knows sides of a pair, not buys and sales: a buy of the bond leg counts as
    // opening and a sale as closing.
    const TArbSide Side = Leg.EntrustBs == TBuySell::Buy ? TArbSide::Open : TArbSide::Close;
    return AdjustBondPrice(Side, Leg.Code, Leg.Rec, Level);
}

TStockVerdict CheckStockLeg(IBusinessLogicIntf* Logic, const TStockLeg& Leg) {
    TStockVerdict Verdict{StockLegPrice(Leg), {}};
    const auto Refused = [&Verdict](std::string_view Reason) {
        Verdict.Refusal = Reason;
        return Verdict;
    };
    // The code can be called unknown only when the host has a list of securities; without the list
    // this test is skipped.
    if (TBasisCommon::StockInfoListIntf() && !TBasisCommon::GetStockInfo(Leg.Code))
        return Refused("证券代码不存在");
    const auto Quote = TBasisCommon::GetLatestQuote(Leg.Code);
    if (IsSuspendedQuote(Quote))
        return Refused(SuspendedText);
    if (Leg.Amount <= 0)
        return Refused(BadAmountText);

    const TPriceUnit Unit = TBasisCommon::GetPriceUnit(Leg.Code);
    // Points into the local Quote and is null without one, so it must not outlive this call.
    const TQuoteRec* Rec = Quote ? &*Quote : nullptr;
    // Decided by the level and not by the price: a leg at the market level is tested for a
    // counterpart even when the caller gave it a price, and skips the tick and limit tests.
    const bool AtMarket = Leg.Rec.BondLevel == TPriceKind::Market;
    if (AtMarket) {
        if (TBasisCommon::GetQuotePriceRaw(Rec, CounterLevel(Leg.EntrustBs)) <= 0)
            return Refused(NoCounterpartText);
    } else {
        // Limits come as raw quote numbers and are brought to the security's decimals, so that
        // they compare with the order's price.
        const auto Limit = [&](TPriceKind Kind) {
            return PriceRoundTo(TBasisCommon::GetQuotePriceRaw(Rec, Kind), -Unit.Decimals);
        };
        if (std::string Reason = PriceRefusal(Verdict.Price, Unit.Step,
                                              {Limit(TPriceKind::LimitUp), Limit(TPriceKind::LimitDown)});
            !Reason.empty())
            return Refused(Reason);
    }
    // Comes last, so a lack of cash or holdings is named only for an order that is sound in
    // itself.
    if (Logic)
        Verdict.Refusal = MeansRefusal(*Logic, Leg, BuyingPrice(Rec, Unit, Verdict, AtMarket));
    return Verdict;
}

} // namespace Vantrel
