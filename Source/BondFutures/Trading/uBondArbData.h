// The arbitrage records of one account pair, kept current by quotes and by the host's pushes.
//
// The main thread creates and deletes records; the quote thread and the push thread reach them through the
// index. The list's own lock is held for single steps only, never over a notice, the database or the host.
// The day lock is held while a new day is started, over its loads, its saves and its notices.
#pragma once

#include "uDayWatch.h"
#include "uMessages.h"
#include "uPushFeed.h"
#include "uRegQuota.h"

#include <mutex>
#include <optional>

namespace Vantrel::Bond {

// How often a save that failed is tried again, and an account that was freed is looked for.
inline constexpr int CatchUpMs = 5000;
// How often the main thread looks whether the day has moved on: a comparison of two dates.
inline constexpr int DayCheckMs = 1000;
// What every order path answers once a new day could not be started while the program runs.
inline constexpr std::string_view RestartNeeded =
    "交易日已变更，但未能按新交易日重新载入委托，请重新启动后再交易";

class TBondArbDataList final : public TContnrObjListEx<TBondArbDataItem>, public virtual IBondArbDataList {
public:
    // The controller owns the list, and calls ShutDown before it ends.
    explicit TBondArbDataList(IVantrelControllor& Controllor);

    Ref<IInterface> QueryInterface(const TGuid& Wanted) override { return FNotifier.Query(Wanted); }

    Ref<IBondArbDataItem> GetItem(int Index) override { return Get(Index); }
    int GetCount() override { return TContnrObjListEx::GetCount(); }
    Ref<IBondArbDataItem> NewItem() override;
    void DeleteByArbNo(IBondArbDataItem& Record) override;
    Ref<IBondArbDataItem> GetItemsByCode(std::string_view FutuCode, std::string_view StockCode) override;
    Ref<IBondArbDataItem> GetItemByArbNo(int ArbNo) override;
    void Notify(TChangeKind Kind, IBondArbDataItem* Record) override { FNotifier.Notify(Kind, Record); }

    Ref<TBondArbDataItem> FindRecord(int ArbNo) const;
    // Before an order is sent: sees to it that its pushes will reach the record, and answers that.
    Ref<TBondArbDataItem> ExpectOrder(int ArbNo, std::string_view Code);
    void ConnectAccounts() { FFeed.Connect(); }

    // Once the date has moved on while the program runs, does for the new day what a start does: every
    // record's orders are loaded again (earlier days' remainders counting as cancelled), its figures worked out
    // from them and shown, and the host's orders and holdings of the new day read. Each order path asks first,
    // so none acts on the old day. Any thread may ask; one that asks while another does the work waits for it.
    // A day that could not be started (the file fails, or lacks what an order became) is tried again at each
    // asking; until then the answer is why no order may go out.
    std::optional<std::string> FollowCalendar();
    // Before a figure is shown: starts a new day that has begun and has not been taken up yet, as the timer
    // would within the second. A day that could not be started is tried again by the order paths and the timer
    // only, since a start's own notices ask for a refresh.
    void TakeUpNewDay() {
        if (FDay.HasMovedOn())
            FollowCalendar();
    }

    // Ends quotes and pushes, and tries the owed saves once more. The records can still be read.
    void ShutDown();

private:
    void AfterConstruction() override;
    void BeforeDestruction() override { ShutDown(); }

    Ref<TBondArbDataItem> Adopt(const TBondArbRow& Row);
    void OnRecordChange(TChangeKind Kind, IInterface* Record) { FNotifier.Notify(Kind, Record); }
    void OnQuota(const TQuoteRec& Quote);
    void CatchUp();
    void StoreOwed();
    void StartDay();

    const int FBasisNo;
    TRecordIndex FIndex;
    TNotifier FNotifier;
    const Ref<IRegQuota> FRegQuota = CreateRegQuota(TDeliveryMode::Direct);
    TPushFeed FFeed;
    TWindowTimer FCatchUpTimer{CatchUpMs, [this] { CatchUp(); }};
    // The day that the orders were loaded for, by the date that they are dated by.
    TDayWatch FDay{&TDayWatch::LocalDate};
    // Taken before any order list's lock; it guards FDayUnfinished.
    TCriticalSection FDayLock;
    bool FDayUnfinished = false;
    TWindowTimer FDayTimer{DayCheckMs, [this] { FollowCalendar(); }};
    TCallGate FGate;
};

} // namespace Vantrel::Bond
