/*
 * Turns a bond typed in by hand into an item of the monitor. EnterBond deletes a bond of the same
 * code, fills a new item from the entry, copies from the former item what the entry lacks, and
 * only then passes the result to AddBond. The entry must be read before the copying, which
 * compares the new dates with the former ones.
 */
#include "uBondEntry.h"

#include "uBasisCommon.h"
#include "uBondFormulas.h"
#include "uFormat.h"

namespace Vantrel::Bond {
namespace {

// In years, to the nearest month.
std::string TermOf(const TBondEntry& Entry) {
    constexpr double DaysPerMonth = 365.25 / MonthsPerYear;
    // From 1 January 2020 to 1 January 2030 are 3653 days, or 120.016 average months. Rounded to
    // 120 they give a term of 10, without the fraction that leap days would leave.
    const Currency Months = Currency::FromFloat((Entry.MaturityDate - Entry.ValueDate) / DaysPerMonth).Round();
    return CurrToStr(Months / MonthsPerYear);
}

void ReadEntry(const TBondEntry& Entry, IBondItem& Bond) {
    const auto DateText = [](TDateTime Date) { return FormatDateTime("yyyymmdd", Date); };
    Bond.SetCode(Entry.Code);
    Bond.SetName(Entry.Name);
    Bond.SetFaceValue(Entry.FaceValue);
    Bond.SetCouponRate(Entry.CouponRate);
    Bond.SetCouponRateText(CurrToStr(Entry.CouponRate));
    Bond.SetVirtualRate(Entry.VirtualRate);
    Bond.SetIssueDate(DateText(Entry.IssueDate));
    Bond.SetValueDate(DateText(Entry.ValueDate));
    Bond.SetMaturityDate(DateText(Entry.MaturityDate));
    Bond.SetCouponFrequency(Entry.CouponFrequency);
    Bond.SetTerm(TermOf(Entry));
}

void KeepHostData(IBondItem& Former, IBondItem& Bond) {
    Bond.SetPrice(Former.GetPrice());
    Bond.SetMarket(Former.GetMarket());
    Bond.SetFullName(Former.GetFullName());
    Bond.SetBondType(Former.GetBondType());
    Bond.SetIssuePrice(Former.GetIssuePrice());
    Bond.SetElementText14(Former.GetElementText14());
    Bond.SetElementText15(Former.GetElementText15());
    Bond.SetElementText16(Former.GetElementText16());
    Bond.SetCouponMethod(Former.GetCouponMethod());
    Bond.SetElementText18(Former.GetElementText18());
    Bond.SetElementText19(Former.GetElementText19());
    // The term counts the coupons, so it holds only as long as the dates do.
    if (Former.GetValueDate() == Bond.GetValueDate() && Former.GetMaturityDate() == Bond.GetMaturityDate())
        Bond.SetTerm(Former.GetTerm());
}

} // namespace

Ref<IBondItem> EnterBond(IVantrelMonitor& Monitor, const TBondEntry& Entry) {
    // Holding this reference keeps the former item readable after DeleteBond, until KeepHostData
    // has copied from it.
    const Ref<IBondItem> Former = Monitor.GetBondList()->FindByCode(Entry.Code);
    if (Former)
        Monitor.DeleteBond(Entry.Code);

    const Ref<IBondItem> Bond = Monitor.GetBondList()->AddItem();
    ReadEntry(Entry, *Bond);
    if (Former)
        KeepHostData(*Former, *Bond);
    // A market taken over from the former bond stands. The code decides only for a new bond, or
    // where the former one had no market.
    if (Bond->GetMarket().empty())
        Bond->SetMarket(TBasisCommon::GetExchangeType(Entry.Code));
    Monitor.AddBond(Bond);
    return Bond;
}

} // namespace Vantrel::Bond
