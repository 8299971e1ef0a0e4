// The static data of the bond in DialogVars, and its figures at the moment of opening. Main thread only.
#pragma once

#include "ufrmMultiLang.h"

namespace Vantrel::Bond {

namespace Ui {
class frmBondCTD_info;
}

class TfrmBondCTD_info : public TfrmMultiLang {
public:
    static constexpr std::string_view ClassName = "TfrmBondCTD_info";

    TfrmBondCTD_info();
    ~TfrmBondCTD_info() override;

private:
    void FormShow() override { FillBondInfo(); }
    void FillBondInfo();

    std::unique_ptr<Ui::frmBondCTD_info> FUi;
    const std::string FBondCode;
};

// True when the dialog was closed with OK.
bool ShowBondInfo();

} // namespace Vantrel::Bond
