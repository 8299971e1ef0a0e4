// The base of every frame, docked or embedded. It is made as a form is; see ufrmMultiLang.h. Main thread only.
#pragma once

#include "uHostedWindow.h"

#include <QWidget>

namespace Vantrel {

class TfrmMultiLangFrame : public QWidget, public THostedWindow {
public:
    TfrmMultiLangFrame() : THostedWindow(this) {}

protected:
    // The place to make further controls that the layout file may address.
    virtual void BeforeApplyGUI() {}
    virtual void ApplyGUILayout();

    void AfterConstruction() override;

private:
    void SkinHandle() override;
};

} // namespace Vantrel
