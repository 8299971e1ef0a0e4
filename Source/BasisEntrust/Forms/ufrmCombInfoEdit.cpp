#include "ufrmCombInfoEdit.h"

#include "uControls.h"
#include "uFonts.h"
#include "uFormat.h"
#include "uInputChecks.h"
#include "uWholeText.h"
#include "ui_ufrmCombInfoEdit.h"

#include <algorithm>

namespace Vantrel::Basis {
namespace {

bool IsNameChar(char Letter) {
    return (Letter >= '0' && Letter <= '9') || (Letter >= 'A' && Letter <= 'Z') ||
           (Letter >= 'a' && Letter <= 'z') || Letter == '_';
}

} // namespace

std::optional<TCombInfo> TfrmCombInfoEdit::Execute(std::string_view Caption, const TCombInfo& Info) {
    const auto Form = CreateWindow<TfrmCombInfoEdit>(Caption, Info);
    if (Form->ShowModal() != TModalResult::Ok)
        return std::nullopt;
    const auto& Controls = *Form->FUi;
    // Cash that is no number, an emptied field among them, is none.
    return TCombInfo{GetText(Controls.edtCombName), StrToIntDef(GetText(Controls.edtIndexNum), 1),
                     Controls.edtBasketBalance->Value()};
}

TfrmCombInfoEdit::TfrmCombInfoEdit(std::string_view Caption, const TCombInfo& Info)
    : FUi(std::make_unique<Ui::frmCombInfoEdit>()) {
    FUi->setupUi(this);
    SetText(this, Caption);
    SetTextColor(FUi->Label3, TColor::Blue);
    SetText(FUi->edtCombName, Info.Name);
    // A downloaded portfolio's units and an ETF import's cash may be longer than what can be typed.
    SetWholeText(FUi->edtIndexNum, IntToStr(Info.IndexNum));
    SetWholeText(FUi->edtBasketBalance, CurrToStr(Info.Cash));

    const std::initializer_list<QWidget*> Controls{FUi->edtCombName, FUi->edtIndexNum, FUi->edtBasketBalance,
                                                   FUi->btnOK, FUi->btnCancel};
    EnterMovesFocus(Controls);
    ArrowsMoveFocus(Controls);
    OnClick(FUi->btnOK, &TfrmCombInfoEdit::btnOKClick);
    OnClick(FUi->btnCancel, [this] { Close(); });
}

TfrmCombInfoEdit::~TfrmCombInfoEdit() = default;

bool TfrmCombInfoEdit::CheckInput() {
    const std::string Name = Trim(GetText(FUi->edtCombName));
    SetText(FUi->edtCombName, Name);
    return RequireText(FUi->edtCombName, "组合名称不能为空！") &&
           Require(std::ranges::all_of(Name, IsNameChar), FUi->edtCombName,
                   "组合名称只能包括字母数字和下划线!") &&
           Require(StrToIntDef(GetText(FUi->edtIndexNum)) != 0, FUi->edtIndexNum, "指数份数不能为零！");
}

void TfrmCombInfoEdit::btnOKClick() {
    if (CheckInput())
        Close(TModalResult::Ok);
}

} // namespace Vantrel::Basis
