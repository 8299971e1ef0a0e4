/*
 * Compares a remembered day with today's date and lets a single caller claim each new day.
 */
#include "uDayWatch.h"

#include "uBasisCommon.h"
#include "uClock.h"

namespace Vantrel {

int TDayWatch::ServerDate() {
    const int Date = TBasisCommon::ServerDateInt();
    return Date > 0 ? Date : LocalDate();
}

int TDayWatch::LocalDate() {
    return Clock::Today().ToYMD();
}

bool TDayWatch::HasMovedOn() const {
    const int Known = Day();
    return Known > 0 && FToday() > Known;
}

int TDayWatch::TakeNewDay() {
    const int Today = FToday();
    int Known = Day();
    while (Today > Known) {
        // A failed exchange reloads Known, so a thread that lost the race leaves the loop and
        // returns 0.
        if (FDay.compare_exchange_weak(Known, Today, std::memory_order_acq_rel))
            return Known > 0 ? Today : 0;
    }
    return 0;
}

} // namespace Vantrel
