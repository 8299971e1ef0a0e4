// The exchanges' calendar. It knows weekends but no holidays.
#pragma once

#include "uDateTime.h"

#include <string>

namespace Vantrel::Sim {

inline constexpr double DaysPerYear = 365;

inline bool IsWeekday(TDateTime Day) {
    return Day.DayOfWeek() <= Friday;
}

inline TDateTime PreviousWeekday(TDateTime Day) {
    do
        Day = Day.AddDays(-1);
    while (!IsWeekday(Day));
    return Day;
}

inline TDateTime MonthStart(TDateTime Day) {
    return Day.Date().AddDays(1 - Day.Decode().Day);
}

// The first day of March, June, September or December, in the day's month or after it.
inline TDateTime QuarterMonthFrom(TDateTime Day) {
    return MonthStart(Day).AddMonths((MonthsPerQuarter - Day.Decode().Month % MonthsPerQuarter) %
                                     MonthsPerQuarter);
}

inline std::string DateText(TDateTime Day) {
    return FormatDateTime("yyyymmdd", Day);
}

} // namespace Vantrel::Sim
