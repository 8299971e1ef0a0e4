/*
 * Builds the main window around the dock and offers the host services that need a window to the
 * loader. Calls come back through the handlers given there: the layout service hands out the dock,
 * the login service runs the dialog, and message boxes are passed to the main thread. The
 * constructor offers these services last, when the widgets behind them exist, and the destructor
 * frees the frames before it withdraws them.
 */
#include "uShell.h"

#include "uControls.h"
#include "uLogPane.h"
#include "uQtText.h"
#include "uShellDialogs.h"
#include "uSimHost.h"

#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

namespace Vantrel::Sim {
namespace {

// Leaves room for a title bar on a screen of 1366 by 768.
constexpr QSize OpeningSize(1360, 730);
constexpr int ClockIntervalMs = 1000;

QAction* AddEntry(QMenu* Menu, std::string_view Caption, TCall Handler) {
    QAction* Entry = Menu->addAction(ToQString(Caption));
    Events::OnClick(Entry, std::move(Handler));
    return Entry;
}

} // namespace

TShell::TShell(TSimHost& Host) : FHost(Host), FClockTimer(ClockIntervalMs, [this] { ShowTime(); }) {
    FSkin->SelectSkin(0);
    setWindowTitle("Vantrel 基差交易工作站 - 模拟行情与模拟成交 (simulated market)");
    FDock = new TFrameDock(new TLogPane(Host.Services().BusinessLog()), FSettings, this);
    setCentralWidget(FDock);
    BuildMenus();
    BuildStatusBar();
    resize(OpeningSize);
    ProvideServices();
}

TShell::~TShell() {
    // Frames go first, while the layout, login and message boxes that their closing hooks may call
    // still answer.
    FDock->FreeFrames();
    OfferServices(false);
    FHost.Services().MessageBoxes().SetPresenter({});
}

void TShell::ProvideServices() {
    THostLoader& Loader = FHost.Services().Loader();
    Loader.Provide<HostExport::ClassPool>(HostLibrary::Layout,
                                          [this](Ref<ILayoutClassPool>& Result) { Result = FDock; });
    Loader.ProvideObject<HostExport::AccountList>(HostLibrary::BizParams, FSettings);
    Loader.ProvideObject<HostExport::SkinInft>(HostLibrary::Skin, FSkin);
    // The handler holds its own reference to the skin and none to the window, so it needs no
    // withdrawal in the destructor.
    Loader.Provide<HostExport::SkinCtl>(HostLibrary::Skin, [Skin = FSkin](TWindowHandle Window) {
        Skin->SkinFrame(Window);
        return 1;
    });
    Loader.Provide<HostExport::Scaleby>(HostLibrary::SysAPIs, ScaleWindow);
    Loader.Provide<HostExport::LoginWithParam>(
        HostLibrary::Login,
        [this](int, const TLoginParam* Param, void*) { return Login(Param->Kind) ? LoginSucceeded : 0; });
    OfferServices(true);

    FHost.Services().MessageBoxes().SetPresenter([](const TMessageBox& Box) {
        TModalResult Answer = TModalResult::Cancel;
        // Answer is captured by reference and read right afterwards, so this relies on Synchronize
        // returning only when the dialog is done. A call that never sets it leaves Cancel.
        Synchronize([&] { Answer = PresentMessageBox(Box); });
        return Answer;
    });
}

// These two refer to the window itself.
void TShell::OfferServices(bool Offered) {
    FHost.Services().Loader().SetOffered(HostLibrary::Layout, Offered);
    FHost.Services().Loader().SetOffered(HostLibrary::Login, Offered);
}

void TShell::BuildMenus() {
    QMenu* System = menuBar()->addMenu("系统");
    AddEntry(System, "登录...", [this] { Login(TAccountKind::None); });
    System->addSeparator();
    AddEntry(System, "退出", [this] { close(); });

    QMenu* Frames = menuBar()->addMenu("窗口");
    for (const TFramePlace& Place : FirstLayout) {
        // The view can be kept in the handlers because the layout table is a constant that lasts
        // as long as the program.
        const std::string_view Class = Place.ClassName;
        QAction* Entry = AddEntry(Frames, Place.Caption, [this, Class] {
            const bool Opened = FDock->OpenFrame(Class) != nullptr;
            statusBar()->showMessage(Opened ? "" : "窗口未能打开。请先打开“基差监控”并选择账户。");
        });
        // Classes are registered after this menu is built and forgotten by FreeFrames, so
        // visibility is decided anew each time the menu opens.
        connect(Frames, &QMenu::aboutToShow, Entry,
                [=, this] { Entry->setVisible(FDock->IsRegistered(Class)); });
    }

    FToolsMenu = menuBar()->addMenu("工具");
    AddEntry(FToolsMenu, "刷新", [this] { FDock->RefreshFrames(); })->setShortcut(Qt::Key_F5);
}

void TShell::BuildStatusBar() {
    auto* Notice = new QLabel("模拟环境：行情、账户与成交均为虚构");
    SetTextColor(Notice, TColor::Red);
    // The list also creates the account and time labels, so this loop must come before anything
    // that writes to them, such as ShowTime below.
    for (QLabel* Label : {Notice, FAccountLabel = new QLabel, FTimeLabel = new QLabel}) {
        Label->setContentsMargins(8, 0, 8, 0);
        statusBar()->addPermanentWidget(Label);
    }
    FAccountLabel->setObjectName("lblAccount");
    statusBar()->setSizeGripEnabled(false);
    // Fills the label now, as the first tick comes a second later.
    ShowTime();
    FClockTimer.SetEnabled(true);
}

void TShell::ShowTime() {
    SetText(FTimeLabel, FormatDateTime("yyyy-mm-dd hh:nn:ss", Clock::Now()));
}

// The window gave itself to the dock as its services, so TFrameDock::GetHostService ends up here.
// Other interfaces get null.
Ref<IInterface> TShell::QueryInterface(const TGuid& Wanted) {
    return Wanted == IAccountFollower::IID ? this : nullptr;
}

void TShell::FollowAccount(std::string_view AccountID) {
    SetText(FAccountLabel, "期货账户 " + std::string(AccountID));
}

bool TShell::Login(TAccountKind Kind) {
    return RunLoginDialog(FHost.Exchange(), Kind);
}

} // namespace Vantrel::Sim
