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

// A member of a held basket, a stock or the futures leg, and the ledger's orders that the books give it.
struct TMember {
    Ref<Basis::IHoldItem> Item;
    std::vector<const TOrder*> Orders;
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
    static void Compare(TStrings& Differences, std::string_view Subject, std::string_view Figure,
                        Currency Booked, Currency True, Currency Slack = 0) {
        if ((Booked - True).Abs() > Slack)
            Differences.push_back(
                Format("%s, %s: the books have %s, the ledger has %s", Subject, Figure, Booked, True));
    }
    void Compare(std::string_view Subject, std::string_view Figure, Currency Booked, Currency True,
                 Currency Slack = 0) {
        Compare(FReport.Differences, Subject, Figure, Booked, True, Slack);
    }

    const TOrder* Claim(const TBookedOrder& Booked);
    void Add(TSums& Sums, const TOrder& Order);
    void CheckLeg(const std::string& Name, TSums& Sums, int Held, TBookedSide Opening, TBookedSide Closing);
    TMember ClaimMember(Basis::IHoldItem& Item);
    void CheckMember(const std::string& Basket, const TMember& Member, TSums& BasketSums);
    TStrings CheckPeriod(Basis::IHoldBasket& Basket, const std::vector<TMember>& Members, TOrderID Start);

    const TAuditTerms& FTerms;
    const int FToday = Clock::Today().ToYMD();
    std::map<TOrderID, TOrder> FUnclaimed;
    std::map<TOrderID, TOrder> FClaimed;
    std::map<TOrderID, int> FFills;
    TAuditReport FReport;
};

std::string NameOf(TOrderID ID, std::string_view Code) {
    return Format("order %d of %d in %s", ID.second, ID.first, Code);
}

std::string NameOf(std::string_view Subject, TArbSide Side) {
    return Format("%s %s", Subject, Side == TArbSide::Open ? "opening" : "closing");
}

