// Tells that the date has moved on while the program runs, so that what holds for one day (the host's
// parameters, the orders that may still be cancelled, the remainders owed) is started afresh for the next.
// Any thread may ask; of those that ask after the change, the first is told.
#pragma once

#include <atomic>

namespace Vantrel {

class TDayWatch {
public:
    // A date as YYYYMMDD; 0 when it is not known.
    using TDateSource = int (*)();

    // The server's date, or the platform clock's when the host tells no time.
    static int ServerDate();
    // The platform clock's date: the one that orders are dated by.
    static int LocalDate();

    // Watches from the source's date of now.
    explicit TDayWatch(TDateSource Today = &ServerDate) : FToday(Today), FDay(Today()) {}

    // The day that was last started; 0 while no date was known.
    int Day() const { return FDay.load(std::memory_order_acquire); }
    // Whether the source's date is a later one than Day. A clock that is set back changes nothing.
    bool HasMovedOn() const;
    // The new date, to the first caller once the source's date is a later one; 0 otherwise, also to the
    // first caller when no date was known before, which only learns the day.
    int TakeNewDay();

private:
    const TDateSource FToday;
    std::atomic<int> FDay;
};

} // namespace Vantrel
