// Shows the download server's portfolios beside the local baskets, imports the former and replaces suspended
// members of the latter. The account must be connected. Main thread only.
#pragma once

#include "uBasisControllorIntf.h"
#include "uCombDownload.h"
#include "uSubstitution.h"
#include "ufrmMultiLang.h"

class QLabel;

namespace Vantrel::Basis {

namespace Ui {
class frmCombDownLoadMng;
}
class TMemberGrid;

class TfrmCombDownLoadMng : public TfrmMultiLang {
public:
    static constexpr std::string_view ClassName = "TfrmCombDownLoadMng";

    TfrmCombDownLoadMng(IBasisControllor& Controllor, const Ref<IAccount>& Account);
    ~TfrmCombDownLoadMng() override;

    // Whether local baskets were added or substituted in.
    bool Changed() const { return FChanged; }
    void done(int Code) override;

private:
    static constexpr int RefreshMs = 1000;

    // A grid of members with the labels of its basket's figures, and their texts while no basket is shown.
    struct TBasketView {
        TMemberGrid* Grid = nullptr;
        QLabel* IndexNum = nullptr;
        QLabel* MarketBalance = nullptr;
        std::string NoIndexNum;
        std::string NoMarketBalance;
    };

    static void ShowBasket(const Ref<IBasket>& Basket, TBasketView& View);

    void FormShow() override { LoadServerCombs(); }
    void BeforeDestruction() override;
    void pcCombInfoChange();
    void ShowStatus(std::string_view Text);
    // Messages are processed during the work, so nothing can be clicked or closed until it has ended.
    void RunBusy(const TCall& Work);

    void LoadServerCombs();
    void FillServerList();
    void lbServerCombListClick();
    void ServerTimerTimer();
    void btnCombImportClick() {
        RunBusy([this] { ImportCheckedCombs(); });
    }
    void ImportCheckedCombs();

    void LoadLocalCombs();
    void lbLocalCombListClick();
    void localTimerTimer();
    void miSelectAllClick();
    void miSelectNoClick();
    void miSelectStopClick();
    void miServiceInfoClick();
    void btnBatchReplaceClick();
    void btnCurrReplaceClick();
    void ReplaceCodes(const TStrings& Codes, const Ref<IBasket>& Basket);

    std::unique_ptr<Ui::frmCombDownLoadMng> FUi;
    const Ref<IAccount> FAccount;
    const Ref<IBasketList> FLocalList;
    TCombDownload FDownload;
    TSubstitution FSubstitution;
    TDownRows FServerList; // in the order of the list box
    TBasketView FServerView;
    TBasketView FLocalView;
    bool FChanged = false;
    bool FBusy = false;
    TWindowTimer ServerTimer{RefreshMs, [this] { ServerTimerTimer(); }};
    TWindowTimer localTimer{RefreshMs, [this] { localTimerTimer(); }};
};

} // namespace Vantrel::Basis
