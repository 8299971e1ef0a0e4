/*
 * Lets the user add, change and delete bond combinations and edit their members. The combinations
 * live in the list shared through TBondCombin::Instance(), and the two grids only mirror it: edits
 * stay in the member grid and FEditedInfo until btnSaveClick writes them to the list and the
 * database. FEditMode decides which buttons are usable and how a save is stored. A save that
 * passes its checks ends in btnCancelClick, as a cancel does, and the grids are rebuilt from the
 * list. Row 0 of either grid is its header, so entries start at row 1.
 */
#include "ufrmBondCTD_Group.h"

#include "uBondChoices.h"
#include "uBondCombin.h"
#include "uBondDrawLine.h"
#include "uDBModule.h"
#include "uFormat.h"
#include "uSystemFunc.h"
#include "uVantrelMonitor.h"
#include "ui_ufrmBondCTD_Group.h"

namespace Vantrel::Bond {
namespace {

// The order is that of the captions given to ADGroupinfo and of the cells ShowMembers adds; a
// column moved in one place must move in the others.
enum TMemberCol { NumberCol, CodeCol, NameCol, WeightCol };

constexpr char BeyondWholeComplaint[] = "您的百分比已经超过100%，请重新填写！";

constexpr int GroupWidths[] = {90, 60};
constexpr int MemberWidths[] = {60, 80, 100, 80};

std::string KindText(TDistributeKind Kind) {
    return Kind == TDistributeKind::Money ? "百分比" : Kind == TDistributeKind::Quantity ? "数量" : "未知";
}

void SetUpGrid(TGrid* Grid, const TStrings& Captions, std::span<const int> Widths) {
    Grid->SetColumns(Captions);
    for (int Col = 0; const int Width : Widths)
        Grid->SetColWidth(Col++, Width);
}

} // namespace

TfrmBondCTD_Group::TfrmBondCTD_Group()
    : FUi(std::make_unique<Ui::frmBondCTD_Group>()), FCombin(&TBondCombin::Instance()) {
    FUi->setupUi(this);
    SetUpGrid(FUi->lvGroupName, {"组合名称", "类型"}, GroupWidths);
    FUi->lvGroupName->SetColAlign(0, TCellAlign::Left);
    SetUpGrid(FUi->ADGroupinfo, {"序号", "债券代码", "债券名称", "权重"}, MemberWidths);

    OnClick(FUi->lvGroupName, &TfrmBondCTD_Group::lvGroupNameClick);
    OnClick(FUi->btnAddGroup, &TfrmBondCTD_Group::btnAddGroupClick);
    OnClick(FUi->btnEditGroup, &TfrmBondCTD_Group::btnEditGroupClick);
    OnClick(FUi->btnDelGroup, &TfrmBondCTD_Group::btnDelGroupClick);
    OnClick(FUi->btnSave, &TfrmBondCTD_Group::btnSaveClick);
    OnClick(FUi->btnCancel, &TfrmBondCTD_Group::btnCancelClick);
    OnClick(FUi->btnFutuAdd, &TfrmBondCTD_Group::btnFutuAddClick);
    OnClick(FUi->btnFutuEdit, &TfrmBondCTD_Group::btnFutuEditClick);
    OnClick(FUi->btnFutuDel, &TfrmBondCTD_Group::btnFutuDelClick);
    FillGroups();
    UpdateButtons();
}

TfrmBondCTD_Group::~TfrmBondCTD_Group() = default;

// The mode is changed nowhere else, which keeps the buttons in step with it.
void TfrmBondCTD_Group::SetEditMode(TEditMode Mode) {
    FEditMode = Mode;
    UpdateButtons();
}

void TfrmBondCTD_Group::UpdateButtons() {
    const bool Idle = FEditMode == TEditMode::Idle;
    for (QWidget* Button : {FUi->btnAddGroup, FUi->btnEditGroup, FUi->btnDelGroup})
        Button->setEnabled(Idle);
    for (QWidget* Button : {FUi->btnSave, FUi->btnCancel, FUi->btnFutuAdd, FUi->btnFutuEdit, FUi->btnFutuDel})
        Button->setEnabled(!Idle);
}

// No entry stays selected, as the members shown are the first combination's.
void TfrmBondCTD_Group::FillGroups() {
    FUi->lvGroupName->ClearRows();
    for (const auto& Combin : ItemsOf(*FCombin))
        FUi->lvGroupName->AddRow({Combin->GetCombinName(), KindText(Combin->GetDistributeKind())});
    ShowMembers(FCombin->GetItem(0).Get());
}

// Each member is one text of code and weight, such as "019547,0.4", split at the comma; the name
// is looked up through FindBond and is not part of the text. A null Combin leaves the grid empty,
// as a new combination needs.
void TfrmBondCTD_Group::ShowMembers(IBondCombinItem* Combin) {
    TGrid* Grid = FUi->ADGroupinfo;
    const TGridUpdate Update(Grid);
    Grid->ClearRows();
    for (const std::string& Line : Combin ? Combin->GetMembers() : TStrings()) {
        const std::string Code = SplitStr(Line, ",", TTextSide::Left);
        const auto Bond = FindBond(Code);
        Grid->AddRow({IntToStr(Grid->GetRowCountEx()), Code, Bond ? Bond->GetName() : "未知",
                      SplitStr(Line, ",", TTextSide::Right)});
    }
    Grid->SetRow(1);
}

// Row 1 is item 0, so row 3 gives item 2. The row added for a new combination lies one past the
// last item and has none.
Ref<IBondCombinItem> TfrmBondCTD_Group::SelectedCombin() const {
    return FCombin->GetItem(FUi->lvGroupName->Row() - 1);
}

void TfrmBondCTD_Group::lvGroupNameClick() {
    // The row is remembered because saving or cancelling refills the list and drops the selection.
    const int Clicked = FUi->lvGroupName->Row();
    if (FEditMode != TEditMode::Idle) {
        const char* Question = FEditMode == TEditMode::Adding ? "是否保存您对债券组合的新增操作？"
                                                              : "是否保存您对债券组合的修改操作？";
        if (Confirm(Question))
            btnSaveClick();
        else
            btnCancelClick();
        // A refused save has said why, and the edits stay on screen to be put right.
        if (FEditMode != TEditMode::Idle)
            return;
        FUi->lvGroupName->SetRow(Clicked);
    }
    if (const auto Combin = SelectedCombin())
        ShowMembers(Combin.Get());
}

void TfrmBondCTD_Group::btnAddGroupClick() {
    const auto Info = ShowBondCTDGroupInfo();
    if (!Info)
        return;
    if (FindCombinByName(Info->GroupName))
        return Inform("组合名称名称重复，请修改!");
    FEditedInfo = *Info;
    SetEditMode(TEditMode::Adding);
    // This row is for show only: the list gets its item in btnSaveClick, and a cancel drops the
    // row when FillGroups rebuilds the grid.
    FUi->lvGroupName->SetRow(FUi->lvGroupName->AddRow({Info->GroupName, KindText(Info->GroupType)}));
    ShowMembers(nullptr);
}

void TfrmBondCTD_Group::btnEditGroupClick() {
    FEdited = SelectedCombin();
    if (!FEdited)
        return;
    // A combination of any kind but quantity, even one that KindText shows as 未知, is edited under
    // the money limit of 1. Saving the change writes the members alone, so the item's own kind is
    // not replaced by this one.
    const bool ByQuantity = FEdited->GetDistributeKind() == TDistributeKind::Quantity;
    FEditedInfo = {FEdited->GetCombinName(), ByQuantity ? TDistributeKind::Quantity : TDistributeKind::Money};
    SetEditMode(TEditMode::Changing);
    ShowMembers(FEdited.Get());
}

void TfrmBondCTD_Group::btnDelGroupClick() {
    const auto Combin = SelectedCombin();
    if (!Combin)
        return Inform("请选择您要删除的组合名称!");
    if (!Confirm(Format("您是否删除组合%s？", Combin->GetCombinName())))
        return;
    // Runs on every way out from here, so the grid is reloaded after a removal and after a failure
    // alike.
    const TFinally Refill([this] { FillGroups(); });
    try {
        FCombin->RemoveItem(*Combin);
    } catch (const EDatabaseError& Error) {
        Inform(Format("组合%s删除失败，未删除：%s", Combin->GetCombinName(), Error.what()));
    }
}

// The check comes before EndEditing is set up, so a refused save leaves the mode and the typed
// members alone. After that every return ends the edit, and the mode goes back to Idle only on the
// way out, as the branches below still read it.
void TfrmBondCTD_Group::btnSaveClick() {
    if (!MembersAreSound())
        return;
    // Whether the file took the change or the list was put back, the dialog shows the list as it stands.
    const TFinally EndEditing([this] { btnCancelClick(); });
    const TStrings Lines = MemberLines();
    if (Lines.empty())
        return;
    if (FEditMode == TEditMode::Adding) {
        const auto Added = FCombin->AddItem();
        Added->SetCombinName(FEditedInfo.GroupName);
        Added->SetDistributeKind(FEditedInfo.GroupType);
        Added->SetMembers(Lines);
        std::string Failure;
        const int CombinId = FCombin->InsertToDB(*Added, &Failure);
        // InsertToDB reports failure by a negative id and gives the reason in Failure, whereas
        // SaveToDB below throws.
        if (CombinId < 0)
            return Inform(Format("组合%s保存失败，未新增：%s", FEditedInfo.GroupName, Failure));
        Added->SetCombinId(CombinId);
    } else if (FEditMode == TEditMode::Changing) {
        // Members that the file does not hold would be hedged today and gone after a restart.
        const TStrings Stored = FEdited->GetMembers();
        FEdited->SetMembers(Lines);
        try {
            FCombin->SaveToDB(*FEdited);
        } catch (const EDatabaseError& Error) {
            FEdited->SetMembers(Stored);
            Inform(Format("组合%s的成员保存失败，未修改：%s", FEdited->GetCombinName(), Error.what()));
        }
    }
}

// Serves the Cancel button and the end of a save alike. Nothing needs undoing, since unsaved
// members exist only in the grid that FillGroups overwrites.
void TfrmBondCTD_Group::btnCancelClick() {
    SetEditMode(TEditMode::Idle);
    FillGroups();
}

// A weight that the combination cannot count (the file may hold any text there) would shrink the hedge without
// a word; so would money shares beyond the whole. Shares short of the whole are money not put into bonds, and a
// member that the monitor does not list leaves the combination without figures until it is listed.
bool TfrmBondCTD_Group::MembersAreSound() const {
    const TGrid* Grid = FUi->ADGroupinfo;
    for (int Row = 1; Row < Grid->GetRowCountEx(); ++Row) {
        const std::string Code = Grid->GetCellEx(CodeCol, Row);
        if (const std::string Complaint = MemberWeightComplaint(Grid->GetCellEx(WeightCol, Row),
                                                                Code + "的所占份额", FEditedInfo.GroupType);
            !Complaint.empty()) {
            Inform(Complaint);
            return false;
        }
    }
    // Row 0 is the header and "0" adds nothing, so this call leaves no member out and tests the
    // plain total: 0.6 and 0.4 pass, 0.6 and 0.5 do not. Quantities have no such limit.
    const bool Within = FEditedInfo.GroupType != TDistributeKind::Money || !ExceedsWhole(0, "0");
    if (!Within)
        Inform(BeyondWholeComplaint);
    return Within;
}

// The reverse of ShowMembers: code and weight are joined by a comma in row order, and the name is
// left out because it is looked up again.
TStrings TfrmBondCTD_Group::MemberLines() const {
    const TGrid* Grid = FUi->ADGroupinfo;
    TStrings Lines;
    for (int Row = 1; Row < Grid->GetRowCountEx(); ++Row)
        Lines.push_back(Grid->GetCellEx(CodeCol, Row) + "," + Grid->GetCellEx(WeightCol, Row));
    return Lines;
}

void TfrmBondCTD_Group::btnFutuAddClick() {
    // The row count is the index one past the last row, which PutMember takes as a request to
    // append.
    PutMember(FUi->ADGroupinfo->GetRowCountEx(), ShowBondCTDGroupStockInfo(FEditedInfo.GroupType));
}

void TfrmBondCTD_Group::btnFutuEditClick() {
    const int Row = FUi->ADGroupinfo->Row();
    if (Row == 0)
        return Inform("请选择您需要修改的国债信息记录！");
    PutMember(Row, ShowBondCTDGroupStockInfo(FEditedInfo.GroupType, FUi->ADGroupinfo->GetCellEx(CodeCol, Row)));
}

void TfrmBondCTD_Group::btnFutuDelClick() {
    TGrid* Grid = FUi->ADGroupinfo;
    const TGridUpdate Update(Grid);
    Grid->DeleteRow(Grid->Row());
    // Rows below the deleted one move up with their old numbers: after row 2 of 3 goes, the last
    // still says 3 until this loop makes it 2.
    for (int Row = 1; Row < Grid->GetRowCountEx(); ++Row)
        Grid->SetCellEx(NumberCol, Row, IntToStr(Row));
}

void TfrmBondCTD_Group::PutMember(int Row, const std::optional<TBondGroupStockInfo>& Member) {
    if (!Member)
        return;
    // The row's old share is left out of the total: with 0.5 and 0.3 on screen, changing the
    // second to 0.5 makes 1 and passes, while 0.6 makes 1.1 and is refused. For a new row no row
    // matches, so all present shares count.
    if (FEditedInfo.GroupType == TDistributeKind::Money && ExceedsWhole(Row, Member->StockNum))
        return Inform(BeyondWholeComplaint);
    TGrid* Grid = FUi->ADGroupinfo;
    if (Row == Grid->GetRowCountEx())
        Grid->AddRow({IntToStr(Row)});
    Grid->SetCellEx(CodeCol, Row, Member->StockCode);
    Grid->SetCellEx(NameCol, Row, Member->StockName);
    Grid->SetCellEx(WeightCol, Row, Member->StockNum);
    Grid->SetRow(Row);
}

// Each share counts rounded to four decimals; one too large to be counted so is beyond the whole by itself.
bool TfrmBondCTD_Group::ExceedsWhole(int ReplacedRow, std::string_view Weight) const {
    const auto Share = [](std::string_view Text) -> std::optional<Currency> {
        const std::string Trimmed = Trim(Text);
        // Text that is no number counts as 0, whereas a number too large for Currency gives an
        // empty result, which ends the loop below and makes the answer true.
        return TryStrToFloat(Trimmed) ? TryStrToCurr(Trimmed) : Currency(0);
    };
    std::optional<Currency> Total = Share(Weight);
    for (int Row = 1; Total && Row < FUi->ADGroupinfo->GetRowCountEx(); ++Row) {
        if (Row == ReplacedRow)
            continue;
        const auto Member = Share(FUi->ADGroupinfo->GetCellEx(WeightCol, Row));
        Total = Member ? std::optional(*Total + *Member) : std::nullopt;
    }
    return !Total || *Total > 1;
}

void ShowBondCTDGroup() {
    CreateWindow<TfrmBondCTD_Group>()->ShowModal();
}

} // namespace Vantrel::Bond
