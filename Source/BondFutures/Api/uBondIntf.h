// The deliverable bonds and the futures contracts on them. Any thread may read and write a property; each value
// is whole, but two of them may stem from different quotes. Amounts are per 100 of face value, date texts
// YYYYMMDD.
#pragma once

#include "uCodes.h"
#include "uCurrency.h"
#include "uDateTime.h"
#include "uInterfaces.h"

#include <string>
#include <string_view>

namespace Vantrel::Bond {

// 1900-01-01, which the bond engine reads as "no date".
inline constexpr TDateTime NoDate = TDateTime().AddDays(2);

class IBondItem : public virtual IInterface {
public:
    static constexpr TGuid IID{"{AE22844E-D156-4F52-B60E-BD8A1DD32DB9}"};

    virtual std::string GetCode() = 0;
    virtual void SetCode(std::string_view Value) = 0;
    virtual std::string GetName() = 0;
    virtual void SetName(std::string_view Value) = 0;
    // The latest clean price; 0 until the first quote.
    virtual Currency GetPrice() = 0;
    virtual void SetPrice(Currency Value) = 0;
    virtual Currency GetFaceValue() = 0;
    virtual void SetFaceValue(Currency Value) = 0;
    // Percent a year.
    virtual Currency GetCouponRate() = 0;
    virtual void SetCouponRate(Currency Value) = 0;
    // The notional rate entered with a bond; no calculation uses it.
    virtual Currency GetVirtualRate() = 0;
    virtual void SetVirtualRate(Currency Value) = 0;
    virtual std::string GetIssueDate() = 0;
    virtual void SetIssueDate(std::string_view Value) = 0;
    // The day on which interest starts.
    virtual std::string GetValueDate() = 0;
    virtual void SetValueDate(std::string_view Value) = 0;
    virtual std::string GetMaturityDate() = 0;
    virtual void SetMaturityDate(std::string_view Value) = 0;
    // Coupons a year.
    virtual int GetCouponFrequency() = 0;
    virtual void SetCouponFrequency(int Value) = 0;
    // "1" Shanghai, "2" Shenzhen.
    virtual std::string GetMarket() = 0;
    virtual void SetMarket(std::string_view Value) = 0;
    virtual std::string GetFullName() = 0;
    virtual void SetFullName(std::string_view Value) = 0;
    virtual std::string GetBondType() = 0;
    virtual void SetBondType(std::string_view Value) = 0;
    // Years.
    virtual std::string GetTerm() = 0;
    virtual void SetTerm(std::string_view Value) = 0;
    virtual std::string GetIssuePrice() = 0;
    virtual void SetIssuePrice(std::string_view Value) = 0;
    // The element texts are the host's own and are carried along unread.
    virtual std::string GetElementText14() = 0;
    virtual void SetElementText14(std::string_view Value) = 0;
    virtual std::string GetElementText15() = 0;
    virtual void SetElementText15(std::string_view Value) = 0;
    virtual std::string GetElementText16() = 0;
    virtual void SetElementText16(std::string_view Value) = 0;
    virtual std::string GetCouponMethod() = 0;
    virtual void SetCouponMethod(std::string_view Value) = 0;
    virtual std::string GetElementText18() = 0;
    virtual void SetElementText18(std::string_view Value) = 0;
    virtual std::string GetElementText19() = 0;
    virtual void SetElementText19(std::string_view Value) = 0;
    // The annual coupon as the formulas read it.
    virtual std::string GetCouponRateText() = 0;
    virtual void SetCouponRateText(std::string_view Value) = 0;
    // A fraction a year.
    virtual double GetMaturityYield() = 0;
    virtual void SetMaturityYield(double Value) = 0;
    // Figures named Real follow the latest price; their plain namesakes and PointValue are of the last close.
    virtual double GetModifiedDuration() = 0;
    virtual void SetModifiedDuration(double Value) = 0;
    virtual double GetRealModifiedDuration() = 0;
    virtual void SetRealModifiedDuration(double Value) = 0;
    virtual double GetPointValue() = 0;
    virtual void SetPointValue(double Value) = 0;
    virtual double GetConvexity() = 0;
    virtual void SetConvexity(double Value) = 0;
    virtual double GetRealConvexity() = 0;
    virtual void SetRealConvexity(double Value) = 0;
    // The coupon period around the trade date.
    virtual TDateTime GetPrevCouponDate() = 0;
    virtual void SetPrevCouponDate(TDateTime Value) = 0;
    virtual TDateTime GetNextCouponDate() = 0;
    virtual void SetNextCouponDate(TDateTime Value) = 0;
    virtual int GetDaysToNextCoupon() = 0;
    virtual void SetDaysToNextCoupon(int Value) = 0;
    virtual int GetPeriodDays() = 0;
    virtual void SetPeriodDays(int Value) = 0;
    virtual int GetRemainCoupons() = 0;
    virtual void SetRemainCoupons(int Value) = 0;
    virtual double GetAccruedInterest() = 0;
    virtual void SetAccruedInterest(double Value) = 0;

