#include "ufrmCombSet.h"

#include "uControls.h"
#include "uFileDialogs.h"
#include "uGridHelpers.h"
#include "uInputChecks.h"
#include "uNameLists.h"
#include "uQtText.h"
#include "uSystemFunc.h"
#include "uToolImages.h"
#include "uToolkit.h"
#include "ufrmBasisDownServerSel.h"
#include "ufrmCombDownLoadMng.h"
#include "ufrmCombInfoEdit.h"
#include "ufrmETFImport.h"
#include "ufrmShowHQFlag.h"
#include "ui_ufrmCombSet.h"

namespace Vantrel::Basis {
namespace {

constexpr std::string_view BasketFileFilter = "CSV文件|*.csv";
constexpr std::string_view BasketFileExt = ".csv";

TMemberEntry EntryOf(IBasketItem& Member) {
    const Currency WeightRate = Member.GetWeightRate();
    return {.Code = Member.GetCode(),
            .Name = Member.GetCodeName(),
            .WeightRate = WeightRate > 0 ? std::optional(WeightRate) : std::nullopt,
            .Amount = Member.GetAmount()};
}

} // namespace

TfrmCombSet::TfrmCombSet(Ref<IBasisControllor> Controllor)
    : FUi(std::make_unique<Ui::frmCombSet>()), FControllor(std::move(Controllor)),
      FBasketList(FControllor->GetBasketList()), FFundAccount(FControllor->GetFundAccount()) {
    FUi->setupUi(this);
    ConnectCommands();
    SetPopupMenu(FUi->lbCombList, FUi->pmComb);
    SetPopupMenu(FUi->advGridBasket, FUi->pmDetail);
    OnClick(FUi->lbCombList, &TfrmCombSet::lbCombListClick);
    OnClick(FUi->advGridBasket, &TfrmCombSet::UpdateActions);
    OnDblClick(FUi->advGridBasket, &TfrmCombSet::DetailModifyExecute);
    LoadCombList();
    tRefresh.SetEnabled(true);
}

TfrmCombSet::~TfrmCombSet() = default;

void TfrmCombSet::BeforeDestruction() {
    RunHandler([this] {
        FUi->advGridBasket->ReleaseBasket();
        FBasketList->Save(nullptr);
    });
    TfrmMultiLang::BeforeDestruction();
}

// A command runs only while UpdateActions has it enabled, so it finds the basket or member that it needs.
void TfrmCombSet::ConnectCommands() {
    const auto Command = [this](QAction* Action, TToolImage Image, auto Method) {
        Action->setIcon(ToolImage(Image));
        OnClick(Action, Method);
    };
    Command(FUi->CombAdd, TToolImage::Add, &TfrmCombSet::CombAddExecute);
    Command(FUi->CombModify, TToolImage::Modify, &TfrmCombSet::CombModifyExecute);
    Command(FUi->CombDelete, TToolImage::Delete, &TfrmCombSet::CombDeleteExecute);
    Command(FUi->CombDownload, TToolImage::Download, &TfrmCombSet::CombDownloadExecute);
    Command(FUi->DetailAdd, TToolImage::Add, &TfrmCombSet::DetailAddExecute);
    Command(FUi->DetailModify, TToolImage::Modify, &TfrmCombSet::DetailModifyExecute);
    Command(FUi->DetailDelete, TToolImage::Delete, &TfrmCombSet::DetailDeleteExecute);
    Command(FUi->DetailImport, TToolImage::Import, &TfrmCombSet::DetailImportExecute);
    Command(FUi->DetailExport, TToolImage::Export, &TfrmCombSet::DetailExportExecute);

    OnClick(FUi->miReplace, &TfrmCombSet::miReplaceClick);
    OnClick(FUi->miRefreshName, &TfrmCombSet::miRefreshNameClick);
    OnClick(FUi->miETFImport, &TfrmCombSet::miETFImportClick);
    OnClick(FUi->miCodeStatus, &TfrmCombSet::miCodeStatusClick);
    OnClick(FUi->miServiceInfo, &TfrmCombSet::miServiceInfoClick);
}

void TfrmCombSet::UpdateActions() {
    CombModifyUpdate();
    DetailModifyUpdate();
}

void TfrmCombSet::CombModifyUpdate() {
    const bool HasBasket = CurrentBasket() != nullptr;
    for (QAction* Action :
         {FUi->CombModify, FUi->CombDelete, FUi->DetailAdd, FUi->DetailImport, FUi->miRefreshName})
        Action->setEnabled(HasBasket);
    FUi->miETFImport->setEnabled(HasBasket && FFundAccount);
}

void TfrmCombSet::DetailModifyUpdate() {
    const bool HasMember = FUi->advGridBasket->SelectedMember() != nullptr;
    for (QAction* Action : {FUi->DetailModify, FUi->DetailDelete, FUi->DetailExport, FUi->miReplace,
                            FUi->miCodeStatus, FUi->miServiceInfo})
        Action->setEnabled(HasMember);
}

Ref<IBasket> TfrmCombSet::CurrentBasket() const {
    return FUi->advGridBasket->Basket();
}

void TfrmCombSet::LoadCombList() {
    FillNames(FUi->lbCombList, BasketNames(*FBasketList), false);
    lbCombListClick();
}

// A basket just chosen has no value on screen until the next refresh has completed its rows: the former
// basket's figure, or one of part of its members, would pass for its own.
void TfrmCombSet::lbCombListClick() {
    const int Position = SelectedEntry(FUi->lbCombList);
    const auto Basket = Position < 0 ? nullptr : FBasketList->FindBasket(NameAt(FUi->lbCombList, Position));
    SetText(FUi->lblMarketBalance, Basket ? "当前市值:" : "当前市值:0.00");
    FUi->advGridBasket->ShowBasket(Basket);
    UpdateActions();
}

// The rows first, since completing a member adds to the value.
void TfrmCombSet::tRefreshTimer() {
    if (CurrentBasket()) {
        FUi->advGridBasket->RefreshDetail();
        ShowMarketBalance();
    }
}

void TfrmCombSet::ShowMarketBalance() {
    if (const auto Basket = CurrentBasket())
        SetText(FUi->lblMarketBalance, "当前市值:" + MarketBalanceText(*Basket));
}

bool TfrmCombSet::IsNameFree(const std::string& Name) const {
    return Require(!Name.empty(), FUi->lbCombList, "篮子名称不能为空!") &&
           Require(!FBasketList->BasketExists(Name), FUi->lbCombList, "篮子名称不能重复!");
}

void TfrmCombSet::EditComb(TEditMode Mode) {
    const bool Adding = Mode == TEditMode::Add;
    Ref<IBasket> Basket = Adding ? nullptr : CurrentBasket();
    if (!Adding && !Basket)
        return;
    const std::string OldName = Basket ? Basket->GetName() : "";
    const auto Info = TfrmCombInfoEdit::Execute(
        Adding ? "新增组合" : "修改组合",
        Basket ? TCombInfo{OldName, Basket->GetIndexNum(), Basket->GetBasketBalance()} : TCombInfo{});
    if (!Info || ((Adding || Info->Name != OldName) && !IsNameFree(Info->Name)))
        return;
    if (Adding)
        Basket = FBasketList->CreateBasket(Info->Name);
    Basket->SetIndexNum(Info->IndexNum);
    SetBasketCash(*Basket, Info->Cash);
    if (Adding) {
        FUi->lbCombList->setCurrentItem(new QListWidgetItem(ToQString(Info->Name), FUi->lbCombList));
        lbCombListClick();
    } else if (Info->Name != OldName) {
        Basket->SetName(Info->Name);
        FBasketList->RenameBasket(OldName, Basket.Get());
        FUi->lbCombList->currentItem()->setText(ToQString(Info->Name));
    }
    if (!Adding)
        ShowMarketBalance();
}

void TfrmCombSet::CombDeleteExecute() {
    if (!Confirm("确定删除该篮子组合吗?"))
        return;
    const auto Basket = CurrentBasket();
    const int Position = SelectedEntry(FUi->lbCombList);
    FUi->advGridBasket->ShowBasket(nullptr);
    FBasketList->RemoveBasket(Basket.Get());
    delete FUi->lbCombList->takeItem(Position);
    FUi->lbCombList->setCurrentRow(std::max(Position - 1, 0));
    lbCombListClick();
}

void TfrmCombSet::EditDetail(TEditMode Mode) {
    const auto Member = FUi->advGridBasket->SelectedMember();
    if (Mode != TEditMode::Add && !Member)
        return;
    const auto Save = [this, Mode](const TMemberEntry& Entry) { return SaveDetail(Entry, Mode); };
    if (const auto Entry = TfrmDetailEdit::Execute(Mode, Member ? EntryOf(*Member) : TMemberEntry(), Save))
        Save(*Entry);
}

bool TfrmCombSet::SaveDetail(const TMemberEntry& Entry, TEditMode Mode) {
    TMemberGrid* Grid = FUi->advGridBasket;
    IBasket& Basket = *Grid->Basket();
    const auto Selected = Grid->SelectedMember();
    if (Mode == TEditMode::Modify) {
        ModifyMember(Basket, *Selected, Entry);
        Grid->ShowMember(Grid->Row(), *Selected, Entry.Price);
    } else if (Mode == TEditMode::Substitute) {
        Grid->ShowMember(Grid->Row(), *SubstituteMember(Basket, *Selected, Entry), Entry.Price);
    } else if (const auto Added = AddMember(Basket, Entry)) {
        Grid->SetRow(Grid->AddGridRow(*Added, Entry.Price));
        UpdateActions();
    } else {
        Inform("股票[" + Entry.Name + "]已经存在!");
        return false;
    }
    ShowMarketBalance();
    return true;
}

void TfrmCombSet::DetailDeleteExecute() {
    TMemberGrid* Grid = FUi->advGridBasket;
    const auto Member = Grid->SelectedMember();
    if (!Member || !Confirm("确定删除该篮子明细吗?"))
        return;
    DeleteMember(*Grid->Basket(), *Member);
    Grid->DeleteMemberRow(Grid->Row());
    ShowMarketBalance();
    UpdateActions();
}

void TfrmCombSet::miCodeStatusClick() {
    if (const auto Member = FUi->advGridBasket->SelectedMember())
        TfrmShowHQFlag::Execute(*Member);
}

void TfrmCombSet::miServiceInfoClick() {
    SendGridRowCodeToHost(FUi->advGridBasket, TMemberGrid::CodeCol);
}

void TfrmCombSet::miRefreshNameClick() {
    CurrentBasket()->RefreshCodeNames();
    FUi->advGridBasket->FillDetailGrid();
}

void TfrmCombSet::DetailImportExecute() {
    const auto Basket = CurrentBasket();
    if (Basket->GetCount() > 0 && !Confirm("导入文件将覆盖当前组合明细,是否继续?   "))
        return;
    const auto FileName = ChooseFileToOpen(this, BasketFileFilter);
    if (!FileName)
        return;
    const bool Imported = ImportBasketFile(*Basket, *FileName);
    lbCombListClick();
    Inform(Imported && Basket->GetCount() > 0 ? "导入文件成功!" : "导入文件失败!");
}

void TfrmCombSet::DetailExportExecute() {
    const auto Basket = CurrentBasket();
    if (Basket->GetBasketType() == TBasketType::Downloaded)
        return Inform("下载的组合不允许导出操作!");
    auto FileName = ChooseFileToSave(this, BasketFileFilter);
    if (!FileName)
        return;
    if (!LowerCase(*FileName).ends_with(BasketFileExt))
        *FileName += BasketFileExt;
    Inform(Basket->ExportToFile(*FileName, false) ? "导出文件成功!" : "导出文件失败!");
}

void TfrmCombSet::miETFImportClick() {
    if (TfrmETFImport::Execute(FFundAccount, CurrentBasket()))
        lbCombListClick();
}

void TfrmCombSet::CombDownloadExecute() {
    if (!TfrmBasisDownServerSel::Execute(FFundAccount))
        return;
    const TFinally Disconnect([this] { DisconnectDownServer(*FFundAccount); });
    auto Form = CreateWindow<TfrmCombDownLoadMng>(*FControllor, FFundAccount);
    Form->ShowModal();
    const bool Changed = Form->Changed();
    Form.reset();
    // That window ends the quotes of each basket it shows, so even an unchanged one is selected anew.
    if (Changed)
        LoadCombList();
    else
        lbCombListClick();
}

} // namespace Vantrel::Basis
