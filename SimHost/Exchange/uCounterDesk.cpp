// What the counter is asked about its ledger, and what a test arranges.
#include "uCounter.h"

#include "uErrors.h"

#include <algorithm>

namespace Vantrel::Sim {

TOrder TCounter::Order(int No) {
    std::optional<TOrder> Found = FindOrder(No);
    if (!Found)
        throw EListError(Format("No order of today has the number %d", No));
    return *std::move(Found);
}

// Orders come oldest first, so the last one is the latest. Orders takes the lock itself, and a
// std::mutex cannot be taken twice by one thread, so a method that calls it must not hold the
// lock.
TOrder TCounter::LastOrder() {
    std::vector<TOrder> Today = Orders({.TodayOnly = true});
    if (Today.empty())
        throw EListError("No order has been placed today");
    return std::move(Today.back());
}

// The copy is made under the lock, since Shown reads the held and refused cancels. Entering may
// turn the day first, and then a number from the day before finds nothing.
std::optional<TOrder> TCounter::FindOrder(int No) {
    const auto Guard = Enter();
    const TOrder* Found = FLedger.FindOrder(No);
    return Found ? std::optional(Shown(*Found)) : std::nullopt;
}

std::vector<TOrder> TCounter::Orders(const TOrderFilter& Filter) {
    const auto Guard = Enter();
    std::vector<TOrder> Found = FLedger.Orders(Filter);
    for (TOrder& Order : Found)
        Order = Shown(std::move(Order));
    return Found;
}

// Works on copies after the lock is released, so an order in the result may already have filled or
// ended on another thread.
std::vector<TOrder> TCounter::OpenOrders() {
    std::vector<TOrder> Today = Orders({.TodayOnly = true});
    std::erase_if(Today, [](const TOrder& Order) { return !Order.IsOpen(); });
    return Today;
}

TOrderTotals TCounter::Totals(const TOrderFilter& Filter) {
    TOrderTotals Sum;
    for (const TOrder& Order : Orders(Filter)) {
        ++Sum.Orders;
        Sum.Ordered += Order.Amount;
        Sum.Filled += Order.Filled;
        Sum.Cancelled += Order.Cancelled;
        // A rejected order counts with its whole amount, as Reject takes only orders without a
        // fill.
        Sum.Rejected += Order.State == TEntrustState::Rejected ? Order.Amount : 0;
        Sum.Open += Order.Rest();
        Sum.Balance += Order.Balance;
        Sum.Fees += Order.Fee;
    }
    return Sum;
}

// Both the number and the account must fit, so the number of another account's order finds
// nothing. The ledger drops its deals when a day starts, which leaves today's.
std::vector<TDeal> TCounter::Deals(const std::string& AccountID, int OrderNo) {
    const auto Guard = Enter();
    std::vector<TDeal> Found;
    for (const TDeal& Deal : FLedger.Deals())
        if ((OrderNo == 0 || Deal.OrderNo == OrderNo) && Deal.AccountID == AccountID)
            Found.push_back(Deal);
    return Found;
}

std::vector<THolding> TCounter::Holdings(const std::string& AccountID) {
    const auto Guard = Enter();
    std::vector<THolding> Found;
    for (const THolding* Holding : FLedger.Holdings(AccountID))
        Found.push_back(*Holding);
    return Found;
}

std::optional<THolding> TCounter::FindHolding(const std::string& AccountID, const std::string& Code,
                                              TBuySell Side, THedgeType Hedge) {
    const auto Guard = Enter();
    const THolding* Found = FLedger.FindHolding(AccountID, Code, Side, Hedge);
    // A holding that was sold out stays in the ledger with an amount of 0, and is answered here as
    // none.
    return Found && Found->Amount > 0 ? std::optional(*Found) : std::nullopt;
}

// Units reserved by closing orders are still included, since reserving leaves the holding's amount
// alone. Without a holding, the amount of a default one is answered.
int TCounter::Held(const std::string& Code) {
    return FindHolding(StockAccountID, Code, TBuySell::Buy, THedgeType::Speculation)
        .value_or(THolding())
        .Amount;
}

int TCounter::HeldShort(const std::string& Code, THedgeType Hedge) {
    return FindHolding(FuturesAccountID, Code, TBuySell::Sell, Hedge).value_or(THolding()).Amount;
}

TMoney TCounter::Money(const std::string& AccountID) {
    const auto Guard = Enter();
    return FLedger.MoneyOf(AccountID);
}

TFunds TCounter::Funds(const std::string& AccountID) {
    const auto Guard = Enter();
    return FundsOf(AccountID);
}

int TCounter::Count(const std::string& AccountID, TDataKind Kind) {
    const auto Guard = Enter();
    return FLedger.Count(AccountID, Kind);
}

void TCounter::SetFillMode(TFillMode Mode, const std::string& Code) {
    const auto Guard = Enter();
    FFillModes[Code] = Mode;
}

void TCounter::Fill(int No, int Amount, std::optional<Currency> Price) {
    Transact([&] {
        const TOrder& Order = OpenOrder(No);
        Assert(!IsFundOrder(Order), "A creation or redemption is carried out as a whole");
        // The ledger takes only an amount above 0 and within the rest: for an order of 500 with
        // 200 filled, at most 300.
        RecordFill(Order, Amount, Price.value_or(OwnPrice(Order)));
    });
}

void TCounter::FillRest(int No) {
    Transact([&] { Complete(OpenOrder(No)); });
}

void TCounter::FillAll() {
    Transact([&] {
        // The ledger answers copies, so the loop is not disturbed by what completing an order
        // changes. Each order is then looked up by number, because Complete needs the ledger's
        // own. All of it is one transaction.
        for (const TOrder& Order : FLedger.Orders({.TodayOnly = true}))
            if (Order.IsOpen())
                Complete(OpenOrder(Order.No));
    });
}

void TCounter::Cancel(int No) {
    Transact([&] { End(OpenOrder(No), TEntrustState::Cancelled); });
}

void TCounter::Reject(int No) {
    Transact([&] {
        // With a fill, Totals would count units twice: an order of 500 with 200 filled would show
        // 200 filled and 500 rejected.
        Assert(OpenOrder(No).Filled == 0, "An order with a fill cannot be rejected");
        End(OpenOrder(No), TEntrustState::Rejected);
    });
}

void TCounter::RefuseNext(std::string Reason) {
    const auto Guard = Enter();
    FNextFaults.push_back(TPlacement{TEntrustResult::Refused, std::move(Reason)});
}

// Queues an empty fault, which uses up one order's turn. After RefuseNext, AcceptNext and
// RefuseNext, the first and third orders are refused and the second goes through.
void TCounter::AcceptNext() {
    const auto Guard = Enter();
    FNextFaults.emplace_back();
}

// A code has one fault at a time, so a later Refuse or TimeOut for it replaces the earlier one.
void TCounter::Refuse(const std::string& Code, std::string Reason) {
    const auto Guard = Enter();
    FCodeFaults[Code] = {TEntrustResult::Refused, std::move(Reason)};
}

void TCounter::TimeOut(const std::string& Code) {
    const auto Guard = Enter();
    FCodeFaults[Code] = {TEntrustResult::TimedOut, "委托超时"};
}

void TCounter::RefuseCancel(int No, std::string Reason) {
    const auto Guard = Enter();
    FCancelFaults[No] = std::move(Reason);
}

// Held cancels and fill modes are not faults and stay as they are.
void TCounter::ClearFaults() {
    const auto Guard = Enter();
    FNextFaults.clear();
    FCodeFaults.clear();
    FCancelFaults.clear();
}

void TCounter::HoldCancels(const std::string& Code) {
    const auto Guard = Enter();
    // No list means that cancels are not held, while an empty list means that they are and none is
    // waiting yet.
    if (!FHeldCancels) {
        FHeldCancels.emplace();
        FHeldCodes.clear();
        if (!Code.empty())
            FHeldCodes.insert(Code);
    } else if (!FHeldCodes.empty()) {
        // The hold can only widen until it is released. Holding A and then B holds both, a call
        // without a code then holds every code, and a later call for C changes nothing.
        if (Code.empty())
            FHeldCodes.clear();
        else
            FHeldCodes.insert(Code);
    }
}

void TCounter::ReleaseCancels() {
    Transact([&] {
        FHeldCodes.clear();
        // The list is taken away before the first order ends, so no cancel is still on hold while
        // it is carried out. An order that filled in the meantime has nothing left to cancel and
        // is passed over.
        for (const int No : std::exchange(FHeldCancels, std::nullopt).value_or(std::vector<int>()))
            if (const TOrder& Order = *FLedger.FindOrder(No); Order.IsOpen())
                End(Order, TEntrustState::Cancelled);
    });
}

// After a restart the account is already known from the ledger's file, so the opening balance is
// not paid a second time.
void TCounter::OpenAccount(const std::string& AccountID, Currency Cash) {
    Transact([&] {
        if (!FLedger.HasAccount(AccountID))
            FLedger.Pay(AccountID, Cash);
    });
}

void TCounter::SetCash(const std::string& AccountID, Currency Cash) {
    Transact([&] {
        // The ledger knows payments only, so the difference is paid, which may be negative: going
        // from 500 to 200 pays -300. Reserved money and margin stay as they are.
        FLedger.Pay(AccountID, Cash - FLedger.MoneyOf(AccountID).Cash);
        FChangedAccounts.insert(AccountID);
    });
}

// The set has a guard of its own, so this neither waits for the counter's lock nor turns the day.
void TCounter::HideFunds(const std::string& AccountID, bool Hidden) {
    FHiddenFunds.Update(
        [&](auto& Accounts) { Hidden ? void(Accounts.insert(AccountID)) : void(Accounts.erase(AccountID)); });
}

bool TCounter::FundsHidden(const std::string& AccountID) const {
    return FHiddenFunds.Get().contains(AccountID);
}

void TCounter::GiveHolding(const std::string& Code, int Amount, Currency Price, THedgeType Hedge,
                           const std::string& AccountID) {
    THolding Holding;
    Holding.Terms = TermsOf(ListedSecurity(FMarket, Code));
    const bool IsFutures = Holding.Terms.IsFutures();
    Holding.AccountID = !AccountID.empty() ? AccountID : IsFutures ? FuturesAccountID : StockAccountID;
    Holding.Side = IsFutures ? TBuySell::Sell : TBuySell::Buy;
    Holding.Hedge = Hedge;
    Holding.Amount = Amount;
    Holding.Cost = Holding.Terms.ValueOf(Amount, Price);
    // Carry adds to a holding that is already there and takes no cash for it. It leaves
    // BoughtToday alone, which is what makes the units count as held from before today.
    Transact([&] {
        FLedger.Carry(Holding);
        // The ledger's holding is noted and not the local one, which has only the units just
        // added.
        NoteHolding(FLedger.FindHolding(Holding.AccountID, Code, Holding.Side, Hedge));
    });
}

} // namespace Vantrel::Sim
