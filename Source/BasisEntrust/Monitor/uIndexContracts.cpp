#include "uIndexContracts.h"

#include "uBasisCommon.h"
#include "uClock.h"
#include "uFormat.h"
#include "uHostEntries.h"

namespace Vantrel::Basis {
namespace {

constexpr int YearsPerCentury = 100;

// Before this time of day the host's security list may still be yesterday's.
constexpr TDateTime SecuritiesLoadedAt = EncodeTime(9, 11);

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

bool HasRolled(TDateTime Now) {
    const auto [Year, Month, Day] = Now.Decode();
    if (Now.Date() <= ThirdFriday(Year, Month))
        return false;
    if (Now.Time() < SecuritiesLoadedAt)
        return true;
    const auto Name = FindSecurityName(ContractCode(Year, Month + 1, TContractKind::NextMonth), FUTURES_MARKET);
    return Name && !Name->empty();
}

} // namespace

TDateTime ThirdFriday(int Year, int Month) {
    return NthFriday(EncodeDate(Year, Month, 1), 3);
}

TDateTime ExpiryOfCode(std::string_view Code, TDateTime Today) {
    if (Code.size() != std::string_view("IFyymm").size())
        return {};
    const int Year = StrToIntDef(Code.substr(2, 2), -1);
    const int Month = StrToIntDef(Code.substr(4, 2));
    if (Year < 0 || Month < 1 || Month > MonthsPerYear)
        return {};
    return ThirdFriday(Today.Decode().Year / YearsPerCentury * YearsPerCentury + Year, Month);
}

std::string ContractCode(int Year, int Month, TContractKind Kind) {
    const int FromJanuary = ContractMonth(Month, Kind) - 1;
    return Format("IF%.2d%.2d", (Year + FromJanuary / MonthsPerYear) % YearsPerCentury,
                  FromJanuary % MonthsPerYear + 1);
}

TDateTime ServerSystemTime() {
    const TDateTime Now = TBasisCommon::ServerNow();
    return Now.IsEmpty() ? Clock::Now() : Now;
}

std::array<std::string, ListedContractCount> GetContractCodes(TDateTime Now) {
    const TCalendarDate Today = Now.Decode();
    const int NearestMonth = Today.Month + (HasRolled(Now) ? 1 : 0);
    std::array<std::string, ListedContractCount> Codes;
    for (std::size_t Kind = 0; Kind < Codes.size(); ++Kind)
        Codes[Kind] = ContractCode(Today.Year, NearestMonth, static_cast<TContractKind>(Kind));
    return Codes;
}

} // namespace Vantrel::Basis
