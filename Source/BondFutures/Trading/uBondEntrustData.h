// The two order lists of an arbitrage record. Any thread may use them.
//
// The controller holds a list's lock from sending an order until it is recorded, so a push that overtakes the
// recording waits for it. The database's lock and the orders' guards are taken under the list's. A push calls
// the handlers after it has let the lock go.
#pragma once

#include "uBondEntrustItems.h"
#include "uContnrs.h"
#include "uNotifier.h"

#include <functional>

namespace Vantrel::Bond {

// Yuan for one point of a treasury-bond futures price.
inline constexpr int FutuMultiplier = 10000;

// Today as orders are dated.
std::string EntrustDateToday();

template <class TItem>
class TEntrustList : public TContnrObjListEx<TItem> {
public:
    using TRow = typename TItem::TRow;

    // Appends and stores an order that the host has accepted. The caller holds the lock.
    void Record(TRow Order);
    void Changed() { FOnChange.Get()(FArbNo); }
    // Makes up for the saves that failed, oldest first, until one fails again.
    void StoreOwed();
    // Today's orders of the side that still have a remainder at the exchange, newest first.
    std::vector<TRow> OpenOrders(TArbSide Side) const;
    // An order of an earlier day that is still shown with a remainder lost it at that day's close: it is owed
    // now, as it is once the list is loaded again. True when there was one.
    bool LapseEarlierDays();

protected:
    explicit TEntrustList(int ArbNo) : FArbNo(ArbNo) {}

    int Append(Ref<TItem> Item);
    // The order that took the record; empty when none did.
    Ref<TItem> Match(std::string_view Code, std::string_view EntrustNo, IInterface* Record);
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
    TTextMap<Ref<TItem>> FByKey;
    const std::shared_ptr<TEntrustTally> FTally = std::make_shared<TEntrustTally>();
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
    void SetOnChange(TArbNoHandler Handler) override { FOnChange.Set(std::move(Handler)); }
    TEntrustStats GetStat() override { return Sums(1); }
    void GetCancelPackage(IWithdrawPackage& Package, bool Sell) override;
    void Lock() override { ListLock().lock(); }
    void Unlock() override { ListLock().unlock(); }
    void MarkReissued(bool Sell) override;

    TReEntrustLeg PlanReissue(TArbSide Side, bool CancelFirst) const;
};

} // namespace Vantrel::Bond
