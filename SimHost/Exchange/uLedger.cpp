/*
 * Keeps orders, holdings and money in memory and records each change as a journal entry. On
 * construction the stored entries run through the same public methods with recording switched off,
 * so a change to how one of them calculates also changes what existing files add up to. Placing an
 * order reserves money or units, each fill gives back its part of the reserve and settles the real
 * value, and ending the order gives back the rest. Order numbers are positions in the list counted
 * from the day's first order.
 */
#include "uLedger.h"

#include "uErrors.h"

#include <algorithm>

namespace Vantrel::Sim {
namespace {

// Numbers start afresh each day, as a real counter's do.
constexpr int FirstOrderNo = 1001;

// The terms as one field of an entry.
std::string Packed(const TTerms& Terms) {
    // The bar separates the parts, so one within the name becomes a space. TEntryReader takes the
    // parts in this same order.
    return Format("%d|%s|%s|%d|%s|%s", Ord(Terms.Goods), Terms.Code, Terms.ExchangeType, Terms.Multiplier,
                  Terms.MarginRatio, ReplaceAll(Terms.Name, "|", " "));
}

// Takes an entry's fields one after another. A missing or malformed one throws.
class TEntryReader {
public:
    explicit TEntryReader(const TStrings& Fields) : FFields(Fields) {}

    template <class... TValues>
    void Read(TValues&... Values) {
        (ReadOne(Values), ...);
    }

    template <class T>
    T Next() {
        T Value{};
        ReadOne(Value);
        return Value;
    }

private:
    const std::string& Text() { return FFields.at(FNext++); }
    void ReadOne(std::string& Value) { Value = Text(); }
    void ReadOne(Currency& Value) { Value = StrToCurr(Text()); }
    void ReadOne(TTerms& Terms) {
        // The reader keeps only a reference to the split parts, which live until the end of this
        // statement, so creating the reader and reading must stay in one expression.
        TEntryReader(Split(Text(), '|'))
            .Read(Terms.Goods, Terms.Code, Terms.ExchangeType, Terms.Multiplier, Terms.MarginRatio, Terms.Name);
    }
    template <class TNumber>
    void ReadOne(TNumber& Value) {
        // Enumerations are stored by their number, so reordering their values would change the
        // meaning of existing files.
        Value = static_cast<TNumber>(StrToInt(Text()));
    }

