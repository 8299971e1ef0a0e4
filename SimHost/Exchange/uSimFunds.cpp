/*
 * Keeps a description of each fund and works out what a creation or redemption moves. Add takes a
 * snapshot of the members' cash flags and prices, and GetETFInfo hands out pointers to it.
 * DeliveriesFor passes the fund, its cash part and each member through a TDeliveryPlan, which
 * gathers the deals, tracks the free cash and keeps the first objection.
 */
#include "uSimFunds.h"

#include "uLedger.h"
#include "uTradingRules.h"

#include <algorithm>

namespace Vantrel::Sim {
namespace {

constexpr std::string_view ShenzhenCashCode = "159900";

// The padding keeps leading zeros that the number loses: "000010" and 1 step give "000011".
std::string CodeAfter(const std::string& Code, int Steps) {
    return Format("%.6d", StrToInt(Code) + Steps);
}

// Gathers the deals of one order, and notes the first that the account cannot make.
class TDeliveryPlan {
public:
    TDeliveryPlan(const TOrder& Order, const TLedger& Ledger) : FOrder(Order), FLedger(Ledger) {
        // Money reserved for other orders does not count as available.
        const TMoney Money = Ledger.MoneyOf(Order.AccountID);
        FCash = Money.Cash - Money.Reserved;
    }

    // Today's purchases may be delivered, though they may not be sold.
    int Deliverable(const std::string& Code) const {
        const THolding* Holding = FLedger.FindHolding(FOrder.AccountID, Code, TBuySell::Buy, FOrder.Hedge);
        return Holding ? Holding->Amount - Holding->Reserved : 0;
    }

    // A shortage is noted but the deal is still added, so Objection has to be looked at before
    // Deals is used. In-kind deals carry a price of 0.
    void InKind(const TTerms& Terms, TBuySell Side, int Amount) {
        if (Side == TBuySell::Sell && Amount > Deliverable(Terms.Code))
            Object("证券可用数量不足：" + Terms.Code);
        Add(Terms, Side, Amount, 0);
    }

    void InCash(const TTerms& Terms, TBuySell Side, int Amount, Currency Price) {
        if (Price == 0)
            return;
        // The sign is the reverse of a trade's: cash stands in for the goods. Selling means
        // handing over, so 2 units at 1,500 on the sell side lower FCash by 3,000, and on the buy
        // side raise it by as much.
        FCash += Price * (Side == TBuySell::Buy ? Amount : -Amount);
        Add(Terms, Side, Amount, Price);
    }

    TDeliveries Finish() {
        // Cash is judged only at the end, so receipts can offset payments in whatever order they
        // came. The result is moved out, so this may be called once only.
        if (FCash < 0)
            Object("可用资金不足");
        return std::move(FResult);
    }

private:
    void Add(const TTerms& Terms, TBuySell Side, int Amount, Currency Price) {
        if (Amount > 0)
            FResult.Deals.push_back({FOrder.No, FOrder.AccountID, Terms, Side, Amount, Price});
    }

    void Object(std::string Reason) {
        if (FResult.Objection.empty())
            FResult.Objection = std::move(Reason);
    }

