// The brokerage's counter with the exchanges behind it: it checks orders, fills them against the market's
// books, keeps the ledger and pushes every change. Any thread may use it, also from a push handler or a hook.
//
// What a call changes is in the ledger's file before the call returns or anything is pushed. The first call on
// a new day of the platform clock ends the day before.
//
// Lock order: the counter's lock, then the market's, the fund manager's and the pusher's.
#pragma once

#include "uLedger.h"
#include "uPackageIntf.h"
#include "uPusher.h"
#include "uSimFees.h"
#include "uSimFunds.h"
#include "uTradingRules.h"

#include <set>

namespace Vantrel::Sim {

inline const std::string StockAccountID = "880001";
inline const std::string FuturesAccountID = "660001";

enum class TFillMode {
    Book,  // against the book, whose volume is used up until the book changes; the rest fills as it moves
    Whole, // at once and in full, at the order's price or for a market order at the best one
    None,  // orders of every kind rest until a test fills or cancels them
};

struct TOrderRequest {
    std::string Code;
    TBuySell Side = TBuySell::Buy;
    TOpenClose Direction = TOpenClose::Open;
    THedgeType Hedge = THedgeType::Speculation;
    Currency Price{};
    int Amount = 0;
    std::string EntrustProp{};
    std::string ExchangeType{}; // checked when given
    std::string HolderID{};     // likewise
};

struct TPlacement {
    TEntrustResult Result = TEntrustResult::NotSent;
    std::string ErrorText{};
    int No = 0;
    int Time = 0;
};

class TCounter {
public:
    TCounter(const std::string& LedgerFile, TMarket& Market, std::function<void(const TPush&)> Deliver);

    TMarket& Market() { return FMarket; }
    TETFManager& ETFs() { return *FETFs; }
    TPusher& Pushes() { return FPusher; }

    // The ledger.

    // Today's; throws when there is none.
    TOrder Order(int No);
    TOrder LastOrder();
    std::optional<TOrder> FindOrder(int No);
    // Oldest first.
    std::vector<TOrder> Orders(const TOrderFilter& Filter = {});
    std::vector<TOrder> OpenOrders();
    TOrderTotals Totals(const TOrderFilter& Filter = {});
    // Today's, of one order or with 0 of all.
    std::vector<TDeal> Deals(const std::string& AccountID, int OrderNo = 0);
    std::vector<THolding> Holdings(const std::string& AccountID);
    std::optional<THolding> FindHolding(const std::string& AccountID, const std::string& Code, TBuySell Side,
                                        THedgeType Hedge);
    // What the usual stock account holds, and the usual futures account is short.
    int Held(const std::string& Code);
    int HeldShort(const std::string& Code, THedgeType Hedge = THedgeType::Speculation);
    TMoney Money(const std::string& AccountID);
    TFunds Funds(const std::string& AccountID);
    int Count(const std::string& AccountID, TDataKind Kind);

    // What a test can arrange. None of it outlasts the host, except what it puts in the ledger.

    // For one code, or for all that have no mode of their own. It fills nothing by itself.
    void SetFillMode(TFillMode Mode, const std::string& Code = {});
    // At the order's own price, or for a market order at the best one, unless a price is given.
    void Fill(int No, int Amount, std::optional<Currency> Price = {});
    // Also carries out a creation or redemption.
    void FillRest(int No);
    void FillAll();
    // The exchange gives the rest up, unasked.
    void Cancel(int No);
    // The exchange throws out an accepted order that has no fill.
    void Reject(int No);

    // For the next orders, in the order asked for; or for every order of a code until ClearFaults. An order
    // that times out does not reach the exchange.
    void RefuseNext(std::string Reason = "柜台拒绝");
    void AcceptNext();
    void Refuse(const std::string& Code, std::string Reason = "柜台拒绝");
    void TimeOut(const std::string& Code);
    // Until ClearFaults; with 0 for every order.
    void RefuseCancel(int No, std::string Reason = "柜台拒绝撤单");
    void ClearFaults();
    // Cancels are accepted but take effect only on release, so their orders can still fill. With a code, only
    // those of its orders: one leg's answer comes late and the other's at once.
    void HoldCancels(const std::string& Code = {});
    void ReleaseCancels();

