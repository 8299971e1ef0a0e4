#include "uInputChecks.h"

#include "uControls.h"
#include "uFormat.h"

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

std::string NumberComplaint(std::string_view Text, std::string_view FieldName, TNumberRule Rule) {
    const std::string Trimmed = Trim(Text);
    const auto Number = TryStrToCurr(Trimmed);
    const auto Exact = TryStrToFloat(Trimmed);
    // A number too large for its type would be stored as 0 or cut short.
    if (!Number && Exact)
        return Format("%s的数值太大，超出范围!", FieldName);
    // Rounded to four decimals, 0.00006 would pass for 0.0001 while the text that is stored still says
    // otherwise.
    if (Number && *Exact != Number->ToDouble())
        return Format("%s最多只能有4位小数!", FieldName);
    switch (Rule) {
    case TNumberRule::NotNegative:
        return Number && *Number >= 0 ? std::string() : Format("%s必须是不小于0的数字!", FieldName);
    }
    return {};
}

std::optional<Currency> RequireNumber(QWidget* Control, std::string_view FieldName, TNumberRule Rule) {
    const std::string Text = GetText(Control);
    const std::string Complaint = NumberComplaint(Text, FieldName, Rule);
    if (!Require(Complaint.empty(), Control, Complaint))
        return std::nullopt;
    return TryStrToCurr(Trim(Text));
}

} // namespace Vantrel
