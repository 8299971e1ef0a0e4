// Waiting for the process's threads, and letting time pass on the manual clock. Main thread only; messages are
// processed meanwhile.
#pragma once

#include <cstdint>
#include <functional>

namespace Vantrel::Sim {

// False when the real-time limit passes before the condition holds.
bool WaitUntil(const std::function<bool()>& Condition, int LimitMs);
// Returns when no thread has anything left to do. Throws when that takes unreasonably long.
void Settle();
// Advances the manual clock in steps, settling before the first and after each.
void Pass(std::int64_t MSecs, int StepMs);

} // namespace Vantrel::Sim
