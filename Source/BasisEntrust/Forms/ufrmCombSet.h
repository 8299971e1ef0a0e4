// The baskets of an account pair and the members of the selected one. The file is saved when the window ends.
// Main thread only.
#pragma once

#include "uBasisControllorIntf.h"
#include "ufrmDetailEdit.h"
#include "ufrmMultiLang.h"

namespace Vantrel::Basis {

namespace Ui {
class frmCombSet;
}

class TfrmCombSet : public TfrmMultiLang {
public:
    static constexpr std::string_view ClassName = "TfrmCombSet";

    explicit TfrmCombSet(Ref<IBasisControllor> Controllor);
    ~TfrmCombSet() override;

private:
    static constexpr int RefreshMs = 1000;

    void BeforeDestruction() override;
    void ConnectCommands();
    void UpdateActions();
    // These two enable the commands that need a basket, and those that need a member.
    void CombModifyUpdate();
    void DetailModifyUpdate();
    // Null when no basket is selected.
    Ref<IBasket> CurrentBasket() const;

    void LoadCombList();
    void lbCombListClick();
    void tRefreshTimer();
    // At once after an edit, so that the value of the basket as it was is not shown until the next tick.
    void ShowMarketBalance();
    void CombAddExecute() { EditComb(TEditMode::Add); }
    void CombModifyExecute() { EditComb(TEditMode::Modify); }
    // Adds a basket, or changes the name, index count and cash of the selected one.
    void EditComb(TEditMode Mode);
    void CombDeleteExecute();
    // Tells the user when it is not.
    bool IsNameFree(const std::string& Name) const;

    void DetailAddExecute() { EditDetail(TEditMode::Add); }
    void DetailModifyExecute() { EditDetail(TEditMode::Modify); }
    void miReplaceClick() { EditDetail(TEditMode::Substitute); }
    void EditDetail(TEditMode Mode);
    bool SaveDetail(const TMemberEntry& Entry, TEditMode Mode);
    void DetailDeleteExecute();
    void miCodeStatusClick();
    void miServiceInfoClick();
    void miRefreshNameClick();

    void DetailImportExecute();
    void DetailExportExecute();
    void miETFImportClick();
    void CombDownloadExecute();

    std::unique_ptr<Ui::frmCombSet> FUi;
    const Ref<IBasisControllor> FControllor;
    const Ref<IBasketList> FBasketList;
    const Ref<IAccount> FFundAccount; // null while the account is not logged in
    TWindowTimer tRefresh{RefreshMs, [this] { tRefreshTimer(); }};
};

} // namespace Vantrel::Basis
