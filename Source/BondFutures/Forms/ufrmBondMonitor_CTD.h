// The cheapest-to-deliver monitor: follows one contract, shows its CTD bond and cost-of-carry price above its
// pairs, lets the trader fix the CTD bond, and opens the CTD dialogs. Main thread only, except
// OnInfoDataChange, which just asks the main thread for one update.
#pragma once

#include "uSync.h"
#include "ufrmBasisMonitor.h"

namespace Vantrel::Bond {

namespace Ui {
class frmBondMonitor_CTD;
}

// The contract's cost-of-carry price from its CTD pair, as the frames show it; empty without a last delivery
// date or a bond price. Throws when a figure cannot be worked out.
std::string CostOfCarryText(IVantrelMonitorItem& CTD, Currency RepoRate);

class TfrmBondMonitor_CTD : public TfrmVantrelMonitor {
public:
    static constexpr std::string_view ClassName = "TfrmBondMonitor_CTD";

    TfrmBondMonitor_CTD();
    ~TfrmBondMonitor_CTD() override;

    bool InitFrame() override;

private:
    void DoLinkMessage(int MsgId, TLinkParam Param) override;
    void OnInfoDataChange(TChangeKind Kind, IInterface* Data) override;
    void RefGridinfoTimeTimer() override;

    void cbbFutuCodeChange();
    void cbbFutuCodeClick();
    void cbb2Change();
    void chk1Click() { cbb2Change(); }
    void edtCTDCodeChange();
    bool edtCTDCodeKeyPress(const TKey& Key);
    void CTD1Click();
    void N1Click();
    void N2Click();
    void btn1Click();
    void btn2Click();

    // The listed contract that the combo names, and its CTD pair. Either may be empty.
    Ref<IBondFutuItem> FollowedContract() const;
    Ref<IVantrelMonitorItem> FollowedCTD() const;
    void FillGrid();
    void Refresh_GridRec();
    void ShowNotices();
    void ShowFollowed();
    void ShowContract(IBondFutuItem* Contract, IVantrelMonitorItem* CTD);
    static std::string RateText(IVantrelMonitorItem* CTD, std::string (*Text)(double Rate));
    void ShowCOCPrice(IVantrelMonitorItem* CTD);
    // An empty code, or the one the monitor would choose, lets the CTD follow the market again.
    void ChooseCTD(const std::string& Code);
    void AnnounceCTD(const std::string& FutuCode);
    // The CTD bond in the box, and whether it is the trader's own choice.
    void ShowCTDCode(IVantrelMonitorItem* CTD);
    std::string SelectedBondCode() const;
    void OpenForSelectedBond(bool (*ShowDialog)());

    std::unique_ptr<Ui::frmBondMonitor_CTD> FUi;
    TMergedCall FShowNotices{[this] { ShowNotices(); }};
};

} // namespace Vantrel::Bond
