// The request and row objects of the bond functions. They only carry texts: a parameter or column is the field
// named like its setter or getter, and a numbered column is "Column" with its number.
#pragma once

#include "uBondHistoryIntf.h"
#include "uBondRequestIntf.h"
#include "uFormat.h"
#include "uSimRequests.h"

namespace Vantrel::Sim {

// The common base of the rows. IRow is the interface that callers see, and a derived row adds just
// the getters which that interface declares.
template <class IRow>
class TRowOf : public TInterfacedObject, public virtual IRow {
public:
    // Fields is taken by value and moved on, so a caller that hands over a temporary or a moved
    // object pays for no copy of the texts.
    explicit TRowOf(TFields Fields) : FFields(std::move(Fields)) {}

protected:
    // The name must match the one under which the answering function stored the text, letter for
    // letter. The compiler cannot check this, so rename a field on both sides together.
    std::string Field(std::string_view Name) const { return FieldOf(FFields, Name); }
    // The number is written without padding: column 3 reads "Column3" and column 12 reads
    // "Column12".
    std::string NumberedField(int Column) const { return Field(Format("Column%d", Column)); }

private:
    // Being const, the fields stay as they were at construction, so getters called at different
    // times agree with each other. It also rules out assigning one row to another.
    const TFields FFields;
};

// Ties a function's request interface to the row class that its answers use. The derived requests
// add setters, which store their texts through SetParam; the answering side has to look them up
// under the same names.
template <class IFunction, class TRow>
class TRequestOf : public TSimRequest, public virtual IFunction {
public:
    using TSimRequest::TSimRequest;

protected:
    // This is the one place where plain fields become a typed row. TRow needs a constructor that
    // takes TFields, which the rows here inherit from TRowOf.
    Ref<IInterface> WrapRow(TFields Row) override { return Make<TRow>(std::move(Row)); }
};

// Offers named getters beside access by number. The two read different fields, so a text stored
// under "Code" does not show up in a numbered column unless it is stored there as well.
class TBondElementsRow : public TRowOf<IAnsItem724001> {
public:
    using TRowOf::TRowOf;

    std::string GetMarket() override { return Field("Market"); }
    std::string GetCode() override { return Field("Code"); }
    std::string GetName() override { return Field("Name"); }
    std::string GetFullName() override { return Field("FullName"); }
    std::string GetBondType() override { return Field("BondType"); }
    std::string GetTerm() override { return Field("Term"); }
    std::string GetFaceValue() override { return Field("FaceValue"); }
    std::string GetIssuePrice() override { return Field("IssuePrice"); }
    std::string GetCouponMethod() override { return Field("CouponMethod"); }
    std::string GetCouponRate() override { return Field("CouponRate"); }
    std::string GetCouponFrequency() override { return Field("CouponFrequency"); }
    std::string GetIssueDate() override { return Field("IssueDate"); }
    std::string GetValueDate() override { return Field("ValueDate"); }
    std::string GetMaturityDate() override { return Field("MaturityDate"); }
    // Column is not checked here; any number is simply made into a field name.
    std::string GetColumnText(int Column) override { return NumberedField(Column); }
};

// All three parameters are texts, QueryType included, and they are passed on as they come, without
// parsing.
class TBondElementsRequest : public TRequestOf<IRequestData724001_Std, TBondElementsRow> {
public:
    using TRequestOf::TRequestOf;

    void SetBonds(std::string_view Text) override { SetParam("Bonds", Text); }
    void SetBondClass(std::string_view Text) override { SetParam("BondClass", Text); }
    void SetQueryType(std::string_view Text) override { SetParam("QueryType", Text); }
};

// Dates are texts here as well, so the row neither parses nor formats them; their form is settled
// where the fields are filled.
class TContractInfoRow : public TRowOf<IAnsItem724008> {
public:
    using TRowOf::TRowOf;

    std::string GetQueryKey() override { return Field("QueryKey"); }
    std::string GetTradeDate() override { return Field("TradeDate"); }
    std::string GetDeliveryDate() override { return Field("DeliveryDate"); }
    std::string GetLastDeliveryDate() override { return Field("LastDeliveryDate"); }
    std::string GetColumnText(int Column) override { return NumberedField(Column); }
};

class TContractInfoRequest : public TRequestOf<IRequestData724008_Std, TContractInfoRow> {
public:
    using TRequestOf::TRequestOf;

    void SetContracts(std::string_view Text) override { SetParam("Contracts", Text); }
    // This interface passes the type as a number, unlike the bond elements request, so it is
    // turned into text to fit the other parameters: 2 is stored as "2".
    void SetQueryType(int Type) override { SetParam("QueryType", IntToStr(Type)); }
};

// Has no numbered columns. Its request has no setters to add, so an alias of TRequestOf is enough
// for it.
class TInterbankRepoRow : public TRowOf<IAnsItem724011> {
public:
    using TRowOf::TRowOf;

