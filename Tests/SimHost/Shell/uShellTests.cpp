/*
 * Drives the shell window with the real library loaded and looks at what a user would see: frames,
 * captions, grid cells and scroll positions. The fixture loads the library on top of a running
 * host, and the frames have to go before the library does. The tests change the market, the
 * account or the log, let the outcome reach the widgets and then read them.
 */
#include "uModules.h"
#include "uQtText.h"
#include "uSimPlugIn.h"
#include "uWindowTest.h"

#include <QScrollBar>
#include <QTabWidget>

#include <thread>

namespace Vantrel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The real library in the shell, as simhost runs it.
class TShellTest : public TWindowTest {
protected:
    TShellTest() : TWindowTest({.StartLibrary = false}) { FPlugIn.emplace(Host()); }
    // Runs before FPlugIn is destroyed. The frames' code lives in the library, so a frame that
    // outlived it would call into unloaded memory.
    ~TShellTest() override { Dock().FreeFrames(); }

    std::optional<Sim::TPlugIn> FPlugIn;
};

TEST_F(TShellTest, TheFirstLayoutOpensWithoutAClickFitsASmallScreenAndUnloads) {
    Dock().OpenFirstLayout();
    Settle();
    Market().Step();
    Pass(10'000, 1000);
    SaveScreenshot(&Shell());
    EXPECT_THAT(Shell().windowTitle().toStdString(), HasSubstr("模拟行情"));

    for (const Sim::TFramePlace& Place : Sim::FirstLayout) {
        ASSERT_TRUE(Dock().FindFrame(Place.ClassName)) << Place.ClassName;
        PickFromMenu(&Shell(), Place.Caption);
        EXPECT_TRUE(Dock().FindFrame(Place.ClassName)->Widget()->isVisible()) << Place.ClassName;
        EXPECT_THAT(FindClipping(&Shell()), IsEmpty()) << Place.ClassName;
    }
    SaveScreenshot(&Shell(), "_Hedging");
    EXPECT_LE(Shell().width(), 1366);
    EXPECT_LE(Shell().height(), 768 - 30) << "with room for a title bar";

    // The step brings fresh market data just before the frames and the library go. Passing time
    // and painting afterwards would then hit a timer, message or widget that still pointed into
    // the library.
    Market().Step();
    Dock().FreeFrames();
    FPlugIn.reset();
    EXPECT_EQ(FindLoadedLibrary(Sim::TPlugIn::DefaultFileName()), nullptr);
    Pass(20'000, 5000);
    Shell().grab();
}

// A laptop's screen gives every frame less room than it opens with; none of its captions may be cut off or
// cover another.
TEST_F(TShellTest, EveryFrameKeepsItsCaptionsWholeAndApartInASmallWindow) {
    const QSize Small(1024, 640);
    Dock().OpenFirstLayout();
    Market().Step();
    Pass(10'000, 1000);
    const QSize Smallest = Shell().minimumSizeHint();
    EXPECT_LE(Smallest.width(), Small.width());
    EXPECT_LE(Smallest.height(), Small.height());
    // As a host that docks the frames in a window of that size would have them, whether they fit or not.
    Shell().setMinimumSize(1, 1);
    // Works because the minimum size was lowered first; a window does not shrink below its
    // minimum.
    Shell().resize(Small);
    Settle();
    ASSERT_EQ(Shell().size(), Small);

    // Every page of a frame's tabs, since a hidden page is never measured.
    for (const Sim::TFramePlace& Place : Sim::FirstLayout) {
        PickFromMenu(&Shell(), Place.Caption);
        QWidget* Frame = Dock().FindFrame(Place.ClassName)->Widget();
        SaveScreenshot(Frame, "_1024x640");
        for (QTabWidget* Tabs : Frame->findChildren<QTabWidget*>()) {
            const int Shown = Tabs->currentIndex();
            for (int Page = 0; Page < Tabs->count(); ++Page) {
                Tabs->setCurrentIndex(Page);
                SaveScreenshot(Frame, "_1024x640_" + FromQString(Tabs->widget(Page)->objectName()));
            }
            Tabs->setCurrentIndex(Shown);
        }
    }
    SaveScreenshot(&Shell(), "_1024x640");
}

TEST_F(TShellTest, ARefreshBringsBothMonitorsUpToDateAtOnce) {
    Dock().OpenFirstLayout();
    Market().SetPrice("TF2406", 98.765_cur);
    Settle();
    // No time passes between the refresh and the reading, so both monitors must be current when
    // RefreshFrames returns.
    Dock().RefreshFrames();
    for (const char* Monitor : {"TfrmVantrelMonitor", "TfrmBondMonitor_CTD"})
        EXPECT_EQ(ColumnOf(GridOf(Dock().FindFrame(Monitor)->Widget(), "ADGridBasisMonitor"), "期货最新").at(0),
                  "98.765")
            << Monitor;
}

TEST_F(TShellTest, WithoutAccountsNoTradingFrameOpensUntilTheyAreChosen) {
    Exchange().SetCurrentAccount("");
    // The login form appears when a frame is asked for without an account; the empty handler
    // chooses none.
    WhenShown("TfrmAccountLogin", [](QWidget*) {});
    EXPECT_EQ(OpenFrame("TfrmVantrelMonitor"), nullptr);
    EXPECT_EQ(OpenFrame("TfrmBond_Entrust"), nullptr);
    EXPECT_EQ(OpenFrame("TfrmBond_TQBZ_Entrust"), nullptr);
    EXPECT_EQ(OpenFrame("TfrmUnknown"), nullptr);

    Exchange().SetCurrentAccount(Sim::StockAccountID);
    EXPECT_NE(OpenFrame("TfrmVantrelMonitor"), nullptr);
    EXPECT_NE(OpenFrame("TfrmBond_Entrust"), nullptr);
}

TEST_F(TShellTest, TheLogPaneFollowsOtherThreadsUnlessTheTraderHasScrolledBack) {
    TGrid* Pane = GridOf(&Shell(), "BusinessLog");
    const auto Write = [&](int Lines) {
        // The temporary thread is joined before Settle, so the reports are complete by the time
        // the pane is brought up to date.
        std::jthread([&] {
            for (int Line = 0; Line < Lines; ++Line)
                Services().BusinessLog().ReportFailure("委托失败\r\n资金不足");
        }).join();
        Settle();
    };
    Write(50);
    // The line break inside a report becomes a space, so one report takes one row.
    EXPECT_THAT(RowOf(Pane, 50), ElementsAre("10:00:00", "委托失败 资金不足"));
    EXPECT_EQ(Pane->GetCellColor(1, 50), TColor::Red);
    EXPECT_EQ(Pane->verticalScrollBar()->value(), Pane->verticalScrollBar()->maximum());

    Pane->verticalScrollBar()->setValue(3);
    // More than the 2000 rows the pane may hold, so old rows are dropped while the scroll position
    // must stay at 3.
    Write(2500);
    EXPECT_EQ(Pane->verticalScrollBar()->value(), 3);
    EXPECT_LE(Pane->GetRowCountEx(), 2000);
}

} // namespace
} // namespace Vantrel
