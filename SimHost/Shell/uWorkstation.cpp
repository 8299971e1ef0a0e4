/*
 * Runs the shell and the plug-in under Qt, on a display or off screen. RunWorkstation builds the
 * toolkit, then the workstation, and leaves the rest to the event loop: a zero timer opens the
 * frames, a later one refreshes them, and a poll asks whether to stop. The windows depend on the
 * one QApplication, which must be built before them and outlive them.
 */
#include "uWorkstation.h"

#include "uApplication.h"
#include "uBasisControllorIntf.h"
#include "uBasketMenu.h"
#include "uShell.h"
#include "uSimHost.h"
#include "uToolkit.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace Vantrel::Sim {
namespace {

constexpr int StopPollMs = 100;
// Longer than one market step, which leaves the first quotes time to arrive.
constexpr int FirstQuotesMs = TMarket::StepMs + 200;

// The toolkit remarks on every call that needs a window manager, and on a missing desktop session.
void ReportWhatMattersOffScreen(QtMsgType, const QMessageLogContext&, const QString& Text) {
    if (!Text.startsWith("This plugin does not support") && !Text.contains("XDG_RUNTIME_DIR"))
        std::fprintf(stderr, "%s\n", qPrintable(Text));
}

} // namespace

bool HasDisplay() {
    return !(GetEnvironmentVariable("DISPLAY") + GetEnvironmentVariable("WAYLAND_DISPLAY") +
             GetEnvironmentVariable("QT_QPA_PLATFORM"))
                .empty();
}

struct TDesktop::TState {
    // QApplication keeps references to the count and the argument array, so these members stand
    // before it and outlive it.
    char Name[8] = "simhost";
    char* Args[2] = {Name, nullptr};
    int ArgCount = 1;
    QApplication Application{ArgCount, Args};
    TQtToolkit Toolkit;
};

TDesktop::TDesktop(TScreen Screen) {
    if (Screen == TScreen::None) {
        // Qt reads this variable while the QApplication is being built, so it must be set before
        // FState is made.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(ReportWhatMattersOffScreen);
    }
    FState = std::make_unique<TState>();
}

TDesktop::~TDesktop() = default;

TWorkstation::TWorkstation(TSimHost& Host)
    : FShell(std::make_unique<TShell>(Host)), FPlugIn(Host),
      FFirstQuotes(FirstQuotesMs, [this] { ShowFirstQuotes(); }) {
    AddBasketMenu(*FShell, [this] { return IndexControllor(); });
    Host.Market().Start();
    FShell->show();
}

TWorkstation::~TWorkstation() {
    // The frames go while the plug-in is still loaded; after this body the members end in reverse
    // order: timer, plug-in, shell.
    FShell->Dock().FreeFrames();
}

void TWorkstation::OpenFrames() {
    FShell->Dock().OpenFirstLayout();
    FFirstQuotes.SetEnabled(true);
}

// The monitors fill their grids before the quotes have come, and by themselves not again for ten seconds.
void TWorkstation::ShowFirstQuotes() {
    FFirstQuotes.SetEnabled(false);
    FShell->Dock().RefreshFrames();
}

Ref<Basis::IBasisControllor> TWorkstation::IndexControllor() {
    Basis::IBasisCList* Exported = nullptr;
    FPlugIn.Module().Find(Basis::BasisCListExport)(&Exported);
    const auto Registry = Ref<Basis::IBasisCList>::Adopt(Exported);
    return Registry ? Registry->GetCurControllor() : nullptr;
}

void RunWorkstation(TSimHost& Host, const std::function<bool()>& MustStop) {
    const TDesktop Desktop(TScreen::Display);
    TWorkstation Workstation(Host);

    // Ending the application also ends the loops of whatever dialogs are open.
    QTimer StopPoll;
    StopPoll.callOnTimeout([&] {
        if (MustStop())
            QApplication::exit();
    });
    StopPoll.start(StopPollMs);
    // Runs once exec has begun, with the poll already started.
    QTimer::singleShot(0, &StopPoll, [&] { Workstation.OpenFrames(); });
    QApplication::exec();
}

} // namespace Vantrel::Sim
