/*
 * Holds the basis records of one account pair and brings quotes, the calendar and owed saves to
 * them. Start reads the rows from the database module, and Adopt makes each a record that FIndex
 * finds by code. OnQuota goes through that index to the records. Entry points that look up or
 * delete a record call FollowCalendar first, so that they work on a list of the current day.
 */
#include "uBondArbData.h"

#include "uCodeTables.h"
#include "uDBModule.h"
#include "uLogs.h"
#include "uSecurityCodes.h"

namespace Vantrel::Bond {

TBondArbDataList::TBondArbDataList(IVantrelControllor& Controllor)
    : FBasisNo(Controllor.GetBasisNo()), FFeed(Controllor, FIndex) {}

void TBondArbDataList::AfterConstruction() {
    // The handler is in place before any code is registered, and the registrations go out in one
    // commit. The feed is connected once the records are indexed, and the timers start last.
    FRegQuota->SetOnQuota(FGate.Bind<&TBondArbDataList::OnQuota>(this));
    for (const TBondArbRow& Row : GetDBModule().LoadBondArbList(FBasisNo))
        Adopt(Row);
    if (GetCount() > 0)
        FRegQuota->CommitReg();
    FFeed.Connect();
    FCatchUpTimer.SetEnabled(true);
    FDayTimer.SetEnabled(true);
}

void TBondArbDataList::ShutDown() {
    // Read before the timer is switched off. It is true once the start got as far as the timers,
    // and the owed saves then run after quotes and feed have been stopped.
    const bool WasRunning = FCatchUpTimer.Enabled();
    FCatchUpTimer.SetEnabled(false);
    FDayTimer.SetEnabled(false);
    FRegQuota->Close();
    FFeed.ShutDown();
    FGate.Close();
    if (WasRunning)
        StoreOwed();
}

// The host tells of no new login, and an order that has ended has no further push that would save it.
void TBondArbDataList::CatchUp() {
    FFeed.Connect();
    StoreOwed();
}

void TBondArbDataList::StoreOwed() {
    for (const auto& Record : Snapshot()) {
        Record->FutuOrders().StoreOwed();
        Record->BondOrders().StoreOwed();
    }
}

std::optional<std::string> TBondArbDataList::FollowCalendar() {
    const std::scoped_lock Guard(FDayLock);
    // A list that an answer of the eve could not start afresh keeps that answer's order as it stood then.
    const auto OwesDayStart = [&] {
        const auto Records = Snapshot();
        return std::any_of(Records.begin(), Records.end(),
                           [](const auto& Record) { return Record->OwesDayStart(); });
    };
    // An unfinished start is tried again at the next call, even when the day has not changed
    // since.
    if (FDay.TakeNewDay() != 0 || FDayUnfinished || OwesDayStart())
        StartDay();
    if (FDayUnfinished)
        return std::string(RestartNeeded);
    return std::nullopt;
}

// The steps of a start that the new day changes; the records themselves, their codes and quotes stay.
void TBondArbDataList::StartDay() {
    bool Started = true;
    // StartDay stands on the left of the && so that it runs for every record; the other way round,
    // the first failure would skip the rest.
    for (const auto& Record : Snapshot())
        Started = Record->StartDay() && Started;
    FFeed.Reread();
    // Reported when a start first fails, not again at each retry that fails.
    if (!Started && !FDayUnfinished)
        ReportFailure(RestartNeeded);
    FDayUnfinished = !Started;
}

// The caller commits the quote registrations.
Ref<TBondArbDataItem> TBondArbDataList::Adopt(const TBondArbRow& Row) {
    auto Record = Make<TBondArbDataItem>(Row);
    Record->Follow(FGate.Bind<&TBondArbDataList::OnRecordChange>(this));
    Add(Record);

    FIndex.Add(Row.FutuCode, Record);
    FIndex.Add(Row.StockCode, Record);
    // Orders are indexed under their own codes too, which may differ from the record's. Quotes are
    // registered below for the record's two codes alone.
    for (const auto& Order : Record->FutuOrders().Snapshot())
        FIndex.Add(Order->GetContractCode(), Record);
    for (const auto& Order : Record->BondOrders().Snapshot())
        FIndex.Add(Order->GetStockCode(), Record);

    FRegQuota->Reg(Row.FutuCode, FUTURES_MARKET, false);
    FRegQuota->Reg(Row.StockCode, STOCK_MARKET, false);
    return Record;
}

Ref<IBondArbDataItem> TBondArbDataList::NewItem() {
    // Joins the list without a row in the store, an index entry or a quote registration.
    auto Record = Make<TBondArbDataItem>();
    Add(Record);
    return Record;
}

Ref<TBondArbDataItem> TBondArbDataList::FindRecord(int ArbNo) const {
    return FindIf([&](const auto& Record) { return Record->GetArbNo() == ArbNo; });
}

Ref<TBondArbDataItem> TBondArbDataList::ExpectOrder(int ArbNo, std::string_view Code) {
    FFeed.Connect();
    auto Record = FindRecord(ArbNo);
    // Puts the record in the index under the order's code. An unknown ArbNo gives an empty answer
    // and changes nothing.
    if (Record)
        FIndex.Add(Code, Record);
    return Record;
}

// The windows find a record through these before they act on it or show it.
Ref<IBondArbDataItem> TBondArbDataList::GetItemByArbNo(int ArbNo) {
    FollowCalendar();
    return FindRecord(ArbNo);
}

Ref<IBondArbDataItem> TBondArbDataList::GetItemsByCode(std::string_view FutuCode, std::string_view StockCode) {
    FollowCalendar();
    // Refused only when both codes are blank; one blank code is enough to go on.
    if (Trim(FutuCode).empty() && Trim(StockCode).empty())
        return nullptr;
    const auto IsPair = [&](const auto& Record) {
        return IsSameText(Record->GetFutuCode(), FutuCode) && IsSameText(Record->GetStockCode(), StockCode);
    };
    if (auto Known = FindIf(IsPair))
        return Known;

    constexpr std::string_view Source = "TBondArbDataList.GetItemsByCode";
    DebugLogFmt(Source, "获取套利过程开始：期货代码：%s国债代码：%s", FutuCode, StockCode);
    TBondArbRow Row;
    // Stored first, because the record needs its ArbNo. If this throws, nothing has been added to
    // the list.
    Row.ArbNo = GetDBModule().InsertBondArbMain(FBasisNo, FutuCode, StockCode);
    Row.BasisNo = FBasisNo;
    Row.FutuCode = FutuCode;
    Row.StockCode = StockCode;
    auto Record = Adopt(Row);
    FRegQuota->CommitReg();
    DebugLogFmt(Source, "获取套利过程结束：期货代码：%s国债代码：%s", FutuCode, StockCode);
    return Record;
}

void TBondArbDataList::DeleteByArbNo(IBondArbDataItem& Record) {
    FollowCalendar();
    const auto Listed = FindRecord(Record.GetArbNo());
    if (!Listed)
        return;
    // The store comes first: if it throws, the record stays listed, indexed and followed.
    // Listeners are told while the record is still in the list.
    GetDBModule().DeleteBondArb(Listed->GetArbNo());
    FIndex.Remove(Listed);
    Listed->StopFollowing();
    Notify(TChangeKind::Deleted, &Record);
    Remove(Listed);
}

void TBondArbDataList::OnQuota(const TQuoteRec& Quote) {
    // A quote without a positive last price is dropped, and the records keep the price they had.
    if (Quote.Prices.Last <= 0)
        return;
    const std::string_view Code = Quote.Key.CodeText();
    try {
        const TLeg Leg = IsFuturesKind(Quote.Key.Kind) ? TLeg::Futures : TLeg::Spot;
        const Currency Price = PriceFromThousandths(Quote.Prices.Last);
        // Records is declared in the loop's header so that what Find answered stays alive while
        // the loop walks it.
        for (const auto Records = FIndex.Find(Code); const auto& Record : *Records)
            Record->TakePrice(Leg, Code, Price);
    } catch (const std::exception& Error) {
        DebugLogFmt("TBondArbDataList", "TBondArbDataList OnQuota: ACode: %s 异常: %s", Code, Error.what());
    }
}

} // namespace Vantrel::Bond
