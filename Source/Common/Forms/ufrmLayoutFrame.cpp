/*
 * Basis of a frame that lives in a layout form. It takes published properties and window messages
 * from the host and forwards its own calls to the form. The form, its parameters and the account
 * are looked up on first need and then kept. InitFrame runs the suitability checks and returns
 * their verdict. WMLayoutCommand spreads commands over the handlers, holding some back while the
 * frame is hidden, and DoLinkMessage handles alignment.
 */
#include "ufrmLayoutFrame.h"

#include "uHostEntries.h"
#include "uSuitability.h"
#include "uWindowEntries.h"
#include "ufrmScrollHint.h"
#include "ui_ufrmLayoutFrame.h"

namespace Vantrel {

TfrmLayoutFrame::TfrmLayoutFrame()
    : FFrameUi(std::make_unique<Ui::frmLayoutFrame>()),
      frmscrlhnt1(CreateOwnedWindow<TfrmScrollHint>(nullptr)) {
    FFrameUi->setupUi(this);
    frmscrlhnt1->setObjectName("frmscrlhnt1");
    FFrameUi->pnlScrollHint->layout()->addWidget(frmscrlhnt1.get());
}

TfrmLayoutFrame::~TfrmLayoutFrame() = default;

QWidget* TfrmLayoutFrame::Client() const {
    return FFrameUi->pnlClient;
}

bool TfrmLayoutFrame::InitFrame() {
    TSuitability Suitability(GetFrameParams(), GetAccount());
    // A due evaluation ends the start here, before the risk check could show prompts of its own.
    if (Suitability.ForceEvaluation())
        return false;
    const bool Allowed = Suitability.CheckRiskLevel();
    // The hint is shown whatever the verdict. Its text must have arrived through SetPublished by
    // now, since it is read only here.
    if (!FScrollHint.empty()) {
        FFrameUi->pnlScrollHint->show();
        frmscrlhnt1->SetHint(FScrollHint);
    }
    return Allowed;
}

bool TfrmLayoutFrame::SetPublished(std::string_view Name, const TPropValue& Value) {
    // Names match without regard to case. Most values are merely stored until they are needed, and
    // false tells the caller that the name is not one of these.
    if (IsSameText(Name, "ShortCut"))
        SetShortCut(static_cast<std::uint16_t>(Value.AsOrdinal()));
    else if (IsSameText(Name, "FunctionID"))
        FFunctionID = Value.AsOrdinal();
    else if (IsSameText(Name, "AutoAlign"))
        FAutoAlign = Value.AsOrdinal() != 0;
    else if (IsSameText(Name, "AutoAlignWidth"))
        FAutoAlignWidth = Value.AsOrdinal();
    else if (IsSameText(Name, "AutoAlignHeight"))
        FAutoAlignHeight = Value.AsOrdinal();
    else if (IsSameText(Name, "ForceUpdate"))
        FForceUpdate = Value.AsOrdinal() != 0;
    else if (IsSameText(Name, "ScrollHint"))
        FScrollHint = Value.AsText();
    else
        return false;
    return true;
}

ILayoutForm* TfrmLayoutFrame::GetLayoutForm() {
    // Climbs to the nearest parent that is a layout form. A failed search is repeated on the next
    // call, so asking before the frame has a parent does no harm; once found, the form is not
    // looked up again.
    for (QWidget* Parent = parentWidget(); Parent && !FLayoutForm; Parent = Parent->parentWidget())
        FLayoutForm = Supports<ILayoutForm>(dynamic_cast<IInterface*>(Parent)).Get();
    return FLayoutForm;
}

Ref<IFrameParams> TfrmLayoutFrame::GetFrameParams() {
    // The call in the condition also fills FLayoutForm, which is why the next line may use it
    // directly. The forwarding methods below rely on the same order.
    if (!FFrameParams && GetLayoutForm())
        FFrameParams = FLayoutForm->GetFrameParams();
    return FFrameParams;
}

Ref<IAccount> TfrmLayoutFrame::GetAccount() {
    // The account that is current at the first successful call is kept; while FAccount is set, a
    // switch in the host is not noticed here.
    if (!FAccount)
        FAccount = CurrentHostAccount();
    return FAccount;
}

Ref<IAccountParam> TfrmLayoutFrame::GetAccountParams() {
    return GetAccount() ? FAccount->GetParamObj() : nullptr;
}

int TfrmLayoutFrame::LayoutCall4(TLinkParam A, TLinkParam B, TLinkParam C) {
    // Without a layout form the call is dropped and 0 returned, as in the other forwarding methods
    // that return a number.
    return GetLayoutForm() ? FLayoutForm->LayoutCall4(A, B, C) : 0;
}

int TfrmLayoutFrame::SendLinkMessage(int Target, int MsgId, TLinkParam Param) {
    return GetLayoutForm() ? FLayoutForm->SendLinkMessage(Target, MsgId, Param) : 0;
}

int TfrmLayoutFrame::LayoutCall6(TLinkParam A, TLinkParam B, TLinkParam C) {
    return GetLayoutForm() ? FLayoutForm->LayoutCall6(A, B, C) : 0;
}

int TfrmLayoutFrame::LayoutCall7(TLinkParam A, TLinkParam B, TLinkParam C) {
    return GetLayoutForm() ? FLayoutForm->LayoutCall7(A, B, C) : 0;
}

void TfrmLayoutFrame::LayoutCall8(TLinkParam A, TLinkParam B, TLinkParam C, TLinkParam D, TLinkParam E) {
    if (GetLayoutForm())
        FLayoutForm->LayoutCall8(A, B, C, D, E);
}

int TfrmLayoutFrame::LayoutCall9(TLinkParam A, TLinkParam B, TLinkParam C, TLinkParam D, TLinkParam E) {
    return GetLayoutForm() ? FLayoutForm->LayoutCall9(A, B, C, D, E) : 0;
}

Ref<IInterface> TfrmLayoutFrame::GetHostService(const TGuid& Wanted) {
    return GetLayoutForm() ? FLayoutForm->GetHostService(Wanted) : nullptr;
}

bool TfrmLayoutFrame::IsShowing() {
    // A frame outside any layout form counts as showing, so its updates are not held back. Inside
    // one, the form and this frame must both be showing.
    return !GetLayoutForm() || (FLayoutForm->IsShowing() && FLayoutForm->IsFrameShowing(this));
}

std::intptr_t TfrmLayoutFrame::WndProc(const TMessage& Message) {
    if (Message.Msg == WM_LAYOUT_LINKMSG)
        DoLinkMessage(static_cast<int>(Message.WParam), Message.LParam);
    else if (Message.Msg == WM_LAYOUT_COMMAND)
        WMLayoutCommand(static_cast<int>(Message.WParam), Message.LParam);
    else
        return TfrmMultiLangFrame::WndProc(Message);
    return 0;
}

void TfrmLayoutFrame::WMLayoutCommand(int Command, TLinkParam Param) {
    // FForceUpdate lets a hidden frame take SetActive, Cmd11 and Cmd12. Cmd13 does not use this
    // test and always needs a showing frame.
    const auto TakesUpdates = [this] { return FForceUpdate || IsShowing(); };
    // Each case returns, so a listed command never reaches DoLayoutCommand, not even one that was
    // held back. Only numbers without a case do.
    switch (TLayoutCommand{Command}) {
    case TLayoutCommand::Cmd0: return LayoutCmd0();
    case TLayoutCommand::Cmd1: return LayoutCmd1();
    case TLayoutCommand::Cmd2: return LayoutCmd2();
    case TLayoutCommand::AfterShow: return AfterShow();
    case TLayoutCommand::BeforeClose: return BeforeClose();
    case TLayoutCommand::Cmd5: return LayoutCmd5();
    case TLayoutCommand::SetActive: return TakesUpdates() ? SetActive(Param != 0) : void();
    case TLayoutCommand::Cmd11: return TakesUpdates() ? LayoutCmd11() : void();
    case TLayoutCommand::Cmd12: return TakesUpdates() ? LayoutCmd12(static_cast<std::uint16_t>(Param)) : void();
    case TLayoutCommand::Cmd13: return IsShowing() ? LayoutCmd13() : void();
    case TLayoutCommand::Cmd20: return LayoutCmd20();
    case TLayoutCommand::Cmd21: return LayoutCmd21();
    }
    DoLayoutCommand(Command, Param);
}

void TfrmLayoutFrame::DoLinkMessage(int MsgId, TLinkParam Param) {
    if (MsgId == LAYOUT_ALIGN)
        ApplyAlign(static_cast<TAlign>(Param));
}

QWidget* TfrmLayoutFrame::FindDockSite() {
    if (!GetLayoutForm())
        return nullptr;
    const std::string DockClass = FLayoutForm->GetDockClassName();
    // Looks for the dock among the parents but returns the widget directly below it: for frame,
    // panel, dock that is the panel, and the frame itself when it sits right in the dock.
    for (QWidget* Control = this; Control->parentWidget(); Control = Control->parentWidget())
        if (IsSameText(ClassNameOf(Control->parentWidget()), DockClass))
            return Control;
    return nullptr;
}

void TfrmLayoutFrame::ApplyAlign(TAlign Align) {
    QWidget* Site = FindDockSite();
    // A site that already has this alignment is left alone, so a repeated message does not reset
    // its size.
    if (!Site || !FAutoAlign || GetAlign(*Site) == Align)
        return;
    SetProperty(*Site, "Align", static_cast<int>(Align));
    // Left fixes the width and leaves the height; every other alignment fixes the height.
    if (Align == TAlign::Left)
        SetProperty(*Site, "Width", FAutoAlignWidth);
    else
        SetProperty(*Site, "Height", FAutoAlignHeight);
}

void RegisterLayoutFrame(const TFrameClass& Class) {
    // Without a pool the class is simply not registered, and the caller is not told.
    if (ILayoutClassPool* Pool = GetLayoutClassPool())
        Pool->RegisterClass(Class);
}

} // namespace Vantrel
