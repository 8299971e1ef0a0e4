// What ties a form or a frame into the host: language engine, skin, scaling and the host's refresh message.
// Main thread only.
#pragma once

#include "uWinControl.h"
#include "uWindowIntf.h"

namespace Vantrel {

class ILangEngin;

class THostedWindow : public TWinControl, public virtual IScale, public virtual ISaveParam {
public:
    int GetRatio() override { return FRatio; }
    void SetRatio(int Ratio) override { FRatio = Ratio; }
    bool CanScale() override { return true; }
    void AfterScale() override {}
    void SaveParam() override {}

protected:
    explicit THostedWindow(QWidget* Widget);
    ~THostedWindow() override;

    // Refills the views: once after construction, and whenever the host asks.
    virtual void UpdateView([[maybe_unused]] bool ByHost) {}
    virtual void ReleaseHostIntfs();

    void CreateHandle() override;
    // Comes between the language engine's and the owner's notice of a new handle.
    virtual void SkinHandle() {}
    std::intptr_t WndProc(const TMessage& Message) override;
    void BeforeDestruction() override { ReleaseHostIntfs(); }

    // Null when the host has none.
    ILangEngin* GetLangEngin();
    ISkin* GetSkin();

private:
    void NotifyOwnerHandle();

    Ref<ILangEngin> FLangEngin;
    Ref<ISkin> FSkin;
    int FRatio = NaturalRatio;
};

} // namespace Vantrel
