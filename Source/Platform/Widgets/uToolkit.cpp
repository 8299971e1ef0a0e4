/*
 * Runs the platform's message queue inside Qt's event loop and reports what handlers throw. Wake
 * posts an event to the pump, which dispatches messages through RunHandler and then arms a timer
 * for the next one due; the timer is also armed whenever the loop is about to sleep. RunHandler
 * and ShowException both end in ShowError, which gives the text to the listener or shows a box.
 */
#include "uToolkit.h"

#include "uApplication.h"
#include "uFonts.h"
#include "uQtText.h"
#include "uSync.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>

#include <algorithm>

namespace Vantrel {
namespace {

constexpr TTicks LongestSleepMs = 1000;

std::function<void(std::string_view)> ExceptionListener;
bool ShowingException = false;

void ShowError(std::string_view Text) {
    if (ExceptionListener)
        return ExceptionListener(Text);

    // A timer that fails on every tick must not pile box upon box.
    OutputDebugString(Text);
    if (std::exchange(ShowingException, true))
        return;
    const TFinally Shown([] { ShowingException = false; });
    QMessageBox Box(QMessageBox::Critical, QApplication::applicationDisplayName(), ToQString(Text));
    Box.setTextFormat(Qt::PlainText);
    Box.addButton("确定", QMessageBox::AcceptRole);
    Box.exec();
}

} // namespace

class TQtToolkit::TPump : public QObject {
public:
    TPump() {
        FTimer.setSingleShot(true);
        FTimer.setTimerType(Qt::PreciseTimer);
        connect(&FTimer, &QTimer::timeout, this, &TPump::Dispatch);
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                &TPump::ArmTimer);
    }

    void Wake() {
        // Wakes that come before the next dispatch share one event. Both the exchange and
        // postEvent work from any thread.
        if (!FWoken.exchange(true))
            QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    }

private:
    void customEvent(QEvent*) override {
        // Cleared before dispatching, so that a wake during the dispatch posts a new event instead
        // of being lost.
        FWoken = false;
        Dispatch();
    }

    void Dispatch() {
        RunHandler(DispatchMessages);
        ArmTimer();
    }

    // Time on a manual clock passes only when it is advanced, so there is nothing to wait for.
    void ArmTimer() {
        const auto Due = NextTimerDue();
        if (!Due || (TManualClock::IsActive() && *Due > Clock::Ticks()))
            return;
        // An overdue timer waits 0; one due in 5000 ms waits 1000, and then the pump looks again.
        const auto Wait = static_cast<int>(std::clamp<TTicks>(*Due - Clock::Ticks(), 0, LongestSleepMs));
        // A running timer is kept unless the new wait is shorter by more than 1 ms: with 50 left,
        // 49 keeps it and 40 restarts it.
        if (!FTimer.isActive() || Wait + 1 < FTimer.remainingTime())
            FTimer.start(Wait);
    }

    QTimer FTimer;
    std::atomic<bool> FWoken{false};
};

TQtToolkit::TQtToolkit() : FPump(std::make_unique<TPump>()), FQtTranslation(std::make_unique<QTranslator>()) {
    InstallFontStandIns();
    // Whatever the system's locale: the library speaks Chinese alone.
    if (FQtTranslation->load(QLocale(QLocale::Chinese, QLocale::China), "qtbase", "_",
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(FQtTranslation.get());
    SetToolkit(this);
    Wake();
}

TQtToolkit::~TQtToolkit() {
    // Both are withdrawn before the members are destroyed, while the pump and the translator still
    // exist.
    SetToolkit(nullptr);
    QCoreApplication::removeTranslator(FQtTranslation.get());
}

void TQtToolkit::Wake() {
    FPump->Wake();
}

void TQtToolkit::ProcessEvents() {
    QCoreApplication::processEvents();
}

void TQtToolkit::ShowException(const std::exception& Error) {
    ShowError(Error.what());
}

void RunHandler(const TCall& Handler) noexcept {
    try {
        Handler();
    } catch (const std::exception& Error) {
        // A listener must not throw: an exception that leaves this noexcept function ends the
        // program.
        ShowError(Error.what());
    } catch (...) {
        ShowError("Unknown exception");
    }
}

void SetExceptionListener(std::function<void(std::string_view)> Listener) {
    ExceptionListener = std::move(Listener);
}

} // namespace Vantrel
