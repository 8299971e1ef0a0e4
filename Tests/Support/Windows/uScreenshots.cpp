/*
 * Walks the visible controls of a window and reports text that does not fit, children that stick
 * out and siblings that overlap. CheckChildren goes down the widget tree and asks ClipsText about
 * each control, which picks a measure by widget class. FindClipping settles the host first, so
 * that pending layout work is done before sizes are read. SaveScreenshot writes the picture before
 * it reports the faults, so a failing window can still be looked at.
 */
#include "uScreenshots.h"

#include "uControls.h"
#include "uHostRig.h"
#include "uModules.h"
#include "uQtText.h"
#include "uWinControl.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QStyleOption>
#include <QToolButton>

#include <gtest/gtest.h>

namespace Vantrel {
namespace {

constexpr int TextInset = 4;

// Measures the text as drawn with mnemonics: the ampersand in "&Save" marks a letter and takes no
// width.
int WidthOf(const QWidget* Control, const QString& Text) {
    return Control->fontMetrics().size(Qt::TextShowMnemonic, Text).width();
}

// Asks the style for the text field alone, since the frame and the arrow take part of the box's
// width.
int TextRoom(const QComboBox* Box) {
    QStyleOptionComboBox Option;
    Option.initFrom(Box);
    Option.editable = Box->isEditable();
    return Box->style()
        ->subControlRect(QStyle::CC_ComboBox, &Option, QStyle::SC_ComboBoxEditField, Box)
        .width();
}

bool ClipsHeader(const QHeaderView* Header) {
    for (int Section = 0; Section < Header->count(); ++Section) {
        const QString Caption = Header->model()->headerData(Section, Header->orientation()).toString();
        // A caption 57 wide needs 61 with the inset, so it is clipped in a section of 60. A hidden
        // section shows no caption and cannot clip.
        if (!Header->isSectionHidden(Section) &&
            WidthOf(Header, Caption) + TextInset > Header->sectionSize(Section))
            return true;
    }
    return false;
}

// The order of the casts matters. QToolButton derives from QAbstractButton, so the one with an
// icon has to be caught first; one without an icon falls through to the plain button test.
bool ClipsText(const QWidget* Control) {
    const int Width = Control->width();
    const bool TooLow = Control->height() < Control->fontMetrics().height();
    if (const auto* Label = qobject_cast<const QLabel*>(Control)) {
        // Wrapped text gives way downwards, so the height needed at the present width decides, not
        // the width.
        if (Label->wordWrap())
            return Label->heightForWidth(Width) > Label->height();
        return !Label->text().isEmpty() && (TooLow || Label->sizeHint().width() > Width);
    }
    if (const auto* Tool = qobject_cast<const QToolButton*>(Control); Tool && !Tool->icon().isNull())
        return Tool->sizeHint().width() > Width;
    if (const auto* Button = qobject_cast<const QAbstractButton*>(Control)) {
        const int Needed =
            Button->isCheckable() ? Button->sizeHint().width() : WidthOf(Button, Button->text()) + TextInset;
        return !Button->text().isEmpty() && (TooLow || Needed > Width);
    }
    if (const auto* Edit = qobject_cast<const QLineEdit*>(Control))
        return TooLow || WidthOf(Edit, Edit->text()) + Edit->textMargins().right() + TextInset > Width;
    if (const auto* Box = qobject_cast<const QComboBox*>(Control))
        return TooLow || WidthOf(Box, Box->currentText()) > TextRoom(Box);
    if (const auto* Group = qobject_cast<const QGroupBox*>(Control))
        return WidthOf(Group, Group->title()) > Width;
    const auto* Header = qobject_cast<const QHeaderView*>(Control);
    // The cast gives null for any class not handled above, which then counts as not clipped.
    return Header && Header->orientation() == Qt::Horizontal && ClipsHeader(Header);
}

std::string Describe(const QWidget* Control) {
    return std::string(ClassNameOf(Control)) + " " + FromQString(Control->objectName()) + " \"" +
           GetText(Control) + "\"";
}

// What has no layout places its children on purpose, as a scroll area or a ticker does.
void CheckChildren(const QWidget* Parent, TStrings& Faults) {
    std::vector<const QWidget*> Seen;
    for (const QWidget* Child : Parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // A hidden child is skipped with all it contains, and a child window has a place of its
        // own outside the parent's layout.
        if (!Child->isVisible() || Child->isWindow())
            continue;
        if (ClipsText(Child))
            Faults.push_back(Describe(Child) + " clips its text");
        if (Parent->layout()) {
            // A child without any area shows nothing, so its position is not held against it.
            if (!Child->geometry().isEmpty() && !Parent->rect().contains(Child->geometry()))
                Faults.push_back(Describe(Child) + " sticks out");
            // Seen holds only the earlier siblings, so each overlapping pair is reported once.
            for (const QWidget* Other : Seen)
                if (Other->geometry().intersects(Child->geometry()))
                    Faults.push_back(Describe(Child) + " covers " + Describe(Other));
            Seen.push_back(Child);
        }
        // Runs for parents without a layout too, since their children may have one.
        CheckChildren(Child, Faults);
    }
}

} // namespace

TStrings FindClipping(QWidget* Window) {
    THostRig::Settle();
    TStrings Faults;
    CheckChildren(Window, Faults);
    return Faults;
}

void SaveScreenshot(QWidget* Window, std::string_view Suffix) {
    const std::string Name = std::string(ClassNameOf(Window)) + std::string(Suffix);
    THostRig::Settle();
    // EXPECT does not end the function, so the picture is still taken and the clipping still
    // checked after a failure.
    EXPECT_TRUE(Window->isVisible()) << Name << " is out of sight";

    const std::string Folder = ExtractFilePath(ProgramFileName()) + "../screenshots/";
    ForceDirectories(Folder);
    EXPECT_TRUE(Window->grab().save(ToQString(Folder + Name + ".png")));
    for (const auto& Fault : FindClipping(Window))
        ADD_FAILURE() << Name << ": " << Fault;
}

} // namespace Vantrel
