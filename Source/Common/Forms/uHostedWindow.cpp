/*
 * Ties a window to the host. Each new handle is registered with the language engine, then skinned,
 * then announced to the owner, in that order. The two host interfaces are fetched on first use and
 * kept until ReleaseHostIntfs.
 */
#include "uHostedWindow.h"

#include "uFonts.h"
#include "uHostEntries.h"
#include "uWindowEntries.h"

namespace Vantrel {

THostedWindow::THostedWindow(QWidget* Widget) : TWinControl(Widget) {
    SetFont(Widget, TFont());
}

THostedWindow::~THostedWindow() = default;

void THostedWindow::ReleaseHostIntfs() {
    FLangEngin = nullptr;
    FSkin = nullptr;
}

void THostedWindow::CreateHandle() {
    ILangEngin* LangEngin = GetLangEngin();
    // An existing handle is signed off before the base class makes a new one, while Handle() still
    // gives the old value.
    if (LangEngin && Handle() != TWindowHandle::None)
        LangEngin->UnregisterWindow(Handle());
    TWinControl::CreateHandle();
    if (LangEngin)
        LangEngin->RegisterWindow(Handle());
    SkinHandle();
    NotifyOwnerHandle();
}

void THostedWindow::NotifyOwnerHandle() {
    if (const auto Owner = Supports<IWinCtlHandler>(GetOwner()))
        Owner->HandleCreated(Handle());
}

std::intptr_t THostedWindow::WndProc(const TMessage& Message) {
    if (Message.Msg != WM_UPDATE_VIEW)
        return TWinControl::WndProc(Message);
    UpdateView(true);
    return 0;
}

ILangEngin* THostedWindow::GetLangEngin() {
    // A null answer is not remembered: the next call asks the host again.
    if (!FLangEngin)
        FLangEngin = TResEntry::GetLangEngin();
    return FLangEngin.Get();
}

ISkin* THostedWindow::GetSkin() {
    if (!FSkin)
        FSkin = GetSkinEntry().SkinInft();
    return FSkin.Get();
}

} // namespace Vantrel
