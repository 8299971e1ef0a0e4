// The records of a stock account, which also trades bonds and funds. Any thread may read them.
//
// An exchange type is "1" for Shanghai and "2" for Shenzhen; EntrustBs is a text of DIRECTION_CHARS and
// EntrustStatus one of ENTRUST_STATE_CHARS.
#pragma once

#include "uCurrency.h"
#include "uTradeIntf.h"

#include <string>
#include <string_view>

namespace Vantrel {

inline constexpr std::string_view YuanMoneyType = "0";

class IFundMoneyRecord : public virtual IInterface {
public:
    virtual std::string GetMoneyType() = 0;
    virtual Currency GetEnableBalance() = 0;
};

using IFundMoneyRecordList = IRecordList<IFundMoneyRecord>;

class IHolderList : public virtual IInterface {
public:
    // The holder account for that exchange; empty when there is none.
    virtual std::string FindStockAccount(std::string_view ExchangeType) = 0;
};

// An order. Its amounts and its balance are the totals so far.
class IFundEntrustRecord : public virtual IInterface {
public:
    static constexpr TGuid IID{"{A501618B-F842-40AB-929A-EB2874823C6A}"};

    virtual std::string GetEntrustNo() = 0;
    virtual std::string GetExchangeType() = 0;
    virtual std::string GetStockAccount() = 0;
    virtual std::string GetStockCode() = 0;
    virtual std::string GetStockName() = 0;
    virtual std::string GetEntrustBs() = 0;
    virtual Currency GetEntrustAmount() = 0;
    virtual Currency GetBusinessAmount() = 0;
    virtual Currency GetCancelAmount() = 0;
    virtual void SetCancelAmount(Currency Amount) = 0;
    virtual Currency GetBusinessPrice() = 0;
    virtual std::string GetReportNo() = 0;
    virtual std::string GetEntrustTime() = 0;
    virtual std::string GetEntrustStatus() = 0;
    virtual std::string GetEntrustProp() = 0;
    virtual Currency GetBusinessBalance() = 0;
};

class IFundEntrustRecordList : public virtual IRecordList<IFundEntrustRecord> {
public:
    static constexpr TGuid IID{"{BB69806E-FB9A-4349-B0F4-41C28694EA95}"};
};

// A finished order as a query answers it, every figure as text.
class IFundEntrustAnsItem : public virtual IInterface {
public:
    static constexpr TGuid IID{"{1ED42F68-A611-4351-88A4-20265562EDD8}"};

    virtual std::string GetStockCode() = 0;
    virtual std::string GetEntrustStatus() = 0;
    virtual std::string GetEntrustBs() = 0;
    virtual std::string GetExchangeType() = 0;
    virtual std::string GetStockAccount() = 0;
    virtual std::string GetEntrustAmount() = 0;
    virtual std::string GetBusinessAmount() = 0;
    virtual std::string GetReportNo() = 0;
    virtual std::string GetEntrustTime() = 0;
    virtual std::string GetBusinessPrice() = 0;
};

// One fill, or at price 0 one delivery of a fund's creation or redemption.
class IFundDealRecord : public virtual IInterface {
public:
    virtual std::string GetStockCode() = 0;
    virtual std::string GetStockName() = 0;
    virtual std::string GetStockAccount() = 0;
    virtual std::string GetExchangeType() = 0;
    virtual std::string GetEntrustBs() = 0;
    virtual Currency GetBusinessPrice() = 0;
    virtual Currency GetBusinessAmount() = 0;
};

using IFundDealRecordList = IRecordList<IFundDealRecord>;

class IFundHoldRecord : public virtual IInterface {
public:
    static constexpr TGuid IID{"{F6D036B1-9368-4303-8D5C-42DCFBCEF786}"};

    virtual std::string GetStockAccount() = 0;
    virtual std::string GetStockCode() = 0;
    virtual Currency GetCostPrice() = 0;
    // All that is held, and the part of it that may be sold now.
    virtual Currency GetCurrentAmount() = 0;
    virtual Currency GetEnableAmount() = 0;
};

class IFundHoldRecordList : public virtual IRecordList<IFundHoldRecord> {
public:
    static constexpr TGuid IID{"{D56E2929-F062-4A5A-B203-8C076E604D61}"};

    virtual Ref<IFundHoldRecord> FindHold(std::string_view ExchangeType, std::string_view Code) = 0;
};

using IStockEntrustRecord = IFundEntrustRecord;
using IStockEntrustRecordList = IFundEntrustRecordList;
using IStockHoldRecord = IFundHoldRecord;
using IStockHoldRecordList = IFundHoldRecordList;

} // namespace Vantrel
