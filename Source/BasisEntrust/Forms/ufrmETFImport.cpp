#include "ufrmETFImport.h"

#include "uControls.h"
#include "uFormat.h"
#include "uInputChecks.h"
#include "uSystemFunc.h"
#include "ui_ufrmETFImport.h"

namespace Vantrel::Basis {
namespace {

enum TColumn { CodeCol, NameCol, UnitsCol };
constexpr int ColWidths[] = {92, 76, 64};

} // namespace

bool TfrmETFImport::Execute(Ref<IAccount> Account, Ref<IBasket> Basket) {
    return CreateWindow<TfrmETFImport>(std::move(Account), std::move(Basket))->ShowModal() == TModalResult::Ok;
}

TfrmETFImport::TfrmETFImport(Ref<IAccount> Account, Ref<IBasket> Basket)
    : FUi(std::make_unique<Ui::frmETFImport>()), FAccount(std::move(Account)), FBasket(std::move(Basket)) {
    FUi->setupUi(this);
    TGrid* Grid = FUi->advETFInfo;
    Grid->SetColumns({"ETF申赎代码", "名称", "份数"});
    for (const int Col : {CodeCol, NameCol, UnitsCol})
        Grid->SetColWidth(Col, ColWidths[Col]);
    Grid->SetColAlign(CodeCol, TCellAlign::Left);
    Grid->SetColEditable(CodeCol);
    Grid->SetColEditable(UnitsCol, DigitChars);

    const std::initializer_list<QWidget*> Controls{FUi->btnOK, FUi->btnCancel};
    EnterMovesFocus(Controls);
    ArrowsMoveFocus(Controls);
    OnClick(FUi->btnOK, &TfrmETFImport::btnOKClick);
    OnClick(FUi->btnCancel, [this] { Close(); });
}

TfrmETFImport::~TfrmETFImport() = default;

void TfrmETFImport::LoadETFList() {
    TGrid* Grid = FUi->advETFInfo;
    const TGridUpdate Update(Grid);
    for (const TETFCode& Fund : AvailableETFs(*FAccount))
        Grid->SetChecked(CodeCol, Grid->AddRow({Fund.OrderCode, Fund.Name, "0"}), false);
}

std::vector<TETFUnits> TfrmETFImport::CheckedFunds() const {
    const TGrid* Grid = FUi->advETFInfo;
    std::vector<TETFUnits> Funds;
    for (int Row = 1; Row < Grid->GetRowCountEx(); ++Row)
        if (Grid->IsChecked(CodeCol, Row))
            Funds.push_back({Grid->GetCellEx(CodeCol, Row), StrToIntDef(Grid->GetCellEx(UnitsCol, Row))});
    return Funds;
}

bool TfrmETFImport::CheckInput() const {
    const auto Funds = CheckedFunds();
    std::string Objections;
    for (const TETFUnits& Fund : Funds)
        if (Fund.Units == 0)
            Objections += Format("%s份数不能为零！%s", Fund.OrderCode, LineBreak);
    return Require(!Funds.empty(), FUi->advETFInfo, "请选择要导入的ETF代码") &&
           Require(Objections.empty(), FUi->advETFInfo, Objections);
}

void TfrmETFImport::btnOKClick() {
    if (CheckInput() && DoImport())
        Close(TModalResult::Ok);
}

} // namespace Vantrel::Basis
