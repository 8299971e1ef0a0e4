// Failures that come in numbers, on their way to the business log. A full disk fails every save, several for
// each push, and would bury the orders' own lines. Safe on any thread.
#pragma once

#include <string_view>

namespace Vantrel {

inline constexpr int FailureRepeatMs = 60'000;

// A text is reported at once, and again no sooner than FailureRepeatMs later. The debug log gets every one.
void ReportRecurringFailure(std::string_view Text);

} // namespace Vantrel
