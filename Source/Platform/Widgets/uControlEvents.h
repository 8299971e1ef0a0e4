// What the user does to a control, as plain calls. Main thread only.
//
// A window uses these through TWinControl, which binds them to its methods. Handlers of one control run in the
// order in which they were connected, and what they throw is shown and never unwinds through Qt.
#pragma once

#include "uThreads.h"

#include <functional>
#include <string>

class QAbstractButton;
class QAbstractItemView;
class QAction;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QTabWidget;
class QWidget;

namespace Vantrel {

struct TKey {
    int Code = 0;     // a Qt::Key
    std::string Text; // the character that it types, if any
    bool Shift = false;
    bool Ctrl = false;
    bool Alt = false;

    bool IsEnter() const;
    bool IsPrintable() const;
};

TKey KeyOf(const QKeyEvent& Event);

// True swallows the key.
using TKeyHandler = std::function<bool(const TKey&)>;

namespace Events {

// A check box runs its handler also when code changes it.
void OnClick(QAbstractButton* Button, TCall Handler);
void OnClick(QAction* Action, TCall Handler);
// The user chose an entry, even the one that was chosen already.
void OnClick(QComboBox* List, TCall Handler);
// The user clicked a row of a list or grid, or moved to another by key or right button.
void OnClick(QAbstractItemView* List, TCall Handler);
void OnDblClick(QAbstractItemView* List, TCall Handler);

// The user or code changed the text or the page.
void OnChange(QLineEdit* Edit, TCall Handler);
void OnChange(QTabWidget* Pages, TCall Handler);
// The user chose an entry or typed.
void OnChange(QComboBox* List, TCall Handler);

// The focus came or went within the window; a menu or another window in front does not count.
void OnEnter(QWidget* Control, TCall Handler);
void OnExit(QWidget* Control, TCall Handler);
void OnMouseUp(QWidget* Control, TCall Handler);
void OnResize(QWidget* Control, TCall Handler);

// Runs before the control sees the key. The handler that was connected last is asked first.
void OnKeyDown(QWidget* Control, TKeyHandler Handler);

} // namespace Events
} // namespace Vantrel
