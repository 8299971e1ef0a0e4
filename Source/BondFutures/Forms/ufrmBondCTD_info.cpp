/*
 * Fills a modal dialog with one bond's master data and live figures. The constructor takes the
 * bond code from DialogVars, showing the form runs FillBondInfo, and that method looks the bond up
 * once and writes every field from it. Callers must therefore set c_CTDCode before they call
 * ShowBondInfo.
 */
#include "ufrmBondCTD_info.h"

#include "uBondChoices.h"
#include "uBondDrawLine.h"
#include "uControls.h"
#include "uFormat.h"
#include "uVantrelMonitor.h"
#include "ui_ufrmBondCTD_info.h"

namespace Vantrel::Bond {

// FBondCode is a copy, so a later change to DialogVars does not switch the bond of an open dialog.
TfrmBondCTD_info::TfrmBondCTD_info()
    : FUi(std::make_unique<Ui::frmBondCTD_info>()), FBondCode(DialogVars().c_CTDCode) {
    FUi->setupUi(this);
    SetText(FUi->lblStockcode, FBondCode);
}

// Defined here because the unique_ptr needs the complete Ui type, which the header only declares.
TfrmBondCTD_info::~TfrmBondCTD_info() = default;

void TfrmBondCTD_info::FillBondInfo() {
    const Ref<IBondItem> Bond = FindBond(FBondCode);
    // For an unknown code the dialog still opens, showing just the code that the constructor set.
    if (!Bond)
        return;
    // The live figures follow the bond's price; before its first trade they are none, not 0. They and the
    // basis-point value rest on the parameters of today, and are none until those have come.
    const bool HasHostFigures = TVantrelMonitor::HasHostFigures(*Bond);
    // With a price of 0 and the host figures present, edt1 to edt3 stay empty while edt4 still
    // shows the point value.
    const bool IsPriced = Bond->GetPrice() > 0 && HasHostFigures;
    const auto Live = [IsPriced](double Figure) { return IsPriced ? FloatToStr(Figure) : std::string(); };
    SetText(FUi->edt1, Live(Bond->GetMaturityYield()));
    SetText(FUi->edt2, Live(Bond->GetRealModifiedDuration()));
    SetText(FUi->edt3, Live(Bond->GetRealConvexity()));
    SetText(FUi->edt4, HasHostFigures ? FloatToStr(Bond->GetPointValue()) : "");

    SetText(FUi->lbl13, Bond->GetName());
    SetText(FUi->lbl14, Bond->GetTerm());
    SetText(FUi->lbl15, Bond->GetCouponMethod());
    SetText(FUi->lbl16, Bond->GetValueDate() + "-" + Bond->GetMaturityDate());
    SetText(FUi->lbl17, Bond->GetValueDate());
    SetText(FUi->lbl19, Bond->GetIssueDate());
    SetText(FUi->lbl20, GetMarketName(Bond->GetMarket()));
    SetText(FUi->lblStockcode, Bond->GetCode());
    SetText(FUi->lbl25, Bond->GetFullName());
    SetText(FUi->lbl26, GetBondTypeName(Bond->GetBondType()));
    SetText(FUi->lbl27, CurrToStr(Bond->GetCouponRate()));
    SetText(FUi->lbl28, CurrToStr(Bond->GetFaceValue()));
    SetText(FUi->lbl29, Bond->GetIssuePrice());
}

bool ShowBondInfo() {
    return CreateWindow<TfrmBondCTD_info>()->ShowModal() == TModalResult::Ok;
}

} // namespace Vantrel::Bond
