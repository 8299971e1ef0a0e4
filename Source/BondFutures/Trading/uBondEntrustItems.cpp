/*
 * Turns host reports into the state of one order and keeps the list's sums and the database row in
 * step with it. An UpdateFromHost copies the row, overlays what the host tells and hands the copy
 * to Take. Take drops a report that is impossible or overtaken; otherwise it swaps the row under
 * the guard, between taking the old one out of the tally and adding the new one. The save follows
 * once the guard is free, and one that fails stays noted in FOwed for a later StoreIfOwed.
 */
#include "uBondEntrustItems.h"

#include "uCodeTables.h"
#include "uDBModule.h"
#include "uFormat.h"
#include "uLogs.h"
#include "uMath.h"
#include "uStockRecordIntf.h"

namespace Vantrel::Bond {
namespace {

TEntrustState StateOf(const TFutuEntrustRow& Order) {
    return Order.EntrustStatus;
}
TEntrustState StateOf(const TBondEntrustRow& Order) {
    return EntrustStateIndexOfChar({&Order.EntrustStatus, 1});
}

// Reports carry totals, which only grow, and an order that has ended does not live again. A late fill may still
// turn a cancelled part into a filled one.
template <class TRow>
bool IsOvertaken(const TRow& Reported, const TRow& Known) {
    // The filled amount decides first. An ended order known as 5 filled and 5 cancelled thus still
    // takes a report of 6 and 4, though its cancelled amount shrinks.
    if (Reported.BusinessAmount != Known.BusinessAmount)
        return Reported.BusinessAmount < Known.BusinessAmount;
    return IsFinal(StateOf(Known)) &&
           (!IsFinal(StateOf(Reported)) || Reported.CancelAmount < Known.CancelAmount);
}

// A report that no order can have (a negative amount or money, more filled and cancelled than ordered) comes
// from a faulty host, and must not move the position.
template <class TRow>
bool IsImpossible(const TRow& Reported) {
    // The sum is widened to 64 bits, since two large int amounts could overflow before the
    // comparison.
    return Reported.BusinessAmount < 0 || Reported.CancelAmount < 0 || Reported.BusinessBalance < 0 ||
           std::int64_t{Reported.BusinessAmount} + Reported.CancelAmount > Reported.EntrustAmount;
}

// The host reports no cancelled amount for an order that the exchange rejected. Its remainder is off the book
// all the same, and is owed to the position like a cancelled one.
template <class TRow>
TRow WithRejectionCancelled(TRow Order) {
    // A rejected order of 10 with 3 filled gets 7 cancelled. Take does this before its checks, so
    // one reported with 12 filled of 10 gets -2 and is dropped as impossible.
    if (StateOf(Order) == TEntrustState::Rejected)
        Order.CancelAmount = Order.EntrustAmount - Order.BusinessAmount;
    return Order;
}

bool InsertRow(const TFutuEntrustRow& Order) {
    return SaveIfPossible([&] { GetDBModule().InsertBondFutuEntrust(Order); });
}
bool InsertRow(const TBondEntrustRow& Order) {
    return SaveIfPossible([&] { GetDBModule().InsertBondStockEntrust(Order); });
}
bool UpdateRow(const TFutuEntrustRow& Order) {
    return SaveIfPossible([&] { GetDBModule().UpdateBondFutuEntrust(Order); });
}
bool UpdateRow(const TBondEntrustRow& Order) {
    return GetDBModule().UpdateBondEntrustItem(Order);
}

} // namespace

TArbSide SideOf(const TFutuEntrustRow& Order) {
    return Order.FuturesDirection == TOpenClose::Open ? TArbSide::Open : TArbSide::Close;
}

// The sides are those of the arbitrage: buying bonds opens it, and whatever is not a purchase
// counts as closing.
TArbSide SideOf(const TBondEntrustRow& Order) {
    return DirectionIndexOfChar({&Order.EntrustBs, 1}) == TBuySell::Buy ? TArbSide::Open : TArbSide::Close;
}

template <class TRow>
TEntrustItem<TRow>::TEntrustItem(TRow Row) : FRow(WithRejectionCancelled(std::move(Row))) {}

// The row is added as it stands and is not taken out of an earlier tally, so an order is given a
// tally once.
template <class TRow>
void TEntrustItem<TRow>::CountIn(std::shared_ptr<TEntrustTally> Tally) {
    const std::scoped_lock Guard(FGuard);
    FTally = std::move(Tally);
    Count(+1);
}

template <class TRow>
void TEntrustItem<TRow>::Count(int Sign) {
    // Until CountIn has run, the order belongs to no sums and its fields may be set freely.
    if (!FTally)
        return;
    FTally->Update([&](TEntrustStats& Sums) {
        TEntrustStat& Side = Sums.Of(SideOf(FRow));
        Side.BusinessAmount += Sign * FRow.BusinessAmount;
        Side.EntrustAmount += Sign * FRow.EntrustAmount;
        Side.CancelAmount += Sign * FRow.CancelAmount;
        Side.BusinessBalance += Sign * FRow.BusinessBalance;
        // A marked order adds nothing here. Marking one with 4 cancelled therefore takes out 4 and
        // puts back 0.
        Side.UnReissuedCancel += FRow.IsReissued ? 0 : Sign * FRow.CancelAmount;
    });
}

template <class TRow>
bool TEntrustItem<TRow>::Take(TRow Reported) {
    Reported = WithRejectionCancelled(std::move(Reported));
    {
        const std::scoped_lock Guard(FGuard);
        if (IsImpossible(Reported)) {
            DebugLogFmt("TEntrustItem", "impossible report dropped: entrustno=%s filled=%d cancelled=%d of %d",
                        Reported.EntrustNo, Reported.BusinessAmount, Reported.CancelAmount,
                        Reported.EntrustAmount);
            return false;
        }
        if (IsOvertaken(Reported, FRow))
            return false;
        Count(-1);
        FRow = std::move(Reported);
        Count(+1);
    }
    // The guard must be free by now: StoreIfOwed takes it again for its snapshot, and a std::mutex
    // cannot be locked twice by one thread.
    OweUpdate();
    StoreIfOwed();
    // True says that the row was taken, also when its save failed and is still owed.
    return true;
}

template <class TRow>
void TEntrustItem<TRow>::StoreNew() {
    FOwed = TOwedSave::Insert;
    StoreIfOwed();
}

template <class TRow>
void TEntrustItem<TRow>::OweUpdate() {
    // An owed insert is not lowered to an update, as the file has no row to update yet. The insert
    // writes the row as it has become meanwhile.
    if (FOwed == TOwedSave::None)
        FOwed = TOwedSave::Update;
}

template <class TRow>
bool TEntrustItem<TRow>::StoreIfOwed() {
    const TOwedSave Owed = FOwed;
    if (Owed != TOwedSave::None && !(Owed == TOwedSave::Insert ? InsertRow(Snapshot()) : UpdateRow(Snapshot())))
        return false;
    FOwed = TOwedSave::None;
    return true;
}

// The member templates are defined in this file, so other files can link only to these two
// instances.
template class TEntrustItem<TFutuEntrustRow>;
template class TEntrustItem<TBondEntrustRow>;

bool TFutuEntrustItem::UpdateFromHost(IInterface* Record) {
    const auto Host = Supports<IFutuEntrustRecord>(Record);
    TRow Order = Snapshot();
    // Order numbers start again each day. The order keeps its own date, which addresses its row.
    if (!Host || (Host->GetEntrustDate() != 0 && Host->GetEntrustDate() < StrToIntDef(Order.EntrustDate)))
        return false;

    Order.FundAccount = Host->GetFundAccount();
    Order.FutuExchType = Host->GetFutuExchType();
    Order.FuturesDirection = Host->GetFuturesDirection();
    Order.FutuEntrustPrice = Host->GetFutuEntrustPrice();
    Order.EntrustBs = Host->GetEntrustBs();
    Order.HedgeType = Host->GetHedgeType();
    Order.EntrustStatus = Host->GetStatusIndex();
    Order.EntrustTime = IntToStr(Host->GetEntrustTime());
    Order.ReportTime = IntToStr(Host->GetReportTime());
    Order.BusinessAmount = Host->GetBusinessAmount();
    Order.EntrustAmount = Host->GetEntrustAmount();
    Order.CancelAmount = Host->GetCancelAmount();
    Order.BusinessBalance = Host->GetBusinessBalance();
    Order.EntrustSeatNo = Host->GetEntrustSeatNo();
    return Take(std::move(Order));
}

bool TBondEntrustItem::UpdateFromHost(IInterface* Record) {
    const auto Host = Supports<IStockEntrustRecord>(Record);
    if (!Host)
        return false;

    TRow Order = Snapshot();
    // Code, side, price and ordered amount stay as they were sent, so Take judges the reported
    // fills against the row's own amount.
    Order.ReportNo = Host->GetReportNo();
    Order.StockName = Host->GetStockName();
    Order.EntrustStatus = FirstChar(Host->GetEntrustStatus());
    Order.BusinessPrice = Host->GetBusinessPrice();
    Order.BusinessAmount = Narrow<int>(Host->GetBusinessAmount().Trunc());
    Order.CancelAmount = Narrow<int>(Host->GetCancelAmount().Trunc());
    Order.BusinessBalance = Host->GetBusinessBalance();
    Order.StockAccount = Host->GetStockAccount();
    return Take(std::move(Order));
}

} // namespace Vantrel::Bond
