// The exchange's books. They record what they are told and judge nothing; every change is an entry of the
// journal, and opening a ledger replays those entries. Its owner guards it.
#pragma once

#include "uJournal.h"
#include "uLedgerRecords.h"

#include <deque>
#include <map>
#include <span>
#include <tuple>
#include <vector>

namespace Vantrel::Sim {

class TLedger {
public:
    explicit TLedger(std::string FileName);

    // Makes the changes so far last, all of them or none.
    void Commit() { FJournal.Commit(); }

    // Open orders lapse, and what was bought may be sold.
    void StartDay(int Date);
    void Pay(const std::string& AccountID, Currency Amount);
    // Gives the order its date and number. The reference lasts as long as the ledger.
    const TOrder& Place(TOrder Order);
    void Fill(int No, int Amount, Currency Price, Currency Fee);
    // The rest of the order is given up as Cancelled or Rejected, or counts as Filled by its deliveries.
    void End(int No, TEntrustState State);
    // The account receives (Buy) or gives (Sell) the securities or, when the deal has a price, their value.
    void Deliver(const TDeal& Delivery);
    // A position from before today.
    void Carry(const THolding& Holding);

    int Today() const { return FToday; }
    bool HasAccount(const std::string& AccountID) const { return FMoney.contains(AccountID); }
    TMoney MoneyOf(const std::string& AccountID) const;
    // Today's order of that number, or null.
    const TOrder* FindOrder(int No) const;
    std::vector<TOrder> Orders(const TOrderFilter& Filter) const;
    // Today's.
    std::span<const TDeal> Deals() const { return FDeals; }
    // Null when there never was one.
    const THolding* FindHolding(const std::string& AccountID, const std::string& Code, TBuySell Side,
                                THedgeType Hedge) const;
    // The one that the order adds to or takes from.
    const THolding* FindHolding(const TOrder& Order) const;
    std::vector<const THolding*> Holdings(const std::string& AccountID) const;
    // Of today's orders, today's deals or the holdings.
    int Count(const std::string& AccountID, TDataKind Kind) const;

private:
    using THoldingKey = std::tuple<std::string, std::string, TBuySell, THedgeType>;

    void Replay(const TStrings& Entry);
    void Record(TFormatArgs Entry);
    TOrder& OpenOrder(int No);
    THolding& HoldingOf(const std::string& AccountID, const TTerms& Terms, TBuySell Side, THedgeType Hedge);
    THolding& HoldingOf(const TOrder& Order);
    // Ties up what that many units of the order need; a negative amount frees it.
    void Reserve(const TOrder& Order, int Amount);
    void AddDeal(TDeal Deal);
    void Settle(const TOrder& Order, int Amount, Currency Value);
    void Finish(TOrder& Order, TEntrustState State);

    TJournal FJournal;
    bool FReplaying = false;
    int FToday = 0;
    std::deque<TOrder> FOrders; // of all days
    std::size_t FFirstOfToday = 0;
    std::vector<TDeal> FDeals;
    std::map<std::pair<std::string, TDataKind>, int> FDayCounts;
    std::map<THoldingKey, THolding> FHoldings;
    std::map<std::string, TMoney> FMoney;
};

} // namespace Vantrel::Sim
