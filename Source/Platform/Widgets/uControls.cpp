/*
 * Reads and fills Qt controls by testing their class at run time, and adds keyboard rules to them.
 * GetText and SetText test the classes in the same order, so both mean the same text of a control;
 * a new class belongs in both chains. The keyboard functions build on Events::OnKeyDown, where the
 * handler added last is asked first.
 */
#include "uControls.h"

#include "uControlEvents.h"
#include "uQtText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>

#include <algorithm>

namespace Vantrel {
namespace {

class TCharValidator : public QValidator {
public:
    TCharValidator(QString Chars, QObject* Parent) : QValidator(Parent), FChars(std::move(Chars)) {}

    State validate(QString& Text, int&) const override {
        const auto IsAllowed = [this](QChar Letter) { return FChars.contains(Letter); };
        // There is no Intermediate answer, so an edit is taken whole or not at all: with digits
        // allowed, pasting 1,200 changes nothing. Empty text is acceptable.
        return std::all_of(Text.cbegin(), Text.cend(), IsAllowed) ? Acceptable : Invalid;
    }

private:
    QString FChars;
};

QTabWidget* TabsOfPage(const QWidget* Page) {
    // A tab widget keeps its pages in an inner stack, so it is the page's grandparent; indexOf
    // rules out its other descendants at that depth.
    const QWidget* Stack = Page->parentWidget();
    auto* Tabs = Stack ? qobject_cast<QTabWidget*>(Stack->parentWidget()) : nullptr;
    return Tabs && Tabs->indexOf(Page) >= 0 ? Tabs : nullptr;
}

QString CaptionOf(const QWidget* Control) {
    if (const auto* Edit = qobject_cast<const QLineEdit*>(Control))
        return Edit->text();
    if (const auto* Label = qobject_cast<const QLabel*>(Control))
        return Label->text();
    if (const auto* List = qobject_cast<const QComboBox*>(Control))
        return List->currentText();
    if (const auto* Button = qobject_cast<const QAbstractButton*>(Control))
        return Button->text();
    if (const auto* Memo = qobject_cast<const QPlainTextEdit*>(Control))
        return Memo->toPlainText();
    if (const auto* Group = qobject_cast<const QGroupBox*>(Control))
        return Group->title();
    if (const QTabWidget* Tabs = TabsOfPage(Control))
        return Tabs->tabText(Tabs->indexOf(Control));
    return Control->windowTitle();
}

void SetListText(QComboBox* List, const QString& Text) {
    // findText is case-sensitive and answers -1 without a match, which clears the selection. That
    // also empties an editable list, so its text is set afterwards.
    List->setCurrentIndex(List->findText(Text));
    if (List->isEditable())
        List->setEditText(Text);
}

bool IsTabStop(const QWidget* Control, const QWidget* Window) {
    // A control with a focus proxy is skipped, since setFocus would land on the proxy. isVisibleTo
    // also works while the window itself is hidden.
    return (Control->focusPolicy() & Qt::TabFocus) && !Control->focusProxy() && Control->isEnabled() &&
           Control->window() == Window && Control->isVisibleTo(Window);
}

} // namespace

std::string GetText(const QWidget* Control) {
    return FromQString(CaptionOf(Control));
}

void SetText(QWidget* Control, std::string_view Text) {
    const QString Caption = ToQString(Text);
    if (auto* Edit = qobject_cast<QLineEdit*>(Control)) {
        // A refresh with the same text must not disturb the caret or the selection.
        if (Edit->text() != Caption)
            Edit->setText(Caption);
    } else if (auto* Label = qobject_cast<QLabel*>(Control)) {
        // Left to guess the format, Qt would render text that looks like HTML as markup.
        Label->setTextFormat(Qt::PlainText);
        Label->setText(Caption);
    } else if (auto* List = qobject_cast<QComboBox*>(Control)) {
        SetListText(List, Caption);
    } else if (auto* Button = qobject_cast<QAbstractButton*>(Control)) {
        Button->setText(Caption);
    } else if (auto* Memo = qobject_cast<QPlainTextEdit*>(Control)) {
        Memo->setPlainText(Caption);
    } else if (auto* Group = qobject_cast<QGroupBox*>(Control)) {
        Group->setTitle(Caption);
    } else if (QTabWidget* Tabs = TabsOfPage(Control)) {
        Tabs->setTabText(Tabs->indexOf(Control), Caption);
    } else {
        Control->setWindowTitle(Caption);
    }
}

void SetItems(QComboBox* List, const TStrings& Items) {
    List->clear();
    for (const auto& Item : Items)
        List->addItem(ToQString(Item));
    // Qt makes the first entry added to an empty list current, so this has to come last.
    List->setCurrentIndex(-1);
}

bool SelectItem(QComboBox* List, std::string_view Text) {
    for (int Index = 0; Index < List->count(); ++Index) {
        if (IsSameText(FromQString(List->itemText(Index)), Text)) {
            List->setCurrentIndex(Index);
            return true;
        }
    }
    return false;
}

TDateTime GetDate(const QDateEdit* Picker) {
    const QDate Date = Picker->date();
    return EncodeDate(Date.year(), Date.month(), Date.day());
}

void SetDate(QDateEdit* Picker, TDateTime Date) {
    const auto [Year, Month, Day] = Date.Decode();
    Picker->setDate(QDate(Year, Month, Day));
}

void AcceptOnly(QLineEdit* Edit, std::string_view Chars) {
    if (!Edit->validator())
        Edit->setValidator(new TCharValidator(ToQString(Chars), Edit));
    // Qt stops asking the validator while the text that code has set is itself invalid.
    Events::OnKeyDown(Edit, [Allowed = std::string(Chars)](const TKey& Key) {
        // With DecimalChars, 5 passes and x is swallowed; Backspace is not printable and passes.
        // The size test refuses longer text that find could match as a run, such as 12.
        return Key.IsPrintable() && (Key.Text.size() != 1 || Allowed.find(Key.Text) == std::string::npos);
    });
}

void SelectNext(QWidget* Control, bool Forward) {
    const auto Step = Forward ? &QWidget::nextInFocusChain : &QWidget::previousInFocusChain;
    // The focus chain is a ring, so the walk ends back at Control, and the focus stays if nothing
    // else qualifies. From A, with B disabled, it goes to C.
    for (QWidget* Next = (Control->*Step)(); Next != Control; Next = (Next->*Step)())
        if (IsTabStop(Next, Control->window()))
            return Next->setFocus(Forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void EnterMovesFocus(std::initializer_list<QWidget*> Controls) {
    for (QWidget* Control : Controls) {
        Events::OnKeyDown(Control, [Control](const TKey& Key) {
            if (Key.IsEnter())
                SelectNext(Control);
            // Enter is swallowed even if the focus had nowhere to go, so from here it does not
            // press a dialog's default button.
            return Key.IsEnter();
        });
    }
}

void ArrowsMoveFocus(std::initializer_list<QWidget*> Controls) {
    for (QWidget* Control : Controls) {
        Events::OnKeyDown(Control, [Control](const TKey& Key) {
            // Alt+Down is left to the control: it opens the list of a combo box.
            const bool IsArrow = (Key.Code == Qt::Key_Up || Key.Code == Qt::Key_Down) && !Key.Alt;
            if (IsArrow)
                SelectNext(Control, Key.Code == Qt::Key_Down);
            return IsArrow;
        });
    }
}

void SetPopupMenu(QWidget* Control, QMenu* Menu) {
    Control->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(Control, &QWidget::customContextMenuRequested, Menu, [Control, Menu](QPoint Point) {
        // A scroll area reports the point in the coordinates of its viewport, not its own.
        const auto* Area = qobject_cast<QAbstractScrollArea*>(Control);
        Menu->popup((Area ? Area->viewport() : Control)->mapToGlobal(Point));
    });
}

TWaitCursor::TWaitCursor() {
    // Qt stacks override cursors, so scopes can nest as long as each set has its restore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

TWaitCursor::~TWaitCursor() {
    QApplication::restoreOverrideCursor();
}

TDisabledControls::TDisabledControls(std::initializer_list<QWidget*> Controls) : FControls(Controls) {
    // Left to itself Qt would pass the focus on, and a second press of a key would reach another button.
    for (QWidget* Control : FControls) {
        QWidget* Focused = Control->window()->focusWidget();
        // Disabling a container disables its children too, so focus anywhere inside it counts.
        if (Focused && (Focused == Control || Control->isAncestorOf(Focused))) {
            FFocused = Focused;
            Focused->clearFocus();
        }
    }
    for (QWidget* Control : FControls)
        Control->setEnabled(false);
}

TDisabledControls::~TDisabledControls() {
    // The controls must still exist here, and they end up enabled whatever they were before. This
    // precedes setFocus because a disabled control refuses the focus, which returns only if
    // nothing else in the window has taken it.
    for (QWidget* Control : FControls)
        Control->setEnabled(true);
    if (FFocused && !FFocused->window()->focusWidget())
        FFocused->setFocus();
}

} // namespace Vantrel
