// The futures and bond orders of one arbitrage record. Any thread may call them; uBondRows.h explains the
// fields.
#pragma once

#include "uBondRows.h"
#include "uDelegates.h"
#include "uInterfaces.h"
#include "uPackageIntf.h"

#include <optional>
#include <string_view>

namespace Vantrel::Bond {

// The sums of one side of one list.
struct TEntrustStat {
    Currency AvgPrice;
    int BusinessAmount = 0;
    int EntrustAmount = 0;
    int CancelAmount = 0;
    Currency BusinessBalance;
    int UnReissuedCancel = 0; // cancelled and not yet placed again

    void Clear() { *this = {}; }
    // Still open at the exchange.
    int Pending() const { return EntrustAmount - BusinessAmount - CancelAmount; }
    int Total() const { return EntrustAmount - CancelAmount; }
};

// For bonds, the buys and the sells.
struct TEntrustStats {
    TEntrustStat Open;
    TEntrustStat Close;

    TEntrustStat& Of(TArbSide Side) { return Side == TArbSide::Open ? Open : Close; }
};

using TArbNoHandler = TDelegate<void(int ArbNo)>;

class IFutuEntrustItem : public virtual IInterface {
public:
    static constexpr TGuid IID{"{DACD7323-8387-46AB-B0D9-41AACAC72648}"};

    virtual int GetArbNo() = 0;
    virtual void SetArbNo(int Value) = 0;
    virtual std::string GetEntrustDate() = 0;
    virtual void SetEntrustDate(std::string_view Value) = 0;
    virtual std::string GetEntrustNo() = 0;
    virtual void SetEntrustNo(std::string_view Value) = 0;
    virtual std::string GetFundAccount() = 0;
    virtual void SetFundAccount(std::string_view Value) = 0;
    virtual TFutuExchange GetFutuExchType() = 0;
    virtual void SetFutuExchType(TFutuExchange Value) = 0;
    virtual std::string GetContractCode() = 0;
    virtual void SetContractCode(std::string_view Value) = 0;
    virtual TOpenClose GetFuturesDirection() = 0;
    virtual void SetFuturesDirection(TOpenClose Value) = 0;
    virtual Currency GetFutuEntrustPrice() = 0;
    virtual void SetFutuEntrustPrice(Currency Value) = 0;
    virtual TBuySell GetEntrustBs() = 0;
    virtual void SetEntrustBs(TBuySell Value) = 0;
    virtual THedgeType GetHedgeType() = 0;
    virtual void SetHedgeType(THedgeType Value) = 0;
    virtual TEntrustState GetEntrustStatus() = 0;
    virtual void SetEntrustStatus(TEntrustState Value) = 0;
    virtual std::string GetEntrustTime() = 0;
    virtual void SetEntrustTime(std::string_view Value) = 0;
    virtual std::string GetReportTime() = 0;
    virtual void SetReportTime(std::string_view Value) = 0;
    virtual int GetBusinessAmount() = 0;
    virtual void SetBusinessAmount(int Value) = 0;
    virtual int GetEntrustAmount() = 0;
    virtual void SetEntrustAmount(int Value) = 0;
    virtual int GetCancelAmount() = 0;
    virtual void SetCancelAmount(int Value) = 0;
    virtual Currency GetBusinessBalance() = 0;
    virtual void SetBusinessBalance(Currency Value) = 0;
    virtual bool GetIsReissued() = 0;
    virtual void SetIsReissued(bool Value) = 0;
    virtual std::string GetEntrustSeatNo() = 0;
    virtual void SetEntrustSeatNo(std::string_view Value) = 0;
    virtual std::string GetCombinId() = 0;
    virtual void SetCombinId(std::string_view Value) = 0;

    // Takes the figures of a host order record and stores them. False for any other object, and for a record
    // that is older than what the order already knows.
    virtual bool UpdateFromHost(IInterface* Record) = 0;
    // All fields, as of one moment.
    virtual TFutuEntrustRow GetRow() = 0;
};

class IBondEntrustItem : public virtual IInterface {
public:
    static constexpr TGuid IID{"{CEA82953-9F10-499F-9037-417C51C2C820}"};

