// Lets the trader pick the funds, and the units of each, that a basket is filled from. Main thread only.
#pragma once

#include "uETFImport.h"
#include "ufrmMultiLang.h"

namespace Vantrel::Basis {

namespace Ui {
class frmETFImport;
}

class TfrmETFImport : public TfrmMultiLang {
public:
    static constexpr std::string_view ClassName = "TfrmETFImport";

    // True when the basket was filled; its quotes have been ended then.
    static bool Execute(Ref<IAccount> Account, Ref<IBasket> Basket);

    TfrmETFImport(Ref<IAccount> Account, Ref<IBasket> Basket);
    ~TfrmETFImport() override;

private:
    void FormShow() override { LoadETFList(); }
    void LoadETFList();
    std::vector<int> CheckedRows() const;
    std::vector<TETFUnits> CheckedFunds() const;
    bool CheckInput() const;
    bool DoImport() { return ImportETFs(*FAccount, CheckedFunds(), *FBasket); }
    void btnOKClick();

    std::unique_ptr<Ui::frmETFImport> FUi;
    const Ref<IAccount> FAccount;
    const Ref<IBasket> FBasket;
};

} // namespace Vantrel::Basis
