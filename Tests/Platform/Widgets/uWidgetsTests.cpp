/*
 * Drives widgets in a shown window through simulated clicks, keys and dialogs and reads back what
 * they display. Add puts a named widget into the window's layout and settles, so that later input
 * can find it by name. A dialog's handler is registered with WhenShown before the action that
 * opens it, so that it is ready when the dialog appears. The last fixture swaps the manual clock
 * for real time to run Qt's own event loop.
 */
#include "uControls.h"
#include "uFileDialogs.h"
#include "uPriceEdit.h"
#include "uToolkit.h"
#include "uWindowTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <thread>

namespace Vantrel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class TWidgetsTest : public TWindowTest {
protected:
    explicit TWidgetsTest(const TRigOptions& Options = {}) : TWindowTest(Options) {
        // The layout installs itself on FWindow, which owns it and the widgets added later; Add
        // relies on its being there.
        new QVBoxLayout(&FWindow);
        FWindow.resize(400, 300);
        FWindow.show();
    }

    template <class T>
    T* Add(const char* Name) {
        auto* Added = new T;
        Added->setObjectName(Name);
        FWindow.layout()->addWidget(Added);
        Settle();
        return Added;
    }

    TGrid* AddGrid(const TStrings& Cells) {
        auto* Grid = Add<TGrid>("Grid");
        Grid->SetColumns({"代码", "数量"});
        Fill(Grid, Cells);
        return Grid;
    }

    static void Fill(TGrid* Grid, const TStrings& Cells) {
        // Held over clearing and refilling, so the grid can keep selection and scroll position;
        // ClearRows alone sets the row to 0.
        const TGridUpdate Update(Grid);
        Grid->ClearRows();
        for (const auto& Cell : Cells)
            Grid->AddRow({Cell, "0"});
    }

    static TStrings Numbers(int First, int Count) {
        TStrings Result;
        for (int Index = 0; Index < Count; ++Index)
            Result.push_back(IntToStr(First + Index));
        return Result;
    }

    QWidget FWindow;
};

TEST_F(TWidgetsTest, RefillKeepsTheSelectedRowAndTheScrollPosition) {
    TGrid* Grid = AddGrid(Numbers(1000, 1000));
    ClickCell(Grid, 0, 500);
    Grid->verticalScrollBar()->setValue(100);

    // Row 500 held 1499 and now holds 1489. With column 0 as the key, the next fill follows 1489
    // to row 490, and deleting row 1 moves it to 489.
    Fill(Grid, Numbers(990, 1000));
    EXPECT_EQ(Grid->Row(), 500) << "without a key the number is kept";

    Grid->SetKeyColumns({0});
    Fill(Grid, Numbers(1000, 900));
    Settle();
    EXPECT_EQ(Grid->GetCellEx(0, Grid->Row()), "1489");
    EXPECT_EQ(Grid->verticalScrollBar()->value(), 100);

    Grid->DeleteRow(1);
    EXPECT_EQ(Grid->GetCellEx(0, Grid->Row()), "1489");
    // Neither the key nor row 489 exists now, so the last row is taken.
    Fill(Grid, {"A", "B"});
    EXPECT_EQ(Grid->Row(), 2);
    Grid->ClearRows();
    EXPECT_EQ(Grid->Row(), 0);
}

TEST_F(TWidgetsTest, NumbersSortAsNumbersAndStandToTheRight) {
    TGrid* Grid = AddGrid({"10", "b", "-2.5", "9.5%", "1,200", "A"});
    Grid->SetRow(1);
    Grid->SetRowColor(1, TColor::Red);

    Grid->SortByColumn(0, true);
    // A percent sign or thousands comma does not keep a cell from sorting as a number, and texts
    // come after numbers. "10" lands third and takes its selection and colour along.
    EXPECT_THAT(ColumnOf(Grid, "代码"), ElementsAre("-2.5", "9.5%", "10", "1,200", "A", "b"));
    EXPECT_EQ(Grid->Row(), 3);
    EXPECT_EQ(Grid->GetCellColor(1, 3), TColor::Red);
    const auto Alignment = [&](int Index) {
        // Model rows start at 0 below the header, so 0 is -2.5 and 4 is A.
        return Grid->model()->index(Index, 0).data(Qt::TextAlignmentRole).toInt();
    };
    EXPECT_TRUE(Alignment(0) & Qt::AlignRight);
    EXPECT_TRUE(Alignment(4) & Qt::AlignLeft);

    Grid->SortByColumn(0, false);
    EXPECT_THAT(ColumnOf(Grid, "代码"), ElementsAre("b", "A", "1,200", "10", "9.5%", "-2.5"));
}

