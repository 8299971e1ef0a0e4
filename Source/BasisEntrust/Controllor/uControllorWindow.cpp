/*
 * Carries questions and re-entrust requests to the window's thread as sent messages: WParam is a
 * pointer to the sender's data, a null one is ignored, and the message result is the answer.
 */
#include "uControllorWindow.h"

#include "uMath.h"

namespace Vantrel::Basis {
namespace {

std::intptr_t WndProc(const TMessage& Message, const TControllorWindow::TReEntrustHandler& OnReEntrust) {
    if (Message.WParam == 0)
        return 0;
    if (Message.Msg == WM_BASIS_MESSAGEBOX)
        return Ord(ShowMessageBox(static_cast<TMessageKind>(Message.LParam),
                                  *reinterpret_cast<const std::string*>(Message.WParam)));
    if (Message.Msg == WM_BASIS_REENTRUST)
        OnReEntrust(*reinterpret_cast<const TReissueData*>(Message.WParam));
    return 0;
}

} // namespace

// FHandle is read from FWindow, so FWindow must stay declared first. The copy lets AskUser go on
// without touching FWindow, which Close resets.
TControllorWindow::TControllorWindow(TReEntrustHandler OnReEntrust)
    : FWindow(std::in_place, [Handler = std::move(OnReEntrust)](
                                 const TMessage& Message) { return WndProc(Message, Handler); }),
      FHandle(FWindow->Handle()) {}

TModalResult TControllorWindow::AskUser(TMessageKind Kind, const std::string& Text) const {
    return static_cast<TModalResult>(
        SendMessage(FHandle, {WM_BASIS_MESSAGEBOX, reinterpret_cast<std::intptr_t>(&Text), Ord(Kind)}));
}

} // namespace Vantrel::Basis