    void SetCash(const std::string& AccountID, Currency Cash);
    // The account's fund list has no record while hidden, as a counter that has not answered yet.
    void HideFunds(const std::string& AccountID, bool Hidden = true);
    bool FundsHidden(const std::string& AccountID) const;
    // A holding from before today, for futures a short one. An empty account stands for the usual one.
    void GiveHolding(const std::string& Code, int Amount, Currency Price,
                     THedgeType Hedge = THedgeType::Speculation, const std::string& AccountID = {});
    // The lists that accounts hand out from now on, and by which fills are charged. Empty ones charge nothing.
    void SetFees(TFeeLists Fees) { FFees.Set(std::move(Fees)); }
    TFeeLists Fees() const { return FFees.Get(); }

    // Each runs on the caller's thread as its operation is entered, under no lock; it may wait or throw.
    TGuarded<std::function<void(IDataList2529&)>> OnBatchEntrust;
    TGuarded<TCall> OnFuturesEntrust;
    // Runs on the caller's thread once an order call has been carried out, before it returns.
    TGuarded<TCall> AfterEntrust;

    // For the accounts.

    // Pays the opening balance in unless the ledger knows the account.
    void OpenAccount(const std::string& AccountID, Currency Cash);
    std::vector<TPlacement> Place(const std::string& AccountID, TAccountKind Kind,
                                  const std::vector<TOrderRequest>& Requests);
    // Accepted when any of them was.
    THostReply RequestCancels(const std::string& AccountID, const std::vector<int>& Numbers);

protected:
    void OnBookChanged(std::string_view Code);

private:
    // One side of a book as the market last showed it, and what orders have left of it since.
    struct TLiquidity {
        TBookSide Seen{};
        TBookSide Left{};
    };
    struct TQueue {
        TLiquidity Asks;
        TLiquidity Bids;
        std::vector<int> Resting; // oldest first
    };

    // Runs the work under the lock, saves what it changed, and sends its pushes.
    void Transact(const TCall& Work);
    // Takes the lock, and turns the day if it has changed.
    std::unique_lock<std::mutex> Enter();
    TPushes CommitChanges();
    void FollowCalendar();

    TPlacement PlaceOne(const std::string& AccountID, TAccountKind Kind, const TOrderRequest& Request);
    std::optional<TPlacement> TakeFault(const std::string& Code);
    // Each completes the order and answers why it is refused, or nothing.
    std::string PrepareTrade(TOrder& Order, TAccountKind Kind, const TOrderRequest& Request);
    std::string PrepareFundOrder(TOrder& Order);
    std::string CheckMeans(const TOrder& Order);
    TFillMode FillModeOf(std::string_view Code) const;
    void Execute(const TOrder& Order);
    void LetRest(const TOrder& Order);
    void Match(const TOrder& Order, bool IsResting);
    TBookSide& BookFor(const TOrder& Order);
    Currency OwnPrice(const TOrder& Order) const;
    void RecordFill(const TOrder& Order, int Amount, Currency Price);
    void Complete(const TOrder& Order);
    void End(const TOrder& Order, TEntrustState State);
    const TOrder& OpenOrder(int No) const;
    std::string CancelObjection(const std::string& AccountID, int No) const;
    TFunds FundsOf(const std::string& AccountID) const;

    void NoteOrder(const TOrder& Order);
    // The order as the host shows it: one whose cancel is accepted but not yet carried out waits for it, and
    // one whose cancel was refused within a batch shows the refusal until it next changes.
    TOrder Shown(TOrder Order) const;
    void NoteHolding(const THolding* Holding);

    TMarket& FMarket;
    const Ref<TETFManager> FETFs;
    TGuarded<TFeeLists> FFees{NewFeeLists(UsualFees)};
    TGuarded<std::set<std::string>> FHiddenFunds;

    std::mutex FGuard;
    TLedger FLedger;
    TTextMap<TQueue> FQueues;
    TTextMap<TFillMode> FFillModes{{"", TFillMode::Book}};
    std::deque<std::optional<TPlacement>> FNextFaults;
    TTextMap<TPlacement> FCodeFaults;
    std::map<int, std::string> FCancelFaults;
    std::optional<std::vector<int>> FHeldCancels;
    std::set<std::string> FHeldCodes; // empty for every code
    std::set<int> FRefusedCancels;    // shown as 撤废 until they fill or a cancel of them is taken

    // What the running call has changed.
    TPushes FChanges;
    std::vector<const THolding*> FChangedHoldings;
    std::set<std::string> FChangedAccounts;

    TPusher FPusher;
};

} // namespace Vantrel::Sim
