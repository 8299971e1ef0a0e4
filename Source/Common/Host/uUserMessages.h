// The two everyday message boxes. Main thread only.
#pragma once

#include "uSystemFunc.h"

namespace Vantrel {

inline void Inform(const std::string& Text) {
    ShowMessageBox(TMessageKind::Information, Text);
}

// Only Yes confirms; a box that the host cannot show does not.
inline bool Confirm(const std::string& Question) {
    return ShowMessageBox(TMessageKind::YesNo, Question) == TModalResult::Yes;
}

} // namespace Vantrel
