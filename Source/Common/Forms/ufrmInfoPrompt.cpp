/*
 * Shows a text with two buttons and returns the answer as a modal result. Esc closes with No, as
 * the No button does; other keys go to the base form.
 */
#include "ufrmInfoPrompt.h"

#include "uControls.h"
#include "ui_ufrmInfoPrompt.h"

namespace Vantrel {

TfrmInfoPrompt::TfrmInfoPrompt(const std::string& Text) : FUi(std::make_unique<Ui::frmInfoPrompt>()) {
    FUi->setupUi(this);
    SetText(FUi->mInfo, Text);
    OnClick(FUi->btnOk, [this] { Close(TModalResult::Ok); });
    OnClick(FUi->btnNo, [this] { Close(TModalResult::No); });
}

TfrmInfoPrompt::~TfrmInfoPrompt() = default;

bool TfrmInfoPrompt::FormKeyDown(const TKey& Key) {
    if (Key.Code != Qt::Key_Escape)
        return TfrmMultiLang::FormKeyDown(Key);
    Close(TModalResult::No);
    // Reports the key as handled.
    return true;
}

TModalResult ShowInfoPrompt(const std::string& Text) {
    return CreateWindow<TfrmInfoPrompt>(Text)->ShowModal();
}

} // namespace Vantrel