    const TOrder& FOrder;
    const TLedger& FLedger;
    Currency FCash;
    TDeliveries FResult;
};

} // namespace

TETFManager::TETFManager(TMarket& Market) : FMarket(Market) {
    for (const TETF& Fund : Market.ETFs())
        Add(Fund);
}

const TETFInfoRec* TETFManager::GetETFInfo(std::string_view Code) {
    const std::scoped_lock Guard(FGuard);
    // The search runs from the back, so a fund that is added again hides its earlier record, while
    // pointers to the old one stay valid.
    const auto Found = std::find_if(FFunds.rbegin(), FFunds.rend(), [Code](const TFund& Fund) {
        return FieldText(Fund.Info.OrderCode) == Code || FieldText(Fund.Info.FundCode) == Code;
    });
    return Found == FFunds.rend() ? nullptr : &Found->Info;
}

std::string TETFManager::Add(const TETF& Fund) {
    const TSecurity Security = ListedSecurity(FMarket, Fund.Code);
    const bool InShanghai = Security.Exchange == TExchangeId::Shanghai;
    const std::string OrderCode = InShanghai ? CodeAfter(Fund.Code, 1) : Fund.Code;

    TFund Added{.Info = {}, .Stocks = {}, .Name = Fund.Name};
    Added.Info.Market = Security.ExchangeType.front();
    SetFieldText(Added.Info.OrderCode, OrderCode);
    SetFieldText(Added.Info.FundCode, Fund.Code);
    SetFieldText(Added.Info.CashCode, InShanghai ? CodeAfter(Fund.Code, 2) : std::string(ShenzhenCashCode));
    Added.Info.UnitShares = Fund.UnitShares;
    Added.Info.UnitCash = Fund.Cash.ToDouble();
    for (const TETFMember& Member : Fund.Members)
        Added.Stocks.push_back(Describe(Member));

    // The market lookups are done by now, so the lock covers just the insertion.
    const std::scoped_lock Guard(FGuard);
    TFund& Kept = FFunds.emplace_back(std::move(Added));
    // This pointer must be set after the move into the deque; set earlier, it would point into the
    // local Added.
    Kept.Info.StockList = &Kept.Stocks;
    return OrderCode;
}

TETFStockRec TETFManager::Describe(const TETFMember& Member) const {
    const TQuoteRec Quote = QuoteOf(FMarket, Member.Code);
    TETFStockRec Stock;
    SetFieldText(Stock.Code, Member.Code);
    SetFieldText(Stock.Name, Utf8ToGbk(ListedSecurity(FMarket, Member.Code).Name));
    Stock.Amount = Member.Amount;
    if (Quote.Suspended != 0)
        Stock.CashFlag = TCashFlag::InCash;
    else if (LatestPrice(Quote) == PriceOf(Quote, TPriceKind::LimitUp))
        Stock.CashFlag = TCashFlag::CashAllowed;
    // The amount covers the member's whole share of one unit: 300 shares at 10.50 give 3,150.
    if (Stock.CashFlag != TCashFlag::InKind)
        Stock.CashAmount = (LatestPrice(Quote) * Member.Amount).ToDouble();
    return Stock;
}

std::vector<TETFCode> TETFManager::Codes() const {
    const std::scoped_lock Guard(FGuard);
    std::vector<TETFCode> Codes;
    Codes.reserve(FFunds.size());
    for (const TFund& Fund : FFunds)
        Codes.push_back({std::string(FieldText(Fund.Info.OrderCode)), Fund.Name});
    return Codes;
}

TDeliveries DeliveriesFor(const TOrder& Order, const TETFInfoRec& Fund, const TLedger& Ledger,
                          const TMarket& Market) {
    const bool Creates = Order.Side == TBuySell::Buy;
    const TBuySell MemberSide = Creates ? TBuySell::Sell : TBuySell::Buy;
    // The division drops a remainder, so the order should be for whole units: 2,000,000 shares at
    // 1,000,000 a unit make 2.
    const int Units = Order.Amount / Fund.UnitShares;

    TDeliveryPlan Plan(Order, Ledger);
    TTerms FundTerms = TermsOf(ListedSecurity(Market, FieldText(Fund.FundCode)));
    Plan.InKind(FundTerms, Order.Side, Order.Amount);
    // The cash part is booked under its own code but keeps the fund's other terms.
    FundTerms.Code = FieldText(Fund.CashCode);
    Plan.InCash(FundTerms, MemberSide, Units, Currency::FromFloat(Fund.UnitCash));

    for (const TETFStockRec& Stock : Fund.Stocks()) {
        const TTerms Terms = TermsOf(ListedSecurity(Market, FieldText(Stock.Code)));
        const int Due = Stock.Amount * Units;
        int InKind = Stock.CashFlag == TCashFlag::InCash ? 0 : Due;
        // Only a creation may replace missing shares with cash. With 600 due and 250 deliverable,
        // 250 go in kind and 350 in cash; a redemption gets all 600 in kind.
        if (Creates && Stock.CashFlag == TCashFlag::CashAllowed)
            InKind = std::min(Due, Plan.Deliverable(Terms.Code));
        Plan.InKind(Terms, MemberSide, InKind);
        // CashAmount is for Stock.Amount shares, so dividing gives the price of one: 3,150 / 300 =
        // 10.50. A member with an amount of zero has nothing due and does not get this far.
        if (InKind < Due)
            Plan.InCash(Terms, MemberSide, Due - InKind, Currency::FromFloat(Stock.CashAmount / Stock.Amount));
    }
    return Plan.Finish();
}

} // namespace Vantrel::Sim
