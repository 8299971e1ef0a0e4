// The brokerage's fee tables. They never change once handed out, so any thread may read them.
#pragma once

#include "uCodes.h"
#include "uCurrency.h"
#include "uInterfaces.h"

#include <string>
#include <string_view>

namespace Vantrel {

// The business of plain buying and selling.
inline constexpr int OrdinaryTrading = 1;

struct TFeeRate {
    double Rate = 0;
    double Minimum = 0; // yuan; 0 for none
};

// What a stock account pays for one direction, market and class of security.
class IFeeEntry : public virtual IInterface {
public:
    virtual std::string GetEntrustBs() = 0;
    virtual std::string GetExchangeType() = 0;
    // "0" shares, "1" funds and the rest.
    virtual std::string GetClassFlag() = 0;

    // The transfer fee goes by the number of shares, the other three by the money.
    virtual TFeeRate GetCommission() = 0;
    virtual TFeeRate GetStampDuty() = 0;
    virtual TFeeRate GetTransferFee() = 0;
    virtual TFeeRate GetOtherFee() = 0;
};

class IFeeList : public virtual IInterface {
public:
    virtual int GetCount() = 0;
    virtual Ref<IFeeEntry> GetItem(int Index) = 0;
    // The market and the class flag are the entry's texts as numbers.
    virtual Ref<IFeeEntry> FindEntry(TBuySell Direction, int Business, int Market, int ClassFlag) = 0;
};

enum class TFutuFeeKind : std::uint8_t { Open = 5, Close = 6 };

class IFutuFeeEntry : public virtual IInterface {
public:
    virtual double GetRateOnValue() = 0;
    virtual Currency GetFeePerUnit() = 0;
    // 0 for no bound.
    virtual Currency GetMinimumFee() = 0;
    virtual Currency GetMaximumFee() = 0;
};

class IFutuFeeList : public virtual IInterface {
public:
    virtual Ref<IFutuFeeEntry> FindFee(TFutuFeeKind Kind, std::string_view Code) = 0;
};

} // namespace Vantrel
