/*
 * Turns Qt signals and events into calls through RunHandler. Connect serves where a signal tells
 * enough; elsewhere an event filter owned by the control calls the handler before the control
 * reacts. Rows of lists and grids work the other way round: their watcher lets the list handle the
 * input first, then compares the selected row with the one before. Filters installed later see an
 * event earlier.
 */
#include "uControlEvents.h"

#include "uQtText.h"
#include "uToolkit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>

namespace Vantrel {
namespace {

// Sees a control's events first, and lives as long as the control.
class TEventWatcher : public QObject {
public:
    using TWatch = std::function<bool(QEvent&)>;

    static void Install(QWidget* Control, TWatch Watch) {
        Control->installEventFilter(new TEventWatcher(Control, std::move(Watch)));
    }

private:
    TEventWatcher(QWidget* Control, TWatch Watch) : QObject(Control), FWatch(std::move(Watch)) {}

    bool eventFilter(QObject*, QEvent* Event) override { return FWatch(*Event); }

    TWatch FWatch;
};

// Tells the user's choice of a row from one that code has made, by watching the input that causes it.
class TRowClickWatcher : public QObject {
public:
    TRowClickWatcher(QAbstractItemView* List, TCall Handler)
        : QObject(List), FList(List), FHandler(std::move(Handler)) {
        List->installEventFilter(this);
        List->viewport()->installEventFilter(this);
    }

private:
    bool eventFilter(QObject* Target, QEvent* Event) override {
        const auto Type = Event->type();
        const bool IsKey = Type == QEvent::KeyPress;
        const bool IsMouse = Type == QEvent::MouseButtonPress || Type == QEvent::MouseButtonRelease;
        // Keys count at the list and mouse buttons at its viewport; the opposite pairs are
        // dropped.
        if (FPassing || !(IsKey || IsMouse) || IsKey != (Target == FList) || !FList->isEnabled())
            return false;
        if (IsKey && !MovesCursor(static_cast<QKeyEvent&>(*Event)))
            return false;

        // A release keeps the row noted at the press: with row 2 selected, a press on row 5 leaves
        // 2 here for the release to compare.
        if (Type != QEvent::MouseButtonRelease)
            FRowBefore = SelectedRow();
        // The list handles the input inside sendEvent, so the row can be compared straight after.
        // The nested call meets this filter again, and without FPassing it would recurse without
        // end.
        FPassing = true;
        QCoreApplication::sendEvent(Target, Event);
        FPassing = false;
        // The list has had the event; accepting it and answering true keep it from being handled
        // twice or passed to the parent.
        Event->accept();

        if (IsKey ? SelectedRow() != FRowBefore : EndsChoice(static_cast<QMouseEvent&>(*Event)))
            RunHandler(FHandler);
        return true;
    }

    // A typed character searches the list.
    static bool MovesCursor(const QKeyEvent& Key) {
        // The range also holds End, PageUp and the four arrows. Enter and Escape carry control
        // characters and fail the second test.
        const bool IsCursorKey = Key.key() >= Qt::Key_Home && Key.key() <= Qt::Key_PageDown;
        return IsCursorKey || (!Key.text().isEmpty() && Key.text().front().isPrint());
    }

    // The left button chooses when it is let go; another when it is pressed, ahead of the pop-up menu.
    bool EndsChoice(const QMouseEvent& Mouse) const {
        const bool Moved = SelectedRow() != FRowBefore;
        if (Mouse.button() != Qt::LeftButton)
            return Mouse.type() == QEvent::MouseButtonPress && Moved;
        // A left click on the selected row still counts, as a row lies under the mouse; one on
        // empty space counts only if it changed the selection.
        return Mouse.type() == QEvent::MouseButtonRelease && (Moved || FList->indexAt(Mouse.pos()).isValid());
    }

    int SelectedRow() const {
        // A view can have a current index with nothing selected, so the selection is asked first.
        return FList->selectionModel()->hasSelection() ? FList->currentIndex().row() : -1;
    }

