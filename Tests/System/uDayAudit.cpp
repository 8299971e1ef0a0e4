#include "uDayAudit.h"

#include "uCodeTables.h"
#include "uFormat.h"

namespace Vantrel::System {
namespace {

using Sim::TOrder;

constexpr TArbSide Sides[] = {TArbSide::Open, TArbSide::Close};
// An average cost and a fee are each rounded to this once for every fill.
constexpr Currency LastDigit = 0.0001_cur;

TArbSide SideOf(const TOrder& Order) {
    return Order.Opens() ? TArbSide::Open : TArbSide::Close;
}

// What the ledger says of some orders of one side.
struct TSideSums {
    int Ordered = 0;
    int Planned = 0;
    int Filled = 0;
    int Open = 0;
    int Fills = 0;
    Currency Money;
    Currency Fees;
    int FilledToday = 0;
    Currency MoneyToday;
    Currency FeesToday;
};

struct TSums {
    TSideSums Opening;
    TSideSums Closing;

    TSideSums& operator[](TArbSide Side) { return Side == TArbSide::Open ? Opening : Closing; }
    int Held() const { return Opening.Filled - Closing.Filled; }
};

// An order as a book has it.
struct TBookedOrder {
    TOrderID ID;
    std::string Code;
    TArbSide Side;
    int Amount;
    int Filled;
    int Gone; // cancelled or rejected
    Currency Money;
};

// One side of a bond position's leg.
struct TBookedSide {
    std::int64_t Total;
    int Pending;
    int Owed;
    Currency Money;
};

class TAudit {
public:
    TAudit(Sim::TCounter& Exchange, const TAuditTerms& Terms) : FTerms(Terms) {
        for (TOrder& Order : Exchange.Orders())
            FUnclaimed.emplace(TOrderID(Order.Date, Order.No), std::move(Order));
        for (const std::string& AccountID : {Sim::StockAccountID, Sim::FuturesAccountID})
            for (const Sim::TDeal& Deal : Exchange.Deals(AccountID))
                ++FFills[{FToday, Deal.OrderNo}];
    }

    void CheckRecord(Bond::IBondArbDataItem& Record);
    void CheckBasket(Basis::IHoldBasket& Basket);
    TAuditReport Finish();

private:
    void Compare(std::string_view Subject, std::string_view Figure, Currency Booked, Currency True,
                 Currency Slack = 0) {
        if ((Booked - True).Abs() > Slack)
            FReport.Differences.push_back(
                Format("%s, %s: the books have %s, the ledger has %s", Subject, Figure, Booked, True));
    }

    void Claim(const TBookedOrder& Booked, std::initializer_list<TSums*> Sums);
    void Add(TSums& Sums, const TOrder& Order);
    void CheckLeg(const std::string& Name, TSums& Sums, int Held, TBookedSide Opening, TBookedSide Closing);
    Currency CheckItem(const std::string& Basket, Basis::IHoldItem& Item, TSums& BasketSums);

