/*
 * Loads the bond table into items and derives coupon counts from their date texts. Making the list
 * sends one synchronous request, and each row read from the reply gets an item that is added first
 * and then filled through its setters. Two of those setters also parse their text into a value for
 * calculations. Paid coupons are counted afresh on each call against today's date, so the count
 * moves on without a write.
 */
#include "uBondList.h"

#include "uBondFormulas.h"
#include "uBondRequestIntf.h"
#include "uClock.h"
#include "uLogs.h"
#include "uMath.h"
#include "uRequests.h"
#include "uText.h"

namespace Vantrel::Bond {
namespace {

// The host's codes for the table of deliverable bonds on both exchanges.
constexpr std::string_view BondTableQuery = "4";
constexpr std::string_view BothExchanges = "1,|2,";
constexpr std::string_view TreasuryClass = "1";

int YearOf(std::string_view DateText) {
    return StrToIntDef(DateText.substr(0, 4));
}

struct TPaidCoupons {
    int Count = 0;
    TDateTime LastDate;
};

// Unlike the schedule of the formulas, each date follows from the one before: a 31st cut to the 28th stays so.
TPaidCoupons PaidCouponsOf(IBondItem& Bond) {
    const TDateTime Today = Clock::Today();
    // Without a readable value date the count starts from today, so no coupon counts as paid.
    TPaidCoupons Paid{0, TryYMDToDate(Bond.GetValueDate().substr(0, 8)).value_or(Today)};
    const int Frequency = Bond.GetCouponFrequency();
    // A frequency of 0 would divide by zero, and one above 12 would make the step 0 and the loop
    // endless.
    if (Frequency < 1 || Frequency > MonthsPerYear)
        return Paid;

    const int Step = MonthsPerYear / Frequency;
    // A coupon due today counts as paid. With a value date of 20230815 and two coupons a year, 20
    // August 2024 gives a count of 2 and 15 August 2024 as the last date.
    for (TDateTime Next = Paid.LastDate.AddMonths(Step); Next <= Today; Next = Next.AddMonths(Step))
        Paid = {Paid.Count + 1, Next};
    return Paid;
}

void ReadElements(IAnsItem724001& Row, IBondItem& Bond) {
    Bond.SetCode(Row.GetCode());
    DebugLogFmt(ModuleName, "债券代码   %s", Bond.GetCode());
    Bond.SetName(Row.GetName());
    Bond.SetFaceValue(StrToCurrDef(Row.GetFaceValue()));
    Bond.SetCouponRate(StrToCurrDef(Row.GetCouponRate()));
    Bond.SetIssueDate(Row.GetIssueDate());
    Bond.SetValueDate(Row.GetValueDate());
    Bond.SetMaturityDate(Row.GetMaturityDate());
    Bond.SetCouponFrequency(StrToIntDef(Row.GetCouponFrequency()));
    Bond.SetMarket(Row.GetMarket());
    Bond.SetFullName(Row.GetFullName());
    Bond.SetBondType(Row.GetBondType());
    Bond.SetTerm(Row.GetTerm());
    DebugLogFmt(ModuleName, "债券期限   %s", Bond.GetTerm());
    Bond.SetIssuePrice(Row.GetIssuePrice());
    Bond.SetElementText14(Row.GetColumnText(14));
    Bond.SetElementText15(Row.GetColumnText(15));
    Bond.SetElementText16(Row.GetColumnText(16));
    Bond.SetCouponMethod(Row.GetCouponMethod());
    Bond.SetElementText18(Row.GetColumnText(18));
    Bond.SetElementText19(Row.GetColumnText(19));
    // The same rate was stored as Currency above. This call keeps its text and also sets the
    // annual coupon, which nothing else here does.
    Bond.SetCouponRateText(Row.GetCouponRate());
}

} // namespace

void TBondItem::SetMaturityDate(std::string_view Value) {
    FMaturityDate.Set(std::string(Value));
    FMaturity = StrToDateOrNone(Value);
}

void TBondItem::SetCouponRateText(std::string_view Value) {
    FCouponRateText.Set(std::string(Value));
    FAnnualCoupon = StrToFloatDef(Value);
}

int TBondItem::GetTotalCoupons() {
    // Months and days play no part: 2020 to 2027 with two coupons a year gives 14. The product is
    // formed in 64 bits before it is narrowed.
    const std::int64_t Years = YearOf(GetMaturityDate()) - YearOf(GetValueDate());
    return Narrow<int>(Years * GetCouponFrequency());
}

int TBondItem::GetPaidCoupons() {
    return PaidCouponsOf(*this).Count;
}

TDateTime TBondItem::GetLastCouponDate() {
    return PaidCouponsOf(*this).LastDate;
}

Ref<IBondItem> TBondList::AddItem() {
    Ref<IBondItem> Bond = Make<TBondItem>();
    Add(Bond);
    return Bond;
}

Ref<IBondItem> TBondList::FindByCode(std::string_view Code) {
    return FindIf([Code](const Ref<IBondItem>& Bond) { return IsSameText(Bond->GetCode(), Code); });
}

void TBondList::QueryBondElements() {
    DebugLog(ModuleName, "开始查询债券要素表...");
    const auto Request = CreateRequest<IRequestData724001_Std>();
    if (!Request)
        return;
    Request->SetQueryType(BondTableQuery);
    Request->SetBonds(BothExchanges);
    Request->SetBondClass(TreasuryClass);
    Request->SetMode(0);
    const Ref<IDataList> Reply = Request->SendSync(RequestTimeOutMs) == 0 ? ValidReply(*Request) : nullptr;
    if (!Reply)
        return;

    DebugLogFmt(ModuleName, "查询债券要素表成功,返回%d条记录...", Reply->GetCount());
    for (const auto& Row : RowsOf<IAnsItem724001>(Reply))
        ReadElements(*Row, *AddItem());
    DebugLog(ModuleName, "查询债券要素表结束...");
}

} // namespace Vantrel::Bond
