#include "ufrmBondCTD_BondPrice.h"

#include "uBondChoices.h"
#include "uControls.h"
#include "uSystemFunc.h"
#include "uVantrelMonitor.h"
#include "ufrmBondCTD_info.h"
#include "ufrmBondMonitor_CTD.h"
#include "ui_ufrmBondCTD_BondPrice.h"

#include <QCheckBox>
#include <QSignalBlocker>

namespace Vantrel::Bond {

TfrmBondCTD_BondPrice::TfrmBondCTD_BondPrice()
    : FUi(std::make_unique<Ui::frmBondCTD_BondPrice>()), FMonitor(GetVantrelMonitor()) {
    FUi->setupUi(this);
    FChart = std::make_unique<THistoryChart>(FUi->img1, FUi->chk_GB, FUi->chk_IR);
    OnResize(FUi->img1, [this] { FChart->Draw(); });
    // The box completes what is typed; the dialog follows the text as the box shows it, completed or not.
    OnChange(FUi->cbbfutucode->lineEdit(), &TfrmBondCTD_BondPrice::cbbfutucodeChange);
    OnClick(FUi->btn1, &TfrmBondCTD_BondPrice::btn1Click);
    OnClick(FUi->chk_GB, &TfrmBondCTD_BondPrice::chk_GBClick);
    OnClick(FUi->chk_IR, &TfrmBondCTD_BondPrice::chk_IRClick);
}

TfrmBondCTD_BondPrice::~TfrmBondCTD_BondPrice() = default;

void TfrmBondCTD_BondPrice::FormShow() {
    // Filling the list chooses no contract, and must not take the frame's CTD bond from the bond data.
    const QSignalBlocker Quiet(FUi->cbbfutucode->lineEdit());
    SetItems(FUi->cbbfutucode, ContractCodes());
    SetText(FUi->edtCOCPrice, DialogVars().COCPriceText);
}

// Every figure, the chart and the bond's data then belong to the chosen contract and its own CTD bond; none is
// left from the contract shown before. A text that names no contract, typed on the way to another, shows no
// prices and no history.
void TfrmBondCTD_BondPrice::cbbfutucodeChange() {
    const auto Contract = FindContract(GetText(FUi->cbbfutucode));
    const auto Pair = Contract ? FMonitor->GetCTDItem(Contract->GetCode()) : nullptr;
    SetText(FUi->edtFutuPrice, Contract ? PriceText(Contract->GetPrice()) : "");
    SetText(FUi->edtCTDPrice, Pair ? PriceText(Pair->GetBondItem()->GetPrice()) : "");
    DialogVars().c_CTDCode = Pair ? Pair->GetBondItem()->GetCode() : "";
    std::string Price;
    if (Pair) {
        try {
            Price = CostOfCarryText(*Pair, FMonitor->GetRepoRate());
        } catch (const Exception& Error) {
            Vantrel::DebugLog(ClassName, Error.what());
        }
    }
    SetText(FUi->edtCOCPrice, Price);
    // A history on show is asked again for this contract, so that it does not stand beside another's prices.
    for (QCheckBox* Box : {FUi->chk_GB, FUi->chk_IR}) {
        if (!Box->isChecked())
            continue;
        if (!Contract) {
            const QSignalBlocker Quiet(Box);
            Box->setChecked(false);
            FChart->BoxChanged(Box);
        } else {
            ChartBoxClick(Box);
        }
    }
}

void TfrmBondCTD_BondPrice::btn1Click() {
    ShowBondInfo();
}

void TfrmBondCTD_BondPrice::chk_GBClick() {
    ChartBoxClick(FUi->chk_GB);
}

void TfrmBondCTD_BondPrice::chk_IRClick() {
    ChartBoxClick(FUi->chk_IR);
}

// Without a contract the click is refused, and the chart and the other box stay as they are.
void TfrmBondCTD_BondPrice::ChartBoxClick(QCheckBox* Box) {
    const auto Contract = FindContract(GetText(FUi->cbbfutucode));
    if (!Contract) {
        Inform("请选择期货合约代码!");
        // Unticked quietly, or the refusal would be heard twice.
        const QSignalBlocker Quiet(Box);
        Box->setChecked(false);
        return;
    }
    if (Box->isChecked())
        DialogVars().FCTDFutuCode = Contract->GetCode();
    FChart->BoxChanged(Box);
}

bool ShowFutuPricing() {
    return CreateWindow<TfrmBondCTD_BondPrice>()->ShowModal() == TModalResult::Ok;
}

} // namespace Vantrel::Bond