    std::string GetRate1D() override { return Field("Rate1D"); }
    std::string GetRate7D() override { return Field("Rate7D"); }
};

using TInterbankRepoRequest = TRequestOf<IRequestData724011_Std, TInterbankRepoRow>;

// Figures are handed out as texts too, so rounding and the choice of unit belong to the code that
// fills the fields.
class TValuationRow : public TRowOf<IAnsItem724012> {
public:
    using TRowOf::TRowOf;

    std::string GetDate() override { return Field("Date"); }
    std::string GetMarket() override { return Field("Market"); }
    std::string GetCode() override { return Field("Code"); }
    std::string GetName() override { return Field("Name"); }
    std::string GetAccruedInterest() override { return Field("AccruedInterest"); }
    std::string GetDirtyPrice() override { return Field("DirtyPrice"); }
    std::string GetCleanPrice() override { return Field("CleanPrice"); }
    std::string GetYield() override { return Field("Yield"); }
    std::string GetModifiedDuration() override { return Field("ModifiedDuration"); }
    std::string GetConvexity() override { return Field("Convexity"); }
    std::string GetPointValue() override { return Field("PointValue"); }
    std::string GetRemainYears() override { return Field("RemainYears"); }
};

// The dates are not compared with each other here; a range that runs backwards is stored like any
// other.
class TValuationRequest : public TRequestOf<IRequestData724012_Std, TValuationRow> {
public:
    using TRequestOf::TRequestOf;

    void SetBeginDate(std::string_view Text) override { SetParam("BeginDate", Text); }
    void SetEndDate(std::string_view Text) override { SetParam("EndDate", Text); }
    void SetBond(std::string_view Text) override { SetParam("Bond", Text); }
};

// One row class for two functions whose rows have the same getters but separate interfaces.
template <class IRow>
class TPairHistoryRow : public TRowOf<IRow> {
public:
    using TRowOf<IRow>::TRowOf;

    // The base depends on IRow, so the compiler does not look into it for a bare name; without
    // "this->" Field would not be found.
    std::string GetDate() override { return this->Field("Date"); }
    std::string GetValue() override { return this->Field("Value"); }
};

// IFunction and IRow have to belong to the same function. The aliases below pair them, which gives
// two distinct request types with the same parameters.
template <class IFunction, class IRow>
class TPairHistoryRequest : public TRequestOf<IFunction, TPairHistoryRow<IRow>> {
public:
    using TRequestOf<IFunction, TPairHistoryRow<IRow>>::TRequestOf;

    void SetBeginDate(std::string_view Text) override { this->SetParam("BeginDate", Text); }
    void SetQueryKey(std::string_view Text) override { this->SetParam("QueryKey", Text); }
    void SetFutuCode(std::string_view Text) override { this->SetParam("FutuCode", Text); }
    void SetBondMarket(std::string_view Text) override { this->SetParam("BondMarket", Text); }
    void SetBondCode(std::string_view Text) override { this->SetParam("BondCode", Text); }
};

using TImpliedRepoHistoryRequest = TPairHistoryRequest<IRequestData724017_Std, IAnsItem724017>;
using TBasisHistoryRequest = TPairHistoryRequest<IRequestData724018_Std, IAnsItem724018>;

// A row names both a futures contract and a bond, since figures such as the conversion factor hold
// for the pair and not for either alone.
class TCalcParamsRow : public TRowOf<IAnsItem724019> {
public:
    using TRowOf::TRowOf;

    std::string GetFutuCode() override { return Field("FutuCode"); }
    std::string GetBondCode() override { return Field("BondCode"); }
    std::string GetConvexity() override { return Field("Convexity"); }
    std::string GetModifiedDuration() override { return Field("ModifiedDuration"); }
    std::string GetPointValue() override { return Field("PointValue"); }
    std::string GetConversionFactor() override { return Field("ConversionFactor"); }
    std::string GetAccruedInterest() override { return Field("AccruedInterest"); }
    std::string GetDeliveryAccruedInterest() override { return Field("DeliveryAccruedInterest"); }
    std::string GetTradeDate() override { return Field("TradeDate"); }
    std::string GetCouponDate() override { return Field("CouponDate"); }
    std::string GetPeriodDays() override { return Field("PeriodDays"); }
    std::string GetCouponRate() override { return Field("CouponRate"); }
    std::string GetCouponFrequency() override { return Field("CouponFrequency"); }
};

// Bonds and contracts are each stored as one text; splitting a list is left to the reader of the
// parameters.
class TCalcParamsRequest : public TRequestOf<IRequestData724019_Std, TCalcParamsRow> {
public:
    using TRequestOf::TRequestOf;

    void SetBonds(std::string_view Text) override { SetParam("Bonds", Text); }
    void SetQueryKey(std::string_view Text) override { SetParam("QueryKey", Text); }
    void SetContracts(std::string_view Text) override { SetParam("Contracts", Text); }
};

} // namespace Vantrel::Sim
