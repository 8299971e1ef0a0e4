// The packages in which stock orders and cancels go to the host; DataByID makes them. One thread at a time may
// use a package.
#pragma once

#include "uCurrency.h"
#include "uInterfaces.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Vantrel {

// The entrust property of an order at a price. A market order carries the exchange's own type, or none, and
// MarketOrderPrice.
inline constexpr std::string_view LimitEntrustProp = "0";
inline constexpr Currency MarketOrderPrice = 1;

enum class TEntrustResult : std::uint8_t { Accepted = 0, Refused = 1, TimedOut = 2, NotSent = 255 };

class IEntrustPackItem : public virtual IInterface {
public:
    static constexpr TGuid IID{"{DC6AF7AB-F758-4156-96BE-9B2F526E3500}"};

    // The part of a purchase that shares already held stand in for. The host only carries it.
    virtual int GetCoveredAmount() = 0;
    virtual void SetCoveredAmount(int Amount) = 0;
    virtual std::string GetExchangeType() = 0;
    virtual void SetExchangeType(std::string_view ExchangeType) = 0;
    virtual std::string GetStockAccount() = 0;
    virtual void SetStockAccount(std::string_view Account) = 0;
    virtual std::string GetStockCode() = 0;
    virtual void SetStockCode(std::string_view Code) = 0;
    virtual std::string GetStockName() = 0;
    virtual void SetStockName(std::string_view Name) = 0;
    virtual Currency GetEntrustPrice() = 0;
    virtual void SetEntrustPrice(Currency Price) = 0;
    virtual int GetEntrustAmount() = 0;
    virtual void SetEntrustAmount(int Amount) = 0;
    virtual std::string GetEntrustBs() = 0;
    virtual void SetEntrustBs(std::string_view EntrustBs) = 0;
    virtual std::string GetEntrustProp() = 0;
    virtual void SetEntrustProp(std::string_view EntrustProp) = 0;

    // The host's answer, there once the package has been sent.
    virtual TEntrustResult GetResult() = 0;
    virtual std::string GetErrorText() = 0;
    virtual std::string GetEntrustNo() = 0;
    virtual std::string GetEntrustTime() = 0;
    virtual std::string GetReportNo() = 0;
    virtual std::string GetEntrustStatus() = 0;
    virtual Currency GetBusinessAmount() = 0;
};

// The order package.
class IDataList2529 : public virtual IInterface {
public:
    static constexpr TGuid IID{"{6B1D52A9-0C47-4E83-9F25-29D7A4C8E310}"};

    virtual int GetCount() = 0;
    // Empty beyond the ends.
    virtual Ref<IEntrustPackItem> GetItem(int Index) = 0;
    // Appends an empty order.
    virtual Ref<IEntrustPackItem> NewItem() = 0;
    virtual void Delete(int Index) = 0;
    virtual void SetBatchFlag(bool IsBatch) = 0;
    // How many of its orders the host has accepted.
    virtual int GetSuccessCount() = 0;
};

class IWithdrawPackItem : public virtual IInterface {
public:
    static constexpr TGuid IID{"{E1863658-4314-4B77-BA45-457A60235D74}"};

    virtual void SetExchangeType(std::string_view ExchangeType) = 0;
    virtual void SetStockAccount(std::string_view Account) = 0;
    virtual void SetStockCode(std::string_view Code) = 0;
    virtual void SetEntrustNo(std::string_view EntrustNo) = 0;
};

// The cancel package.
class IWithdrawPackage : public virtual IInterface {
public:
    static constexpr TGuid IID{"{E376DB77-BBA9-4EFC-AA9E-5B4CCA545536}"};

    virtual int GetCount() = 0;
    virtual Ref<IWithdrawPackItem> NewItem() = 0;
};

} // namespace Vantrel
