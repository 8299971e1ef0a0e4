#include "uWholeText.h"

#include "uControls.h"
#include "uQtText.h"

#include <QLineEdit>

#include <algorithm>

namespace Vantrel::Basis {

void SetWholeText(QLineEdit* Edit, std::string_view Text) {
    Edit->setMaxLength(std::max(Edit->maxLength(), static_cast<int>(ToQString(Text).size())));
    SetText(Edit, Text);
}

} // namespace Vantrel::Basis
