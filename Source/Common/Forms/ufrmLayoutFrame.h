// The base of every frame that the host's layout can dock. Main thread only.
//
// A descendant loads its definition into Client(), overrides the hooks it needs and calls the inherited ones.
// The host may close a frame and show it again, and may free it without closing it first.
#pragma once

#include "uFormat.h"
#include "uLayoutIntf.h"
#include "uLogs.h"
#include "uProperties.h"
#include "ufrmMultiLangFrame.h"

namespace Vantrel {

class IAccount;
class IAccountParam;
class TfrmScrollHint;

namespace Ui {
class frmLayoutFrame;
}

class TfrmLayoutFrame : public TfrmMultiLangFrame,
                        public TPublisher,
                        public virtual ILayoutFrame,
                        public virtual ILayoutFrameEx {
public:
    TfrmLayoutFrame();
    ~TfrmLayoutFrame() override;

    // The suitability decision. A descendant takes its services only after this has allowed the frame.
    bool InitFrame() override;
    bool BeforeShow() override { return true; }
    bool LayoutQuery() override { return true; }
    void RefreshFrame() override {}
    void SetActive(bool) override {}
    void LayoutCmd0() override {}
    void LayoutHook82() override {}
    void LayoutHook83() override {}

    // Passed on to the layout form. Without one they do nothing, and the frame counts as showing.
    int LayoutCall4(TLinkParam A, TLinkParam B, TLinkParam C) override;
    int SendLinkMessage(int Target, int MsgId, TLinkParam Param) override;
    int LayoutCall6(TLinkParam A, TLinkParam B, TLinkParam C) override;
    int LayoutCall7(TLinkParam A, TLinkParam B, TLinkParam C) override;
    void LayoutCall8(TLinkParam A, TLinkParam B, TLinkParam C, TLinkParam D, TLinkParam E) override;
    int LayoutCall9(TLinkParam A, TLinkParam B, TLinkParam C, TLinkParam D, TLinkParam E) override;
    Ref<IInterface> GetHostService(const TGuid& Wanted) override;
    bool IsShowing() override;

    std::uint16_t GetShortCut() override { return FShortCut; }
    void SetShortCut(std::uint16_t ShortCut) { FShortCut = ShortCut; }
    int GetFunctionID() const { return FFunctionID; }

    // ShortCut, FunctionID, AutoAlign, AutoAlignWidth, AutoAlignHeight, ForceUpdate and ScrollHint.
    bool SetPublished(std::string_view Name, const TPropValue& Value) override;

protected:
    // All of the frame above the scroll hint.
    QWidget* Client() const;

    // Handle your own numbers and pass the others on.
    virtual void DoLinkMessage(int MsgId, TLinkParam Param);
    virtual void DoLayoutCommand([[maybe_unused]] int Command, [[maybe_unused]] TLinkParam Param) {}
    virtual void AfterShow() {}
    virtual void BeforeClose() {}
    virtual void LayoutCmd1() {}
    virtual void LayoutCmd2() { SetActive(IsShowing()); }
    virtual void LayoutCmd5() {}
    virtual void LayoutCmd11() {}
    virtual void LayoutCmd12(std::uint16_t) {}
    virtual void LayoutCmd13() {}
    virtual void LayoutCmd20() {}
    virtual void LayoutCmd21() {}

    // Each is kept once it has been found, and null until then.
    ILayoutForm* GetLayoutForm();
    Ref<IFrameParams> GetFrameParams();
    Ref<IAccount> GetAccount();
    Ref<IAccountParam> GetAccountParams();

    // With the frame's class as the source. Vantrel::DebugLog takes another.
    void DebugLog(std::string_view Text) const { Vantrel::DebugLog(GetClassName(), Text); }
    template <class... TArgs>
    void DebugLogFmt(std::string_view Pattern, const TArgs&... Args) const {
        Vantrel::DebugLogFmt(GetClassName(), Pattern, Args...);
    }

    std::intptr_t WndProc(const TMessage& Message) override;

private:
    void WMLayoutCommand(int Command, TLinkParam Param);
    void ApplyAlign(TAlign Align);
    QWidget* FindDockSite();

    std::unique_ptr<Ui::frmLayoutFrame> FFrameUi;
    TWindowPtr<TfrmScrollHint> frmscrlhnt1;

    ILayoutForm* FLayoutForm = nullptr;
    Ref<IFrameParams> FFrameParams;
    Ref<IAccount> FAccount;

    std::uint16_t FShortCut = 0;
    int FFunctionID = 0;
    bool FAutoAlign = false;
    int FAutoAlignWidth = 0;
    int FAutoAlignHeight = 0;
    bool FForceUpdate = false;
    std::string FScrollHint;
};

void RegisterLayoutFrame(const TFrameClass& Class);

template <class TFrame>
void RegisterLayoutFrame() {
    RegisterLayoutFrame({TFrame::ClassName, [](IInterface* Owner) -> TWinControl* {
                             return CreateOwnedWindow<TFrame>(Owner).release();
                         }});
}

} // namespace Vantrel
