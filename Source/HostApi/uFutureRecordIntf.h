// The records of a futures account, and the contracts that it can trade. Any thread may read them.
#pragma once

#include "uCodes.h"
#include "uCoreIntf.h"
#include "uCurrency.h"
#include "uTradeIntf.h"

#include <string>
#include <string_view>

namespace Vantrel {

// The index into FUTURES_EXCHANGE_CODES. Index and bond futures trade on the financial exchange.
enum class TFutuExchange : std::uint8_t { Zhengzhou = 0, Dalian = 1, Shanghai = 2, Financial = 3, Other = 4 };

enum class THedgeType : std::uint8_t { Speculation = 0, Hedge = 1 };

constexpr THedgeType HedgeTypeOf(bool IsHedge) {
    return IsHedge ? THedgeType::Hedge : THedgeType::Speculation;
}

class IFutureFundRecord : public virtual IInterface {
public:
    virtual Currency GetEnableBalance() = 0;
    // The account's equity.
    virtual Currency GetRightsBalance() = 0;
    // The margin in use.
    virtual Currency GetBailBalance() = 0;
    // Percent.
    virtual Currency GetRiskRatio() = 0;
};

// An order. Its amounts and its balance are the totals so far.
class IFutureEntrustRecord : public virtual IInterface {
public:
    static constexpr TGuid IID{"{865129A6-B297-4751-ACA6-46A8C6E486EA}"};

    virtual std::string GetContractCode() = 0;
    // YYYYMMDD.
    virtual int GetEntrustDate() = 0;
    virtual int GetEntrustNo() = 0;
    virtual std::string GetFundAccount() = 0;
    virtual TFutuExchange GetFutuExchType() = 0;
    virtual std::string GetContractName() = 0;
    virtual TOpenClose GetFuturesDirection() = 0;
    virtual Currency GetFutuEntrustPrice() = 0;
    virtual TBuySell GetEntrustBs() = 0;
    virtual THedgeType GetHedgeType() = 0;
    virtual TEntrustState GetStatusIndex() = 0;
    virtual std::string GetStatusName() = 0;
    // Both hhmmss.
    virtual int GetEntrustTime() = 0;
    virtual int GetReportTime() = 0;
    virtual int GetBusinessAmount() = 0;
    virtual int GetEntrustAmount() = 0;
    virtual int GetCancelAmount() = 0;
    virtual std::string GetReportNo() = 0;
    virtual std::string GetEntrustSeatNo() = 0;
    // Price times multiplier times lots.
    virtual Currency GetBusinessBalance() = 0;
};

// The position in one contract of one direction and hedge type.
class IFutureHoldRecord : public virtual IInterface {
public:
    static constexpr TGuid IID{"{C68CAD33-D924-46BC-ACA5-C5A3D4637E6F}"};

    virtual std::string GetContractCode() = 0;
    virtual TFutuExchange GetFutuExchType() = 0;
    virtual std::string GetContractName() = 0;
    virtual Currency GetCostPrice() = 0;
    // Sell for a short position.
    virtual TBuySell GetEntrustBs() = 0;
    // All lots held, and those of them that may be closed now.
    virtual int GetCurrentAmount() = 0;
    virtual int GetEnableAmount() = 0;
};

// A basis position is short on the financial exchange; the engines ignore every other holding.
inline bool IsBasisHolding(IFutureHoldRecord& Record) {
    return Record.GetFutuExchType() == TFutuExchange::Financial && Record.GetEntrustBs() == TBuySell::Sell;
}

// Each of these lists pushes its own changes: one record, or with TChangeKind::Refresh the list itself.
class IFutureFundRecordList : public virtual IRecordList<IFutureFundRecord>, public virtual IChangeNotify {};

class IFutureEntrustRecordList : public virtual IRecordList<IFutureEntrustRecord>,
                                 public virtual IChangeNotify {
public:
    static constexpr TGuid IID{"{5456F690-6D6E-423F-A47D-E291499AA138}"};

    // Brings the list's record of that order up to date with the counter.
    virtual void QueryEntrust(int EntrustNo) = 0;
    virtual Ref<IFutureEntrustRecord> FindEntrust(int EntrustNo) = 0;
};

class IFutureHoldRecordList : public virtual IRecordList<IFutureHoldRecord>, public virtual IChangeNotify {
public:
    static constexpr TGuid IID{"{6C1485D6-8E21-4679-B11F-FA4FF3496A65}"};

    virtual Ref<IFutureHoldRecord> FindHold(std::string_view Code, TBuySell Direction, THedgeType Hedge) = 0;
};

using IFutuEntrustRecord = IFutureEntrustRecord;
using IFutuEntrustRecordSet = IFutureEntrustRecordList;
using IFutuHoldRecord = IFutureHoldRecord;
using IFutuHoldRecordSet = IFutureHoldRecordList;

class IFutureContract : public virtual IInterface {
public:
    virtual int GetMultiplier() = 0;
    // A fraction of the contract's value.
    virtual Currency GetMarginRatio() = 0;
    virtual Currency GetPriceTick() = 0;
    // Prices are multiples of ten to this power: -1 for one decimal.
    virtual int GetPriceDigit() = 0;
    virtual std::string GetContractName() = 0;
};

class IFutureContractList : public virtual IInterface {
public:
    // Empty for a code that the host does not know. With Load it asks the counter for one that it lacks.
    virtual Ref<IFutureContract> FindContract(std::string_view Code, bool Load) = 0;
};

} // namespace Vantrel