TEST_F(TWidgetsTest, ColumnsFitTheirCaptionsAndCells) {
    TGrid* Grid = AddGrid({"1"});
    // Row 0 is the caption. Neither a set width of 10 nor a header section resized to 5 may cut
    // it; 60 is wide enough for what column 0 holds and is kept.
    Grid->SetCellEx(1, 0, "修正久期(隔夜)");
    Grid->SetColWidth(1, 10);
    EXPECT_THAT(FindClipping(&FWindow), ElementsAre());
    Grid->horizontalHeader()->resizeSection(1, 5);
    EXPECT_THAT(FindClipping(&FWindow), ElementsAre());

    Grid->SetColWidth(0, 60);
    EXPECT_EQ(Grid->GetColWidth(0), 60);
    Grid->SetCellEx(0, 1, "123456789012.3456");
    EXPECT_GT(Grid->GetColWidth(0), Grid->fontMetrics().horizontalAdvance("123456789012.3456"));
}

TEST_F(TWidgetsTest, OnlyEditableColumnsTakeTicksAndTheirOwnCharacters) {
    TGrid* Grid = AddGrid({"510390"});
    Grid->SetChecked(0, 1, false);
    ClickCell(Grid, 0, 1);
    EXPECT_FALSE(Grid->IsChecked(0, 1));

    Grid->SetColEditable(0);
    Grid->SetColEditable(1, DigitChars);
    ClickCell(Grid, 0, 1);
    EXPECT_TRUE(Grid->IsChecked(0, 1));
    ClickCell(Grid, 1, 1);
    // The x is refused, and typing replaces the 0 that Fill put there.
    TypeOn(&FWindow, "1x2");
    EXPECT_THAT(RowOf(Grid, 1), ElementsAre("510390", "12"));
}

TEST_F(TWidgetsTest, ListsReportOnlyTheUserAndCheckBoxesCodeToo) {
    TGrid* Grid = AddGrid({"A", "B", "C"});
    auto* List = Add<QComboBox>("List");
    auto* Box = Add<QCheckBox>("Box");
    TStrings Seen;
    Events::OnClick(Grid, [&] { Seen.push_back("row " + IntToStr(Grid->Row())); });
    Events::OnChange(List, [&] { Seen.push_back(GetText(List)); });
    Events::OnClick(Box, [&] { Seen.push_back("box"); });

    SetItems(List, {"tf1", "tf2"});
    EXPECT_EQ(GetText(List), "");
    EXPECT_TRUE(SelectItem(List, "TF1"));
    Grid->SetRow(2);
    Box->setChecked(true);
    // Up to here code made the changes, and the check box alone reported. The exchange empties
    // Seen, so the next check starts afresh.
    EXPECT_THAT(std::exchange(Seen, {}), ElementsAre("box"));

    ClickCell(Grid, 0, 2);
    Press(&FWindow, Qt::Key_Down);
    // Already on the last row, so nothing is reported.
    Press(&FWindow, Qt::Key_Down);
    ClickCell(Grid, 0, 1, Qt::RightButton);
    Choose(&FWindow, "List", "tf2");
    EXPECT_THAT(Seen, ElementsAre("row 2", "row 3", "row 1", "tf2"));
}

TEST_F(TWidgetsTest, AFailingHandlerIsShownAndTheNextStillRuns) {
    auto* Button = Add<QPushButton>("Button");
    bool Ran = false;
    Events::OnClick(Button, [] { throw Exception("first"); });
    Events::OnClick(Button, [&] { Ran = true; });
    Click(Button);
    EXPECT_TRUE(Ran);
    EXPECT_THAT(TakeExceptions(), ElementsAre("first"));

    SetExceptionListener({});
    WhenShown("QMessageBox", [](QWidget* Box) { EXPECT_EQ(TextOf(Box, "qt_msgbox_label"), "first"); });
    Click(Button);
}

