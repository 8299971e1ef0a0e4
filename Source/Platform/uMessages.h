// The main thread's message loop: windows that receive messages, and timers. It works with or without a
// toolkit.
//
// Any thread may post, send or request. Everything is delivered on the main thread, and nothing is delivered to
// an object after its destructor has run there.
#pragma once

#include "uInterfaces.h"
#include "uThreads.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>

namespace Vantrel {

enum class TWindowHandle : std::uintptr_t { None = 0 };

struct TMessage {
    unsigned Msg = 0;
    std::intptr_t WParam = 0;
    std::intptr_t LParam = 0;
};

// A window handle and its procedure. Control is what FindControl answers for the handle.
class TMessageWindow {
public:
    using TWndProc = std::function<std::intptr_t(const TMessage&)>;

    explicit TMessageWindow(TWndProc WndProc = {}, IInterface* Control = nullptr);
    ~TMessageWindow();
    TMessageWindow(const TMessageWindow&) = delete;
    TMessageWindow& operator=(const TMessageWindow&) = delete;

    TWindowHandle Handle() const { return FHandle; }

    // Runs the call on the main thread, unless the window has gone by then.
    void Post(TCall Call) const;

private:
    TWindowHandle FHandle;
};

Ref<IInterface> FindControl(TWindowHandle Window);

// False when there is no such window.
bool PostMessage(TWindowHandle Window, const TMessage& Message);
// Waits for the procedure's answer; 0 when there is no such window.
std::intptr_t SendMessage(TWindowHandle Window, const TMessage& Message);
// Runs the call on the main thread and waits for it. What it throws is thrown here.
void Synchronize(const TCall& Call);

// Main thread only. Delivers what is pending now: sent calls, posted messages, due timers, the toolkit's
// events.
void ProcessMessages();
// Serves only the threads that wait in SendMessage or Synchronize; does nothing off the main thread. Whoever
// waits for another thread calls this, so that the two never wait for each other.
void ServeSentCalls();

// A periodic timer of the main thread, created stopped. It may be stopped or destroyed from its own handler.
class TWindowTimer {
public:
    TWindowTimer(int IntervalMs, TCall OnTimer);
    ~TWindowTimer();
    TWindowTimer(const TWindowTimer&) = delete;
    TWindowTimer& operator=(const TWindowTimer&) = delete;

    bool Enabled() const { return FEnabled; }
    // Switching on a running timer leaves its due time alone.
    void SetEnabled(bool Enabled);
    // Counts the interval from now.
    void Restart();
    void SetInterval(int IntervalMs);

private:
    int FIntervalMs;
    TCall FOnTimer;
    std::atomic<bool> FEnabled{false};
};

// Brings notices to the main thread: however often it is requested before it runs, it runs once.
class TMergedCall {
public:
    explicit TMergedCall(TCall Call);
    ~TMergedCall();
    TMergedCall(const TMergedCall&) = delete;
    TMergedCall& operator=(const TMergedCall&) = delete;

    void Request();

private:
    TCall FCall;
    std::atomic<bool> FRequested{false};
};

// Joins a window toolkit's event loop to this one.
class TToolkit {
public:
    // Any thread: have the toolkit call DispatchMessages soon.
    virtual void Wake() = 0;
    virtual void ProcessEvents() = 0;
    // An exception that left a posted call or a timer. Without a toolkit it goes to the debugger output.
    virtual void ShowException(const std::exception& Error) = 0;

protected:
    ~TToolkit() = default;
};

void SetToolkit(TToolkit* Toolkit);
// ProcessMessages without the toolkit's events.
void DispatchMessages();
// When the next window timer is due.
std::optional<TTicks> NextTimerDue();

} // namespace Vantrel
