#include "ufrmCombDownLoadMng.h"

#include "uBasketEdits.h"
#include "uControls.h"
#include "uFormat.h"
#include "uGridHelpers.h"
#include "uNameLists.h"
#include "uSystemFunc.h"
#include "uToolkit.h"
#include "ui_ufrmCombDownLoadMng.h"

namespace Vantrel::Basis {
namespace {

void ShowMarketBalance(QLabel* Label, IBasket& Basket) {
    SetText(Label, "当前市值: " + MarketBalanceText(Basket));
}

} // namespace

// Without a basket the labels go back to the texts that they open with, so that none shows the figures of
// the basket shown before.
void TfrmCombDownLoadMng::ShowBasket(const Ref<IBasket>& Basket, TBasketView& View) {
    if (Basket) {
        SetText(View.IndexNum, "指数份数: " + IntToStr(Basket->GetIndexNum()));
        ShowMarketBalance(View.MarketBalance, *Basket);
    } else {
        SetText(View.IndexNum, View.NoIndexNum);
        SetText(View.MarketBalance, View.NoMarketBalance);
    }
    View.Grid->ShowBasket(Basket);
}

namespace {

// The rows first, since completing a member adds to the value.
void RefreshBasket(TMemberGrid* Grid, QLabel* MarketBalance) {
    if (!Grid->Basket())
        return;
    Grid->RefreshDetail();
    ShowMarketBalance(MarketBalance, *Grid->Basket());
}

} // namespace

TfrmCombDownLoadMng::TfrmCombDownLoadMng(IBasisControllor& Controllor, const Ref<IAccount>& Account)
    : FUi(std::make_unique<Ui::frmCombDownLoadMng>()), FAccount(Account),
      FLocalList(Controllor.GetBasketList()), FDownload(Account, Controllor.GetXMLBasketList(), FLocalList),
      FSubstitution(Account) {
    FUi->setupUi(this);
    FServerView = {FUi->advServerDetail, FUi->lbServerNum, FUi->lbServerMarketBalance,
                   GetText(FUi->lbServerNum), GetText(FUi->lbServerMarketBalance)};
    FLocalView = {FUi->advLocalDetail, FUi->lblLocalIndexNum, FUi->lbLocalMarketBalance,
                  GetText(FUi->lblLocalIndexNum), GetText(FUi->lbLocalMarketBalance)};
    SetTextColor(FUi->lbInfo, TColor::Blue);
    FUi->advLocalDetail->UseCheckBoxes();
    SetPopupMenu(FUi->advLocalDetail, FUi->pmDetail);

    OnChange(FUi->pcCombInfo, &TfrmCombDownLoadMng::pcCombInfoChange);
    OnClick(FUi->lbServerCombList, &TfrmCombDownLoadMng::lbServerCombListClick);
    OnClick(FUi->lbLocalCombList, &TfrmCombDownLoadMng::lbLocalCombListClick);
    OnClick(FUi->btnCombImport, &TfrmCombDownLoadMng::btnCombImportClick);
    OnClick(FUi->btnBatchReplace, [this] { RunBusy([this] { btnBatchReplaceClick(); }); });
    OnClick(FUi->btnCurrReplace, [this] { RunBusy([this] { btnCurrReplaceClick(); }); });
    OnClick(FUi->btnCancel, [this] { Close(); });
    OnClick(FUi->miSelectAll, &TfrmCombDownLoadMng::miSelectAllClick);
    OnClick(FUi->miSelectNo, &TfrmCombDownLoadMng::miSelectNoClick);
    OnClick(FUi->miSelectStop, &TfrmCombDownLoadMng::miSelectStopClick);
    OnClick(FUi->miServiceInfo, &TfrmCombDownLoadMng::miServiceInfoClick);

    LoadLocalCombs();
    pcCombInfoChange();
}

TfrmCombDownLoadMng::~TfrmCombDownLoadMng() = default;

void TfrmCombDownLoadMng::BeforeDestruction() {
    RunHandler([this] {
        FUi->advServerDetail->ReleaseBasket();
        FUi->advLocalDetail->ReleaseBasket();
        FLocalList->Save(nullptr);
    });
    TfrmMultiLang::BeforeDestruction();
}

void TfrmCombDownLoadMng::done(int Code) {
    if (!FBusy)
        TfrmMultiLang::done(Code);
}

void TfrmCombDownLoadMng::pcCombInfoChange() {
    const bool IsLocal = FUi->pcCombInfo->currentWidget() == FUi->tsLocalInfo;
    localTimer.SetEnabled(IsLocal);
    ServerTimer.SetEnabled(!IsLocal);
    FUi->btnCurrReplace->setEnabled(IsLocal);
    FUi->btnBatchReplace->setEnabled(IsLocal);
    FUi->btnCombImport->setEnabled(!IsLocal);
    if (IsLocal)
        LoadLocalCombs();
}

void TfrmCombDownLoadMng::ShowStatus(std::string_view Text) {
    SetText(FUi->lbInfo, Text);
    FUi->lbInfo->repaint();
}

void TfrmCombDownLoadMng::RunBusy(const TCall& Work) {
    const TDisabledControls Disabled({FUi->pcCombInfo, FUi->pnButtons});
    FBusy = true;
    const TFinally Idle([this] {
        FBusy = false;
        ShowStatus({});
    });
    Work();
}

void TfrmCombDownLoadMng::LoadServerCombs() {
    FServerList = QueryCombInfo(*FAccount);
    FillServerList();
}

void TfrmCombDownLoadMng::FillServerList() {
    TStrings Names;
    for (const auto& Row : FServerList)
        Names.push_back(Row->GetCombName());
    FillNames(FUi->lbServerCombList, Names, true);
    lbServerCombListClick();
}

// A portfolio whose detail cannot be had shows none.
void TfrmCombDownLoadMng::lbServerCombListClick() {
    ShowBasket(nullptr, FServerView);
    const int Position = SelectedEntry(FUi->lbServerCombList);
    FUi->mRemark->clear();
    if (Position < 0)
        return;
    IDownRow& Row = *FServerList.at(static_cast<std::size_t>(Position));
    SetText(FUi->mRemark, Row.GetRemark());
    if (FDownload.FindDownloaded(Row) || Row.GetDownloaded() || FDownload.DownloadDetail(Row))
        ShowBasket(FDownload.FindDownloaded(Row), FServerView);
}

void TfrmCombDownLoadMng::ServerTimerTimer() {
    RefreshBasket(FUi->advServerDetail, FUi->lbServerMarketBalance);
}

void TfrmCombDownLoadMng::ImportCheckedCombs() {
    bool Imported = false;
    for (const int Position : CheckedEntries(FUi->lbServerCombList)) {
        IDownRow& Row = *FServerList.at(static_cast<std::size_t>(Position));
        if (!Row.GetDownloaded()) {
            if (!FDownload.DownloadDetail(Row))
                continue;
            // The grid may have been showing the copy that this one replaces.
            if (Position == SelectedEntry(FUi->lbServerCombList))
                lbServerCombListClick();
        }
        ShowStatus(Format("正在导入组合%s...", Row.GetCombName()));
        if (FDownload.ImportComb(Row))
            FChanged = Imported = true;
        ShowStatus(Format("导入组合%s结束", Row.GetCombName()));
        ShowStatus({});
    }
    Inform(Imported ? "组合导入成功" : "组合导入失败");
}

void TfrmCombDownLoadMng::LoadLocalCombs() {
    FillNames(FUi->lbLocalCombList, BasketNames(*FLocalList), true);
    lbLocalCombListClick();
}

void TfrmCombDownLoadMng::lbLocalCombListClick() {
    const int Position = SelectedEntry(FUi->lbLocalCombList);
    ShowBasket(Position < 0 ? nullptr : FLocalList->FindBasket(NameAt(FUi->lbLocalCombList, Position)),
               FLocalView);
}

void TfrmCombDownLoadMng::localTimerTimer() {
    RefreshBasket(FUi->advLocalDetail, FUi->lbLocalMarketBalance);
}

void TfrmCombDownLoadMng::miSelectAllClick() {
    FUi->advLocalDetail->SetDetailChecks([](IBasketItem&) { return true; });
}

void TfrmCombDownLoadMng::miSelectNoClick() {
    FUi->advLocalDetail->SetDetailChecks([](IBasketItem&) { return false; });
}

void TfrmCombDownLoadMng::miSelectStopClick() {
    FUi->advLocalDetail->SetDetailChecks(
        [](IBasketItem& Member) { return Member.GetStatus() == TQuoteState::Suspended; });
}

void TfrmCombDownLoadMng::miServiceInfoClick() {
    SendGridRowCodeToHost(FUi->advLocalDetail, TMemberGrid::CodeCol);
}

void TfrmCombDownLoadMng::btnBatchReplaceClick() {
    const std::vector<int> Positions = CheckedEntries(FUi->lbLocalCombList);
    if (Positions.empty())
        return Inform("请选择要进行替代的组合！");
    for (const int Position : Positions)
        if (const auto Basket = FLocalList->FindBasket(NameAt(FUi->lbLocalCombList, Position)))
            ReplaceCodes(SuspendedCodes(*Basket), Basket);
    Inform("替代结束");
}

void TfrmCombDownLoadMng::btnCurrReplaceClick() {
    const TStrings Codes = FUi->advLocalDetail->CheckedCodes();
    if (Codes.empty())
        return Inform("请选择要进行替代的证券代码！");
    const Ref<IBasket> Basket = FUi->advLocalDetail->Basket();
    ReplaceCodes(Codes, Basket);
    FUi->advLocalDetail->FillDetailGrid();
    Inform("替代结束");
}

void TfrmCombDownLoadMng::ReplaceCodes(const TStrings& Codes, const Ref<IBasket>& Basket) {
    ShowStatus(Format("正在替代组合%s中的代码...", Basket->GetName()));
    if (!Codes.empty() && FSubstitution.DoReplaceCode(Codes, *Basket)) {
        FChanged = true;
        if (Basket == FUi->advLocalDetail->Basket())
            lbLocalCombListClick();
    }
    ShowStatus(Format("替代组合%s中的代码结束", Basket->GetName()));
    ShowStatus({});
}

} // namespace Vantrel::Basis