    // Counted up to today. A bond without a usable frequency has paid nothing since its value date.
    virtual int GetTotalCoupons() = 0;
    virtual int GetPaidCoupons() = 0;
    virtual int GetUnpaidCoupons() = 0;
    virtual TDateTime GetLastCouponDate() = 0;

    // CouponRateText and MaturityDate as values, read when they were set: 0 and NoDate for an unreadable text.
    virtual double GetAnnualCoupon() = 0;
    virtual TDateTime GetMaturity() = 0;

    // The clean price of the last close, as the quotes give it; 0 until the first quote. A bond that has not
    // traded today has a close and no price.
    virtual Currency GetPrevClose() = 0;
    virtual void SetPrevClose(Currency Value) = 0;
};

class IBondList : public virtual IInterface {
public:
    static constexpr TGuid IID{"{5430241B-1278-4F5D-A593-5E49FBB978E2}"};

    // Throws EListError for an index out of range, as Delete does.
    virtual Ref<IBondItem> GetItem(int Index) = 0;
    virtual int GetCount() = 0;
    // Appends an empty bond.
    virtual Ref<IBondItem> AddItem() = 0;
    virtual void Delete(int Index) = 0;
    // Letter case is ignored. Empty when there is none.
    virtual Ref<IBondItem> FindByCode(std::string_view Code) = 0;
};

class IBondFutuItem : public virtual IInterface {
public:
    static constexpr TGuid IID{"{6B2E4DB2-F12B-4EBA-B899-04D4998D2FAE}"};

