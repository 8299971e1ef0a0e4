// Calendar dates and times of day without a zone, counted from 1899-12-30 as the host counts them.
#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace Vantrel {

inline constexpr std::int64_t MSecsPerDay = 86'400'000;
inline constexpr int MonthsPerQuarter = 3;
inline constexpr int MonthsPerYear = 12;
inline constexpr int Friday = 5; // as DayOfWeek counts

struct TCalendarDate {
    int Year = 0;
    int Month = 0;
    int Day = 0;
};

class TDateTime {
public:
    // Day 0, which stands for "no date".
    constexpr TDateTime() = default;

    static constexpr TDateTime FromMSecs(std::int64_t MSecs) {
        TDateTime Result;
        Result.FMSecs = MSecs;
        return Result;
    }

    constexpr std::int64_t MSecs() const { return FMSecs; }
    constexpr double Days() const { return static_cast<double>(FMSecs) / MSecsPerDay; }
    constexpr bool IsEmpty() const { return FMSecs == 0; }

    // The two halves: Value == Value.Date() + Value.Time().
    constexpr TDateTime Time() const { return FromMSecs((FMSecs % MSecsPerDay + MSecsPerDay) % MSecsPerDay); }
    constexpr TDateTime Date() const { return FromMSecs(FMSecs - Time().FMSecs); }

    TCalendarDate Decode() const;
    int DayOfWeek() const; // 1 is Monday, 7 Sunday
    int ToYMD() const;     // 20240307

    constexpr TDateTime AddMSecs(std::int64_t MSecs) const { return FromMSecs(FMSecs + MSecs); }
    constexpr TDateTime AddDays(std::int64_t Days) const { return AddMSecs(Days * MSecsPerDay); }
    // A day that the other month does not have becomes that month's last.
    TDateTime AddMonths(int Months) const;

    // A date plus a time of day.
    friend constexpr TDateTime operator+(TDateTime Date, TDateTime Time) { return Date.AddMSecs(Time.FMSecs); }
    // Signed days, with their fraction.
    friend constexpr double operator-(TDateTime A, TDateTime B) {
        return FromMSecs(A.FMSecs - B.FMSecs).Days();
    }
    friend constexpr auto operator<=>(TDateTime, TDateTime) = default;

private:
    std::int64_t FMSecs = 0;
};

// Years 1 to 9999. The forms without Try throw EConvertError.
std::optional<TDateTime> TryEncodeDate(int Year, int Month, int Day);
TDateTime EncodeDate(int Year, int Month, int Day);
std::optional<TDateTime> TryYMDToDate(std::string_view YYYYMMDD);

constexpr TDateTime EncodeTime(int Hour, int Minute, int Second = 0, int MSec = 0) {
    return TDateTime::FromMSecs(((Hour * 60LL + Minute) * 60 + Second) * 1000 + MSec);
}

// Whole days, whichever of the two is later.
int DaysBetween(TDateTime A, TDateTime B);
int DaysInMonth(int Year, int Month); // 0 for a month that does not exist
// Futures expire on such a day. Nth counts from 1.
TDateTime NthFriday(TDateTime FirstOfMonth, int Nth);

// Runs of y, m, d, h, n, s and z in either case; an m that follows an h is the minute. Other characters stand.
std::string FormatDateTime(std::string_view Pattern, TDateTime Value);

std::ostream& operator<<(std::ostream& Stream, TDateTime Value);

} // namespace Vantrel
