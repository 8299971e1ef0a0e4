// The basis monitor as a grid: one row for each pair of a contract and a bond, rebuilt every ten seconds. It is
// also the base of the CTD monitor. Main thread only, except OnInfoDataChange.
#pragma once

#include "uBondMonitorIntf.h"
#include "uGrid.h"
#include "uNotifier.h"
#include "ufrmBondFrame.h"

#include <array>
#include <functional>

class QCheckBox;

namespace Vantrel::Bond {

namespace Ui {
class frmVantrelMonitor;
}

inline constexpr std::string_view BondCodeCaption = "现货代码";

class TfrmVantrelMonitor : public TfrmBondFrame {
public:
    static constexpr std::string_view ClassName = "TfrmVantrelMonitor";
    static constexpr int RefreshIntervalMs = 10'000;

    // Only the basis monitor fills its grid when it is shown and on each tick.
    enum class TTag { BasisMonitor = 1, CTDMonitor = 2 };

    explicit TfrmVantrelMonitor(TTag Tag = TTag::BasisMonitor);
    ~TfrmVantrelMonitor() override;

    bool InitFrame() override;
    // Does at once what the timer does.
    void RefreshFrame() override { RefGridinfoTimeTimer(); }

protected:
    void DoLinkMessage(int MsgId, TLinkParam Param) override;
    void AfterShow() override;
    void BeforeClose() override;
    // Runs on the host's quote thread, while the frame is open.
    virtual void OnInfoDataChange(TChangeKind, IInterface*) {}
    virtual void RefGridinfoTimeTimer();

    TGrid* Grid() const;
    // Puts the panel above the grid, in place of the contracts' check boxes.
    void ReplaceFilterBar(QWidget* Panel);
    // With the pairs of the contracts that pass, in the monitor's order.
    void RebuildGrid(const std::function<bool(const std::string& FutuCode)>& Passes);
    // Rewrites every row from its pair, and leaves the rows where they are.
    void RefreshRows();

    // Empty until InitFrame has succeeded.
    Ref<IVantrelMonitor> FMonitor;

private:
    void chk2Click() { ShowTickedContracts(); }
    void chk3Click() { ShowTickedContracts(); }
    void chk4Click() { ShowTickedContracts(); }

    void SetUpGrid();
    void SetUpContractBoxes();
    void FollowContractBoxes();
    std::array<QCheckBox*, 3> ContractBoxes() const;
    void ShowAllContracts();
    void ShowTickedContracts();

    std::unique_ptr<Ui::frmVantrelMonitor> FUi;
    const TTag FTag;
    TSubscription FSubscription;
    TWindowTimer RefGridinfoTime{RefreshIntervalMs, [this] { RefGridinfoTimeTimer(); }};
};

} // namespace Vantrel::Bond
