/*
 * Derives ticks and calendar time from the system's clocks, or from ManualTicks while a manual
 * clock exists. The calendar is the unshifted time plus CalendarShift, so setting the date leaves
 * the ticks alone.
 */
#include "uClock.h"

#include "uErrors.h"
#include "uThreads.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace Vantrel {
namespace {

constexpr std::int64_t ManualZoneMSecs = EncodeTime(8, 0).MSecs();
constexpr TDateTime UnixEpoch = TDateTime().AddDays(25569);

std::atomic<bool> Manual{false};
std::atomic<TTicks> ManualTicks{0};
// Keeps the ticks from running backwards after a manual clock has gone ahead of the system's.
std::atomic<TTicks> TickShift{0};
// Added to the ticks under a manual clock, else to the system's local time.
std::atomic<std::int64_t> CalendarShift{0};

template <class TSystemClock>
std::int64_t SystemMSecs() {
    return std::chrono::floor<std::chrono::milliseconds>(TSystemClock::now().time_since_epoch()).count();
}

std::int64_t ZoneMSecs() {
    if (Manual)
        return ManualZoneMSecs;
    const std::time_t Seconds = std::time(nullptr);
    std::tm Local{};
    return localtime_r(&Seconds, &Local) ? Local.tm_gmtoff * 1000 : 0;
}

TDateTime UnshiftedNow() {
    return Manual ? TDateTime::FromMSecs(ManualTicks)
                  : UnixEpoch.AddMSecs(SystemMSecs<std::chrono::system_clock>() + ZoneMSecs());
}

} // namespace

TTicks Clock::Ticks() {
    return Manual ? ManualTicks.load() : SystemMSecs<std::chrono::steady_clock>() + TickShift;
}

TDateTime Clock::Now() {
    return UnshiftedNow().AddMSecs(CalendarShift);
}

TDateTime Clock::Today() {
    return Now().Date();
}

TDateTime Clock::UtcNow() {
    return Now().AddMSecs(-ZoneMSecs());
}

void Clock::SetNow(TDateTime Local) {
    // If the unshifted time is 5000 ms and Local is 65000, the shift is 60000, and Now adds it
    // from then on.
    CalendarShift = Local.MSecs() - UnshiftedNow().MSecs();
}

TManualClock::TManualClock(TDateTime Start) {
    Assert(!Manual, "There is a manual clock already");
    // The order matters: Ticks must still read the system here, so that the count goes on from
    // there, and SetNow must come after the switch, to measure its shift against the manual ticks.
    ManualTicks = Clock::Ticks();
    Manual = true;
    Clock::SetNow(Start);
}

TManualClock::~TManualClock() {
    // With manual ticks at 9000 and the steady clock at 7000 the shift is 2000, so Ticks goes on
    // from 9000. It is stored before Manual is cleared, so no reader meets the system's ticks
    // without it.
    TickShift = ManualTicks - SystemMSecs<std::chrono::steady_clock>();
    CalendarShift = 0;
    Manual = false;
    TCallQueue::WakeAll();
}

bool TManualClock::IsActive() {
    return Manual;
}

void TManualClock::Advance(std::int64_t MSecs) {
    Assert(Manual && MSecs >= 0, "Only a manual clock can be advanced, and only forward");
    ManualTicks += MSecs;
    TCallQueue::WakeAll();
}

} // namespace Vantrel
