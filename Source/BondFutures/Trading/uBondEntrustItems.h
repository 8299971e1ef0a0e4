// One futures or bond order. Any thread may read it; a guard of its own keeps its row whole, and under that
// guard only the tally's is taken.
#pragma once

#include "uBondEntrustDataIntf.h"
#include "uSync.h"

#include <memory>

namespace Vantrel::Bond {

// The running sums of a list. Its orders keep them, so a push costs the same however long the list is.
using TEntrustTally = TGuarded<TEntrustStats>;

// Both legs of an arbitrage share a side, although they trade in opposite directions: Open is an
// opening futures order or a bond purchase, Close a closing futures order or a bond sale.
TArbSide SideOf(const TFutuEntrustRow& Order);
TArbSide SideOf(const TBondEntrustRow& Order);

// What futures and bond orders have in common: the guarded row, its share in the list's sums and
// the save that it may still owe. The derived classes add the interface's accessors and the
// reading of their own kind of host record.
template <class TOrderRow>
class TEntrustItem : public TInterfacedObject {
public:
    using TRow = TOrderRow;

    explicit TEntrustItem(TRow Row = {});

    // Joins the order to a list's sums. From then on each change of the row goes through Count, so
    // that the sums follow without the list being walked.
    void CountIn(std::shared_ptr<TEntrustTally> Tally);

    // These run under the lock of the order's list. The database reports a failure to the trader; the order
    // is live all the same, so it stays in memory and the save stays owed.
    void StoreNew();
    // Only notes that the file is behind; the writing is left to StoreIfOwed. An order whose
    // insert is still owed keeps that.
    void OweUpdate();
    // False while it is still owed.
    bool StoreIfOwed();

protected:
    // Gives a copy, so that the caller sees fields that belong together and can work on them
    // without the guard. It must not be called with the guard held, as the mutex is not recursive.
    TRow Snapshot() const {
        const std::scoped_lock Guard(FGuard);
        return FRow;
    }
    // Returns by value: a reference to a string in the row would outlive the guard and could
    // change under its reader.
    template <class T>
    T Read(T TRow::*Field) const {
        const std::scoped_lock Guard(FGuard);
        return FRow.*Field;
    }
    // The row is taken out of the sums whole and added again, because a field may decide where the
    // others count. Turning an order with 3 filled from Open to Close takes 3 from the one side
    // and adds 3 to the other. No save is owed by this; whoever changes a stored order calls
    // OweUpdate. The value has a type of its own so that a string_view can be assigned to a string
    // field.
    template <class T, class TValue>
    void Write(T TRow::*Field, const TValue& Value) {
        const std::scoped_lock Guard(FGuard);
        Count(-1);
        FRow.*Field = Value;
        Count(+1);
    }

    // Replaces the row and stores it, unless the report is an older one that was overtaken.
    bool Take(TRow Reported);

private:
    // What the file lacks: nothing, the latest state of a row that it has, or the row itself.
    enum class TOwedSave : std::uint8_t { None, Update, Insert };

    // Adds the row to the tally (+1) or takes it out (-1). The caller holds FGuard and changes the
    // row only between the two calls, so that exactly what was added is taken out.
    void Count(int Sign);

    // Mutable, so that the const readers can lock it.
    mutable std::mutex FGuard;
    TRow FRow;
    // Null until CountIn. It is shared, so an order that someone still holds after its list was
    // loaded anew has a tally to count in.
    std::shared_ptr<TEntrustTally> FTally;
    // Not covered by FGuard: it is read and set outside it, by the functions that run under the
    // lock of the order's list.
    TRelaxed<TOwedSave> FOwed;
};

// Each accessor takes the guard for itself, so several calls in a row may straddle a report;
// GetRow gives the fields of one moment. The setters change memory and sums only. They do not work
// out the cancelled remainder of a rejected order either, which the constructor and Take do.
class TFutuEntrustItem final : public TEntrustItem<TFutuEntrustRow>, public virtual IFutuEntrustItem {
public:
    using TEntrustItem::TEntrustItem;

