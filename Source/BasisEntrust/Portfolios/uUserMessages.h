// The two message boxes of the basket dialogs. Main thread only.
#pragma once

#include "uSystemFunc.h"

namespace Vantrel::Basis {

inline void Inform(const std::string& Text) {
    ShowMessageBox(TMessageKind::Information, Text);
}

inline bool Confirm(const std::string& Question) {
    return ShowMessageBox(TMessageKind::YesNo, Question) == TModalResult::Yes;
}

} // namespace Vantrel::Basis
