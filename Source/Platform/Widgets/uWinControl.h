// What every form and frame has beside its widget: a class name, a window handle, two-step construction, and
// handlers that never outlive it. Main thread only, except Post and the gate.
//
//     auto Form = CreateWindow<TfrmThing>(Arguments);      // freed with its pointer
//     OnClick(FUi->btnOK, &TfrmThing::btnOKClick);         // in the constructor; a lambda will do as well
#pragma once

#include "uControlEvents.h"
#include "uDelegates.h"
#include "uInterfaces.h"
#include "uMessages.h"

#include <memory>
#include <optional>
#include <string_view>

namespace Vantrel {

class TWinControl : public TUncountedObject {
public:
    std::string_view GetClassName() const { return FClassName; }
    QWidget* Widget() const { return FWidget; }
    TWindowHandle Handle() const { return FWindow ? FWindow->Handle() : TWindowHandle::None; }

    // Gives the window a new handle. The old one answers no more.
    void RecreateHandle() { CreateHandle(); }

    // Closes the gate before any destructor runs, so a destructor meets no handler on any thread.
    void Free() noexcept;

    // Any thread: runs the call on the main thread, unless the window has been freed by then.
    void Post(TCall Call) const { FMailbox.Post(FGate.Guard(std::move(Call))); }

    // The second step of construction. CreateWindow calls it.
    void Construct(std::string_view ClassName, IInterface* Owner);

protected:
    explicit TWinControl(QWidget* Widget) : FWidget(Widget) {}

    // These reach overrides, as a constructor and a destructor do not. BeforeDestruction must not throw.
    virtual void AfterConstruction() { CreateHandle(); }
    virtual void BeforeDestruction() {}

    virtual void CreateHandle();
    virtual std::intptr_t WndProc(const TMessage&) { return 0; }

    // Null for a window without an owner.
    IInterface* GetOwner() const { return FOwner; }

    // When each of these runs is told in uControlEvents.h.
    void OnClick(auto* Control, auto Method) { Events::OnClick(Control, Handler(Method)); }
    void OnDblClick(auto* Control, auto Method) { Events::OnDblClick(Control, Handler(Method)); }
    void OnChange(auto* Control, auto Method) { Events::OnChange(Control, Handler(Method)); }
    void OnEnter(QWidget* Control, auto Method) { Events::OnEnter(Control, Handler(Method)); }
    void OnExit(QWidget* Control, auto Method) { Events::OnExit(Control, Handler(Method)); }
    void OnMouseUp(QWidget* Control, auto Method) { Events::OnMouseUp(Control, Handler(Method)); }
    void OnResize(QWidget* Control, auto Method) { Events::OnResize(Control, Handler(Method)); }
    void OnKeyDown(QWidget* Control, auto Method) { Events::OnKeyDown(Control, Bound(Method)); }

    // For the handlers that the window gives to other threads.
    TCallGate FGate;

private:
    template <class TMethod>
    auto Bound(TMethod Method) {
        return Method;
    }
    template <class TWindow, class R, class... TArgs>
    auto Bound(R (TWindow::*Method)(TArgs...)) {
        return [Self = static_cast<TWindow*>(this), Method](TArgs... Args) { return (Self->*Method)(Args...); };
    }

    TCall Handler(auto Method) { return Gated(Bound(Method)); }
    TCall Gated(TCall Call) const;

    QWidget* FWidget;
    IInterface* FOwner = nullptr;
    std::string_view FClassName;
    TMessageWindow FMailbox;
    std::optional<TMessageWindow> FWindow;
};

struct TFreeWindow {
    void operator()(TWinControl* Window) const noexcept { Window->Free(); }
};

template <class T>
using TWindowPtr = std::unique_ptr<T, TFreeWindow>;

// T names itself in a static ClassName.
template <class T, class... TArgs>
TWindowPtr<T> CreateOwnedWindow(IInterface* Owner, TArgs&&... Args) {
    TWindowPtr<T> Window(new T(std::forward<TArgs>(Args)...));
    Window->Construct(T::ClassName, Owner);
    return Window;
}

template <class T, class... TArgs>
TWindowPtr<T> CreateWindow(TArgs&&... Args) {
    return CreateOwnedWindow<T>(nullptr, std::forward<TArgs>(Args)...);
}

// Null when the handle is no form's or frame's.
TWinControl* FindWinControl(TWindowHandle Window);

// A form's or frame's own class name, and Qt's for any other control.
std::string_view ClassNameOf(const QWidget* Control);

} // namespace Vantrel
