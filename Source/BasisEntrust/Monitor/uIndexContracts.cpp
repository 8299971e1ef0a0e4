/*
 * Works out from the calendar which stock-index futures belong to a given day, and asks the host's
 * security list only after an expiry. GetContractCodes compares the day with the month's third
 * Friday, settles the nearest month and builds one code for each kind through ContractMonth and
 * ContractCode. ExpiryOfCode goes the other way, from a code to its last trading day.
 */
#include "uIndexContracts.h"

#include "uBasisCommon.h"
#include "uClock.h"
#include "uFormat.h"
#include "uHostEntries.h"

#include <algorithm>

namespace Vantrel::Basis {
namespace {

constexpr int YearsPerCentury = 100;

// Before this time of day the host's security list may still be yesterday's.
constexpr TDateTime SecuritiesLoadedAt = EncodeTime(9, 11);

// The first quarter month is the first one after the next month, so the two never coincide:
// nearest 6 gives 6, 7, 9, 12, and nearest 5 gives 5, 6, 9, 12. The result may pass 12;
// ContractCode folds it into the next year.
int ContractMonth(int NearestMonth, TContractKind Kind) {
    const int NextMonth = NearestMonth + 1;
    const int FirstQuarter = (NextMonth / MonthsPerQuarter + 1) * MonthsPerQuarter;
    switch (Kind) {
    case TContractKind::CurrentMonth: return NearestMonth;
    case TContractKind::NextMonth: return NextMonth;
    case TContractKind::FirstQuarter: return FirstQuarter;
    case TContractKind::SecondQuarter: break;
    }
    return FirstQuarter + MonthsPerQuarter;
}

bool IsListed(const std::string& Code) {
    const auto Name = FindSecurityName(Code, FUTURES_MARKET);
    return Name && !Name->empty();
}

} // namespace

TDateTime ThirdFriday(int Year, int Month) {
    return NthFriday(EncodeDate(Year, Month, 1), 3);
}

TDateTime ExpiryOfCode(std::string_view Code, TDateTime Today) {
    if (Code.size() != std::string_view("IFyymm").size())
        return {};
    // The default is -1 because 00 is a valid year.
    const int Year = StrToIntDef(Code.substr(2, 2), -1);
    const int Month = StrToIntDef(Code.substr(4, 2));
    if (Year < 0 || Month < 1 || Month > MonthsPerYear)
        return {};
    return ThirdFriday(Today.Decode().Year / YearsPerCentury * YearsPerCentury + Year, Month);
}

std::string ContractCode(int Year, int Month, TContractKind Kind) {
    // Counted from 0 so that division and remainder split year and month: December 2013 with
    // NextMonth is month 13, FromJanuary 12, hence year 14, month 1 and IF1401.
    const int FromJanuary = ContractMonth(Month, Kind) - 1;
    return Format("IF%.2d%.2d", (Year + FromJanuary / MonthsPerYear) % YearsPerCentury,
                  FromJanuary % MonthsPerYear + 1);
}

TDateTime ServerSystemTime() {
    const TDateTime Now = TBasisCommon::ServerNow();
    return Now.IsEmpty() ? Clock::Now() : Now;
}

std::vector<TListedContract> GetContractCodes(TDateTime Now) {
    const TCalendarDate Today = Now.Decode();
    const int Year = Today.Year;
    const int Month = Today.Month;
    // The third Friday itself still belongs to the expiring contract; the set moves on the day
    // after.
    const bool Expired = Now.Date() > ThirdFriday(Year, Month);
    const auto ContractsFrom = [&](int NearestMonth) {
        std::vector<TListedContract> Contracts;
        for (int Kind = 0; Kind < ListedContractCount; ++Kind)
            Contracts.push_back({ContractCode(Year, NearestMonth, static_cast<TContractKind>(Kind)),
                                 static_cast<TContractKind>(Kind)});
        return Contracts;
    };

    auto Contracts = ContractsFrom(Month + (Expired ? 1 : 0));
    if (!Expired || Now.Time() < SecuritiesLoadedAt ||
        IsListed(ContractCode(Year, Month + 1, TContractKind::NextMonth)))
        return Contracts;
    // Each of those that are left was listed before the expiry, and is of its kind after it.
    const auto Before = ContractsFrom(Month);
    // After the expiry of June 2013 the new set is 07, 08, 09, 12 and the one before was 06, 07,
    // 09, 12, so IF1308 is taken out.
    std::erase_if(Contracts, [&](const TListedContract& Contract) {
        return std::ranges::find(Before, Contract.Code, &TListedContract::Code) == Before.end();
    });
    return Contracts;
}

} // namespace Vantrel::Basis
