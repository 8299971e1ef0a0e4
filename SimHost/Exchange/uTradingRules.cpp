/*
 * Judges a single order against the exchange's rules, and derives terms and prices from the
 * security and its quote. Objection checks the kind of security, the side and the suspension, then
 * the amount, then the price unless the order is at market, and returns the first reason it meets.
 * The price limits are read through PriceOf, which turns a quote's thousandths into Currency. No
 * state is kept between calls.
 */
#include "uTradingRules.h"

#include "uETFIntf.h"
#include "uErrors.h"
#include "uFormat.h"
#include "uPackageIntf.h"
#include "uSimQuoteBuilder.h"

#include <cmath>

namespace Vantrel::Sim {
namespace {

constexpr Currency IndexFuturesMargin = 0.12_cur;
constexpr Currency BondFuturesMargin = 0.02_cur;
constexpr int BondsPerLot = 10;
constexpr int MaxUnits = 100'000'000;
constexpr int MaxContracts = 10'000;
constexpr Currency MaxPrice = 100'000;

// What is neither futures, bond nor ETF counts as stock, even an index or a repo; Objection
// refuses those two before it asks for the goods.
TGoods GoodsOf(const TSecurity& Security) {
    if (Security.IsFutures())
        return TGoods::Futures;
    if (Security.Type == TSecurityType::Bond)
        return TGoods::Bond;
    return Security.Type == TSecurityType::ETF ? TGoods::Fund : TGoods::Stock;
}

// The limits arrive as floats, so they are rounded first: cutting 10999.999 down to 10999 would
// put the limit a thousandth too low.
Currency LimitPrice(float Thousandths) {
    return FromThousandths(static_cast<std::int32_t>(std::lround(Thousandths)));
}

std::string AmountObjection(const TOrder& Order, TGoods Goods) {
    if (Order.Amount <= 0 || Order.Amount > (Goods == TGoods::Futures ? MaxContracts : MaxUnits))
        return "委托数量不合法";
    const bool InLots = Goods != TGoods::Futures && Order.Side == TBuySell::Buy;
    // Only purchases are held to whole lots: buying 25 bonds fails because 25 % 10 is 5, while
    // selling 25 passes.
    if (InLots && Order.Amount % (Goods == TGoods::Bond ? BondsPerLot : SharesPerLot) != 0)
        return "买入数量必须是整手";
    return {};
}

std::string PriceObjection(Currency Price, Currency Tick, const TQuoteRec& Quote) {
    if (Price <= 0 || Price > MaxPrice)
        return "委托价格不合法";
    // Raw values are integers, so the remainder is exact: with a tick of 0.01 a price of 3.015 is
    // refused. A tick of 0 switches the check off.
    if (Tick > 0 && Price.Raw() % Tick.Raw() != 0)
        return "委托价格不是最小变动价位的整数倍";
    const Currency Up = PriceOf(Quote, TPriceKind::LimitUp);
    // A limit of 0 stands for none. The upper one must be tested for that, or no price would pass;
    // the lower one needs no test, since the price is known to be above 0 here.
    if ((Up > 0 && Price > Up) || Price < PriceOf(Quote, TPriceKind::LimitDown))
        return "委托价格超过涨跌停范围";
    return {};
}

} // namespace

bool IsFundOrder(const TOrder& Order) {
    return Order.EntrustProp == ETFEntrustProp;
}

// A futures order is at market when its price is 0. For other goods the price does not matter, and
// whatever property differs from LimitEntrustProp counts as at market.
bool IsAtMarket(const TOrder& Order) {
    return Order.Terms.IsFutures() ? Order.Price == 0 : Order.EntrustProp != LimitEntrustProp;
}

TSecurity ListedSecurity(const TMarket& Market, std::string_view Code) {
    std::optional<TSecurity> Security = Market.FindSecurity(Code);
    if (!Security)
        throw EListError(Format("The market does not list %s", Code));
    return *std::move(Security);
}

TQuoteRec QuoteOf(const TMarket& Market, std::string_view Code) {
    return Market.GetQuote(Code).value_or(TQuoteRec());
}

TTerms TermsOf(const TSecurity& Security) {
    TTerms Terms{GoodsOf(Security), Security.Code, Security.Name, Security.ExchangeType};
    if (Security.IsFutures()) {
        Terms.Multiplier = Security.Multiplier;
        Terms.MarginRatio =
            Security.Type == TSecurityType::BondFutures ? BondFuturesMargin : IndexFuturesMargin;
    }
    return Terms;
}

std::string HolderID(std::string_view AccountID, std::string_view ExchangeType) {
    if (ExchangeType != "1" && ExchangeType != "2")
        return {};
    // Account 12345678 becomes A10012345678 at exchange 1 and 020012345678 at exchange 2.
    return (ExchangeType == "1" ? "A100" : "0200") + std::string(AccountID);
}

Currency PriceOf(const TQuoteRec& Quote, TPriceKind Kind) {
    const TPriceBlock Prices = Quote.Prices;
    // The distance from the best price is the index into the book: Ask3 lies two steps before Ask1
    // and reads Asks[2], Bid3 two steps after Bid1 and reads Bids[2].
    const auto StepsFrom = [Kind](TPriceKind Best) {
        return std::abs(static_cast<int>(Kind) - static_cast<int>(Best));
    };
    if (Kind >= TPriceKind::Ask5 && Kind <= TPriceKind::Ask1)
        return FromThousandths(Prices.Asks[StepsFrom(TPriceKind::Ask1)].Price);
    if (Kind >= TPriceKind::Bid1 && Kind <= TPriceKind::Bid5)
        return FromThousandths(Prices.Bids[StepsFrom(TPriceKind::Bid1)].Price);
    switch (Kind) {
    case TPriceKind::Last:
    case TPriceKind::Market: return FromThousandths(Prices.Last);
    case TPriceKind::LimitUp: return LimitPrice(Quote.LimitUp);
    case TPriceKind::LimitDown: return LimitPrice(Quote.LimitDown);
    case TPriceKind::Open: return FromThousandths(Prices.Open);
    case TPriceKind::PrevClose: return FromThousandths(Quote.PrevClose);
    case TPriceKind::High: return FromThousandths(Prices.High);
    case TPriceKind::Low: return FromThousandths(Prices.Low);
    default: return 0;
    }
}

Currency LatestPrice(const TQuoteRec& Quote) {
    return PriceOf(Quote, Quote.Prices.Last > 0 ? TPriceKind::Last : TPriceKind::PrevClose);
}

std::string Objection(const TOrder& Order, const TSecurity& Security, const TQuoteRec& Quote) {
    if (Security.Type == TSecurityType::Index || Security.Type == TSecurityType::Repo)
        return "该证券不可交易";
    if (Order.Side == TBuySell::Unknown)
        return "买卖方向不合法";
    if (Quote.Suspended != 0)
        return "该证券已停牌";
    std::string Reason = AmountObjection(Order, GoodsOf(Security));
    if (Reason.empty() && !IsAtMarket(Order))
        Reason = PriceObjection(Order.Price, Security.Tick, Quote);
    return Reason;
}

} // namespace Vantrel::Sim
