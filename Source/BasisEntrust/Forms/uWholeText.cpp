#include "uWholeText.h"

#include "uControls.h"
#include "uQtText.h"

#include <QLineEdit>
#include <QVariant>

#include <algorithm>

namespace Vantrel::Basis {
namespace {

constexpr const char* TypingLimit = "typingLimit";

// Room for what the edit holds now, and for no more than the limit.
void Fit(QLineEdit* Edit, int Limit, int Length) {
    const int Room = std::max(Limit, Length);
    if (Room == Edit->maxLength())
        return;
    // A new limit puts the text again, which would move the caret and drop the selection.
    const int Cursor = Edit->cursorPosition();
    const int Start = Edit->selectionStart();
    const int Selected = Edit->selectionLength();
    Edit->setMaxLength(Room);
    if (Start < 0)
        Edit->setCursorPosition(Cursor);
    else if (Cursor == Start)
        Edit->setSelection(Start + Selected, -Selected);
    else
        Edit->setSelection(Start, Selected);
}

// The limit that the edit was made with, kept on it the first time. From then on each change of the text, by
// typing, pasting or clearing, leaves room for the text and the limit alone.
int LimitOf(QLineEdit* Edit) {
    if (const QVariant Known = Edit->property(TypingLimit); Known.isValid())
        return Known.toInt();
    const int Limit = Edit->maxLength();
    Edit->setProperty(TypingLimit, Limit);
    QObject::connect(Edit, &QLineEdit::textChanged, Edit,
                     [Edit, Limit](const QString& Text) { Fit(Edit, Limit, static_cast<int>(Text.size())); });
    return Limit;
}

} // namespace

void SetWholeText(QLineEdit* Edit, std::string_view Text) {
    const int Limit = LimitOf(Edit);
    const int Length = static_cast<int>(ToQString(Text).size());
    // Raised before and lowered after, so that neither the old text nor the new one is ever cut.
    Edit->setMaxLength(std::max(Edit->maxLength(), Length));
    SetText(Edit, Text);
    Fit(Edit, Limit, Length);
}

} // namespace Vantrel::Basis
