// The trading day of the stock and the index-futures markets, which runs on Beijing time.
#pragma once

#include "uBasisControllorIntf.h"

namespace Vantrel::Basis {

class IBasisMonitorItem;

// In whole seconds.
TDateTime BeijingNow();

constexpr int SecondsOfDay(int Hours, int Minutes, int Seconds = 0) {
    return (Hours * 60 + Minutes) * 60 + Seconds;
}

// What a trader should know before ordering at that second of the day; empty while both markets trade freely.
// The tolerance allows for a clock that is off by so many seconds.
std::string_view TradingHoursWarning(int Second, int Tolerance);

// The warning lines for an order now. Empty without a contract, and unless the check is switched on.
std::string CheckTradeTime(IBasisControllor& Controllor, IBasisMonitorItem* Contract);

} // namespace Vantrel::Basis
