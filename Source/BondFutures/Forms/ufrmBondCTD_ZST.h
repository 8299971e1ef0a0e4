// The last year of the gross basis or implied repo rate of the contract and bond in DialogVars. Main thread
// only.
#pragma once

#include "uBondHistoryChart.h"
#include "ufrmMultiLang.h"

namespace Vantrel::Bond {

namespace Ui {
class frmBondCTD_ZST;
}

class TfrmBondCTD_ZST : public TfrmMultiLang {
public:
    static constexpr std::string_view ClassName = "TfrmBondCTD_ZST";

    TfrmBondCTD_ZST();
    ~TfrmBondCTD_ZST() override;

private:
    void chk_GBClick();
    void chk_IRClick();

    std::unique_ptr<Ui::frmBondCTD_ZST> FUi;
    std::unique_ptr<THistoryChart> FChart;
};

// True when the dialog was closed with OK.
bool ShowCTDBasisChart();

} // namespace Vantrel::Bond
