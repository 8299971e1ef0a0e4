// The deliverable bonds, loaded from the host's bond table. The quote thread and the timer-callback thread
// write the figures while windows read them, so every field is shared on its own.
#pragma once

#include "uBondIntf.h"
#include "uContnrs.h"

namespace Vantrel::Bond {

// One bond's host data, its latest price and the figures worked out from them. Apart from the
// coupon counts, which are derived on each call, the getters return what was last stored. Since
// the fields are shared one by one, two getters called in a row may return values from before and
// after an update.
class TBondItem : public TInterfacedObject, public virtual IBondItem {
public:
    std::string GetCode() override { return FCode.Get(); }
    void SetCode(std::string_view Value) override { FCode.Set(std::string(Value)); }
    std::string GetName() override { return FName.Get(); }
    void SetName(std::string_view Value) override { FName.Set(std::string(Value)); }
    // TVantrelMonitor compares each quote with this price and works the bond figures out again
    // when they differ. It stores the new price after the figures, so a calculation that throws is
    // tried again on the next quote.
    Currency GetPrice() override { return FPrice.Get(); }
    void SetPrice(Currency Value) override { FPrice.Set(Value); }
    Currency GetFaceValue() override { return FFaceValue.Get(); }
    void SetFaceValue(Currency Value) override { FFaceValue.Set(Value); }
    // The rate as Currency. Setting it does not touch the annual coupon, which follows
    // SetCouponRateText instead.
    Currency GetCouponRate() override { return FCouponRate.Get(); }
    void SetCouponRate(Currency Value) override { FCouponRate.Set(Value); }
    Currency GetVirtualRate() override { return FVirtualRate.Get(); }
    void SetVirtualRate(Currency Value) override { FVirtualRate.Set(Value); }
    std::string GetIssueDate() override { return FIssueDate.Get(); }
    void SetIssueDate(std::string_view Value) override { FIssueDate.Set(std::string(Value)); }
    // Coupon counting starts here: the first eight characters are read as the date for the paid
    // coupons, and the first four as the year for the total.
    std::string GetValueDate() override { return FValueDate.Get(); }
    void SetValueDate(std::string_view Value) override { FValueDate.Set(std::string(Value)); }
    std::string GetMaturityDate() override { return FMaturityDate.Get(); }
    // Also parses the text into the date that GetMaturity returns. The text is kept as received
    // even when it names no possible date.
    void SetMaturityDate(std::string_view Value) override;
    // Coupons a year. Outside 1 to 12 no coupon is counted as paid.
    int GetCouponFrequency() override { return FCouponFrequency.Get(); }
    void SetCouponFrequency(int Value) override { FCouponFrequency.Set(Value); }
    std::string GetMarket() override { return FMarket.Get(); }
    void SetMarket(std::string_view Value) override { FMarket.Set(std::string(Value)); }
    std::string GetFullName() override { return FFullName.Get(); }
    void SetFullName(std::string_view Value) override { FFullName.Set(std::string(Value)); }
    std::string GetBondType() override { return FBondType.Get(); }
    void SetBondType(std::string_view Value) override { FBondType.Set(std::string(Value)); }
    std::string GetTerm() override { return FTerm.Get(); }
    void SetTerm(std::string_view Value) override { FTerm.Set(std::string(Value)); }
    std::string GetIssuePrice() override { return FIssuePrice.Get(); }
    void SetIssuePrice(std::string_view Value) override { FIssuePrice.Set(std::string(Value)); }
    // The number in the name is the column of the host's row that ReadElements copies here; the
    // same holds for 15, 16, 18 and 19.
    std::string GetElementText14() override { return FElementText14.Get(); }
    void SetElementText14(std::string_view Value) override { FElementText14.Set(std::string(Value)); }
    std::string GetElementText15() override { return FElementText15.Get(); }
    void SetElementText15(std::string_view Value) override { FElementText15.Set(std::string(Value)); }
    std::string GetElementText16() override { return FElementText16.Get(); }
    void SetElementText16(std::string_view Value) override { FElementText16.Set(std::string(Value)); }
    std::string GetCouponMethod() override { return FCouponMethod.Get(); }
    void SetCouponMethod(std::string_view Value) override { FCouponMethod.Set(std::string(Value)); }
    std::string GetElementText18() override { return FElementText18.Get(); }
    void SetElementText18(std::string_view Value) override { FElementText18.Set(std::string(Value)); }
    std::string GetElementText19() override { return FElementText19.Get(); }
    void SetElementText19(std::string_view Value) override { FElementText19.Set(std::string(Value)); }
    std::string GetCouponRateText() override { return FCouponRateText.Get(); }
    // Also parses the text into the annual coupon, so a bond filled by other code needs this call
    // as well as SetCouponRate.
    void SetCouponRateText(std::string_view Value) override;
    // The figures from here to the accrued interest are plain storage. Changing the price, a date
    // or the coupon does not refresh them; whoever does so has to store new ones.
    double GetMaturityYield() override { return FMaturityYield.Get(); }
    void SetMaturityYield(double Value) override { FMaturityYield.Set(Value); }
    double GetModifiedDuration() override { return FModifiedDuration.Get(); }
    void SetModifiedDuration(double Value) override { FModifiedDuration.Set(Value); }
    double GetRealModifiedDuration() override { return FRealModifiedDuration.Get(); }
    void SetRealModifiedDuration(double Value) override { FRealModifiedDuration.Set(Value); }
    double GetPointValue() override { return FPointValue.Get(); }
    void SetPointValue(double Value) override { FPointValue.Set(Value); }
    double GetConvexity() override { return FConvexity.Get(); }
    void SetConvexity(double Value) override { FConvexity.Set(Value); }
    double GetRealConvexity() override { return FRealConvexity.Get(); }
    void SetRealConvexity(double Value) override { FRealConvexity.Set(Value); }
    // A stored date, unlike GetLastCouponDate, which works its answer out from the value date and
    // the clock.
    TDateTime GetPrevCouponDate() override { return FPrevCouponDate.Get(); }
    void SetPrevCouponDate(TDateTime Value) override { FPrevCouponDate.Set(Value); }
    TDateTime GetNextCouponDate() override { return FNextCouponDate.Get(); }
    void SetNextCouponDate(TDateTime Value) override { FNextCouponDate.Set(Value); }
    int GetDaysToNextCoupon() override { return FDaysToNextCoupon.Get(); }
    void SetDaysToNextCoupon(int Value) override { FDaysToNextCoupon.Set(Value); }
    int GetPeriodDays() override { return FPeriodDays.Get(); }
    void SetPeriodDays(int Value) override { FPeriodDays.Set(Value); }
    // Stored with the other figures and independent of GetUnpaidCoupons, so the two need not
    // agree.
    int GetRemainCoupons() override { return FRemainCoupons.Get(); }
    void SetRemainCoupons(int Value) override { FRemainCoupons.Set(Value); }
    double GetAccruedInterest() override { return FAccruedInterest.Get(); }
    void SetAccruedInterest(double Value) override { FAccruedInterest.Set(Value); }

