// The hedging calculator: how many contracts hedge a bond combination. Main thread only.
//
// The chosen combination recalculates itself every few seconds for as long as the frame lives, shown or not,
// and the figures follow its notices.
#pragma once

#include "uBondCombinIntf.h"
#include "uBondMonitorIntf.h"
#include "uNotifier.h"
#include "ufrmBondFrame.h"

namespace Vantrel::Bond {

namespace Ui {
class frmBond_TQBZ;
}

class TfrmBond_TQBZ : public TfrmLayoutFrame {
public:
    static constexpr std::string_view ClassName = "TfrmBond_TQBZ";

    TfrmBond_TQBZ();
    ~TfrmBond_TQBZ() override;

    bool InitFrame() override;

private:
    enum class THedgeMethod { PointValue = 0, Duration = 1 };

    void AfterShow() override;
    void DoLinkMessage(int MsgId, TLinkParam Param) override;

    void cbb1Click();
    void cbbStockGroupChange();
    void cbbStockGroupClick();
    void edtstockcodeChange();
    void edtTotalNumChange();
    void edtTotalNumExit();
    void btn1Click();

    // Today, which moves on with the date while the frame lives.
    void ShowDate();
    void ReloadCombinNames();
    void Follow(Ref<IBondCombinItem> Combin);
    void OnCombinChange(TChangeKind Kind, IInterface* Item);
    void OnMonitorChange(TChangeKind Kind, IInterface* Item);
    void FollowMonitor();
    void ShowRecalculated();
    void ShowCombinFigures();
    void ClearCombinFigures();
    void ShowChangedBonds();
    void FillMembers(IBondCombinItem& Combin);
    void AddBondRow(IBondItem& Bond, const std::string& FaceValue, const std::string& MarketValue,
                    const std::string& Weight);

    std::string CalcHedgeCount(THedgeMethod Method, IBondCombinItem& Combin);
    std::optional<Currency> CountByPointValue(IBondCombinItem& Combin, IVantrelMonitorItem& CTD);
    std::optional<Currency> CountByDuration(IBondCombinItem& Combin, IVantrelMonitorItem& CTD);

    bool IsSingleBondMode() const;
    Currency Total() const;
    bool IsNothingInvested(IBondCombinItem& Combin) const;

    std::unique_ptr<Ui::frmBond_TQBZ> FUi;
    Ref<IVantrelMonitor> FMonitor;
    Ref<IBondCombinItem> FCurCombin;
    // The total with which the user last left its field.
    std::string FLastTotal;
    TMergedCall FShowFigures;
    TSubscription FCombinChanges;
    // The CTD pair that the count on screen was sought against, an empty one when the contract had none; none
    // while the frame shows no combination figures.
    std::optional<Ref<IVantrelMonitorItem>> FCountCTD;
    TMergedCall FFollowMonitor;
    TSubscription FMonitorChanges;
    TNewDayCall FNewDay{FGate, FGate.Guard([this] { ShowDate(); })};
};

} // namespace Vantrel::Bond
