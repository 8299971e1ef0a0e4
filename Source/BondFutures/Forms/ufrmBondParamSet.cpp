#include "ufrmBondParamSet.h"

#include "uBondChoices.h"
#include "uBondEntry.h"
#include "uClock.h"
#include "uControls.h"
#include "uFormat.h"
#include "uGridHelpers.h"
#include "uInputChecks.h"
#include "uSystemFunc.h"
#include "uVantrelMonitor.h"
#include "ui_ufrmBondParamSet.h"

namespace Vantrel::Bond {
namespace {

constexpr int CodeCol = 0;
constexpr int CodeWidth = 90;
constexpr int ColumnWidth = 80;
constexpr std::string_view DefaultVirtualRate = "0.03";

TDateTime DateOrToday(std::string_view Text) {
    return TryYMDToDate(Trim(Text)).value_or(Clock::Today());
}

// A text that is no number is stored as 0, as for a bond without coupons; a number must be stored as it was
// typed, so it may not be too large or have more than four decimals.
bool RequireStoredAsTyped(QLineEdit* Edit, std::string_view FieldName) {
    return !TryStrToFloat(Trim(GetText(Edit))) || RequireNumber(Edit, FieldName, TNumberRule::NotNegative);
}

} // namespace

TfrmBondParamSet::TfrmBondParamSet() : FUi(std::make_unique<Ui::frmBondParamSet>()) {
    FUi->setupUi(this);
    TGrid* Grid = FUi->ADAddBondInfo;
    Grid->SetColumns({"国债代码", "国债名称", "票面面值", "票面利率", "虚拟利率", "发行日期", "起息日期",
                      "到期日期", "每年付息次数"});
    Grid->SetKeyColumns({CodeCol});
    Grid->SetColAlign(CodeCol, TCellAlign::Left);
    for (int Col = 0; Col < Grid->GetColCountEx(); ++Col)
        Grid->SetColWidth(Col, Col == CodeCol ? CodeWidth : ColumnWidth);

    for (QDateEdit* Picker : {FUi->dtpstockFXRQ, FUi->dtpstockQXRQ, FUi->dtpstockDQRQ})
        SetDate(Picker, Clock::Today());
    ClearEdits();
    for (QLineEdit* Edit : {FUi->edtstockcode, FUi->edtstockFXCS})
        AcceptOnly(Edit, DigitChars);
    for (QLineEdit* Edit : {FUi->edtstockPMMZ, FUi->edtstockPMLL, FUi->edtstockXNLL})
        AcceptOnly(Edit, DecimalChars);
    EnterMovesFocus(
        {FUi->edtstockcode, FUi->edtstockPMMZ, FUi->edtstockPMLL, FUi->edtstockXNLL, FUi->edtstockFXCS});
    FUi->edtstockcode->setFocus();

    OnExit(FUi->edtstockcode, &TfrmBondParamSet::edtstockcodeExit);
    OnClick(FUi->btn_add, &TfrmBondParamSet::btn_addClick);
    OnClick(FUi->btn_update, &TfrmBondParamSet::btn_updateClick);
    OnClick(FUi->btn_del, &TfrmBondParamSet::btn_delClick);
    OnClick(FUi->btnOK, &TfrmBondParamSet::btnOKClick);
    OnDblClick(Grid, &TfrmBondParamSet::ADAddBondInfoDblClick);
}

TfrmBondParamSet::~TfrmBondParamSet() = default;

void TfrmBondParamSet::FillGrid() {
    TGrid* Grid = FUi->ADAddBondInfo;
    const TGridUpdate Update(Grid);
    Grid->ClearRows();
    for (const auto& Bond : ItemsOf(*GetVantrelMonitor()->GetBondList()))
        Grid->AddRow({Bond->GetCode(), GetSecurityName(Bond->GetCode()), CurrToStr(Bond->GetFaceValue()),
                      CurrToStr(Bond->GetCouponRate()), CurrToStr(Bond->GetVirtualRate()), Bond->GetIssueDate(),
                      Bond->GetValueDate(), Bond->GetMaturityDate(), IntToStr(Bond->GetCouponFrequency())});
    if (Grid->Row() == 0)
        Grid->SetRow(1);
}

bool TfrmBondParamSet::IsListed(std::string_view Code) const {
    return FindGridRowByValue(FUi->ADAddBondInfo, CodeCol, Code) > 0;
}

// Without coupons a year, or with a maturity that does not come after its value date, a bond has no coupon
// schedule, and so a yield and durations of 0, and with them every hedge measured against it. Its figures are
// per 100 of face value, whatever face value is stored; the notional rate is only kept, so it may stay empty.
// A new bond needs its face value and coupon typed; a change stores an emptied one as 0, as any text that is no
// number.
bool TfrmBondParamSet::CheckInput(bool IsNew) {
    constexpr int MostCouponsAYear = 12;
    const int Coupons = StrToIntDef(Trim(GetText(FUi->edtstockFXCS)));
    return RequireText(FUi->edtstockcode, "国债代码不能为空!") &&
           (!IsNew || RequireText(FUi->edtstockPMMZ, "票面面值不能为空!")) &&
           RequireStoredAsTyped(FUi->edtstockPMMZ, "票面面值") &&
           (!IsNew || RequireText(FUi->edtstockPMLL, "票面利率不能为空!")) &&
           RequireStoredAsTyped(FUi->edtstockPMLL, "票面利率") &&
           RequireStoredAsTyped(FUi->edtstockXNLL, "虚拟利率") &&
           RequireText(FUi->edtstockFXCS, "每年付息次数不能为空!") &&
           Require(Coupons >= 1 && Coupons <= MostCouponsAYear, FUi->edtstockFXCS,
                   "每年付息次数必须在1到12之间!") &&
           Require(GetDate(FUi->dtpstockDQRQ) > GetDate(FUi->dtpstockQXRQ), FUi->dtpstockDQRQ,
                   "到期日期必须晚于起息日期!");
}

void TfrmBondParamSet::SaveBondItem() {
    const TDisabledControls Busy{FUi->btn_add, FUi->btn_update, FUi->btn_del};
    EnterBond(*GetVantrelMonitor(), {.Code = Trim(GetText(FUi->edtstockcode)),
                                     .Name = Trim(GetText(FUi->edtstockname)),
                                     .FaceValue = StrToCurrDef(GetText(FUi->edtstockPMMZ)),
                                     .CouponRate = StrToCurrDef(GetText(FUi->edtstockPMLL)),
                                     .VirtualRate = StrToCurrDef(GetText(FUi->edtstockXNLL)),
                                     .IssueDate = GetDate(FUi->dtpstockFXRQ),
                                     .ValueDate = GetDate(FUi->dtpstockQXRQ),
                                     .MaturityDate = GetDate(FUi->dtpstockDQRQ),
                                     .CouponFrequency = StrToIntDef(GetText(FUi->edtstockFXCS))});
    ClearEdits();
    FillGrid();
    // The bond is now the last of a list that is longer than the window.
    FUi->ADAddBondInfo->SetRow(FUi->ADAddBondInfo->GetRowCountEx() - 1);
}

void TfrmBondParamSet::ClearEdits() {
    for (QLineEdit* Edit :
         {FUi->edtstockcode, FUi->edtstockname, FUi->edtstockPMMZ, FUi->edtstockPMLL, FUi->edtstockFXCS})
        Edit->clear();
    SetText(FUi->edtstockXNLL, DefaultVirtualRate);
}

void TfrmBondParamSet::edtstockcodeExit() {
    if (const std::string Code = Trim(GetText(FUi->edtstockcode)); !Code.empty())
        SetText(FUi->edtstockname, GetSecurityName(Code));
}

void TfrmBondParamSet::btn_addClick() {
    if (!CheckInput(true))
        return;
    const std::string Code = GetText(FUi->edtstockcode);
    if (Require(!IsListed(Code), FUi->edtstockcode, Format("国债代码为%s的信息已经存在！", Code)))
        SaveBondItem();
}

void TfrmBondParamSet::btn_updateClick() {
    // A code that is not listed changes nothing and is told nothing.
    if (IsListed(GetText(FUi->edtstockcode)) && CheckInput(false))
        SaveBondItem();
}

void TfrmBondParamSet::btn_delClick() {
    const TGrid* Grid = FUi->ADAddBondInfo;
    if (Grid->GetRowCountEx() <= 1)
        return;
    const TDisabledControls Busy{FUi->btn_add, FUi->btn_update, FUi->btn_del};
    const std::string Code = Grid->GetCellEx(CodeCol, std::max(Grid->Row(), 1));
    if (!Confirm(Format("您是否删除代码为%s的国债信息？", Code)))
        return;
    GetVantrelMonitor()->DeleteBond(Code);
    FillGrid();
    Inform(Format("删除代码为%s的国债信息成功！", Code));
}

void TfrmBondParamSet::ADAddBondInfoDblClick() {
    const TGrid* Grid = FUi->ADAddBondInfo;
    if (Grid->Row() == 0)
        return;
    const auto Cell = [Grid](std::string_view Caption) {
        return GetGridCellByCaption(Grid, Caption, Grid->Row());
    };
    SetText(FUi->edtstockcode, Cell("国债代码"));
    SetText(FUi->edtstockname, Cell("国债名称"));
    SetText(FUi->edtstockPMMZ, Cell("票面面值"));
    SetText(FUi->edtstockPMLL, Cell("票面利率"));
    SetText(FUi->edtstockXNLL, Cell("虚拟利率"));
    SetText(FUi->edtstockFXCS, Cell("每年付息次数"));
    SetDate(FUi->dtpstockFXRQ, DateOrToday(Cell("发行日期")));
    SetDate(FUi->dtpstockQXRQ, DateOrToday(Cell("起息日期")));
    SetDate(FUi->dtpstockDQRQ, DateOrToday(Cell("到期日期")));
}

void ShowBondParamSet() {
    CreateWindow<TfrmBondParamSet>()->ShowModal();
}

} // namespace Vantrel::Bond
