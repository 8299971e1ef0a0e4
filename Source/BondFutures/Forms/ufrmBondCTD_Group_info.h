// Asks for the name of a new bond combination and for what its weights are. Main thread only.
#pragma once

#include "uBondCombinIntf.h"
#include "ufrmMultiLang.h"

namespace Vantrel::Bond {

namespace Ui {
class frmBondCTD_Group_info;
}

struct TBondGroupInfo {
    std::string GroupName;
    TDistributeKind GroupType = TDistributeKind::Money;
};

class TfrmBondCTD_Group_info : public TfrmMultiLang {
public:
    static constexpr std::string_view ClassName = "TfrmBondCTD_Group_info";

    TfrmBondCTD_Group_info();
    ~TfrmBondCTD_Group_info() override;

    TBondGroupInfo Entered() const;

private:
    void btnOKClick();

    std::unique_ptr<Ui::frmBondCTD_Group_info> FUi;
};

// Empty when the user cancels.
std::optional<TBondGroupInfo> ShowBondCTDGroupInfo();

} // namespace Vantrel::Bond