TEST_F(TWidgetsTest, PriceEditTakesOnlyNumbersWithinItsLimits) {
    auto* Edit = Add<TPriceEdit>("Edit");
    Add<QLineEdit>("Next");
    Edit->setDecimals(1);
    Edit->setMinValue(-100);
    Edit->setMaxValue(100);
    // A character that would break the rules is dropped and typing goes on: the last 1 of 101
    // would exceed 100, leaving 10. A second decimal is still accepted while typing.
    const std::pair<const char*, const char*> Cases[] = {{"1a2", "12"},    {"1.2.3", "1.23"}, {"101", "10"},
                                                         {"-100", "-100"}, {"-101", "-10"},   {"1-", "1"}};
    for (const auto& [Typed, Taken] : Cases) {
        Type(&FWindow, "Edit", Typed);
        EXPECT_EQ(GetText(Edit), Taken) << Typed;
    }

    // Leaving the field rounds to one decimal, 98.55 to 98.6; Next exists so that Tab has
    // somewhere to go. Up adds 1, and from 99.6 stops at 100.
    Type(&FWindow, "Edit", "98.55");
    Press(&FWindow, Qt::Key_Tab);
    EXPECT_EQ(GetText(Edit), "98.6");
    Click(Edit, "Up");
    EXPECT_EQ(GetText(Edit), "99.6");
    Press(&FWindow, Qt::Key_Up);
    EXPECT_EQ(Edit->Value(), 100);
}

TEST_F(TWidgetsTest, AFilteredEditStaysFilteredAfterCodeHasSetOtherText) {
    auto* Edit = Add<QLineEdit>("Edit");
    AcceptOnly(Edit, DigitChars);
    SetText(Edit, "1.5");
    Press(&FWindow, "Edit", Qt::Key_End);
    TypeOn(&FWindow, "x国7");
    EXPECT_EQ(GetText(Edit), "1.57");
    Edit->clear();
    // Unlike setText, insert validates the result, so the text is refused.
    Edit->insert("pasted");
    EXPECT_EQ(GetText(Edit), "");
}

TEST_F(TWidgetsTest, TheSaveDialogAddsTheFiltersExtension) {
    WhenShown("QFileDialog", [&](QWidget* Dialog) {
        Type(Dialog, "fileNameEdit", Home() + "b");
        static_cast<QDialog*>(Dialog)->accept();
    });
    EXPECT_EQ(ChooseFileToSave(&FWindow, "CSV文件|*.csv"), Home() + "b.csv");
    // The handler does not accept the dialog, hence no file name.
    WhenShown("QFileDialog", [](QWidget*) {});
    EXPECT_EQ(ChooseFileToOpen(&FWindow, "CSV文件|*.csv"), std::nullopt);
}

// Qt's own texts come from its catalogue, which a system may lack.
TEST_F(TWidgetsTest, QtsOwnDialogsSpeakChinese) {
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_zh_CN.qm"))
        GTEST_SKIP() << "no Chinese catalogue of Qt";
    QMessageBox Box;
    Box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(GetText(Box.button(QMessageBox::Cancel)), "取消");
    EXPECT_EQ(GetText(Box.button(QMessageBox::No)), "否(&N)");

    std::string Open;
    std::string LookIn;
    // The texts are copied out while the dialog exists. The label's object name belongs to Qt's
    // own dialog; a native one would not have it.
    WhenShown("QFileDialog", [&](QWidget* Dialog) {
        Open = GetText(Dialog->findChild<QDialogButtonBox*>()->buttons().at(0));
        LookIn = GetText(Dialog->findChild<QLabel*>("lookInLabel"));
    });
    ChooseFileToOpen(&FWindow, "CSV文件|*.csv");
    EXPECT_EQ(Open, "打开(&O)");
    EXPECT_EQ(LookIn, "查找范围：");
}

TEST_F(TWidgetsTest, AClippedCaptionIsFound) {
    auto* Label = Add<QLabel>("Label");
    SetText(Label, "组合基点价值");
    // Too narrow for the caption, which proves that FindClipping does report something where other
    // tests expect nothing.
    Label->setFixedWidth(40);
    EXPECT_THAT(FindClipping(&FWindow), ElementsAre(HasSubstr("组合基点价值")));
}

class TRealTimeLoopTest : public TWidgetsTest {
protected:
    TRealTimeLoopTest() : TWidgetsTest({.ManualClock = false}) {}
};

TEST_F(TRealTimeLoopTest, QtsOwnLoopDeliversTimersAndCallsFromOtherThreads) {
    QEventLoop Loop;
    int Ticks = 0;
    // Declared after Loop, so the thread is joined before Loop is destroyed.
    std::jthread Other;
    TWindowTimer Timer(5, [&] {
        // Compares with exactly 3, so further ticks before quit takes effect start no second
        // thread. Synchronize brings quit to the loop's thread.
        if (++Ticks == 3)
            Other = std::jthread([&] { Synchronize([&] { Loop.quit(); }); });
    });
    Timer.SetEnabled(true);
    Loop.exec();
    EXPECT_GE(Ticks, 3);
}

} // namespace
} // namespace Vantrel
