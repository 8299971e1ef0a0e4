/*
 * Opens a modal dialog with one history chart and passes each click on its two check boxes to
 * THistoryChart.
 */
#include "ufrmBondCTD_ZST.h"

#include "ui_ufrmBondCTD_ZST.h"

namespace Vantrel::Bond {

TfrmBondCTD_ZST::TfrmBondCTD_ZST() : FUi(std::make_unique<Ui::frmBondCTD_ZST>()) {
    FUi->setupUi(this);
    // The chart is built on widgets that setupUi has just made, so it must come after that call.
    FChart = std::make_unique<THistoryChart>(FUi->img1, FUi->chk_GB, FUi->chk_IR);
    OnResize(FUi->img1, [this] { FChart->Draw(); });
    OnClick(FUi->chk_GB, &TfrmBondCTD_ZST::chk_GBClick);
    OnClick(FUi->chk_IR, &TfrmBondCTD_ZST::chk_IRClick);
}

TfrmBondCTD_ZST::~TfrmBondCTD_ZST() = default;

void TfrmBondCTD_ZST::chk_GBClick() {
    FChart->BoxChanged(FUi->chk_GB);
}

void TfrmBondCTD_ZST::chk_IRClick() {
    FChart->BoxChanged(FUi->chk_IR);
}

bool ShowCTDBasisChart() {
    return CreateWindow<TfrmBondCTD_ZST>()->ShowModal() == TModalResult::Ok;
}

} // namespace Vantrel::Bond
