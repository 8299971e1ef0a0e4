// The numbered functions that describe the bond market: bonds, contracts, and the parameters of their pairs.
// Every column of a reply is a text; dates are YYYYMMDD.
#pragma once

#include "uRequestIntf.h"

#include <string>
#include <string_view>

namespace Vantrel {

inline constexpr int FN_BOND_ELEMENTS = 724001;
inline constexpr int FN_FUTU_CONTRACT_INFO = 724008;
inline constexpr int FN_INTERBANK_REPO = 724011;
inline constexpr int FN_CALC_PARAMS = 724019;

// One row for each deliverable bond.
class IRequestData724001_Std : public virtual IRequestData_Std {
public:
    static constexpr TGuid IID{"{F5B86176-8FA2-476A-AC87-478DEAFCEF1D}"};
    static constexpr int FunctionNo = FN_BOND_ELEMENTS;

    // "market,code" pieces joined by "|". A piece without a code stands for its whole market.
    virtual void SetBonds(std::string_view Bonds) = 0;
    virtual void SetBondClass(std::string_view BondClass) = 0;
    virtual void SetQueryType(std::string_view QueryType) = 0;
};

class IAnsItem724001 : public virtual IInterface {
public:
    static constexpr TGuid IID{"{C1F8EE42-9F21-4CA1-8CD3-193443DC8801}"};

    // "1" Shanghai, "2" Shenzhen.
    virtual std::string GetMarket() = 0;
    virtual std::string GetCode() = 0;
    virtual std::string GetName() = 0;
    virtual std::string GetFullName() = 0;
    virtual std::string GetBondType() = 0;
    // Years.
    virtual std::string GetTerm() = 0;
    virtual std::string GetFaceValue() = 0;
    virtual std::string GetIssuePrice() = 0;
    // The columns 14, 15, 16, 18 and 19, whose meaning is the host's own.
    virtual std::string GetColumnText(int Column) = 0;
    virtual std::string GetCouponMethod() = 0;
    // Percent a year.
    virtual std::string GetCouponRate() = 0;
    virtual std::string GetCouponFrequency() = 0;
    virtual std::string GetIssueDate() = 0;
    virtual std::string GetValueDate() = 0;
    virtual std::string GetMaturityDate() = 0;
};

// One row for each contract asked for.
class IRequestData724008_Std : public virtual IRequestData_Std {
public:
    static constexpr TGuid IID{"{5DFFD9E1-DFCF-4236-B5E0-DCF17A542918}"};
    static constexpr int FunctionNo = FN_FUTU_CONTRACT_INFO;

    // Each code is followed by a comma.
    virtual void SetContracts(std::string_view Contracts) = 0;
    virtual void SetQueryType(int QueryType) = 0;
};

class IAnsItem724008 : public virtual IInterface {
public:
    static constexpr TGuid IID{"{97A78DDF-55AF-44B0-8878-B8B58BD4F7F2}"};

    // What other functions take to name the contract's market.
    virtual std::string GetQueryKey() = 0;
    // The columns 7 to 9, 11 to 19 and 23 to 42, whose meaning is the host's own.
    virtual std::string GetColumnText(int Column) = 0;
    virtual std::string GetTradeDate() = 0;
    virtual std::string GetDeliveryDate() = 0;
    virtual std::string GetLastDeliveryDate() = 0;
};

// One row with the latest repo rates between banks. It takes no parameters.
class IRequestData724011_Std : public virtual IRequestData_Std {
public:
    static constexpr TGuid IID{"{12EB2EC9-3AB7-4318-BF7E-9C174414851E}"};
    static constexpr int FunctionNo = FN_INTERBANK_REPO;
};

// Percent a year.
class IAnsItem724011 : public virtual IInterface {
public:
    static constexpr TGuid IID{"{5740CA01-4CF4-4E7E-B0AF-3A7F08F48ED2}"};

    virtual std::string GetRate1D() = 0;
    virtual std::string GetRate7D() = 0;
};

// One row for each pair of a contract and a bond.
class IRequestData724019_Std : public virtual IRequestData_Std {
public:
    static constexpr TGuid IID{"{B2D4D870-4C82-46EF-984A-A6DA62401CF1}"};
    static constexpr int FunctionNo = FN_CALC_PARAMS;

    // "market,code" pieces joined by "|".
    virtual void SetBonds(std::string_view Bonds) = 0;
    virtual void SetQueryKey(std::string_view QueryKey) = 0;
    // Codes joined by ",".
    virtual void SetContracts(std::string_view Contracts) = 0;
};

// Amounts are per 100 of face value. Convexity, duration and point value are those of the last close.
class IAnsItem724019 : public virtual IInterface {
public:
    virtual std::string GetFutuCode() = 0;
    virtual std::string GetBondCode() = 0;
    virtual std::string GetConvexity() = 0;
    virtual std::string GetModifiedDuration() = 0;
    virtual std::string GetPointValue() = 0;
    virtual std::string GetConversionFactor() = 0;
    virtual std::string GetAccruedInterest() = 0;
    // On the last delivery date.
    virtual std::string GetDeliveryAccruedInterest() = 0;
    virtual std::string GetTradeDate() = 0;
    // The coupon that falls between the trade date and delivery; empty when there is none.
    virtual std::string GetCouponDate() = 0;
    // Of the current coupon period.
    virtual std::string GetPeriodDays() = 0;
    virtual std::string GetCouponRate() = 0;
    virtual std::string GetCouponFrequency() = 0;
};

} // namespace Vantrel
