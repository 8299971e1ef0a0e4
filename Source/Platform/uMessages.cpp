#include "uMessages.h"

#include "uApplication.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace Vantrel {
namespace {

struct TWindow {
    TMessageWindow::TWndProc WndProc;
    IInterface* Control = nullptr;
    const TMessageWindow* Owner = nullptr;
};

TCallQueue Posted; // messages, calls and window timers
TCallQueue Sent;   // calls that another thread waits for

std::mutex WindowsLock;
std::map<TWindowHandle, TWindow> Windows;
std::uintptr_t LastHandle = 0;

std::mutex ToolkitLock;
TToolkit* CurrentToolkit = nullptr;

// Only the main thread changes the toolkit, so there the answer stays valid.
TToolkit* MainThreadToolkit() {
    const std::scoped_lock Guard(ToolkitLock);
    return CurrentToolkit;
}

void WakeToolkit() {
    const std::scoped_lock Guard(ToolkitLock);
    if (CurrentToolkit)
        CurrentToolkit->Wake();
}

std::optional<TWindow> FindWindow(TWindowHandle Handle) {
    const std::scoped_lock Guard(WindowsLock);
    const auto Found = Windows.find(Handle);
    return Found == Windows.end() ? std::nullopt : std::optional(Found->second);
}

std::intptr_t Deliver(TWindowHandle Handle, const TMessage& Message) {
    const auto Window = FindWindow(Handle);
    return Window && Window->WndProc ? Window->WndProc(Message) : 0;
}

} // namespace

TMessageWindow::TMessageWindow(TWndProc WndProc, IInterface* Control) {
    const std::scoped_lock Guard(WindowsLock);
    FHandle = TWindowHandle{++LastHandle};
    Windows.emplace(FHandle, TWindow{std::move(WndProc), Control, this});
}

TMessageWindow::~TMessageWindow() {
    decltype(Windows)::node_type Removed;
    {
        const std::scoped_lock Guard(WindowsLock);
        Removed = Windows.extract(FHandle);
    }
    Posted.Discard(this);
}

void TMessageWindow::Post(TCall Call) const {
    Posted.Post(std::move(Call), this);
    WakeToolkit();
}

Ref<IInterface> FindControl(TWindowHandle Window) {
    const std::scoped_lock Guard(WindowsLock);
    const auto Found = Windows.find(Window);
    return Found == Windows.end() ? nullptr : Found->second.Control;
}

bool PostMessage(TWindowHandle Window, const TMessage& Message) {
    const auto Target = FindWindow(Window);
    if (!Target)
        return false;
    Posted.Post([Window, Message] { Deliver(Window, Message); }, Target->Owner);
    WakeToolkit();
    return true;
}

std::intptr_t SendMessage(TWindowHandle Window, const TMessage& Message) {
    std::intptr_t Answer = 0;
    if (FindWindow(Window))
        Synchronize([&] { Answer = Deliver(Window, Message); });
    return Answer;
}

void Synchronize(const TCall& Call) {
    if (IsMainThread())
        return Call();

    TEvent Done;
    std::exception_ptr Failure;
    Sent.Post([&] {
        try {
            Call();
        } catch (...) {
            Failure = std::current_exception();
        }
        Done.SetEvent();
    });
    WakeToolkit();
    Done.Wait();
    if (Failure)
        std::rethrow_exception(Failure);
}

void ServeSentCalls() {
    if (!IsMainThread())
        return;
    while (const TCall Call = Sent.Take()) {
        // The call may open a modal dialog, and the other senders must not wait for the user to close it.
        if (Sent.ReadyCount() > 0)
            WakeToolkit();
        Call();
    }
}

void DispatchMessages() {
    ServeSentCalls();
    // What a call posts waits for the next round, so a handler that posts itself cannot hold the thread.
    for (std::size_t Left = Posted.ReadyCount(); Left > 0; --Left) {
        const TCall Call = Posted.Take();
        if (!Call)
            break;
        // The call may open a modal dialog, whose own loop then has to deliver the rest.
        if (Left > 1)
            WakeToolkit();
        try {
            Call();
        } catch (const std::exception& Error) {
            if (TToolkit* Toolkit = MainThreadToolkit())
                Toolkit->ShowException(Error);
            else
                OutputDebugString(Error.what());
        }
    }
    if (Posted.ReadyCount() > 0)
        WakeToolkit();
}

void ProcessMessages() {
    DispatchMessages();
    if (TToolkit* Toolkit = MainThreadToolkit())
        Toolkit->ProcessEvents();
}

std::optional<TTicks> NextTimerDue() {
    return Posted.ReadyCount() > 0 ? Clock::Ticks() : Posted.NextAlarm();
}

void SetToolkit(TToolkit* Toolkit) {
    const std::scoped_lock Guard(ToolkitLock);
    CurrentToolkit = Toolkit;
}

TWindowTimer::TWindowTimer(int IntervalMs, TCall OnTimer)
    : FIntervalMs(IntervalMs), FOnTimer(std::move(OnTimer)) {}

TWindowTimer::~TWindowTimer() {
    Posted.Discard(this);
}

void TWindowTimer::SetEnabled(bool Enabled) {
    if (!Enabled) {
        FEnabled = false;
        Posted.Discard(this);
    } else if (!FEnabled) {
        Restart();
    }
}

void TWindowTimer::Restart() {
    Posted.Discard(this);
    FEnabled = true;
    const auto Fire = [this] {
        Restart();
        const TCall OnTimer = FOnTimer; // the handler may destroy the timer
        OnTimer();
    };
    Posted.PostAt(Clock::Ticks() + std::max(FIntervalMs, 1), Fire, this);
    WakeToolkit();
}

void TWindowTimer::SetInterval(int IntervalMs) {
    FIntervalMs = IntervalMs;
    if (FEnabled)
        Restart();
}

TMergedCall::TMergedCall(TCall Call) : FCall(std::move(Call)) {}

TMergedCall::~TMergedCall() {
    Posted.Discard(this);
}

void TMergedCall::Request() {
    if (FRequested.exchange(true))
        return;
    const auto Run = [this] {
        FRequested.exchange(false); // a read too, so the call sees what every merged requester wrote
        const TCall Call = FCall;   // the call may destroy its owner
        Call();
    };
    Posted.Post(Run, this);
    WakeToolkit();
}

} // namespace Vantrel