    QAbstractItemView* FList;
    TCall FHandler;
    int FRowBefore = -1;
    bool FPassing = false;
};

template <class TSender, class TSignal>
void Connect(TSender* Sender, TSignal Signal, TCall Handler) {
    // The sender is also the context, so the connection ends with it; the lambda ignores the
    // signal's arguments.
    QObject::connect(Sender, Signal, Sender, [Handler = std::move(Handler)] { RunHandler(Handler); });
}

void OnEvent(QWidget* Control, QEvent::Type Type, TCall Handler) {
    TEventWatcher::Install(Control, [Type, Handler = std::move(Handler)](QEvent& Event) {
        if (Event.type() == Type)
            RunHandler(Handler);
        return false;
    });
}

void OnFocus(QWidget* Control, QEvent::Type Type, TCall Handler) {
    TEventWatcher::Install(Control, [Type, Handler = std::move(Handler)](QEvent& Event) {
        if (Event.type() == Type) {
            const auto Reason = static_cast<QFocusEvent&>(Event).reason();
            if (Reason != Qt::PopupFocusReason && Reason != Qt::ActiveWindowFocusReason)
                RunHandler(Handler);
        }
        return false;
    });
}

} // namespace

TKey KeyOf(const QKeyEvent& Event) {
    const auto Modifiers = Event.modifiers();
    return {Event.key(), FromQString(Event.text()), Modifiers.testFlag(Qt::ShiftModifier),
            Modifiers.testFlag(Qt::ControlModifier), Modifiers.testFlag(Qt::AltModifier)};
}

bool TKey::IsEnter() const {
    return Code == Qt::Key_Return || Code == Qt::Key_Enter;
}

bool TKey::IsPrintable() const {
    constexpr unsigned char Delete = 0x7F;
    // As a signed char a byte such as 0xC4 would be negative and fail the test against the space;
    // unsigned it is 196.
    const auto First = static_cast<unsigned char>(Text.empty() ? '\0' : Text.front());
    return !Ctrl && !Alt && First >= ' ' && First != Delete;
}

namespace Events {

void OnClick(QAbstractButton* Button, TCall Handler) {
    // Whether the button is checkable is read once, here, so it must be set before this call.
    if (Button->isCheckable())
        Connect(Button, &QAbstractButton::toggled, std::move(Handler));
    else
        Connect(Button, &QAbstractButton::clicked, std::move(Handler));
}

void OnClick(QAction* Action, TCall Handler) {
    Connect(Action, &QAction::triggered, std::move(Handler));
}

void OnClick(QComboBox* List, TCall Handler) {
    Connect(List, &QComboBox::activated, std::move(Handler));
}

void OnClick(QAbstractItemView* List, TCall Handler) {
    new TRowClickWatcher(List, std::move(Handler));
}

void OnDblClick(QAbstractItemView* List, TCall Handler) {
    Connect(List, &QAbstractItemView::doubleClicked, std::move(Handler));
}

void OnChange(QLineEdit* Edit, TCall Handler) {
    Connect(Edit, &QLineEdit::textChanged, std::move(Handler));
}

void OnChange(QTabWidget* Pages, TCall Handler) {
    Connect(Pages, &QTabWidget::currentChanged, std::move(Handler));
}

void OnChange(QComboBox* List, TCall Handler) {
    // Only an editable list has an edit line, so make it editable before this call. textEdited is
    // silent when code sets the text.
    if (List->lineEdit())
        Connect(List->lineEdit(), &QLineEdit::textEdited, Handler);
    Connect(List, &QComboBox::activated, std::move(Handler));
}

void OnEnter(QWidget* Control, TCall Handler) {
    OnFocus(Control, QEvent::FocusIn, std::move(Handler));
}

void OnExit(QWidget* Control, TCall Handler) {
    OnFocus(Control, QEvent::FocusOut, std::move(Handler));
}

void OnMouseUp(QWidget* Control, TCall Handler) {
    OnEvent(Control, QEvent::MouseButtonRelease, std::move(Handler));
}

void OnResize(QWidget* Control, TCall Handler) {
    OnEvent(Control, QEvent::Resize, std::move(Handler));
}

void OnKeyDown(QWidget* Control, TKeyHandler Handler) {
    TEventWatcher::Install(Control, [Handler = std::move(Handler)](QEvent& Event) {
        if (Event.type() != QEvent::KeyPress)
            return false;
        // Stays true if the handler throws, so a key whose handling failed does not reach the
        // control as well.
        bool Swallowed = true;
        RunHandler([&] { Swallowed = Handler(KeyOf(static_cast<QKeyEvent&>(Event))); });
        if (Swallowed)
            Event.accept();
        return Swallowed;
    });
}

} // namespace Events
} // namespace Vantrel