    virtual int GetArbNo() = 0;
    virtual void SetArbNo(int Value) = 0;
    virtual std::string GetEntrustNo() = 0;
    virtual void SetEntrustNo(std::string_view Value) = 0;
    virtual std::string GetEntrustDate() = 0;
    virtual void SetEntrustDate(std::string_view Value) = 0;
    virtual std::string GetReportNo() = 0;
    virtual void SetReportNo(std::string_view Value) = 0;
    virtual std::string GetStockCode() = 0;
    virtual void SetStockCode(std::string_view Value) = 0;
    virtual std::string GetStockName() = 0;
    virtual void SetStockName(std::string_view Value) = 0;
    virtual char GetExchangeType() = 0;
    virtual void SetExchangeType(char Value) = 0;
    virtual char GetEntrustBs() = 0;
    virtual void SetEntrustBs(char Value) = 0;
    virtual Currency GetEntrustPrice() = 0;
    virtual void SetEntrustPrice(Currency Value) = 0;
    virtual int GetEntrustAmount() = 0;
    virtual void SetEntrustAmount(int Value) = 0;
    virtual Currency GetBusinessPrice() = 0;
    virtual void SetBusinessPrice(Currency Value) = 0;
    virtual int GetBusinessAmount() = 0;
    virtual void SetBusinessAmount(int Value) = 0;
    virtual int GetCancelAmount() = 0;
    virtual void SetCancelAmount(int Value) = 0;
    virtual Currency GetBusinessBalance() = 0;
    virtual void SetBusinessBalance(Currency Value) = 0;
    virtual char GetEntrustStatus() = 0;
    virtual void SetEntrustStatus(char Value) = 0;
    virtual std::string GetStockAccount() = 0;
    virtual void SetStockAccount(std::string_view Value) = 0;
    virtual bool GetIsReissued() = 0;
    virtual void SetIsReissued(bool Value) = 0;

    virtual bool UpdateFromHost(IInterface* Record) = 0;
    virtual TBondEntrustRow GetRow() = 0;
};

// Answers for IChangeNotify: Refresh with the order that a host record changed.
class IFutuEntrustList : public virtual IInterface {
public:
    static constexpr TGuid IID{"{53C06D54-41A2-406F-829D-4656587B4B3C}"};

    virtual Ref<IFutuEntrustItem> GetItem(int Index) = 0;
    virtual int GetCount() = 0;
    // The item comes from NewItem and has its code, number and date. Adding does not store it.
    virtual int Add(Ref<IFutuEntrustItem> Item) = 0;
    virtual Ref<IFutuEntrustItem> NewItem() = 0;
    // Hands the record to today's order of that code and number, if there is one.
    virtual void UpdateFromHost(std::string_view Code, std::string_view EntrustNo, IInterface* Record) = 0;
    virtual void SetOnChange(TArbNoHandler Handler) = 0;
    virtual TEntrustStats GetStat() = 0;
    // The numbers of today's open orders, newest first; with a purpose, only those ordered for it.
    virtual TStrings GetCancelList(TOpenClose Direction, const std::optional<TOrderPurpose>& Purpose = {}) = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    // Marks the side's cancelled remainders as placed again; with a purpose, only those ordered for it.
    virtual void MarkReissued(TOpenClose Direction, const std::optional<TOrderPurpose>& Purpose = {}) = 0;
};

class IBondEntrustList : public virtual IInterface {
public:
    static constexpr TGuid IID{"{049BAA63-7FB5-4CFD-B873-CA0F6D93B3A9}"};

    virtual Ref<IBondEntrustItem> GetItem(int Index) = 0;
    virtual int GetCount() = 0;
    virtual int Add(Ref<IBondEntrustItem> Item) = 0;
    virtual Ref<IBondEntrustItem> NewItem() = 0;
    virtual void UpdateFromHost(std::string_view Code, std::string_view EntrustNo, IInterface* Record) = 0;
    virtual void SetOnChange(TArbNoHandler Handler) = 0;
    virtual TEntrustStats GetStat() = 0;
    // Adds today's open orders to the package, newest first.
    virtual void GetCancelPackage(IWithdrawPackage& Package, bool Sell) = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    virtual void MarkReissued(bool Sell) = 0;
};

} // namespace Vantrel::Bond
