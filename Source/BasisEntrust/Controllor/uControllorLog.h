// The debug lines of the controller and its collaborators.
#pragma once

#include "uLogs.h"

namespace Vantrel::Basis {

template <class... TArgs>
void ControllorLog(std::string_view Pattern, const TArgs&... Args) {
    DebugLogFmt("TBasisControllor", Pattern, Args...);
}

} // namespace Vantrel::Basis
