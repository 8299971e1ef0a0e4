/*
 * Finds controls by name and drives them with Qt's test events, as a user would with mouse and
 * keyboard. Mouse actions come down to ClickAt and keys go to whatever Focused answers; both pass
 * through Reach, which settles the host, insists on a visible control and activates its window.
 * Each action settles again at its end, so the next one finds the effects in place. Row numbers of
 * a grid count the header, while PointOf takes rows of the model, so the grid functions subtract
 * one.
 */
#include "uUserInput.h"

#include "uControls.h"
#include "uGridHelpers.h"
#include "uHostRig.h"
#include "uQtText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenuBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace Vantrel {
namespace {

// Distance from the left edge of a check box or cell to a point on the box itself.
constexpr int CheckBoxOffset = 8;

// Focus events flow only in the active window, and there is no window manager to hand that on.
void Reach(QWidget* Control) {
    THostRig::Settle();
    Assert(Control->isVisible(), "The control " + FromQString(Control->objectName()) + " is out of sight");
    // While a popup is open no window is activated, so an open list or menu is left as it is.
    if (!Control->isActiveWindow() && !QApplication::activePopupWidget()) {
        Control->activateWindow();
        THostRig::Settle();
    }
}

void ClickAt(QWidget* Control, QPoint Point, Qt::MouseButton Button = Qt::LeftButton) {
    Reach(Control);
    QTest::mouseClick(Control, Button, {}, Point);
    THostRig::Settle();
}

QWidget* Focused(QWidget* Window) {
    Reach(Window);
    // The window remembers its focus control even while it is not active. With none, the keys go
    // to the window itself.
    QWidget* Control = Window->window()->focusWidget();
    return Control ? Control : Window;
}

void Focus(QWidget* Control) {
    Reach(Control);
    // A disabled control would not take the focus, and the keys would go to whichever control had
    // it before.
    Assert(Control->isEnabled(), "The control " + FromQString(Control->objectName()) + " is disabled");
    Control->setFocus(Qt::MouseFocusReason);
    THostRig::Settle();
}

QPoint PointOf(QAbstractItemView* List, int Col, int Index, bool OnCheckBox) {
    Reach(List);
    const QModelIndex Item = List->model()->index(Index, Col);
    Assert(Item.isValid(), "The list " + FromQString(List->objectName()) + " has no such row");
    // Scrolling comes first, because the item's rectangle depends on the scroll position.
    List->scrollTo(Item);
    // Cut to the visible part, so the middle can be clicked: a cell from x 150 to 399 in a
    // viewport 200 wide is clicked at 174, not at 274.
    const QRect Rect = List->visualRect(Item).intersected(List->viewport()->rect());
    return OnCheckBox ? QPoint(Rect.left() + CheckBoxOffset, Rect.center().y()) : Rect.center();
}

QTabWidget* TabsOf(QWidget* Page) {
    // A QTabWidget keeps its pages in an inner stack, so the tab widget is the page's grandparent.
    // Anything else gives null.
    QWidget* Stack = Page->parentWidget();
    auto* Tabs = qobject_cast<QTabWidget*>(Stack ? Stack->parentWidget() : nullptr);
    return Tabs && Tabs->indexOf(Page) >= 0 ? Tabs : nullptr;
}

QAction* FindEntry(const QMenu* Menu, std::string_view Caption) {
    for (QAction* Entry : Menu->actions())
        if (Entry->text() == ToQString(Caption))
            return Entry;
    return nullptr;
}

// Only opens a menu; PickFromMenu finds out whether one came up. A window that has a menu bar gets
// no context menu event.
void OpenMenu(QWidget* Control, std::string_view Caption) {
    if (auto* Bar = Control->findChild<QMenuBar*>()) {
        for (QAction* Title : Bar->actions())
            if (FindEntry(Title->menu(), Caption))
                QTest::mouseClick(Bar, Qt::LeftButton, {}, Bar->actionGeometry(Title).center());
        return;
    }
    auto* Area = qobject_cast<QAbstractScrollArea*>(Control);
    QWidget* Target = Area ? Area->viewport() : Control;
    QContextMenuEvent Event(QContextMenuEvent::Mouse, {}, Target->mapToGlobal(QPoint()));
    // Delivered at once, so the handler has to open its menu without waiting for it to close, or
    // PickFromMenu would not get on to choose the entry.
    QApplication::sendEvent(Target, &Event);
}

} // namespace

QWidget* FindNamed(QWidget* Window, std::string_view Name) {
    Assert(Window, "There is no window to hold " + std::string(Name));
    auto* Found = Window->findChild<QWidget*>(ToQString(Name));
    Assert(Found, "There is no control " + std::string(Name));
    return Found;
}

std::string TextOf(QWidget* Window, std::string_view Name) {
    return GetText(FindNamed(Window, Name));
}

TStrings ItemsIn(QWidget* Window, std::string_view Name) {
    const auto* Box = qobject_cast<QComboBox*>(FindNamed(Window, Name));
    // What is not a combo box has to be an item view, or Control throws.
    const QAbstractItemModel* Model = Box ? Box->model() : Control<QAbstractItemView>(Window, Name)->model();
    TStrings Items;
    for (int Index = 0; Index < Model->rowCount(); ++Index)
        Items.push_back(FromQString(Model->index(Index, 0).data().toString()));
    return Items;
}