// Answers the ledger's order, unless it is not there to be claimed.
const TOrder* TAudit::Claim(const TBookedOrder& Booked) {
    const std::string Name = NameOf(Booked.ID, Booked.Code);
    auto Claimed = FUnclaimed.extract(Booked.ID);
    if (!Claimed || Claimed.mapped().Terms.Code != Booked.Code || SideOf(Claimed.mapped()) != Booked.Side) {
        FReport.Differences.push_back(Name + " is booked twice, or is not the ledger's");
        return nullptr;
    }

    const TOrder& Order = FClaimed.insert(std::move(Claimed)).position->second;
    ++FReport.Orders;
    Compare(Name, "amount", Booked.Amount, Order.Amount);
    Compare(Name, "filled", Booked.Filled, Order.Filled);
    Compare(Name, "given up", Booked.Gone, Order.Amount - Order.Filled - Order.Rest());
    Compare(Name, "money", Booked.Money, Order.Balance);
    return &Order;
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
        if (const TOrder* Order = Claim(Booked(Row, Has.FutuCode, Row.FuturesDirection == TOpenClose::Open)))
            Add(Futures, *Order);
    }
    TSums Bonds;
    const auto BondOrders = Record.GetBondEntrustList();
    for (int Index = 0; Index < BondOrders->GetCount(); ++Index) {
        const auto Row = BondOrders->GetItem(Index)->GetRow();
        const bool Buys = DirectionIndexOfChar({&Row.EntrustBs, 1}) == TBuySell::Buy;
        if (const TOrder* Order = Claim(Booked(Row, Has.StockCode, Buys)))
            Add(Bonds, *Order);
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

TMember TAudit::ClaimMember(Basis::IHoldItem& Item) {
    TMember Member{.Item = &Item, .Orders = {}};
    for (const auto& Order : Item.GetEntrusts())
        if (const TOrder* Claimed = Claim({{Order->GetTag(), StrToInt(Order->GetEntrustNo())},
                                           Item.GetName(),
                                           Order->GetDIR(),
                                           Order->GetEntrust(),
                                           Order->GetDeal(),
                                           Order->GetWithdraw() + Order->GetFeiDan(),
                                           Order->GetDealBalance()}))
            Member.Orders.push_back(Claimed);
    return Member;
}

// The figures that count every order of the member.
void TAudit::CheckMember(const std::string& Basket, const TMember& Member, TSums& BasketSums) {
    TSums Sums;
    for (const TOrder* Order : Member.Orders) {
        Add(Sums, *Order);
        Add(BasketSums, *Order);
    }
    Basis::IHoldItem& Item = *Member.Item;
    const std::string Name = Format("%s item %s", Basket, Item.GetName());
    Compare(Name, "holding", Item.GetHoldAmount(), Sums.Held());
    Compare(Name, "value", Item.GetValue(), Item.GetLPrice() * Sums.Held() * Item.GetMultiplier());
    for (const TArbSide Side : Sides) {
        const TSideSums& True = Sums[Side];
        const std::string SideName = NameOf(Name, Side);
        Compare(SideName, "ordered", Item.GetEntrustAmount(Side), True.Ordered);
        Compare(SideName, "filled", Item.GetDealAmount(Side), True.Filled);
        Compare(SideName, "pending", Item.GetHangAmount(Side), True.Open);
        const int Owed = Item.GetTotalAmount(Side) - True.Filled - True.Open;
        if (FTerms.FirstBondOrders || Item.GetEntrustAmountNeed(Side) > Owed)
            Compare(SideName, "still to order", Item.GetEntrustAmountNeed(Side), Owed);
    }
}

// The figures of the holding period that began with the order of Start, against the orders from there on.
TStrings TAudit::CheckPeriod(Basis::IHoldBasket& Basket, const std::vector<TMember>& Members, TOrderID Start) {
    TStrings Differences;
    const std::string Name = "basket " + Basket.GetName();
    TSums Stocks;
    TSums Futures;
    std::optional<TOrderID> First;
    for (const TMember& Member : Members) {
        Basis::IHoldItem& Item = *Member.Item;
        TSums Sums;
        for (const TOrder* Order : Member.Orders)
            if (const TOrderID ID(Order->Date, Order->No); ID >= Start) {
                Add(Sums, *Order);
                Add(Item.IsFutures() ? Futures : Stocks, *Order);
                First = std::min(First.value_or(ID), ID);
            }
        // Whatever the order of the fills, what was realised and what the rest cost add up to the cash that
        // moved.
        const int Sign = Item.IsFutures() ? -1 : 1;
        const Currency Cash =
            (Sums.Closing.Money - Sums.Opening.Money) * Sign - Sums.Opening.Fees - Sums.Closing.Fees;
        const Currency Rounding =
            LastDigit * Sums.Opening.Fills * Sums.Opening.Filled * Item.GetMultiplier() / 2 +
            LastDigit * (Sums.Opening.Fills + Sums.Closing.Fills) * 2;
        Compare(Differences, Format("%s item %s", Name, Item.GetName()), "profit less cost",
                Item.GetProfit() - Item.GetCostBalance() * Sign, Cash, Rounding);
    }
    Compare(Differences, Name + " purchases", "turnover", Basket.GetOSpotBalance(), Stocks.Opening.Money);
    Compare(Differences, Name + " sales", "turnover", Basket.GetCSpotBalance(), Stocks.Closing.Money);
    Compare(Differences, Name + " futures opened", "turnover", Basket.GetOFutuBalance(), Futures.Opening.Money);
    Compare(Differences, Name + " futures closed", "turnover", Basket.GetCFutuBalance(), Futures.Closing.Money);
    Compare(Differences, Name, "contracts opened", Basket.GetOFutuDealAmount(), Futures.Opening.Filled);
    Compare(Differences, Name, "contracts closed", Basket.GetCFutuDealAmount(), Futures.Closing.Filled);
    // A period that begins with an order that the exchange refused has no order in the ledger yet.
    const int FirstDay = StrToIntDef(Basket.GetCreateDate(), 0);
    if (First)
        Compare(Differences, Name, "first day held", FirstDay, First->first);
    else if (FirstDay < Start.first)
        Differences.push_back(
            Format("%s, first day held: the books have %d, before the last order", Name, FirstDay));
    return Differences;
}

// A basket that holds nothing and awaits nothing begins a new holding period when it is traded again: from
// there its realised profits, its turnovers and contracts dealt count anew, and so do the realised profits of
// its members, and its first day is that of its first order. Today's turnovers, fees and contracts, and each
// member's ordered, filled and held amounts, go on counting every order. The ledger cannot tell whether the
// books had seen the basket flat by then (a rest may still have been owed, or a push on its way), so the period
// may begin with any order before which the ledger shows the basket flat, or with the first.
void TAudit::CheckBasket(Basis::IHoldBasket& Basket) {
    const std::string Name = "basket " + Basket.GetName();
    std::vector<TMember> Members;
    for (const auto& Item : Basket.GetHoldItems())
        Members.push_back(ClaimMember(*Item));
    Members.push_back(ClaimMember(*Basket.GetFutuHold()));

    TSums Stocks;
    TSums Futures;
    Currency StockProfit;
    Currency StockValue;
    for (const TMember& Member : Members) {
        CheckMember(Name, Member, Member.Item->IsFutures() ? Futures : Stocks);
        if (!Member.Item->IsFutures()) {
            StockProfit += Member.Item->GetProfit();
            StockValue += Member.Item->GetValue();
        }
    }
    Compare(Name, "futures profit", Basket.GetFutuProfit(), Basket.GetFutuHold()->GetProfit());
    Compare(Name, "futures value", Basket.GetFutuValue(), Basket.GetFutuHold()->GetValue());
    Compare(Name, "stock profit", Basket.GetSpotProfit(), StockProfit);
    Compare(Name, "stock value", Basket.GetSpotValue(), StockValue);

    const auto CheckToday = [&](const std::string& Leg, const TSideSums& True, Currency Today, Currency Fees) {
        Compare(Name + Leg, "today's turnover", Today, True.MoneyToday);
        Compare(Name + Leg, "today's fees", Fees, True.FeesToday, LastDigit * True.Fills * 2);
    };
    CheckToday(" purchases", Stocks.Opening, Basket.GetDSOpenBalance(), Basket.GetDSOpenFare());
    CheckToday(" sales", Stocks.Closing, Basket.GetDSCloseBalance(), Basket.GetDSCloseFare());
    CheckToday(" futures opened", Futures.Opening, Basket.GetDFOpenBalance(), Basket.GetDFOpenFare());
    CheckToday(" futures closed", Futures.Closing, Basket.GetDFCloseBalance(), Basket.GetDFCloseFare());
    Compare(Name, "contracts opened today", Basket.GetDOFutuDealAmount(), Futures.Opening.FilledToday);
    Compare(Name, "contracts closed today", Basket.GetDCFutuDealAmount(), Futures.Closing.FilledToday);

    // The moments at which the basket was flat: each member's fills before it net out, and none of those orders
    // is still open.
    std::map<TOrderID, const TOrder*> Orders;
    std::map<const TOrder*, std::string> CodeOf;
    for (const TMember& Member : Members)
        for (const TOrder* Order : Member.Orders) {
            Orders.emplace(TOrderID(Order->Date, Order->No), Order);
            CodeOf.emplace(Order, Member.Item->GetName());
        }
    std::vector<TOrderID> Starts{{0, 0}};
    TTextMap<int> Held;
    int Unsettled = 0;
    int Open = 0;
    for (const auto& [ID, Order] : Orders) {
        if (Open == 0 && Unsettled == 0 && ID != Orders.begin()->first)
            Starts.push_back(ID);
        int& Holding = Held[CodeOf[Order]];
        Unsettled -= Holding != 0;
        Holding += Order->Opens() ? Order->Filled : -Order->Filled;
        Unsettled += Holding != 0;
        Open += Order->Rest() > 0;
    }
    if (Open == 0 && Unsettled == 0 && !Orders.empty())
        Starts.push_back({Orders.rbegin()->first.first, Orders.rbegin()->first.second + 1});

    // The latest start that the books agree with; otherwise the one with the fewest differences.
    std::optional<TStrings> Closest;
    for (auto Start = Starts.rbegin(); Start != Starts.rend(); ++Start) {
        TStrings Differences = CheckPeriod(Basket, Members, *Start);
        if (Differences.empty())
            return;
        if (!Closest || Differences.size() < Closest->size())
            Closest = std::move(Differences);
    }
    FReport.Differences.insert(FReport.Differences.end(), Closest->begin(), Closest->end());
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
