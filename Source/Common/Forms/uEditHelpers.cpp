#include "uEditHelpers.h"

#include <QLineEdit>

#include <algorithm>

namespace Vantrel {

void SelectEditTail(QWidget* Control, bool SelectAll, int Digits) {
    auto* Edit = qobject_cast<QLineEdit*>(Control);
    if (!Edit || Edit->hasSelectedText())
        return;
    const int Length = static_cast<int>(Edit->text().size());
    const int Tail = std::max(Edit->text().contains('.') ? Digits - 1 : Digits, -Length);
    Edit->setSelection(Length, SelectAll || Tail == 0 ? -Length : Tail);
}

} // namespace Vantrel
