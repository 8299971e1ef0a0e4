#include "uWorkstation.h"

#include "uApplication.h"
#include "uShell.h"
#include "uSimHost.h"
#include "uSimPlugIn.h"
#include "uToolkit.h"

#include <QApplication>
#include <QTimer>

namespace Vantrel::Sim {
namespace {

constexpr int StopPollMs = 100;

} // namespace

bool HasDisplay() {
    return !(GetEnvironmentVariable("DISPLAY") + GetEnvironmentVariable("WAYLAND_DISPLAY") +
             GetEnvironmentVariable("QT_QPA_PLATFORM"))
                .empty();
}

void RunWorkstation(TSimHost& Host, const std::function<bool()>& MustStop) {
    char Name[] = "simhost";
    char* Args[] = {Name, nullptr};
    int ArgCount = 1;
    const QApplication Application(ArgCount, Args);
    TQtToolkit Toolkit;

    TShell Shell(Host);
    const TPlugIn PlugIn(Host);
    const TFinally FreeFrames([&] { Shell.Dock().FreeFrames(); });
    Host.Market().Start();
    Shell.show();

    // Ending the application also ends the loops of whatever dialogs are open.
    QTimer StopPoll;
    StopPoll.callOnTimeout([&] {
        if (MustStop())
            QApplication::exit();
    });
    StopPoll.start(StopPollMs);
    QTimer::singleShot(0, &StopPoll, [&] { Shell.Dock().OpenFirstLayout(); });
    QApplication::exec();
}

} // namespace Vantrel::Sim
