/*
 * Converts between a millisecond count from day zero and calendar fields, and prints them.
 * Decoding goes through DayOf into the chrono calendar; encoding goes back through TryEncodeDate,
 * which checks the ranges. ToYMD, AddMonths and FormatDateTime start from Decode, so they share
 * its day arithmetic.
 */
#include "uDateTime.h"

#include "uFormat.h"
#include "uMath.h"
#include "uText.h"

#include <algorithm>
#include <chrono>
#include <ostream>

namespace Vantrel {
namespace {

namespace chrono = std::chrono;

constexpr chrono::sys_days DayZero = chrono::year(1899) / 12 / 30;

// Date() has already rounded down to midnight, so the division is exact before day zero too: -1 ms
// has the Date -86400000 and gives day -1, 1899-12-29.
chrono::sys_days DayOf(TDateTime Value) {
    return DayZero + chrono::days(Value.Date().MSecs() / MSecsPerDay);
}

} // namespace

TCalendarDate TDateTime::Decode() const {
    const chrono::year_month_day Day(DayOf(*this));
    return {static_cast<int>(Day.year()), static_cast<int>(static_cast<unsigned>(Day.month())),
            static_cast<int>(static_cast<unsigned>(Day.day()))};
}

int TDateTime::DayOfWeek() const {
    return static_cast<int>(chrono::weekday(DayOf(*this)).iso_encoding());
}

int TDateTime::ToYMD() const {
    const auto [Year, Month, Day] = Decode();
    return Year * 10000 + Month * 100 + Day;
}

TDateTime TDateTime::AddMonths(int Months) const {
    const auto [Year, Month, Day] = Decode();
    // Months counted from year 0 with January as 0, so that division carries the year. 2024-01-31
    // plus 1 gives 24289, hence 2024 and month 2, and the day is cut to 29.
    const int Total = Narrow<int>(Year * 12LL + Month - 1 + Months);
    const int NewYear = Total / 12;
    const int NewMonth = Total % 12 + 1;
    return EncodeDate(NewYear, NewMonth, std::min(Day, DaysInMonth(NewYear, NewMonth))) + Time();
}

std::optional<TDateTime> TryEncodeDate(int Year, int Month, int Day) {
    // DaysInMonth answers 0 for a month outside 1 to 12, so the last test then refuses any day.
    if (Year < 1 || Year > 9999 || Day < 1 || Day > DaysInMonth(Year, Month))
        return std::nullopt;
    return TDateTime().AddDays((chrono::sys_days(chrono::year(Year) / Month / Day) - DayZero).count());
}

TDateTime EncodeDate(int Year, int Month, int Day) {
    if (const auto Date = TryEncodeDate(Year, Month, Day))
        return *Date;
    throw EConvertError("Invalid argument to date encode");
}

std::optional<TDateTime> TryYMDToDate(std::string_view YYYYMMDD) {
    if (YYYYMMDD.size() != 8)
        return std::nullopt;
    return TryEncodeDate(StrToIntDef(YYYYMMDD.substr(0, 4)), StrToIntDef(YYYYMMDD.substr(4, 2)),
                         StrToIntDef(YYYYMMDD.substr(6, 2)));
}

int DaysBetween(TDateTime A, TDateTime B) {
    // Counts full 24-hour spans, not midnights passed: 23:00 to 01:00 the next day is 0.
    return static_cast<int>(std::abs(A.MSecs() - B.MSecs()) / MSecsPerDay);
}

int DaysInMonth(int Year, int Month) {
    if (Month < 1 || Month > MonthsPerYear)
        return 0;
    return static_cast<int>(static_cast<unsigned>((chrono::year(Year) / Month / chrono::last).day()));
}

TDateTime NthFriday(TDateTime FirstOfMonth, int Nth) {
    constexpr int DaysPerWeek = 7;
    // The added week keeps the remainder from going negative. Saturday 2024-06-01 gives (5 - 6 +
    // 7) % 7 = 6, so the first Friday is the 7th and the third the 21st.
    const int ToFirstFriday = (Friday - FirstOfMonth.DayOfWeek() + DaysPerWeek) % DaysPerWeek;
    return FirstOfMonth.AddDays(ToFirstFriday + (Nth - 1) * DaysPerWeek);
}

std::string FormatDateTime(std::string_view Pattern, TDateTime Value) {
    const auto [Year, Month, Day] = Value.Decode();
    const chrono::hh_mm_ss Time(chrono::milliseconds(Value.Time().MSecs()));
    const std::string Letters = LowerCase(Pattern);

    std::string Text;
    // The last field letter printed. Literals leave it alone, so the colon in hh:mm does not hide
    // the h.
    char Previous = '\0';
    for (std::size_t At = 0, End = 0; At < Letters.size(); At = End) {
        End = std::min(Letters.find_first_not_of(Letters[At], At), Letters.size());
        const std::size_t Length = End - At;
        // The run's length, up to MostDigits, is the least number of digits: 5 ms prints as 5 for
        // z and 005 for zzz.
        const auto Put = [&](std::int64_t Number, std::size_t MostDigits = 2) {
            Text += Format("%.*d", std::min(Length, MostDigits), Number);
            Previous = Letters[At];
        };
        switch (Letters[At]) {
        case 'y': Put(Length > 2 ? Year : Year % 100, 4); break;
        case 'm': Put(Previous == 'h' ? Time.minutes().count() : Month); break;
        case 'd': Put(Day); break;
        case 'h': Put(Time.hours().count()); break;
        case 'n': Put(Time.minutes().count()); break;
        case 's': Put(Time.seconds().count()); break;
        case 'z': Put(Time.subseconds().count(), 3); break;
        default: Text += Pattern.substr(At, Length);
        }
    }
    return Text;
}

std::ostream& operator<<(std::ostream& Stream, TDateTime Value) {
    return Stream << FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", Value);
}

} // namespace Vantrel
