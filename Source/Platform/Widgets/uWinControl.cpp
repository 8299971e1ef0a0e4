/*
 * Takes a window through its life: Construct sets its names and owner before AfterConstruction
 * runs, and Free closes the gate and drops the handle before deleting it.
 */
#include "uWinControl.h"

#include "uQtText.h"

#include <QWidget>

namespace Vantrel {

void TWinControl::Construct(std::string_view ClassName, IInterface* Owner) {
    // Only a view is kept, so the name must outlive the window.
    FClassName = ClassName;
    FOwner = Owner;
    // A window's component name is its class name without the T.
    FWidget->setObjectName(ToQString(ClassName.substr(1)));
    AfterConstruction();
}

void TWinControl::Free() noexcept {
    FGate.Close();
    BeforeDestruction();
    FWindow.reset();
    delete this;
}

void TWinControl::CreateHandle() {
    // emplace destroys the old message window first, which is how RecreateHandle retires the old
    // handle.
    FWindow.emplace([this](const TMessage& Message) { return WndProc(Message); }, this);
}

TCall TWinControl::Gated(TCall Call) const {
    return FGate.Guard(std::move(Call));
}

TWinControl* FindWinControl(TWindowHandle Window) {
    return dynamic_cast<TWinControl*>(FindControl(Window).Get());
}

std::string_view ClassNameOf(const QWidget* Control) {
    if (const auto* Window = dynamic_cast<const TWinControl*>(Control))
        return Window->GetClassName();
    return Control->metaObject()->className();
}

} // namespace Vantrel
