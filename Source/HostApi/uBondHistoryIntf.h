// The numbered functions that give the history of bonds and of their basis. Every column of a reply is a text;
// dates are YYYYMMDD.
#pragma once

#include "uRequestIntf.h"

#include <string>
#include <string_view>

namespace Vantrel {

// A bond's published valuations, one row a day.
class IRequestData724012_Std : public virtual IRequestData_Std {
public:
    static constexpr TGuid IID{"{FDB9B942-B225-4AA3-98B7-23CC0544019B}"};
    static constexpr int FunctionNo = 724012;

    virtual void SetBeginDate(std::string_view Date) = 0;
    virtual void SetEndDate(std::string_view Date) = 0;
    // "market,code".
    virtual void SetBond(std::string_view Bond) = 0;
};

class IAnsItem724012 : public virtual IInterface {
public:
    static constexpr TGuid IID{"{35EB77E1-5F86-45C9-B210-92501E440BBD}"};

    virtual std::string GetDate() = 0;
    virtual std::string GetMarket() = 0;
    virtual std::string GetCode() = 0;
    virtual std::string GetName() = 0;
    virtual std::string GetAccruedInterest() = 0;
    virtual std::string GetDirtyPrice() = 0;
    virtual std::string GetCleanPrice() = 0;
    // Percent a year.
    virtual std::string GetYield() = 0;
    virtual std::string GetModifiedDuration() = 0;
    virtual std::string GetConvexity() = 0;
    virtual std::string GetPointValue() = 0;
    virtual std::string GetRemainYears() = 0;
};

// One figure of a contract and a bond, one row a day from the latest back to the begin date.
class IPairHistoryRequest : public virtual IRequestData_Std {
public:
    virtual void SetBeginDate(std::string_view Date) = 0;
    virtual void SetQueryKey(std::string_view QueryKey) = 0;
    virtual void SetFutuCode(std::string_view Code) = 0;
    virtual void SetBondMarket(std::string_view Market) = 0;
    virtual void SetBondCode(std::string_view Code) = 0;
};

class IPairHistoryRow : public virtual IInterface {
public:
    virtual std::string GetDate() = 0;
    virtual std::string GetValue() = 0;
};

// The implied repo rate.
class IRequestData724017_Std : public virtual IPairHistoryRequest {
public:
    static constexpr TGuid IID{"{A50E43FC-2CEA-4967-8FC5-B480046FBAC3}"};
    static constexpr int FunctionNo = 724017;
};

class IAnsItem724017 : public virtual IPairHistoryRow {
public:
    static constexpr TGuid IID{"{18AD8F7D-9321-4619-8602-CE4046DCF213}"};
};

// The gross basis.
class IRequestData724018_Std : public virtual IPairHistoryRequest {
public:
    static constexpr TGuid IID{"{BBD1C9AB-9E2E-40A3-9E7E-CDC1F361D4DE}"};
    static constexpr int FunctionNo = 724018;
};

class IAnsItem724018 : public virtual IPairHistoryRow {
public:
    static constexpr TGuid IID{"{3C453429-E761-467F-8822-C3C7FADF878C}"};
};

} // namespace Vantrel
