// The two order lists of an arbitrage record. Any thread may use them.
//
// The controller holds a list's lock from sending an order until it is recorded, so a push that overtakes the
// recording waits for it. The database's lock and the orders' guards are taken under the list's. A push calls
// the handlers after it has let the lock go.
#pragma once

#include "uBondEntrustItems.h"
#include "uContnrs.h"
#include "uNotifier.h"
#include "uPushedOrderDay.h"
#include "uStockRecordIntf.h"

#include <atomic>
#include <functional>

namespace Vantrel::Bond {

// Yuan for one point of a treasury-bond futures price.
inline constexpr int FutuMultiplier = 10000;

// Today as orders are dated.
std::string EntrustDateToday();
// That moment's day as orders are dated.
std::string EntrustDateOf(TDateTime Moment);
// The day by which the exchange dates and numbers an order that was sent at the moment Sent, where the host
// tells no date: the day on which it was sent, unless midnight passed before the host answered and the host
// entered the order (Entered: HHMMSS, when it says) in the morning, that is after midnight.
std::string EntrustDateOf(TDateTime Sent, std::optional<int> Entered);

template <class TItem>
class TEntrustList : public TContnrObjListEx<TItem> {
public:
    using TRow = typename TItem::TRow;

    // Appends and stores an order that the host has accepted. Day: the one on which it was sent, by which the
    // exchange dates and numbers it, also when the host answers after midnight. EntryTime: when the host
    // entered it (HHMMSS), 0 when it does not say. The caller holds the lock.
    void Record(TRow Order, std::string Day, int EntryTime = 0);
    void Changed() { FOnChange.Get()(FArbNo); }
    // Makes up for the saves that failed, oldest first, until one fails again. False while one is still owed.
    bool StoreOwed();
    // Starts the list on a new day as a start of the program does: the file's orders of earlier days count
    // their unfilled remainders as cancelled, and the list is loaded from it again. Nothing is done while a
    // save is owed, since the file lacks what that order became; false then, and when the file fails.
    bool StartDay();
    // Whether the last start on a new day failed, which an answer of an earlier day may have asked for too.
    bool OwesDayStart() const { return FDayStartOwed.load(std::memory_order_acquire); }
    // Today's orders of the side that still have a remainder at the exchange, newest first.
    std::vector<TRow> OpenOrders(TArbSide Side) const;
    // How often the list has been loaded: its orders are other objects after each load. The caller holds the
    // lock.
    int Loads() const { return FLoads; }

protected:
    explicit TEntrustList(int ArbNo) : FArbNo(ArbNo) {}

    // The start's own work on a list: the fix-up of the file's earlier days, then its orders. The caller holds
    // the lock.
    void Load();
    int Append(Ref<TItem> Item);
    // The order of that date that took the record; empty when none did. An answer that comes for an order of an
    // earlier day once the list has started the new one is taken, and the list is then started again, so that
    // the order counts as that start leaves it.
    Ref<TItem> Match(std::string_view Date, std::string_view Code, std::string_view EntrustNo,
                     IInterface* Record);
    // The day, as orders are dated, of the order that a record pushed at the moment Came is about when the
    // host names no date (see DayOfPushedOrder): one that was entered later in the day than Came is of an
    // earlier day, as a fill made a moment before midnight and pushed after it.
    std::string DayOfPush(TDateTime Came, std::string_view Code, std::string_view EntrustNo,
                          const TOrderTerms& Pushed) const;
    // Remembers when the host entered the order of that key: the file does not keep it for a bond order.
    void NoteEntryTime(std::string_view Date, std::string_view Code, std::string_view EntrustNo, int Time);
    TEntrustStats Sums(int Multiplier) const;
    // The side's orders with a cancelled remainder that was not placed again, oldest first.
    std::vector<Ref<TItem>> UnReissuedOrders(TArbSide Side) const;
    // What a re-order of the side would place from the orders that Wanted takes.
    TReEntrustLeg Plan(TArbSide Side, bool CancelFirst, const std::function<bool(const TRow&)>& Wanted) const;
    // Stored says whether the file has the marks already. The caller holds the lock.
    static void Mark(const std::vector<Ref<TItem>>& Reissued, bool Stored);

