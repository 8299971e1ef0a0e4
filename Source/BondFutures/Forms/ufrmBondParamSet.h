// The dialog in which the trader sees the monitor's bonds and adds, changes or deletes one by hand. Every
// change takes effect at once. Main thread only.
#pragma once

#include "ufrmMultiLang.h"

namespace Vantrel::Bond {

namespace Ui {
class frmBondParamSet;
}

class TfrmBondParamSet : public TfrmMultiLang {
public:
    static constexpr std::string_view ClassName = "TfrmBondParamSet";

    TfrmBondParamSet();
    ~TfrmBondParamSet() override;

private:
    void FormShow() override { FillGrid(); }

    void FillGrid();
    bool IsListed(std::string_view Code) const;
    bool CheckInput(bool IsNew);
    void SaveBondItem();
    void ClearEdits();

    void edtstockcodeExit();
    void btn_addClick();
    void btn_updateClick();
    void btn_delClick();
    void btnOKClick() { Close(TModalResult::Ok); }
    void ADAddBondInfoDblClick();

    std::unique_ptr<Ui::frmBondParamSet> FUi;
};

void ShowBondParamSet();

} // namespace Vantrel::Bond
