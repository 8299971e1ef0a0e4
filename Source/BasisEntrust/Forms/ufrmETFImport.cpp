/*
 * Offers the funds available to the account in a grid, where the trader ticks some and types the
 * units of each. LoadETFList fills the grid when the dialog is shown. On OK, CheckInput looks at
 * the ticked rows, then CheckedFunds reads them for the import into the basket. The dialog closes
 * with Ok only when that import succeeds, and this is what Execute reports.
 */
#include "ufrmETFImport.h"

#include "uControls.h"
#include "uFormat.h"
#include "uInputChecks.h"
#include "uSystemFunc.h"
#include "ui_ufrmETFImport.h"

namespace Vantrel::Basis {
namespace {

// The order must match the column titles and the cells given to AddRow; the values also index
// ColWidths.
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
    // Each fund starts unticked with 0 units, a count that CheckInput refuses, so a ticked fund
    // needs units typed in.
    for (const TETFCode& Fund : AvailableETFs(*FAccount))
        Grid->SetChecked(CodeCol, Grid->AddRow({Fund.OrderCode, Fund.Name, "0"}), false);
}

std::vector<int> TfrmETFImport::CheckedRows() const {
    const TGrid* Grid = FUi->advETFInfo;
    std::vector<int> Rows;
    // Row 0 holds the column titles, so the funds start at 1.
    for (int Row = 1; Row < Grid->GetRowCountEx(); ++Row)
        if (Grid->IsChecked(CodeCol, Row))
            Rows.push_back(Row);
    return Rows;
}

std::vector<TETFUnits> TfrmETFImport::CheckedFunds() const {
    const TGrid* Grid = FUi->advETFInfo;
    std::vector<TETFUnits> Funds;
    // CheckInput has already refused units that do not read as a number, so the fallback of
    // StrToIntDef does not come into play on OK.
    for (const int Row : CheckedRows())
        Funds.push_back({Grid->GetCellEx(CodeCol, Row), StrToIntDef(Grid->GetCellEx(UnitsCol, Row))});
    return Funds;
}

// The units take digits only, so a text that reads as no number has more of them than a count can hold.
bool TfrmETFImport::CheckInput() const {
    const TGrid* Grid = FUi->advETFInfo;
    const auto Rows = CheckedRows();
    std::string Objections;
    // The objections to all ticked rows are gathered into one message. An empty cell and "0" both
    // count as zero units, while "99999999999" reads as no number and is reported as too large.
    for (const int Row : Rows) {
        const std::string Text = Trim(Grid->GetCellEx(UnitsCol, Row));
        const auto Units = TryStrToInt(Text);
        if (!Units && !Text.empty())
            Objections += Format("%s份数太大，数量超出范围！%s", Grid->GetCellEx(CodeCol, Row), LineBreak);
        else if (Units.value_or(0) == 0)
            Objections += Format("%s份数不能为零！%s", Grid->GetCellEx(CodeCol, Row), LineBreak);
    }
    // With no row ticked there are no objections either, so this case needs its own check.
    return Require(!Rows.empty(), FUi->advETFInfo, "请选择要导入的ETF代码") &&
           Require(Objections.empty(), FUi->advETFInfo, Objections);
}

void TfrmETFImport::btnOKClick() {
    // The import runs only on checked input. If it fails, the dialog stays open with the ticks and
    // units as they were.
    if (CheckInput() && DoImport())
        Close(TModalResult::Ok);
}

} // namespace Vantrel::Basis
