// Keeps the bond combinations. Members are edited in the grid; a combination changes, in the list and in the
// database, only when the user confirms. Main thread only.
#pragma once

#include "ufrmBondCTD_Group_Stcokinfo.h"
#include "ufrmBondCTD_Group_info.h"

namespace Vantrel::Bond {

namespace Ui {
class frmBondCTD_Group;
}

class TfrmBondCTD_Group : public TfrmMultiLang {
public:
    static constexpr std::string_view ClassName = "TfrmBondCTD_Group";

    TfrmBondCTD_Group();
    ~TfrmBondCTD_Group() override;

private:
    enum class TEditMode { Idle, Adding, Changing };

    void SetEditMode(TEditMode Mode);
    void UpdateButtons();
    void FillGroups();
    void ShowMembers(IBondCombinItem* Combin);
    // Empty without a selection, and for an entry that is not stored yet.
    Ref<IBondCombinItem> SelectedCombin() const;

    void lvGroupNameClick();
    void btnAddGroupClick();
    void btnEditGroupClick();
    void btnDelGroupClick();
    void btnSaveClick();
    void btnCancelClick();

    void btnFutuAddClick();
    void btnFutuEditClick();
    void btnFutuDelClick();
    // Puts the member into that row, or into a new one after the last.
    void PutMember(int Row, const std::optional<TBondGroupStockInfo>& Member);
    bool ExceedsWhole(int ReplacedRow, std::string_view Weight) const;
    bool MembersAreSound() const;
    TStrings MemberLines() const;

    std::unique_ptr<Ui::frmBondCTD_Group> FUi;
    Ref<IBondCombin> FCombin;
    TEditMode FEditMode = TEditMode::Idle;
    // The combination whose members the grid is editing; a new one has no item yet.
    TBondGroupInfo FEditedInfo;
    Ref<IBondCombinItem> FEdited;
};

void ShowBondCTDGroup();

} // namespace Vantrel::Bond