    const int FArbNo;
    TGuarded<TArbNoHandler> FOnChange;

private:
    TOrderTerms TermsOf(const TRow& Order) const;

    TTextMap<Ref<TItem>> FByKey;
    // When the host entered the bond orders that this run has heard of, by their keys; a futures order keeps
    // it in its row. It outlasts a load.
    TTextMap<int> FEntryTimes;
    // A new one for each load; the orders of an earlier load count in theirs.
    std::shared_ptr<TEntrustTally> FTally = std::make_shared<TEntrustTally>();
    // The day that the list was last loaded for.
    std::string FDay;
    int FLoads = 0;
    std::atomic<bool> FDayStartOwed{false};
};

// Lots that were cancelled and not placed again.
struct TFutuRemainder {
    TOrderPurpose Purpose;
    int Lots = 0;
};

class TFutuEntrustList final : public TEntrustList<TFutuEntrustItem>, public virtual IFutuEntrustList {
public:
    explicit TFutuEntrustList(int ArbNo);

    Ref<IInterface> QueryInterface(const TGuid& Wanted) override { return FNotifier.Query(Wanted); }

    Ref<IFutuEntrustItem> GetItem(int Index) override { return Get(Index); }
    int GetCount() override { return TEntrustList::GetCount(); }
    int Add(Ref<IFutuEntrustItem> Item) override { return Append(Supports<TFutuEntrustItem>(Item)); }
    Ref<IFutuEntrustItem> NewItem() override { return Make<TFutuEntrustItem>(); }
    void UpdateFromHost(std::string_view Code, std::string_view EntrustNo, IInterface* Record) override;
    // An answer about an order of that date; true when an order took it.
    bool UpdateFromHost(std::string_view Date, std::string_view Code, std::string_view EntrustNo,
                        IInterface* Record);
    // A record that the host pushed at the moment Came. It tells the date of its order, unless it is 0. True
    // when an order of today took it.
    bool TakePush(TDateTime Came, IFutuEntrustRecord& Record);
    void SetOnChange(TArbNoHandler Handler) override { FOnChange.Set(std::move(Handler)); }
    TEntrustStats GetStat() override { return Sums(FutuMultiplier); }
    TStrings GetCancelList(TOpenClose Direction, const std::optional<TOrderPurpose>& Purpose) override;
    void Lock() override { ListLock().lock(); }
    void Unlock() override { ListLock().unlock(); }
    void MarkReissued(TOpenClose Direction, const std::optional<TOrderPurpose>& Purpose) override;

    // One for each purpose, in the order in which they were first ordered.
    std::vector<TFutuRemainder> GetRemainders(TArbSide Side) const;
    TReEntrustLeg PlanReissue(TArbSide Side, bool CancelFirst,
                              const std::optional<TOrderPurpose>& Purpose) const;

private:
    TNotifier FNotifier;
};

class TBondEntrustList final : public TEntrustList<TBondEntrustItem>, public virtual IBondEntrustList {
public:
    explicit TBondEntrustList(int ArbNo);

    Ref<IBondEntrustItem> GetItem(int Index) override { return Get(Index); }
    int GetCount() override { return TEntrustList::GetCount(); }
    int Add(Ref<IBondEntrustItem> Item) override { return Append(Supports<TBondEntrustItem>(Item)); }
    Ref<IBondEntrustItem> NewItem() override { return Make<TBondEntrustItem>(); }
    void UpdateFromHost(std::string_view Code, std::string_view EntrustNo, IInterface* Record) override;
    bool UpdateFromHost(std::string_view Date, std::string_view Code, std::string_view EntrustNo,
                        IInterface* Record);
    // A record that the host pushed at the moment Came. It tells no date. True when an order of today took it.
    bool TakePush(TDateTime Came, IStockEntrustRecord& Record);
    void SetOnChange(TArbNoHandler Handler) override { FOnChange.Set(std::move(Handler)); }
    TEntrustStats GetStat() override { return Sums(1); }
    void GetCancelPackage(IWithdrawPackage& Package, bool Sell) override;
    void Lock() override { ListLock().lock(); }
    void Unlock() override { ListLock().unlock(); }
    void MarkReissued(bool Sell) override;

    TReEntrustLeg PlanReissue(TArbSide Side, bool CancelFirst) const;
};

} // namespace Vantrel::Bond