TStrings ColumnOf(const TGrid* Grid, std::string_view Caption) {
    const int Col = FindGridColByCaption(Grid, Caption);
    Assert(Col >= 0, "There is no column " + std::string(Caption));
    TStrings Cells;
    // Row 0 is the header, so the data starts at 1.
    for (int Row = 1; Row < Grid->GetRowCountEx(); ++Row)
        Cells.push_back(Grid->GetCellEx(Col, Row));
    return Cells;
}

TStrings RowOf(const TGrid* Grid, int Row) {
    TStrings Cells;
    for (int Col = 0; Col < Grid->GetColCountEx(); ++Col)
        Cells.push_back(Grid->GetCellEx(Col, Row));
    return Cells;
}

std::string FocusIn(QWidget* Window) {
    const QWidget* Control = Window->window()->focusWidget();
    return Control ? FromQString(Control->objectName()) : std::string();
}

void Click(QWidget* Control) {
    THostRig::Settle();
    // Tabs are tested first, because the page of a tab that is not in front is hidden and could
    // not be clicked itself.
    if (QTabWidget* Tabs = TabsOf(Control))
        ClickAt(Tabs->tabBar(), Tabs->tabBar()->tabRect(Tabs->indexOf(Control)).center());
    else if (qobject_cast<QCheckBox*>(Control))
        ClickAt(Control, {CheckBoxOffset, Control->height() / 2});
    else
        ClickAt(Control, Control->rect().center());
}

void Click(QWidget* Window, std::string_view Name) {
    Click(FindNamed(Window, Name));
}

void Type(QWidget* Window, std::string_view Name, std::string_view Text) {
    Focus(FindNamed(Window, Name));
    // Selects the old text, so the first letter typed replaces it. An empty text types no letter,
    // hence the Backspace.
    Press(Window, Qt::Key_A, Qt::ControlModifier);
    if (Text.empty())
        Press(Window, Qt::Key_Backspace);
    TypeOn(Window, Text);
}

void TypeOn(QWidget* Window, std::string_view Text) {
    for (const QChar Letter : ToQString(Text)) {
        // Qt numbers letter keys by their capitals, so "a" is sent as key 0x41 with "a" as its
        // text. Other scripts have no such key, and their text alone carries the letter.
        const auto Key = Letter.unicode() < 0x80 ? Qt::Key(Letter.toUpper().unicode()) : Qt::Key_unknown;
        // The focus is looked up for each letter, since a handler may have moved it after the one
        // before.
        QTest::sendKeyEvent(QTest::Click, Focused(Window), Key, QString(Letter), {});
    }
    THostRig::Settle();
}

void Press(QWidget* Window, std::string_view Name, Qt::Key Key, Qt::KeyboardModifiers Modifiers) {
    Focus(FindNamed(Window, Name));
    Press(Window, Key, Modifiers);
}

void Press(QWidget* Window, Qt::Key Key, Qt::KeyboardModifiers Modifiers) {
    QTest::keyClick(Focused(Window), Key, Modifiers);
    THostRig::Settle();
}

void Choose(QWidget* Window, std::string_view Name, std::string_view Item) {
    auto* Box = Control<QComboBox>(Window, Name);
    const int Index = Box->findText(ToQString(Item));
    // Checked before the list drops down, so a missing entry leaves no popup open.
    Assert(Index >= 0, "The list " + std::string(Name) + " has no entry " + std::string(Item));
    // Opened by mouse, the list would ignore a click that follows so soon.
    Press(Window, Name, Qt::Key_F4);
    ClickAt(Box->view()->viewport(), PointOf(Box->view(), 0, Index, false));
}

void ClickCell(TGrid* Grid, int Col, int Row, Qt::MouseButton Button) {
    // A cell has a check box when its model answers the check state role at all, ticked or not.
    // Grid row 1 is row 0 of the model.
    const bool HasBox = Grid->model()->index(Row - 1, Col).data(Qt::CheckStateRole).isValid();
    ClickAt(Grid->viewport(), PointOf(Grid, Col, Row - 1, HasBox), Button);
}

void DoubleClickCell(TGrid* Grid, int Col, int Row) {
    // Worked out once, so that both clicks land on the same spot.
    const QPoint Point = PointOf(Grid, Col, Row - 1, false);
    ClickAt(Grid->viewport(), Point);
    QTest::mouseDClick(Grid->viewport(), Qt::LeftButton, {}, Point);
    THostRig::Settle();
}

void ClickItem(QWidget* Window, std::string_view Name, int Index, bool OnCheckBox) {
    auto* List = Control<QAbstractItemView>(Window, Name);
    ClickAt(List->viewport(), PointOf(List, 0, Index, OnCheckBox));
}

void PickFromMenu(QWidget* Control, std::string_view Caption) {
    Reach(Control);
    OpenMenu(Control, Caption);
    auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    Assert(Menu, "No menu has opened");
    QAction* Entry = FindEntry(Menu, Caption);
    if (!Entry || !Entry->isVisible() || !Entry->isEnabled()) {
        // Closed before the throw, or the open menu would get in the way of the next action.
        Menu->close();
        throw Exception("The menu does not offer " + std::string(Caption));
    }
    // Return triggers the active entry, so the menu need not be scrolled or measured for a click.
    Menu->setActiveAction(Entry);
    QTest::keyClick(Menu, Qt::Key_Return);
    THostRig::Settle();
}

} // namespace Vantrel