    int GetArbNo() override { return Read(&TRow::ArbNo); }
    void SetArbNo(int Value) override { Write(&TRow::ArbNo, Value); }
    std::string GetEntrustDate() override { return Read(&TRow::EntrustDate); }
    void SetEntrustDate(std::string_view Value) override { Write(&TRow::EntrustDate, Value); }
    std::string GetEntrustNo() override { return Read(&TRow::EntrustNo); }
    void SetEntrustNo(std::string_view Value) override { Write(&TRow::EntrustNo, Value); }
    std::string GetFundAccount() override { return Read(&TRow::FundAccount); }
    void SetFundAccount(std::string_view Value) override { Write(&TRow::FundAccount, Value); }
    TFutuExchange GetFutuExchType() override { return Read(&TRow::FutuExchType); }
    void SetFutuExchType(TFutuExchange Value) override { Write(&TRow::FutuExchType, Value); }
    std::string GetContractCode() override { return Read(&TRow::ContractCode); }
    void SetContractCode(std::string_view Value) override { Write(&TRow::ContractCode, Value); }
    TOpenClose GetFuturesDirection() override { return Read(&TRow::FuturesDirection); }
    void SetFuturesDirection(TOpenClose Value) override { Write(&TRow::FuturesDirection, Value); }
    Currency GetFutuEntrustPrice() override { return Read(&TRow::FutuEntrustPrice); }
    void SetFutuEntrustPrice(Currency Value) override { Write(&TRow::FutuEntrustPrice, Value); }
    TBuySell GetEntrustBs() override { return Read(&TRow::EntrustBs); }
    void SetEntrustBs(TBuySell Value) override { Write(&TRow::EntrustBs, Value); }
    THedgeType GetHedgeType() override { return Read(&TRow::HedgeType); }
    void SetHedgeType(THedgeType Value) override { Write(&TRow::HedgeType, Value); }
    TEntrustState GetEntrustStatus() override { return Read(&TRow::EntrustStatus); }
    void SetEntrustStatus(TEntrustState Value) override { Write(&TRow::EntrustStatus, Value); }
    std::string GetEntrustTime() override { return Read(&TRow::EntrustTime); }
    void SetEntrustTime(std::string_view Value) override { Write(&TRow::EntrustTime, Value); }
    std::string GetReportTime() override { return Read(&TRow::ReportTime); }
    void SetReportTime(std::string_view Value) override { Write(&TRow::ReportTime, Value); }
    int GetBusinessAmount() override { return Read(&TRow::BusinessAmount); }
    void SetBusinessAmount(int Value) override { Write(&TRow::BusinessAmount, Value); }
    int GetEntrustAmount() override { return Read(&TRow::EntrustAmount); }
    void SetEntrustAmount(int Value) override { Write(&TRow::EntrustAmount, Value); }
    int GetCancelAmount() override { return Read(&TRow::CancelAmount); }
    void SetCancelAmount(int Value) override { Write(&TRow::CancelAmount, Value); }
    Currency GetBusinessBalance() override { return Read(&TRow::BusinessBalance); }
    void SetBusinessBalance(Currency Value) override { Write(&TRow::BusinessBalance, Value); }
    bool GetIsReissued() override { return Read(&TRow::IsReissued); }
    // Setting it takes the cancelled amount out of what is still to be placed again. Setting it
    // twice does no harm, since a marked order counts 0 there both before and after.
    void SetIsReissued(bool Value) override { Write(&TRow::IsReissued, Value); }
    std::string GetEntrustSeatNo() override { return Read(&TRow::EntrustSeatNo); }
    void SetEntrustSeatNo(std::string_view Value) override { Write(&TRow::EntrustSeatNo, Value); }
    std::string GetCombinId() override { return Read(&TRow::CombinId); }
    void SetCombinId(std::string_view Value) override { Write(&TRow::CombinId, Value); }