    const TAuditTerms& FTerms;
    const int FToday = Clock::Today().ToYMD();
    std::map<TOrderID, TOrder> FUnclaimed;
    std::map<TOrderID, int> FFills;
    TAuditReport FReport;
};

std::string NameOf(TOrderID ID, std::string_view Code) {
    return Format("order %d of %d in %s", ID.second, ID.first, Code);
}

std::string NameOf(std::string_view Subject, TArbSide Side) {
    return Format("%s %s", Subject, Side == TArbSide::Open ? "opening" : "closing");
}

void TAudit::Claim(const TBookedOrder& Booked, std::initializer_list<TSums*> Sums) {
    const std::string Name = NameOf(Booked.ID, Booked.Code);
    const auto Claimed = FUnclaimed.extract(Booked.ID);
    if (!Claimed || Claimed.mapped().Terms.Code != Booked.Code || SideOf(Claimed.mapped()) != Booked.Side)
        return FReport.Differences.push_back(Name + " is booked twice, or is not the ledger's");

    const TOrder& Order = Claimed.mapped();
    ++FReport.Orders;
    Compare(Name, "amount", Booked.Amount, Order.Amount);
    Compare(Name, "filled", Booked.Filled, Order.Filled);
    Compare(Name, "given up", Booked.Gone, Order.Amount - Order.Filled - Order.Rest());
    Compare(Name, "money", Booked.Money, Order.Balance);
    for (TSums* Each : Sums)
        Add(*Each, Order);
}

void TAudit::Add(TSums& Sums, const TOrder& Order) {
    const TOrderID ID(Order.Date, Order.No);
    TSideSums& Side = Sums[SideOf(Order)];
    Side.Ordered += Order.Amount;
    Side.Planned += FTerms.FirstBondOrders && FTerms.FirstBondOrders->contains(ID) ? Order.Amount : 0;
    Side.Filled += Order.Filled;
    Side.Open += Order.Rest();
    Side.Money += Order.Balance;
    Side.Fees += Order.Fee;
    if (Order.Date != FToday) {
        // The ledger keeps the single fills of one day only.
        Side.Fills += Order.Filled > 0 ? BookDepth : 0;
        return;
    }
    Side.Fills += FFills[ID];
    Side.FilledToday += Order.Filled;
    Side.MoneyToday += Order.Balance;
    Side.FeesToday += Order.Fee;
}

void TAudit::CheckRecord(Bond::IBondArbDataItem& Record) {
    const auto Booked = [](const auto& Row, const std::string& Code, bool Opens) {
        return TBookedOrder{{StrToInt(Row.EntrustDate), StrToInt(Row.EntrustNo)},
                            Code,
                            Opens ? TArbSide::Open : TArbSide::Close,
                            Row.EntrustAmount,
                            Row.BusinessAmount,
                            Row.CancelAmount,
                            Row.BusinessBalance};
    };
    const Bond::TBondArbFigures Has = Record.GetRow();
    TSums Futures;
    const auto FutuOrders = Record.GetFutuEntrustList();
    for (int Index = 0; Index < FutuOrders->GetCount(); ++Index) {
        const auto Row = FutuOrders->GetItem(Index)->GetRow();
        Claim(Booked(Row, Has.FutuCode, Row.FuturesDirection == TOpenClose::Open), {&Futures});
    }
    TSums Bonds;
    const auto BondOrders = Record.GetBondEntrustList();
    for (int Index = 0; Index < BondOrders->GetCount(); ++Index) {
        const auto Row = BondOrders->GetItem(Index)->GetRow();
        Claim(Booked(Row, Has.StockCode, DirectionIndexOfChar({&Row.EntrustBs, 1}) == TBuySell::Buy), {&Bonds});
    }

    CheckLeg(Format("record %d %s", Has.ArbNo, Has.FutuCode), Futures, Has.FutuArbHold,
             {Has.FutuOpenTotal, Has.FutuOpenPending, Has.FutuOpenUnReissued, Has.FutuCost},
             {Has.FutuCloseTotal, Has.FutuClosePending, Has.FutuCloseUnReissued, Has.FutuRevenue});
    CheckLeg(Format("record %d %s", Has.ArbNo, Has.StockCode), Bonds, Has.StockArbHold,
             {Has.StockBuyTotal, Has.StockBuyPending, Has.StockBuyUnReissued, Has.StockCost},
             {Has.StockSellTotal, Has.StockSellPending, Has.StockSellUnReissued, Has.StockRevenue});
}

void TAudit::CheckLeg(const std::string& Leg, TSums& Sums, int Held, TBookedSide Opening, TBookedSide Closing) {
    Compare(Leg, "holding", Held, Sums.Held());
    for (const TArbSide Side : Sides) {
        const TBookedSide& Booked = Side == TArbSide::Open ? Opening : Closing;
        const TSideSums& True = Sums[Side];
        const std::string Name = NameOf(Leg, Side);
        Compare(Name, "total", Booked.Total, True.Filled + True.Open);
        Compare(Name, "pending", Booked.Pending, True.Open);
        Compare(Name, "money", Booked.Money, True.Money);
        if (FTerms.FirstBondOrders)
            Compare(Name, "still to order", Booked.Owed, True.Planned - True.Filled - True.Open);
    }
}

// Answers the item's realised profit.
Currency TAudit::CheckItem(const std::string& Basket, Basis::IHoldItem& Item, TSums& BasketSums) {
    TSums Sums;
    for (const auto& Order : Item.GetEntrusts())
        Claim({{Order->GetTag(), StrToInt(Order->GetEntrustNo())},
               Item.GetName(),
               Order->GetDIR(),
               Order->GetEntrust(),
               Order->GetDeal(),
               Order->GetWithdraw() + Order->GetFeiDan(),
               Order->GetDealBalance()},
              {&Sums, &BasketSums});

    const std::string Member = Format("%s item %s", Basket, Item.GetName());
    Compare(Member, "holding", Item.GetHoldAmount(), Sums.Held());
    Compare(Member, "value", Item.GetValue(), Item.GetLPrice() * Sums.Held() * Item.GetMultiplier());
    for (const TArbSide Side : Sides) {
        const TSideSums& True = Sums[Side];
        const std::string Name = NameOf(Member, Side);
        Compare(Name, "ordered", Item.GetEntrustAmount(Side), True.Ordered);
        Compare(Name, "filled", Item.GetDealAmount(Side), True.Filled);
        Compare(Name, "pending", Item.GetHangAmount(Side), True.Open);
        const int Owed = Item.GetTotalAmount(Side) - True.Filled - True.Open;
        if (FTerms.FirstBondOrders || Item.GetEntrustAmountNeed(Side) > Owed)
            Compare(Name, "still to order", Item.GetEntrustAmountNeed(Side), Owed);
    }

    // Whatever the order of the fills, what was realised and what the rest cost add up to the cash that moved.
    const int Sign = Item.IsFutures() ? -1 : 1;
    const Currency Cash =
        (Sums.Closing.Money - Sums.Opening.Money) * Sign - Sums.Opening.Fees - Sums.Closing.Fees;
    const Currency Rounding = LastDigit * Sums.Opening.Fills * Sums.Opening.Filled * Item.GetMultiplier() / 2 +
                              LastDigit * (Sums.Opening.Fills + Sums.Closing.Fills) * 2;
    Compare(Member, "profit less cost", Item.GetProfit() - Item.GetCostBalance() * Sign, Cash, Rounding);
    return Item.GetProfit();
}

void TAudit::CheckBasket(Basis::IHoldBasket& Basket) {
    const std::string Name = "basket " + Basket.GetName();
    TSums Stocks;
    Currency StockProfit;
    Currency StockValue;
    for (const auto& Item : Basket.GetHoldItems()) {
        StockProfit += CheckItem(Name, *Item, Stocks);
        StockValue += Item->GetValue();
    }
    TSums Futures;
    Compare(Name, "futures profit", Basket.GetFutuProfit(), CheckItem(Name, *Basket.GetFutuHold(), Futures));
    Compare(Name, "futures value", Basket.GetFutuValue(), Basket.GetFutuHold()->GetValue());
    Compare(Name, "stock profit", Basket.GetSpotProfit(), StockProfit);
    Compare(Name, "stock value", Basket.GetSpotValue(), StockValue);

    const auto CheckMoney = [&](const std::string& Leg, const TSideSums& True, Currency Money, Currency Today,
                                Currency Fees) {
        Compare(Name + Leg, "turnover", Money, True.Money);
        Compare(Name + Leg, "today's turnover", Today, True.MoneyToday);
        Compare(Name + Leg, "today's fees", Fees, True.FeesToday, LastDigit * True.Fills * 2);
    };
    CheckMoney(" purchases", Stocks.Opening, Basket.GetOSpotBalance(), Basket.GetDSOpenBalance(),
               Basket.GetDSOpenFare());
    CheckMoney(" sales", Stocks.Closing, Basket.GetCSpotBalance(), Basket.GetDSCloseBalance(),
               Basket.GetDSCloseFare());
    CheckMoney(" futures opened", Futures.Opening, Basket.GetOFutuBalance(), Basket.GetDFOpenBalance(),
               Basket.GetDFOpenFare());
    CheckMoney(" futures closed", Futures.Closing, Basket.GetCFutuBalance(), Basket.GetDFCloseBalance(),
               Basket.GetDFCloseFare());
    Compare(Name, "contracts opened", Basket.GetOFutuDealAmount(), Futures.Opening.Filled);
    Compare(Name, "contracts closed", Basket.GetCFutuDealAmount(), Futures.Closing.Filled);
    Compare(Name, "contracts opened today", Basket.GetDOFutuDealAmount(), Futures.Opening.FilledToday);
    Compare(Name, "contracts closed today", Basket.GetDCFutuDealAmount(), Futures.Closing.FilledToday);
}

TAuditReport TAudit::Finish() {
    FReport.Unknown = static_cast<int>(FUnclaimed.size());
    for (const auto& [ID, Order] : FUnclaimed)
        if (!FTerms.Unrecorded.contains(ID))
            FReport.Differences.push_back(NameOf(ID, Order.Terms.Code) + " is in no book");
    return std::move(FReport);
}

} // namespace

TAuditReport AuditBooks(Sim::TCounter& Exchange, Bond::IBondArbDataList& Records, Basis::IHoldBasketList& Book,
                        const TAuditTerms& Terms) {
    TAudit Audit(Exchange, Terms);
    for (int Index = 0; Index < Records.GetCount(); ++Index)
        Audit.CheckRecord(*Records.GetItem(Index));
    for (const auto& Basket : Book.GetBaskets())
        Audit.CheckBasket(*Basket);
    return Audit.Finish();
}

} // namespace Vantrel::System
