/*
 * Works out from the calendar which three quarterly contracts are listed on a day, and fills the
 * list with one item for each. An item gets its code, market and remaining days first, then the
 * texts from a synchronous host request, and joins the list last. The later day count uses the
 * same calendar and finds the items by code, so it neither adds nor removes any.
 */
#include "uBondFutuList.h"

#include "uBondFormulas.h"
#include "uBondRequestIntf.h"
#include "uClock.h"
#include "uRequests.h"
#include "uText.h"

namespace Vantrel::Bond {
namespace {

constexpr std::size_t ListedContracts = 3;
constexpr int ContractInfoQuery = 0x33;

// A run of the reply's columns and the number of the info text that takes its first.
struct TInfoColumns {
    int FirstColumn;
    int LastColumn;
    int FirstNumber;
};
// Columns 11 to 19 become texts 5 to 13, and columns 23 to 42 become texts 17 to 36. The highest
// number must not pass InfoTextCount, or InfoText asserts.
constexpr TInfoColumns InfoColumns[] = {{7, 7, 2}, {8, 8, 1}, {9, 9, 4}, {11, 19, 5}, {23, 42, 17}};

TDateTime LastTradingDay(TDateTime ContractMonth) {
    const TCalendarDate Date = ContractMonth.Decode();
    return SecondFriday(Date.Year, Date.Month);
}

// The first day of its month. A contract stays listed through its last trading day.
TDateTime NearestContractMonth(TDateTime Today) {
    const int Quarter = QuarterOfDateText(FormatDateTime("yyyymmdd", Today));
    const TDateTime Month = EncodeDate(Today.Decode().Year, Quarter * MonthsPerQuarter, 1);
    // Strictly later, so the contract is still listed on its last trading day: 13 September 2024,
    // a second Friday, gives September, and the 14th gives December.
    return Today > LastTradingDay(Month) ? Month.AddMonths(MonthsPerQuarter) : Month;
}

std::vector<TDateTime> ListedContractMonths(TDateTime Today) {
    std::vector<TDateTime> Months{NearestContractMonth(Today)};
    while (Months.size() < ListedContracts)
        Months.push_back(Months.back().AddMonths(MonthsPerQuarter));
    return Months;
}

std::string ContractCodeOf(TDateTime Month) {
    return "TF" + FormatDateTime("yymm", Month);
}

} // namespace

TDateTime SecondFriday(int Year, int Month) {
    return NthFriday(EncodeDate(Year, Month, 1), 2);
}

int QuarterOfDateText(std::string_view Text) {
    // The size check keeps substr from throwing on a short text, which counts as month 0. For
    // "20240815" the month is 8 and the quarter (8 - 1) / 3 + 1 = 3.
    const int Month = Text.size() > 4 ? StrToIntDef(Text.substr(4, 2)) : 0;
    return Month >= 1 && Month <= MonthsPerYear ? (Month - 1) / MonthsPerQuarter + 1 : 0;
}

void TBondFutuItem::SetLastDeliveryDateText(std::string_view Value) {
    FLastDeliveryDateText.Set(std::string(Value));
    FLastDeliveryDate = StrToDateOrNone(Value);
}

TGuarded<std::string>& TBondFutuItem::InfoText(int Number) {
    Assert(Number >= 1 && Number <= InfoTextCount, "A contract has no info text of that number");
    return FInfoTexts[static_cast<std::size_t>(Number - 1)];
}

Ref<IBondFutuItem> TBondFutuList::FindByCode(std::string_view Code) {
    return FindIf([Code](const Ref<IBondFutuItem>& Item) { return IsSameText(Item->GetCode(), Code); });
}

TStrings ListedContractCodes(TDateTime Today) {
    TStrings Codes;
    for (const TDateTime Month : ListedContractMonths(Today))
        Codes.push_back(ContractCodeOf(Month));
    return Codes;
}

void TBondFutuList::InitContracts() {
    const TDateTime Today = Clock::Today();
    for (const TDateTime Month : ListedContractMonths(Today)) {
        const Ref<IBondFutuItem> Item = Make<TBondFutuItem>();
        // QueryFutuInfo builds its request from the code, so the code has to be set before that
        // call.
        Item->SetCode(ContractCodeOf(Month));
        Item->SetMarket(FUTURES_MARKET);
        Item->SetRemainDays(DaysBetween(Today, LastTradingDay(Month)));
        QueryFutuInfo(*Item);
        Add(Item);
    }
}

// An expired contract keeps its last count, and a newly listed one that the list does not hold is
// passed over.
void TBondFutuList::CountDaysFrom(TDateTime Today) {
    for (const TDateTime Month : ListedContractMonths(Today))
        if (const auto Item = FindByCode(ContractCodeOf(Month)))
            Item->SetRemainDays(DaysBetween(Today, LastTradingDay(Month)));
}

void TBondFutuList::QueryFutuInfo(IBondFutuItem& Item) {
    const auto Request = CreateRequest<IRequestData724008_Std>();
    if (!Request)
        return;
    Request->SetContracts(Item.GetCode() + ",");
    Request->SetQueryType(ContractInfoQuery);
    // This blocks until the answer or the timeout. After a failure the item still has its code,
    // market and days, but no texts.
    const Ref<IDataList> Reply = Request->SendSync(RequestTimeOutMs) == 0 ? ValidReply(*Request) : nullptr;
    const auto Row = Reply && Reply->GetCount() > 0 ? Supports<IAnsItem724008>(Reply->GetItem(0)) : nullptr;
    if (!Row)
        return;

    Item.SetFutuQueryKey(Row->GetQueryKey());
    Item.SetTradeDateText(Row->GetTradeDate());
    Item.SetDeliveryDateText(Row->GetDeliveryDate());
    Item.SetLastDeliveryDateText(Row->GetLastDeliveryDate());
    for (const auto& [FirstColumn, LastColumn, FirstNumber] : InfoColumns)
        for (int Column = FirstColumn; Column <= LastColumn; ++Column)
            Item.SetInfoText(FirstNumber + Column - FirstColumn, Row->GetColumnText(Column));
}

} // namespace Vantrel::Bond
