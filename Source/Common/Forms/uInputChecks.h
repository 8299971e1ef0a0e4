// Checks of what the user has entered. A failed one tells the user in an information box and puts the focus on
// the control, so a chain of them joined by && stops at the first fault. Main thread only.
#pragma once

#include "uSystemFunc.h"

class QWidget;

namespace Vantrel {

bool Require(bool Condition, QWidget* Control, const std::string& Complaint);
// More than blanks; for a pick list, a choice.
bool RequireText(QWidget* Control, const std::string& Complaint);

} // namespace Vantrel
