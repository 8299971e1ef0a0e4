#include "ufrmBondCTD_Group_Stcokinfo.h"

#include "uBondChoices.h"
#include "uControls.h"
#include "uFormat.h"
#include "uInputChecks.h"
#include "ui_ufrmBondCTD_Group_Stcokinfo.h"

namespace Vantrel::Bond {

TfrmBondCTD_Group_Stcokinfo::TfrmBondCTD_Group_Stcokinfo(TDistributeKind Kind, std::string Code)
    : FUi(std::make_unique<Ui::frmBondCTD_Group_Stcokinfo>()), FKind(Kind), FGivenCode(std::move(Code)) {
    FUi->setupUi(this);
    OnChange(FUi->edtStockCode, &TfrmBondCTD_Group_Stcokinfo::edtStockCodeChange);
    OnClick(FUi->btnOK, &TfrmBondCTD_Group_Stcokinfo::btnOKClick);
    OnClick(FUi->btnCancel, [this] { Close(); });
    AcceptOnly(FUi->edtStockCode, DecimalChars);
    AcceptOnly(FUi->edtStockNum, DecimalChars);
    EnterMovesFocus({FUi->edtStockCode, FUi->edtStockNum});
}

TfrmBondCTD_Group_Stcokinfo::~TfrmBondCTD_Group_Stcokinfo() = default;

void TfrmBondCTD_Group_Stcokinfo::FormShow() {
    SetText(FUi->edtStockCode, FGivenCode);
    (FGivenCode.empty() ? FUi->edtStockCode : FUi->edtStockNum)->setFocus();
}

void TfrmBondCTD_Group_Stcokinfo::edtStockCodeChange() {
    if (const std::string Code = GetText(FUi->edtStockCode); Code.size() >= BondCodeLength)
        SetText(FUi->lblStockName, GetSecurityName(Code));
}

TBondGroupStockInfo TfrmBondCTD_Group_Stcokinfo::Entered() const {
    return {Trim(GetText(FUi->edtStockCode)), GetText(FUi->lblStockName), Trim(GetText(FUi->edtStockNum))};
}

// A code that the monitor does not list is refused here, while the weight typed with it is still on screen.
void TfrmBondCTD_Group_Stcokinfo::btnOKClick() {
    const std::string Code = Trim(GetText(FUi->edtStockCode));
    // A bond that the monitor does not list is a member all the same: its combination has no figures until it
    // is listed, rather than those of the others.
    if (RequireText(FUi->edtStockCode, "债券代码不能为空!") &&
        RequireText(FUi->edtStockNum, "所占份额不能为空!")) {
        const std::string Complaint = MemberWeightComplaint(GetText(FUi->edtStockNum), "所占份额", FKind);
        if (Require(Complaint.empty(), FUi->edtStockNum, Complaint))
            Close(TModalResult::Ok);
    }
}

// A share of the money may be any fraction of it, and a quantity any number of bonds, to the last decimal
// typed: both are read as the numbers typed. Whether the shares stay within the whole is for the combination to
// judge; a quantity must stay within what the figures can count. Neither is below nothing.
std::string MemberWeightComplaint(std::string_view Weight, std::string_view FieldName, TDistributeKind Kind) {
    const std::string Text = Trim(Weight);
    const auto Number = TryStrToFloat(Text);
    if (!Number || *Number == 0)
        return {};
    if (*Number < 0)
        return Format("%s必须是不小于0的数字!", FieldName);
    if (Kind == TDistributeKind::Quantity && !TryStrToCurr(Text))
        return Format("%s的数值太大，超出范围!", FieldName);
    return {};
}

std::optional<TBondGroupStockInfo> ShowBondCTDGroupStockInfo(TDistributeKind Kind, const std::string& Code) {
    const auto Form = CreateWindow<TfrmBondCTD_Group_Stcokinfo>(Kind, Code);
    return Form->ShowModal() == TModalResult::Ok ? std::optional(Form->Entered()) : std::nullopt;
}

} // namespace Vantrel::Bond