    // False when the record is of another kind, is dated before the order, or was dropped by Take.
    bool UpdateFromHost(IInterface* Record) override;
    TRow GetRow() override { return Snapshot(); }
};

// Side, exchange and status are kept as the one-character codes of the host, which SideOf and the
// state look-up translate when they are needed.
class TBondEntrustItem final : public TEntrustItem<TBondEntrustRow>, public virtual IBondEntrustItem {
public:
    using TEntrustItem::TEntrustItem;

    int GetArbNo() override { return Read(&TRow::ArbNo); }
    void SetArbNo(int Value) override { Write(&TRow::ArbNo, Value); }
    std::string GetEntrustNo() override { return Read(&TRow::EntrustNo); }
    void SetEntrustNo(std::string_view Value) override { Write(&TRow::EntrustNo, Value); }
    std::string GetEntrustDate() override { return Read(&TRow::EntrustDate); }
    void SetEntrustDate(std::string_view Value) override { Write(&TRow::EntrustDate, Value); }
    std::string GetReportNo() override { return Read(&TRow::ReportNo); }
    void SetReportNo(std::string_view Value) override { Write(&TRow::ReportNo, Value); }
    std::string GetStockCode() override { return Read(&TRow::StockCode); }
    void SetStockCode(std::string_view Value) override { Write(&TRow::StockCode, Value); }
    std::string GetStockName() override { return Read(&TRow::StockName); }
    void SetStockName(std::string_view Value) override { Write(&TRow::StockName, Value); }
    char GetExchangeType() override { return Read(&TRow::ExchangeType); }
    void SetExchangeType(char Value) override { Write(&TRow::ExchangeType, Value); }
    char GetEntrustBs() override { return Read(&TRow::EntrustBs); }
    void SetEntrustBs(char Value) override { Write(&TRow::EntrustBs, Value); }
    Currency GetEntrustPrice() override { return Read(&TRow::EntrustPrice); }
    void SetEntrustPrice(Currency Value) override { Write(&TRow::EntrustPrice, Value); }
    int GetEntrustAmount() override { return Read(&TRow::EntrustAmount); }
    void SetEntrustAmount(int Value) override { Write(&TRow::EntrustAmount, Value); }
    Currency GetBusinessPrice() override { return Read(&TRow::BusinessPrice); }
    void SetBusinessPrice(Currency Value) override { Write(&TRow::BusinessPrice, Value); }
    int GetBusinessAmount() override { return Read(&TRow::BusinessAmount); }
    void SetBusinessAmount(int Value) override { Write(&TRow::BusinessAmount, Value); }
    int GetCancelAmount() override { return Read(&TRow::CancelAmount); }
    void SetCancelAmount(int Value) override { Write(&TRow::CancelAmount, Value); }
    Currency GetBusinessBalance() override { return Read(&TRow::BusinessBalance); }
    void SetBusinessBalance(Currency Value) override { Write(&TRow::BusinessBalance, Value); }
    char GetEntrustStatus() override { return Read(&TRow::EntrustStatus); }
    void SetEntrustStatus(char Value) override { Write(&TRow::EntrustStatus, Value); }
    std::string GetStockAccount() override { return Read(&TRow::StockAccount); }
    void SetStockAccount(std::string_view Value) override { Write(&TRow::StockAccount, Value); }
    bool GetIsReissued() override { return Read(&TRow::IsReissued); }
    void SetIsReissued(bool Value) override { Write(&TRow::IsReissued, Value); }

    // The record is not checked against a day, so the caller must have picked the order of the
    // right one. Otherwise false has the same reasons as for a futures order.
    bool UpdateFromHost(IInterface* Record) override;
    TRow GetRow() override { return Snapshot(); }
};

} // namespace Vantrel::Bond
