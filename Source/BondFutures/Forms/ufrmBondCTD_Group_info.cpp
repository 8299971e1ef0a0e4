/*
 * Asks for the name and kind of a new combination and hands them back only once OK has found both
 * fields filled.
 */
#include "ufrmBondCTD_Group_info.h"

#include "uControls.h"
#include "uInputChecks.h"
#include "ui_ufrmBondCTD_Group_info.h"

namespace Vantrel::Bond {

TfrmBondCTD_Group_info::TfrmBondCTD_Group_info() : FUi(std::make_unique<Ui::frmBondCTD_Group_info>()) {
    FUi->setupUi(this);
    OnClick(FUi->btnOK, &TfrmBondCTD_Group_info::btnOKClick);
    OnClick(FUi->btnCancel, [this] { Close(); });
    EnterMovesFocus({FUi->edtGroupName, FUi->cbbGroupType});
}

TfrmBondCTD_Group_info::~TfrmBondCTD_Group_info() = default;

TBondGroupInfo TfrmBondCTD_Group_info::Entered() const {
    // The index becomes the kind as it is, so the box must list its entries in the order of
    // TDistributeKind's values.
    return {Trim(GetText(FUi->edtGroupName)), static_cast<TDistributeKind>(FUi->cbbGroupType->currentIndex())};
}

void TfrmBondCTD_Group_info::btnOKClick() {
    // The test stops at the first empty field, so one complaint shows at a time.
    if (RequireText(FUi->edtGroupName, "组合名称不能为空!") &&
        RequireText(FUi->cbbGroupType, "组合类型不能为空!"))
        Close(TModalResult::Ok);
}

std::optional<TBondGroupInfo> ShowBondCTDGroupInfo() {
    const auto Form = CreateWindow<TfrmBondCTD_Group_info>();
    return Form->ShowModal() == TModalResult::Ok ? std::optional(Form->Entered()) : std::nullopt;
}

} // namespace Vantrel::Bond