    int GetTotalCoupons() override;
    int GetPaidCoupons() override;
    // With 14 coupons in total and 5 paid this gives 9. It drops by one on each coupon date,
    // without any setter being called.
    int GetUnpaidCoupons() override { return GetTotalCoupons() - GetPaidCoupons(); }
    // The value date while no coupon has been paid, and today when the value date cannot be read.
    TDateTime GetLastCouponDate() override;

    double GetAnnualCoupon() override { return FAnnualCoupon; }
    // TVantrelMonitor pairs a listed bond with a contract when the contract's last delivery date
    // is not after this date.
    TDateTime GetMaturity() override { return FMaturity; }
    // Written on each quote of a paired bond, even when its price has not changed.
    Currency GetPrevClose() override { return FPrevClose.Get(); }
    void SetPrevClose(Currency Value) override { FPrevClose.Set(Value); }

private:
    // Assigning a std::string while another thread reads it is a data race, so the texts are held
    // in TGuarded. The numbers and dates are held in TRelaxed.
    TGuarded<std::string> FCode;
    TGuarded<std::string> FName;
    TRelaxed<Currency> FPrice;
    TRelaxed<Currency> FPrevClose;
    TRelaxed<Currency> FFaceValue;
    TRelaxed<Currency> FCouponRate;
    TRelaxed<Currency> FVirtualRate;
    TGuarded<std::string> FIssueDate;
    TGuarded<std::string> FValueDate;
    TGuarded<std::string> FMaturityDate;
    TRelaxed<int> FCouponFrequency;
    TGuarded<std::string> FMarket;
    TGuarded<std::string> FFullName;
    TGuarded<std::string> FBondType;
    TGuarded<std::string> FTerm;
    TGuarded<std::string> FIssuePrice;
    TGuarded<std::string> FElementText14;
    TGuarded<std::string> FElementText15;
    TGuarded<std::string> FElementText16;
    TGuarded<std::string> FCouponMethod;
    TGuarded<std::string> FElementText18;
    TGuarded<std::string> FElementText19;
    TGuarded<std::string> FCouponRateText;
    TRelaxed<double> FMaturityYield;
    TRelaxed<double> FModifiedDuration;
    TRelaxed<double> FRealModifiedDuration;
    TRelaxed<double> FPointValue;
    TRelaxed<double> FConvexity;
    TRelaxed<double> FRealConvexity;
    TRelaxed<TDateTime> FPrevCouponDate;
    TRelaxed<TDateTime> FNextCouponDate;
    TRelaxed<int> FDaysToNextCoupon;
    TRelaxed<int> FPeriodDays;
    TRelaxed<int> FRemainCoupons;
    TRelaxed<double> FAccruedInterest;
    // Derived from FCouponRateText, and written by its setter alone.
    TRelaxed<double> FAnnualCoupon;
    // Starts as NoDate, so a bond whose maturity was never set reads the same as one with an
    // impossible date.
    TRelaxed<TDateTime> FMaturity{NoDate};
};

// Making one waits for the host. The list stays empty when the host does not answer.
class TBondList : public TContnrObjListEx<IBondItem>, public virtual IBondList {
public:
    Ref<IBondItem> GetItem(int Index) override { return Get(Index); }
    // The qualified name calls the base's version; a bare GetCount() would call this method again
    // without end.
    int GetCount() override { return TLockedList::GetCount(); }
    Ref<IBondItem> AddItem() override;
    // The index is turned into an object once and the removal goes by that object, so a change of
    // the list in between cannot shift it to a neighbour.
    void Delete(int Index) override { Remove(Get(Index)); }
    Ref<IBondItem> FindByCode(std::string_view Code) override;

private:
    void AfterConstruction() override { QueryBondElements(); }
    void QueryBondElements();
};

} // namespace Vantrel::Bond
