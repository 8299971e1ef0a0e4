#include "ufrmMultiLang.h"

#include "uFormat.h"
#include "uHostEntries.h"
#include "uSystemConst.h"
#include "uToolkit.h"
#include "uUIParam.h"
#include "uWindowEntries.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QPushButton>

namespace Vantrel {
namespace {

constexpr const char* DesignerShortCut = "Ctrl+Alt+U";

bool IsShortCut(const TKey& Key, const char* ShortCut) {
    Qt::KeyboardModifiers Modifiers;
    Modifiers.setFlag(Qt::ShiftModifier, Key.Shift);
    Modifiers.setFlag(Qt::ControlModifier, Key.Ctrl);
    Modifiers.setFlag(Qt::AltModifier, Key.Alt);
    return QKeySequence(Modifiers.toInt() | Key.Code) == QKeySequence(ShortCut);
}

} // namespace

TfrmMultiLang::TfrmMultiLang() : THostedWindow(this) {
    resize(426, 216);
}

void TfrmMultiLang::AfterConstruction() {
    // Otherwise Enter in any edit would press whichever button comes first.
    for (QPushButton* Button : findChildren<QPushButton*>())
        Button->setAutoDefault(false);
    SaveDefaultGUI();
    ApplyGUILayout();
    CreateHandle();
    UpdateView(false);
}

void TfrmMultiLang::SaveDefaultGUI() {
    if (const auto& Designer = TGUIDesignEntry::Instance(); Designer.IsLoaded())
        Designer.GUISave(this, GetSystemConst().ParamPath() + "gui_default.xml", 0);
}

void TfrmMultiLang::ApplyGUILayout() {
    TUIParam::Instance().ApplyGUI(*this, GetGUIID());
}

void TfrmMultiLang::UpdateView(bool) {
    update();
}

// QDialog::exec would wait for ever for a form that closes itself while it is being shown.
TModalResult TfrmMultiLang::ShowModal() {
    FModalResult = TModalResult::None;
    setWindowModality(Qt::ApplicationModal);
    show();
    if (FModalResult == TModalResult::None) {
        QEventLoop Loop;
        FModalLoop = &Loop;
        Loop.exec(QEventLoop::DialogExec);
        FModalLoop = nullptr;
    }
    // The loop also ends when the program does.
    Close();
    return FModalResult;
}

void TfrmMultiLang::Close(TModalResult Result) {
    if (FModalResult != TModalResult::None)
        return;
    FModalResult = Result;
    hide();
    RunHandler([this] { FormClose(); });
    if (FModalLoop)
        FModalLoop->exit();
}

void TfrmMultiLang::done(int Code) {
    Close(Code == Accepted ? TModalResult::Ok : TModalResult::Cancel);
}

void TfrmMultiLang::setVisible(bool Visible) {
    if (Visible && !isVisible()) {
        FModalResult = TModalResult::None;
        RunHandler([this] { DoShow(); });
    }
    QDialog::setVisible(Visible && FModalResult == TModalResult::None);
}

void TfrmMultiLang::DoShow() {
    FormShow();
    const auto Param = GetBizParamEntry().SystemParam();
    GetSysAPIsEntry().ScaleBy(Handle(), StrToIntDef(Param ? Param->GetValue("UIRatio") : "", NaturalRatio));
    if (ISkin* Skin = GetSkin(); Skin && Skin->IsActive())
        Skin->SkinForm(Handle());
}

bool TfrmMultiLang::FormKeyDown(const TKey& Key) {
    if (!IsShortCut(Key, DesignerShortCut))
        return false;
    TGUIDesignEntry::Instance().GUIDesign(this);
    return true;
}

void TfrmMultiLang::keyPressEvent(QKeyEvent* Event) {
    const TKey Key = KeyOf(*Event);
    bool Swallowed = true;
    RunHandler([&] { Swallowed = FormKeyDown(Key); });
    if (Swallowed)
        return Event->accept();
    if (auto* Button = qobject_cast<QPushButton*>(focusWidget()); Button && Key.IsEnter())
        return Button->click();
    QDialog::keyPressEvent(Event);
}

} // namespace Vantrel
