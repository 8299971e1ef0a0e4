// Reading and filling the standard controls in the project's own types. Main thread only.
#pragma once

#include "uDateTime.h"
#include "uText.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QMenu;
class QWidget;

namespace Vantrel {

// The text of an edit, memo or list; the caption of a label, button, group, tab page or window. Setting the
// text of a pick list selects the entry of that text, or none.
std::string GetText(const QWidget* Control);
void SetText(QWidget* Control, std::string_view Text);

// Replaces the entries and selects none.
void SetItems(QComboBox* List, const TStrings& Items);
// Selects the first entry of that text, ignoring case. Without one nothing changes and the answer is false.
bool SelectItem(QComboBox* List, std::string_view Text);

TDateTime GetDate(const QDateEdit* Picker);
void SetDate(QDateEdit* Picker, TDateTime Date);

inline constexpr std::string_view DigitChars = "0123456789";
inline constexpr std::string_view DecimalChars = "0123456789.";

// Lets no other character be typed or pasted. Code may still set any text.
void AcceptOnly(QLineEdit* Edit, std::string_view Chars);

// Moves the focus to the control after (or before) this one in the tab order.
void SelectNext(QWidget* Control, bool Forward = true);
void EnterMovesFocus(std::initializer_list<QWidget*> Controls);
// Up and Down move the focus and do nothing else.
void ArrowsMoveFocus(std::initializer_list<QWidget*> Controls);

void SetPopupMenu(QWidget* Control, QMenu* Menu);

// Shows the hour-glass for a scope.
class TWaitCursor {
public:
    TWaitCursor();
    ~TWaitCursor();
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// Disables controls for a scope, and gives the focus back to the one that lost it that way.
class TDisabledControls {
public:
    TDisabledControls(std::initializer_list<QWidget*> Controls);
    ~TDisabledControls();
    TDisabledControls(const TDisabledControls&) = delete;
    TDisabledControls& operator=(const TDisabledControls&) = delete;

private:
    std::vector<QWidget*> FControls;
    QWidget* FFocused = nullptr;
};

} // namespace Vantrel
