// Checks of what the user has entered. A failed one tells the user in an information box and puts the focus on
// the control, so a chain of them joined by && stops at the first fault. Main thread only.
#pragma once

#include "uCurrency.h"
#include "uSystemFunc.h"

#include <optional>

class QWidget;

namespace Vantrel {

bool Require(bool Condition, QWidget* Control, const std::string& Complaint);
// More than blanks; for a pick list, a choice.
bool RequireText(QWidget* Control, const std::string& Complaint);

// What a number must be for the figures that are built on it.
enum class TNumberRule { NotNegative };

// Why the text cannot serve as such a number, in words that name the field; empty when it can. A number must
// fit four decimals.
std::string NumberComplaint(std::string_view Text, std::string_view FieldName, TNumberRule Rule);
// The number in the field, or none once the user has been told why not.
std::optional<Currency> RequireNumber(QWidget* Control, std::string_view FieldName, TNumberRule Rule);

} // namespace Vantrel