    const TStrings& FFields;
    std::size_t FNext = 0;
};

TBuySell PositionSide(const TOrder& Order) {
    // Selling to open and buying to close both concern the short position, and the other two pairs
    // the long one.
    return (Order.Side == TBuySell::Buy) == Order.Opens() ? TBuySell::Buy : TBuySell::Sell;
}

// Takes units out at their average cost, and answers that cost.
Currency TakeOut(THolding& Holding, int Amount) {
    // The share is worked out from the cost that is left, so taking everything out leaves a cost
    // of exactly 0. Of 300 units that cost 900, taking 100 answers 300 and leaves 600. The holding
    // must not be empty, as its amount is the divisor.
    const Currency Cost = Holding.Cost.MulDiv(Amount, Holding.Amount);
    Holding.Cost -= Cost;
    Holding.Amount -= Amount;
    return Cost;
}

bool Matches(const TOrder& Order, const TOrderFilter& Filter) {
    return (Filter.Code.empty() || Filter.Code == Order.Terms.Code) &&
           (Filter.AccountID.empty() || Filter.AccountID == Order.AccountID) &&
           Filter.Side.value_or(Order.Side) == Order.Side && Filter.Hedge.value_or(Order.Hedge) == Order.Hedge;
}

} // namespace

TLedger::TLedger(std::string FileName) : FJournal(std::move(FileName)) {
    // Keeps Record from adding the entries being read to the journal a second time.
    FReplaying = true;
    FJournal.Replay([this](const TStrings& Entry) { Replay(Entry); });
    FReplaying = false;
}

void TLedger::Replay(const TStrings& Entry) {
    // Each branch reads all its fields before it changes anything, so an entry with a missing or
    // malformed field leaves the ledger as it was, in step with the text the journal keeps.
    TEntryReader Fields(Entry);
    const auto Kind = Fields.Next<std::string>();
    if (Kind == "day") {
        StartDay(Fields.Next<int>());
    } else if (Kind == "pay") {
        const auto AccountID = Fields.Next<std::string>();
        Pay(AccountID, Fields.Next<Currency>());
    } else if (Kind == "order") {
        TOrder Order;
        Fields.Read(Order.No, Order.Time, Order.AccountID, Order.Terms, Order.Side, Order.Direction,
                    Order.Hedge, Order.EntrustProp, Order.Price, Order.ReservePrice, Order.Amount);
        Place(std::move(Order));
    } else if (Kind == "fill") {
        TDeal Deal;
        Fields.Read(Deal.OrderNo, Deal.Amount, Deal.Price);
        Fill(Deal.OrderNo, Deal.Amount, Deal.Price, Fields.Next<Currency>());
    } else if (Kind == "end") {
        // Read in a statement of its own, because the order in which a call's arguments are
        // evaluated is not fixed.
        const int No = Fields.Next<int>();
        End(No, Fields.Next<TEntrustState>());
    } else if (Kind == "deliver") {
        TDeal Deal;
        Fields.Read(Deal.OrderNo, Deal.AccountID, Deal.Terms, Deal.Side, Deal.Amount, Deal.Price);
        Deliver(Deal);
    } else if (Kind == "carry") {
        THolding Holding;
        Fields.Read(Holding.AccountID, Holding.Terms, Holding.Side, Holding.Hedge, Holding.Amount,
                    Holding.Cost);
        Carry(Holding);
    } else {
        throw EConvertError("unknown entry");
    }
}

void TLedger::Record(TFormatArgs Entry) {
    if (!FReplaying)
        FJournal.Add(Entry);
}

void TLedger::StartDay(int Date) {
    // Orders left open overnight are cancelled, which frees their reserves. They get no entries of
    // their own, since replaying the day's entry cancels them again. The index ends behind the
    // last order, so numbering starts afresh.
    for (; FFirstOfToday < FOrders.size(); ++FFirstOfToday)
        if (TOrder& Order = FOrders[FFirstOfToday]; Order.IsOpen())
            Finish(Order, TEntrustState::Cancelled);
    for (auto& [Key, Holding] : FHoldings)
        Holding.BoughtToday = 0;
    FDeals.clear();
    FDayCounts.clear();
    FToday = Date;
    Record({"day", Date});
}

void TLedger::Pay(const std::string& AccountID, Currency Amount) {
    FMoney[AccountID].Cash += Amount;
    Record({"pay", AccountID, Amount});
}

const TOrder& TLedger::Place(TOrder Order) {
    Order.Date = FToday;
    // Whatever number the order came with is replaced. With 7 orders from earlier days and 2 from
    // today, the next one gets 1003, and FindOrder turns that back into index 9.
    Order.No = FirstOrderNo + static_cast<int>(FOrders.size() - FFirstOfToday);
    Reserve(Order, Order.Amount);
    ++FDayCounts[{Order.AccountID, TDataKind::Entrusts}];
    Record({"order", Order.No, Order.Time, Order.AccountID, Packed(Order.Terms), Ord(Order.Side),
            Ord(Order.Direction), Ord(Order.Hedge), Order.EntrustProp, Order.Price, Order.ReservePrice,
            Order.Amount});
    return FOrders.emplace_back(std::move(Order));
}

void TLedger::Fill(int No, int Amount, Currency Price, Currency Fee) {
    TOrder& Order = OpenOrder(No);
    Assert(Amount > 0 && Amount <= Order.Rest(), "A fill must lie within the rest of its order");
    const Currency Value = Order.Terms.ValueOf(Amount, Price);
    // The reserve is given back at the reserve price, while Settle books the value at the price of
    // the fill, so the two may differ.
    Reserve(Order, -Amount);
    Settle(Order, Amount, Value);
    FMoney[Order.AccountID].Cash -= Fee;

    Order.Filled += Amount;
    Order.Balance += Value;
    Order.Fee += Fee;
    Order.State = Order.Filled == Order.Amount ? TEntrustState::Filled : TEntrustState::PartFilled;
    AddDeal({No, Order.AccountID, Order.Terms, Order.Side, Amount, Price});
    Record({"fill", No, Amount, Price, Fee});
}

void TLedger::End(int No, TEntrustState State) {
    Finish(OpenOrder(No), State);
    Record({"end", No, Ord(State)});
}

// A price other than 0 marks a delivery of cash, and then no holding changes. Without a price
// units move: those received add no cost, which lowers the average, and those given up leave at
// average cost.
void TLedger::Deliver(const TDeal& Delivery) {
    const bool Receives = Delivery.Side == TBuySell::Buy;
    if (Delivery.Price != 0) {
        FMoney[Delivery.AccountID].Cash += Delivery.Price * (Receives ? Delivery.Amount : -Delivery.Amount);
    } else if (THolding& Holding =
                   HoldingOf(Delivery.AccountID, Delivery.Terms, TBuySell::Buy, THedgeType::Speculation);
               Receives) {
        Holding.Amount += Delivery.Amount;
    } else {
        TakeOut(Holding, Delivery.Amount);
        // Units from before today may be among those given up, so the count stops at 0: with 300
        // bought today, giving up 500 leaves 0 and not -200.
        Holding.BoughtToday = std::max(0, Holding.BoughtToday - Delivery.Amount);
    }
    AddDeal(Delivery);
    Record({"deliver", Delivery.OrderNo, Delivery.AccountID, Packed(Delivery.Terms), Ord(Delivery.Side),
            Delivery.Amount, Delivery.Price});
}

void TLedger::Carry(const THolding& Carried) {
    THolding& Holding = HoldingOf(Carried.AccountID, Carried.Terms, Carried.Side, Carried.Hedge);
    Holding.Amount += Carried.Amount;
    Holding.Cost += Carried.Cost;
    // A carried futures position ties up margin like one opened by a fill, and closing it later
    // releases that margin through Settle.
    if (Carried.Terms.IsFutures())
        FMoney[Carried.AccountID].Margin += Carried.Cost * Carried.Terms.MarginRatio;
    Record({"carry", Carried.AccountID, Packed(Carried.Terms), Ord(Carried.Side), Ord(Carried.Hedge),
            Carried.Amount, Carried.Cost});
}

// An opening order reserves money and a closing one units of its holding; a negative amount gives
// them back. Money is worked out for one unit and then multiplied, so that parts add up exactly:
// at 1,000 a unit, an order for 5 reserves 5,000 and a fill of 2 gives back 2,000.
void TLedger::Reserve(const TOrder& Order, int Amount) {
    if (Order.Opens())
        FMoney[Order.AccountID].Reserved +=
            Order.Terms.ValueOf(1, Order.ReservePrice) * Order.Terms.MarginRatio * Amount;
    else
        HoldingOf(Order).Reserved += Amount;
}

void TLedger::AddDeal(TDeal Deal) {
    ++FDayCounts[{Deal.AccountID, TDataKind::Deals}];
    FDeals.push_back(std::move(Deal));
}

void TLedger::Settle(const TOrder& Order, int Amount, Currency Value) {
    THolding& Holding = HoldingOf(Order);
    TMoney& Money = FMoney[Order.AccountID];
    const Currency CostBefore = Holding.Cost;
    if (Order.Opens()) {
        Holding.Amount += Amount;
        Holding.Cost += Value;
        // Only stocks and funds keep count of what was bought today; StartDay sets the count back
        // to 0.
        if (Order.Terms.Goods == TGoods::Stock || Order.Terms.Goods == TGoods::Fund)
            Holding.BoughtToday += Amount;
    } else {
        TakeOut(Holding, Amount);
    }

    if (!Order.Terms.IsFutures()) {
        Money.Cash += Order.Opens() ? -Value : Value;
        return;
    }
    // The margin moves by the difference between two full products, so rounding does not build up
    // over many fills. At a ratio of 0.12, a cost that grows from 1,000,000 to 1,200,000 adds
    // 24,000.
    Money.Margin += Holding.Cost * Order.Terms.MarginRatio - CostBefore * Order.Terms.MarginRatio;
    if (!Order.Opens()) {
        // Opening futures leaves the cash alone, and closing pays only the gain or loss against
        // average cost. A short position opened for 1,200,000 and closed for 1,170,000 has a rise
        // of -30,000, so the cash gains 30,000.
        const Currency Rise = Value - (CostBefore - Holding.Cost);
        Money.Cash += Holding.Side == TBuySell::Buy ? Rise : -Rise;
    }
}

void TLedger::Finish(TOrder& Order, TEntrustState State) {
    // Taken before the order changes, since both the reserve to give back and the cancelled amount
    // depend on it. An order for 500 with 200 filled gives back the reserve of 300 and ends as
    // partly cancelled.
    const int Rest = Order.Rest();
    Reserve(Order, -Rest);
    Order.State = State;
    // This only marks the order as filled in full. It moves no cash or units and adds no deal,
    // unlike Fill.
    if (State == TEntrustState::Filled) {
        Order.Filled = Order.Amount;
    } else if (State == TEntrustState::Cancelled) {
        Order.Cancelled = Rest;
        Order.State = Order.Filled > 0 ? TEntrustState::PartCancelled : State;
    }
}

TOrder& TLedger::OpenOrder(int No) {
    const TOrder* Order = FindOrder(No);
    Assert(Order && Order->IsOpen(), "No open order of today has that number");
    return FOrders[FFirstOfToday + static_cast<std::size_t>(No - FirstOrderNo)];
}

THolding& TLedger::HoldingOf(const std::string& AccountID, const TTerms& Terms, TBuySell Side,
                             THedgeType Hedge) {
    // Adds an empty holding when there is none, so even a lookup through here can leave one with
    // an amount of 0. Holdings leaves those out, but FindHolding answers them.
    const auto [Place, IsNew] = FHoldings.try_emplace({AccountID, Terms.Code, Side, Hedge});
    THolding& Holding = Place->second;
    if (IsNew) {
        Holding.AccountID = AccountID;
        Holding.Terms = Terms;
        Holding.Side = Side;
        Holding.Hedge = Hedge;
    }
    return Holding;
}

THolding& TLedger::HoldingOf(const TOrder& Order) {
    return HoldingOf(Order.AccountID, Order.Terms, PositionSide(Order), Order.Hedge);
}

TMoney TLedger::MoneyOf(const std::string& AccountID) const {
    const auto Found = FMoney.find(AccountID);
    return Found == FMoney.end() ? TMoney() : Found->second;
}

const TOrder* TLedger::FindOrder(int No) const {
    // A smaller number would turn into a huge index or reach an order of an earlier day.
    if (No < FirstOrderNo)
        return nullptr;
    const std::size_t Index = FFirstOfToday + static_cast<std::size_t>(No - FirstOrderNo);
    return Index < FOrders.size() ? &FOrders[Index] : nullptr;
}

std::vector<TOrder> TLedger::Orders(const TOrderFilter& Filter) const {
    std::vector<TOrder> Found;
    for (std::size_t Index = Filter.TodayOnly ? FFirstOfToday : 0; Index < FOrders.size(); ++Index)
        if (Matches(FOrders[Index], Filter))
            Found.push_back(FOrders[Index]);
    return Found;
}

const THolding* TLedger::FindHolding(const std::string& AccountID, const std::string& Code, TBuySell Side,
                                     THedgeType Hedge) const {
    const auto Found = FHoldings.find({AccountID, Code, Side, Hedge});
    return Found == FHoldings.end() ? nullptr : &Found->second;
}

const THolding* TLedger::FindHolding(const TOrder& Order) const {
    return FindHolding(Order.AccountID, Order.Terms.Code, PositionSide(Order), Order.Hedge);
}

std::vector<const THolding*> TLedger::Holdings(const std::string& AccountID) const {
    std::vector<const THolding*> Found;
    // The holdings of one account lie next to each other, so the walk can stop at the first one of
    // another account.
    for (auto Place = FHoldings.lower_bound({AccountID, "", TBuySell::Buy, THedgeType::Speculation});
         Place != FHoldings.end() && Place->second.AccountID == AccountID; ++Place)
        if (Place->second.Amount > 0)
            Found.push_back(&Place->second);
    return Found;
}

int TLedger::Count(const std::string& AccountID, TDataKind Kind) const {
    // Holdings are counted as they stand now, while the other kinds are counted up through the day
    // and start again at 0 with the next.
    if (Kind == TDataKind::Holdings)
        return static_cast<int>(Holdings(AccountID).size());
    const auto Found = FDayCounts.find({AccountID, Kind});
    return Found == FDayCounts.end() ? 0 : Found->second;
}

} // namespace Vantrel::Sim
