// A contract's price beside its CTD bond's, the cost-of-carry price in DialogVars, and the history chart.
// Main thread only.
#pragma once

#include "uBondHistoryChart.h"
#include "ufrmMultiLang.h"

namespace Vantrel::Bond {

namespace Ui {
class frmBondCTD_BondPrice;
}

class TfrmBondCTD_BondPrice : public TfrmMultiLang {
public:
    static constexpr std::string_view ClassName = "TfrmBondCTD_BondPrice";

    TfrmBondCTD_BondPrice();
    ~TfrmBondCTD_BondPrice() override;

private:
    void FormShow() override;
    void cbbfutucodeChange();
    void btn1Click();
    void chk_GBClick();
    void chk_IRClick();
    void ChartBoxClick(QCheckBox* Box);

    std::unique_ptr<Ui::frmBondCTD_BondPrice> FUi;
    const Ref<IVantrelMonitor> FMonitor;
    std::unique_ptr<THistoryChart> FChart;
};

// True when the dialog was closed with OK.
bool ShowFutuPricing();

} // namespace Vantrel::Bond
