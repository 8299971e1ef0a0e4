#include "uInputChecks.h"

#include "uControls.h"

#include <QWidget>

namespace Vantrel {

bool Require(bool Condition, QWidget* Control, const std::string& Complaint) {
    if (!Condition) {
        Inform(Complaint);
        Control->setFocus();
    }
    return Condition;
}

bool RequireText(QWidget* Control, const std::string& Complaint) {
    return Require(!Trim(GetText(Control)).empty(), Control, Complaint);
}

} // namespace Vantrel
