// The frame from which the trader opens and closes basis positions of the current account pair. It tells the
// other frames which pair, side and prices the trader has chosen. Main thread only.
#pragma once

#include "ufrmBondFrame.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Vantrel::Bond {

namespace Ui {
class frmArbtab;
}

class TfrmArbtab : public TfrmBondFrame {
public:
    static constexpr std::string_view ClassName = "TfrmArbtab";

    TfrmArbtab();
    ~TfrmArbtab() override;

    bool InitFrame() override;
    // Asks for the accounts when the frame has no working pair.
    bool BeforeShow() override;
    void RefreshFrame() override;

private:
    // The opening and the closing page have the same controls.
    struct TOrderTab {
        TArbSide Side;
        QComboBox* FutuCodes;
        QComboBox* BondCodes;
        QComboBox* FutuLevel;
        QComboBox* BondLevel;
        QLabel* FutuPriceCaption;
        QLineEdit* FutuPrice;
        QLineEdit* FutuOffset;
        QLineEdit* BondOffset;
        QLineEdit* Lots;
        QLineEdit* Units;
        std::array<QPushButton*, 3> Buttons; // by TLeg
        TPriceLevelRec PriceRec{};           // as last sent; the link message carries its address
    };

    void AfterShow() override;
    void DoLinkMessage(int MsgId, TLinkParam Param) override;
    void BeforeDestruction() override;
    void ForgetTheEve() override;

    void ConnectTab(TOrderTab& Tab);
    TOrderTab& ActiveTab();
    void SendActiveTab();
    void ReloadCodeLists();
    // Empty until both codes are chosen.
    Ref<IBondArbDataItem> ChosenRecord(const TOrderTab& Tab);
    void CodesChosen(const TOrderTab& Tab);

    TPriceKind LevelOf(const QComboBox* List);
    void FutuLevelChange(TOrderTab& Tab);
    TPriceLevelRec ShownPrices(const TOrderTab& Tab);
    void SendPriceRec(TOrderTab& Tab);

    void ShowAccounts();
    void btnParamSetClick();
    void RefreshFunds();

    bool CheckInput(const TOrderTab& Tab, TLeg Leg);
    void OrderClick(const TOrderTab& Tab, TLeg Leg);
    void ConfirmAndPlace(const TOrderTab& Tab, TLeg Leg);

    std::unique_ptr<Ui::frmArbtab> FUi;
    std::array<TOrderTab, 2> FTabs; // by TArbSide
    Ref<INamedList> FPriceSelect;
    Ref<IFutureFundRecord> FFutuFund;
    Ref<IFundMoneyRecord> FStockFund;
    TWindowTimer RefTimer;
};

} // namespace Vantrel::Bond
