// A user's hands and eyes: real mouse and key events to the controls of a window, found by name. Each action
// settles afterwards. A control that is missing or out of sight throws, as no user could reach it.
#pragma once

#include "uErrors.h"
#include "uGrid.h"

#include <QWidget>

#include <string>
#include <string_view>

namespace Vantrel {

QWidget* FindNamed(QWidget* Window, std::string_view Name);

template <class T = QWidget>
T* Control(QWidget* Window, std::string_view Name) {
    auto* Found = dynamic_cast<T*>(FindNamed(Window, Name));
    Assert(Found, "The control " + std::string(Name) + " is of another class");
    return Found;
}

inline TGrid* GridOf(QWidget* Window, std::string_view Name) {
    return Control<TGrid>(Window, Name);
}

std::string TextOf(QWidget* Window, std::string_view Name);
// The entries of a pick list, or the first column of a list.
TStrings ItemsIn(QWidget* Window, std::string_view Name);
// The data cells under a caption, from the top.
TStrings ColumnOf(const TGrid* Grid, std::string_view Caption);
TStrings RowOf(const TGrid* Grid, int Row);
// The name of the control that has the window's focus.
std::string FocusIn(QWidget* Window);

// A button, a check box, or the tab of a page.
void Click(QWidget* Window, std::string_view Name);
void Click(QWidget* Control);
// Types over the whole text. The focus stays in the control.
void Type(QWidget* Window, std::string_view Name, std::string_view Text);
// Types without selecting anything first, wherever the window's focus is.
void TypeOn(QWidget* Window, std::string_view Text);
void Press(QWidget* Window, std::string_view Name, Qt::Key Key, Qt::KeyboardModifiers Modifiers = {});
// Wherever the window's focus is.
void Press(QWidget* Window, Qt::Key Key, Qt::KeyboardModifiers Modifiers = {});
// Drops the pick list down and clicks the entry.
void Choose(QWidget* Window, std::string_view Name, std::string_view Item);

// In a grid, Row counts from the header; a cell with a check box is clicked on the box.
void ClickCell(TGrid* Grid, int Col, int Row, Qt::MouseButton Button = Qt::LeftButton);
void DoubleClickCell(TGrid* Grid, int Col, int Row);
// In a list, Index counts from 0.
void ClickItem(QWidget* Window, std::string_view Name, int Index, bool OnCheckBox = false);
// Opens the control's pop-up menu, or a window's menu bar, and clicks the entry with that caption.
void PickFromMenu(QWidget* Control, std::string_view Caption);

} // namespace Vantrel
