// The list of the current account pair's basis positions, the two legs of the ticked one, and the buttons that
// cancel and re-place its orders. The order frame tells it the record, the side and the prices to act on.
//
// Main thread only, except the change handler: notices of other threads are collected and shown in one go.
#pragma once

#include "uNotifier.h"
#include "ufrmBondFrame.h"

#include <unordered_map>

class QPushButton;

namespace Vantrel::Bond {

namespace Ui {
class frmBasisArbGroup;
}

class TfrmBasisArbGroup : public TfrmBondFrame {
public:
    static constexpr std::string_view ClassName = "TfrmBasisArbGroup";

    TfrmBasisArbGroup();
    ~TfrmBasisArbGroup() override;

    bool InitFrame() override;

    void ForgetTheEve() override;

private:
    enum class TAction { Cancel, Replace };

    void AfterShow() override;
    void BeforeClose() override;
    void DoLinkMessage(int MsgId, TLinkParam Param) override;

    void FollowOwnerOf(int ArbNo);
    void FillList();
    void NameRecord(int ArbNo);
    void ChangeSide(TLinkParam Tab);

    void OnArbDataChange(TChangeKind Kind, IInterface* Item);
    void ShowAdded(IBondArbDataItem& Record);
    void ShowDeleted(IBondArbDataItem& Record);
    void ShowChanged();

    // Rows count from 1; 0 is none.
    int AppendRow(const TBondArbFigures& Record);
    int FindRow(const TBondArbRow& Record) const;
    int TickedRow() const;
    void TickRow(int Row);
    Ref<IBondArbDataItem> RecordOfRow(int Row);

    void SetUpLegs();
    void ShowVantrelList(IBondArbDataItem* Record);

    void ADArbInfoClick();
    void pm_delClick();
    void btnCBClick();
    void btnCDClick();
    void btnBDClick();
    // Logs the button's caption, and answers the ArbNo that it is to act on, if it may act.
    std::optional<int> BeginAction(const QPushButton* Button, TAction Action);
    const TPriceLevelRec& PriceRec() const {
        return FArbTab == TArbSide::Open ? FOpenPriceRec : FClosePriceRec;
    }

    std::unique_ptr<Ui::frmBasisArbGroup> FUi;
    bool FShown = false;
    std::string FCurFutuCode;
    std::string FCurStockCode;
    int FCurArbNo = 0;
    TPriceLevelRec FOpenPriceRec;
    TPriceLevelRec FClosePriceRec;
    // Empty while the order frame shows a page that is neither side's.
    std::optional<TArbSide> FArbTab = TArbSide::Open;

    TGuarded<std::unordered_map<IInterface*, Ref<IInterface>>> FChanged;
    TMergedCall FShowChanged;
    TSubscription FSubscription;
};

} // namespace Vantrel::Bond
