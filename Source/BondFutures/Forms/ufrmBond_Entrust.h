// Places, cancels and re-places hedging orders at a typed price, and shows the repo rates. Main thread only.
//
// The orders go to the contract's hedge record, which is the arbitrage record without a bond.
#pragma once

#include "uRepoRates.h"
#include "ufrmBondFrame.h"

namespace Vantrel::Bond {

namespace Ui {
class frmBond_Entrust;
}

class TfrmBond_Entrust : public TfrmBondFrame {
public:
    static constexpr std::string_view ClassName = "TfrmBond_Entrust";

    TfrmBond_Entrust();
    ~TfrmBond_Entrust() override;

    bool InitFrame() override;

    void ForgetTheEve() override;

private:
    enum class TAction { Place = 1, Replace = 2, Cancel = 3 };

    void AfterShow() override;
    void DoLinkMessage(int MsgId, TLinkParam Param) override;
    void ShowRepoRates();

    void cbbFutuCodeChange();
    void cbbFutuCodeClick();
    void cbbOCTypeChange();
    void cbb4Click();
    void btnfutuClick();
    void btnCDClick();
    void btnCBClick();
    void btnBDClick();

    // Takes the typed price into FPriceRec when all is well.
    bool Validate(TAction Action);
    void ConfirmAndPlace();
    bool HedgesCombination() const;
    std::string HedgedObject() const;
    // What the orders of the chosen combination or bond are tagged with.
    TOrderPurpose ChosenPurpose() const;
    TArbSide OrderSide() const;
    int HedgeArbNo() const;

    std::unique_ptr<Ui::frmBond_Entrust> FUi;
    TPriceLevelRec FPriceRec;
    TRepoRates FRepoRates;
};

} // namespace Vantrel::Bond
