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
    // Rounded to four decimals, 4000.00001 would pass for a whole 4000 and 0.00006 for 0.0001 while the text
    // that is stored still says otherwise.
    const bool Rounded = Number && *Exact != Number->ToDouble();
    if (Rounded && Rule != TNumberRule::PositiveWhole)
        return Format("%s最多只能有4位小数!", FieldName);
    switch (Rule) {
    case TNumberRule::Positive:
        return Number && *Number > 0 ? std::string() : Format("%s必须是大于0的数字!", FieldName);
    case TNumberRule::PositiveWhole:
        return Number && !Rounded && *Number > 0 && *Number == Number->Trunc()
                   ? std::string()
                   : Format("%s必须是大于0的整数!", FieldName);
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