    virtual std::string GetCode() = 0;
    virtual void SetCode(std::string_view Value) = 0;
    virtual TSecurityKind GetMarket() = 0;
    virtual void SetMarket(TSecurityKind Value) = 0;
    // 0 until the first quote.
    virtual Currency GetPrice() = 0;
    virtual void SetPrice(Currency Value) = 0;
    // From the day the list was built to the last trading day.
    virtual int GetRemainDays() = 0;
    virtual void SetRemainDays(int Value) = 0;
    // This and the following texts are empty when the host did not describe the contract.
    virtual std::string GetFutuQueryKey() = 0;
    virtual void SetFutuQueryKey(std::string_view Value) = 0;
    virtual std::string GetInfoText02() { return GetInfoText(2); }
    virtual void SetInfoText02(std::string_view Value) { SetInfoText(2, Value); }
    virtual std::string GetInfoText01() { return GetInfoText(1); }
    virtual void SetInfoText01(std::string_view Value) { SetInfoText(1, Value); }
    virtual std::string GetInfoText04() { return GetInfoText(4); }
    virtual void SetInfoText04(std::string_view Value) { SetInfoText(4, Value); }
    virtual std::string GetInfoText05() { return GetInfoText(5); }
    virtual void SetInfoText05(std::string_view Value) { SetInfoText(5, Value); }
    virtual std::string GetInfoText06() { return GetInfoText(6); }
    virtual void SetInfoText06(std::string_view Value) { SetInfoText(6, Value); }
    virtual std::string GetInfoText07() { return GetInfoText(7); }
    virtual void SetInfoText07(std::string_view Value) { SetInfoText(7, Value); }
    virtual std::string GetInfoText08() { return GetInfoText(8); }
    virtual void SetInfoText08(std::string_view Value) { SetInfoText(8, Value); }
    virtual std::string GetInfoText09() { return GetInfoText(9); }
    virtual void SetInfoText09(std::string_view Value) { SetInfoText(9, Value); }
    virtual std::string GetInfoText10() { return GetInfoText(10); }
    virtual void SetInfoText10(std::string_view Value) { SetInfoText(10, Value); }
    virtual std::string GetInfoText11() { return GetInfoText(11); }
    virtual void SetInfoText11(std::string_view Value) { SetInfoText(11, Value); }
    virtual std::string GetInfoText12() { return GetInfoText(12); }
    virtual void SetInfoText12(std::string_view Value) { SetInfoText(12, Value); }
    virtual std::string GetInfoText13() { return GetInfoText(13); }
    virtual void SetInfoText13(std::string_view Value) { SetInfoText(13, Value); }
    virtual std::string GetTradeDateText() = 0;
    virtual void SetTradeDateText(std::string_view Value) = 0;
    virtual std::string GetDeliveryDateText() = 0;
    virtual void SetDeliveryDateText(std::string_view Value) = 0;
    virtual std::string GetLastDeliveryDateText() = 0;
    virtual void SetLastDeliveryDateText(std::string_view Value) = 0;
    virtual std::string GetInfoText17() { return GetInfoText(17); }
    virtual void SetInfoText17(std::string_view Value) { SetInfoText(17, Value); }
    virtual std::string GetInfoText18() { return GetInfoText(18); }
    virtual void SetInfoText18(std::string_view Value) { SetInfoText(18, Value); }
    virtual std::string GetInfoText19() { return GetInfoText(19); }
    virtual void SetInfoText19(std::string_view Value) { SetInfoText(19, Value); }
    virtual std::string GetInfoText20() { return GetInfoText(20); }
    virtual void SetInfoText20(std::string_view Value) { SetInfoText(20, Value); }
    virtual std::string GetInfoText21() { return GetInfoText(21); }
    virtual void SetInfoText21(std::string_view Value) { SetInfoText(21, Value); }
    virtual std::string GetInfoText22() { return GetInfoText(22); }
    virtual void SetInfoText22(std::string_view Value) { SetInfoText(22, Value); }
    virtual std::string GetInfoText23() { return GetInfoText(23); }
    virtual void SetInfoText23(std::string_view Value) { SetInfoText(23, Value); }
    virtual std::string GetInfoText24() { return GetInfoText(24); }
    virtual void SetInfoText24(std::string_view Value) { SetInfoText(24, Value); }
    virtual std::string GetInfoText25() { return GetInfoText(25); }
    virtual void SetInfoText25(std::string_view Value) { SetInfoText(25, Value); }
    virtual std::string GetInfoText26() { return GetInfoText(26); }
    virtual void SetInfoText26(std::string_view Value) { SetInfoText(26, Value); }
    virtual std::string GetInfoText27() { return GetInfoText(27); }
    virtual void SetInfoText27(std::string_view Value) { SetInfoText(27, Value); }
    virtual std::string GetInfoText28() { return GetInfoText(28); }
    virtual void SetInfoText28(std::string_view Value) { SetInfoText(28, Value); }
    virtual std::string GetInfoText29() { return GetInfoText(29); }
    virtual void SetInfoText29(std::string_view Value) { SetInfoText(29, Value); }
    virtual std::string GetInfoText30() { return GetInfoText(30); }
    virtual void SetInfoText30(std::string_view Value) { SetInfoText(30, Value); }
    virtual std::string GetInfoText31() { return GetInfoText(31); }
    virtual void SetInfoText31(std::string_view Value) { SetInfoText(31, Value); }
    virtual std::string GetInfoText32() { return GetInfoText(32); }
    virtual void SetInfoText32(std::string_view Value) { SetInfoText(32, Value); }
    virtual std::string GetInfoText33() { return GetInfoText(33); }
    virtual void SetInfoText33(std::string_view Value) { SetInfoText(33, Value); }
    virtual std::string GetInfoText34() { return GetInfoText(34); }
    virtual void SetInfoText34(std::string_view Value) { SetInfoText(34, Value); }
    virtual std::string GetInfoText35() { return GetInfoText(35); }
    virtual void SetInfoText35(std::string_view Value) { SetInfoText(35, Value); }
    virtual std::string GetInfoText36() { return GetInfoText(36); }
    virtual void SetInfoText36(std::string_view Value) { SetInfoText(36, Value); }

    // The info texts by their number. They are the host's, and carried along unread.
    virtual std::string GetInfoText(int Number) = 0;
    virtual void SetInfoText(int Number, std::string_view Value) = 0;

    // LastDeliveryDateText as a date, read when it was set: NoDate for an unreadable text.
    virtual TDateTime GetLastDeliveryDate() = 0;
};

// The three contracts that were listed on the day the list was built, nearest first.
class IBondFutuList : public virtual IInterface {
public:
    static constexpr TGuid IID{"{F2DF2DAE-8F82-43C7-BF5F-7AFF2C329DBB}"};

    // Throws EListError for an index out of range.
    virtual Ref<IBondFutuItem> GetItem(int Index) = 0;
    virtual int GetCount() = 0;
    // Letter case is ignored. Empty when there is none.
    virtual Ref<IBondFutuItem> FindByCode(std::string_view Code) = 0;
};

} // namespace Vantrel::Bond
