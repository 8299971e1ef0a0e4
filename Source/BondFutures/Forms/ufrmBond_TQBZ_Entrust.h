// The hedging orders of the contract chosen in the hedge order frame, and the position that brings a
// combination to a target duration. Main thread, except the change handler, which runs on the records' worker
// thread.
#pragma once

#include "uBondCombinIntf.h"
#include "uBondMonitorIntf.h"
#include "uNotifier.h"
#include "ufrmBondFrame.h"

namespace Vantrel::Bond {

namespace Ui {
class frmBond_TQBZ_Entrust;
}

std::string_view GetEntrustStatusName(TEntrustState State);

class TfrmBond_TQBZ_Entrust : public TfrmBondFrame {
public:
    static constexpr std::string_view ClassName = "TfrmBond_TQBZ_Entrust";

    TfrmBond_TQBZ_Entrust();
    ~TfrmBond_TQBZ_Entrust() override;

    bool InitFrame() override;

protected:
    virtual void OnInfoDataChange(TChangeKind Kind, IInterface* Item);

private:
    void AfterShow() override;
    void DoLinkMessage(int MsgId, TLinkParam Param) override;

    void FollowContract(const std::string& Code);
    void OnRecordChange(TChangeKind Kind, IInterface* Item);
    void FollowHedgeRecord();
    void ShowOrders();

    void cbbStockGroupChange();
    void FollowCombin(Ref<IBondCombinItem> Combin);
    void OnCombinChange(TChangeKind Kind, IInterface* Item);
    void RecalcPosition();
    void OnMonitorChange(TChangeKind Kind, IInterface* Item);
    void FollowCTD();
    void btn2Click();
    bool CheckInput();
    // Tells the trader when the combination has no duration yet, unless Quiet.
    std::string CalcPosition(bool Quiet = false);

    std::unique_ptr<Ui::frmBond_TQBZ_Entrust> FUi;
    Ref<IVantrelMonitor> FMonitor;
    // The combination of the duration tab, whose figures are kept current.
    Ref<IBondCombinItem> FCombin;
    std::string FCurFutuCode;
    Ref<IFutuEntrustList> FOrders;
    TMergedCall FShowOrders;
    TSubscription FOrderChanges;
    // A hedge record deleted or made anew while the frame follows its contract.
    TMergedCall FFollowHedgeRecord;
    TSubscription FRecordChanges;
    TMergedCall FRecalcPosition;
    TSubscription FCombinChanges;
    // The CTD pair that the position on screen was worked out against.
    Ref<IVantrelMonitorItem> FPositionCTD;
    TMergedCall FFollowCTD;
    TSubscription FMonitorChanges;
};

} // namespace Vantrel::Bond
