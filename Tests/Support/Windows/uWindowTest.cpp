/*
 * Runs window tests on a host with a shell, and answers modal dialogs with scripts registered
 * beforehand. A modal dialog blocks the code that opened it, so the driver watches for its show
 * event and runs the script from a timer inside the dialog's own loop. Exceptions reported by
 * handlers are collected during the test and turned into failures at its end. The shell is taken
 * down before the host restarts and built anew afterwards.
 */
#include "uWindowTest.h"

#include "uCommonDialogs.h"
#include "uShellDialogs.h"
#include "uToolkit.h"

#include <QApplication>
#include <QDialog>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <list>

namespace Vantrel {

// Runs each modal dialog's script from within that dialog's own loop.
class TWindowTest::TModalDriver : public QObject {
public:
    // Installed on the application, the filter sees the events of every object in the main thread,
    // so dialogs need not be known in advance.
    TModalDriver() { qApp->installEventFilter(this); }

    ~TModalDriver() override {
        for (const auto& [ClassName, Script] : FScripts)
            ADD_FAILURE() << ClassName << " was never shown";
    }

    void Add(std::string_view ClassName, TScript Script) {
        FScripts.emplace_back(ClassName, std::move(Script));
    }

private:
    bool eventFilter(QObject* Target, QEvent* Event) override {
        auto* Dialog = Event->type() == QEvent::Show ? qobject_cast<QDialog*>(Target) : nullptr;
        // The loop of the dialog starts only after this event, one level deeper than now: shown at
        // level 1, it runs at 2. Spontaneous show events come from the window system and open no
        // new dialog.
        if (Dialog && Dialog->isModal() && !Event->spontaneous())
            DriveSoon(Dialog, thread()->loopLevel() + 1);
        return false;
    }

    void DriveSoon(QDialog* Dialog, int LoopLevel) {
        // With the dialog as context, the call is dropped if the dialog is destroyed first.
        QTimer::singleShot(0, Dialog, [=, this] { Drive(Dialog, LoopLevel); });
    }

    void Drive(QDialog* Dialog, int LoopLevel) {
        // A dialog that has opened another by itself has its turn when that one is done.
        if (thread()->loopLevel() > LoopLevel)
            return DriveSoon(Dialog, LoopLevel);
        // An exception must not leave through Qt's event loop, so it becomes a test failure here.
        try {
            Settle();
            if (Dialog->isVisible())
                RunScript(Dialog);
        } catch (const std::exception& Error) {
            ADD_FAILURE() << ClassNameOf(Dialog) << ": " << Error.what();
        }
        // A dialog left open would keep its loop running and hang the test, whether the script
        // failed or just did not close it.
        if (Dialog->isVisible())
            Dialog->reject();
    }

    void RunScript(QDialog* Dialog) {
        const auto Found = std::find_if(FScripts.begin(), FScripts.end(),
                                        [&](const auto& Each) { return Each.first == ClassNameOf(Dialog); });
        Assert(Found != FScripts.end(), "shown unexpectedly");
        const TScript Script = std::move(Found->second);
        // Taken out before it runs, so a second dialog of the class opened by the script gets the
        // next one. Scripts of one class are used in the order they were added.
        FScripts.erase(Found);
        Script(Dialog);
    }

    std::list<std::pair<std::string, TScript>> FScripts;
};

TWindowTest::TWindowTest(const TRigOptions& Options)
    : THostTest(Options), FStartsLibrary(Options.StartLibrary), FModalDriver(std::make_unique<TModalDriver>()) {
    // Set before the shell starts, so that exceptions during the start are collected too.
    SetExceptionListener([this](std::string_view Text) { FExceptions.emplace_back(Text); });
    StartShell();
}

TWindowTest::~TWindowTest() {
    // The library keeps the shell's class pool, so it ends between the frames and the shell, as in the host.
    Dock().FreeFrames();
    StopLibrary();
    FShell.reset();
    SetExceptionListener({});
    for (const auto& Text : FExceptions)
        ADD_FAILURE() << "A handler threw: " << Text;
}

void TWindowTest::StartShell() {
    FShell = std::make_unique<Sim::TShell>(Host());
    // Each start clears the presenter, so ShowRealMessageBoxes has to be called again after a
    // restart.
    MessageBoxes().SetPresenter({});
    if (FStartsLibrary)
        RegisterCommonDialogs();
    FShell->show();
    Settle();
}

void TWindowTest::Restart(TDateTime Day, const TCall& WhileDown) {
    Dock().FreeFrames();
    StopLibrary();
    FShell.reset();
    // WhileDown is handed on here, when the frames and the shell are already gone.
    THostTest::Restart(Day, WhileDown);
    StartShell();
}

TWinControl* TWindowTest::OpenFrame(std::string_view ClassName) {
    TWinControl* Frame = Dock().OpenFrame(ClassName);
    Settle();
    return Frame;
}

// Has to come before the action that opens the dialog, since that action does not return until the
// dialog closes.
void TWindowTest::WhenShown(std::string_view ClassName, TScript Script) {
    FModalDriver->Add(ClassName, std::move(Script));
}

void TWindowTest::ShowRealMessageBoxes() {
    MessageBoxes().SetPresenter(Sim::PresentMessageBox);
}

} // namespace Vantrel
