#include "ufrmMultiLangFrame.h"

#include "uUIParam.h"

namespace Vantrel {

void TfrmMultiLangFrame::AfterConstruction() {
    BeforeApplyGUI();
    ApplyGUILayout();
    CreateHandle();
    UpdateView(false);
    update();
}

void TfrmMultiLangFrame::ApplyGUILayout() {
    TUIParam::Instance().ApplyGUI(*this, {});
}

void TfrmMultiLangFrame::SkinHandle() {
    if (ISkin* Skin = GetSkin())
        Skin->SkinFrame(Handle());
}

} // namespace Vantrel
