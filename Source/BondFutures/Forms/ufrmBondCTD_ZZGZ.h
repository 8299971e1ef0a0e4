// The published valuations of bonds over a range of days, one tab for each code searched. It starts with the
// bond in DialogVars. Main thread only.
#pragma once

#include "uGrid.h"
#include "uRequestIntf.h"
#include "ufrmMultiLang.h"

namespace Vantrel::Bond {

namespace Ui {
class frmBondCTD_ZZGZ;
}

class TfrmBondCTD_ZZGZ : public TfrmMultiLang {
public:
    static constexpr std::string_view ClassName = "TfrmBondCTD_ZZGZ";

    TfrmBondCTD_ZZGZ();
    ~TfrmBondCTD_ZZGZ() override;

private:
    void FormShow() override;
    void btnFindClick();
    void FindBondMarket();
    // Brings the code's tab to the front, making it first if need be, and answers its grid.
    TGrid* ShowTab(const std::string& Code);
    // Empty when the host fails.
    Ref<IDataList> QueryValuation();
    static void FillValuationGrid(TGrid* Grid, const Ref<IDataList>& Reply);

    std::unique_ptr<Ui::frmBondCTD_ZZGZ> FUi;
    const std::string FStartCode;
    // That of the starting bond; every search is sent with it.
    std::string FMarket;
};

// True when the dialog was closed with OK.
bool ShowBondValuation();

} // namespace Vantrel::Bond
