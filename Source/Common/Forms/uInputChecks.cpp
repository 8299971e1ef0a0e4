#include "uInputChecks.h"

#include "uControls.h"
#include "uSystemFunc.h"

#include <QWidget>

namespace Vantrel {

void Inform(const std::string& Text) {
    ShowMessageBox(TMessageKind::Information, Text);
}

bool Confirm(const std::string& Question) {
    return ShowMessageBox(TMessageKind::YesNo, Question) == TModalResult::Yes;
}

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
