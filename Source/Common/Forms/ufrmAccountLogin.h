// Picks the stock and the futures account that a controller trades on. The host's current account is fixed on
// its side; when the other side leaves no choice, the dialog confirms by itself. Main thread only.
#pragma once

#include "uDialogs.h"
#include "ufrmMultiLang.h"

#include <optional>
#include <vector>

class QComboBox;

namespace Vantrel {

class IAccount;

namespace Ui {
class frmAccountLogin;
}

class TfrmAccountLogin : public TfrmMultiLang {
public:
    static constexpr std::string_view ClassName = "TfrmAccountLogin";

    TfrmAccountLogin();
    ~TfrmAccountLogin() override;

    // Empty when the user cancels.
    static std::optional<TAccountPair> Execute();

private:
    // A label is for the eye alone, so each entry keeps its account's identifier.
    struct TAccountList {
        QComboBox* Box = nullptr;
        std::vector<std::string> IDs;

        void Clear();
        std::string ChosenID() const;
    };

    void FormShow() override;
    std::intptr_t WndProc(const TMessage& Message) override;

    void FillAccountLists();
    void FixCurrentAccount(IAccount& Current);
    std::string LabelOf(IAccount& Account, int Index);
    TAccountList* ListOf(TAccountKind Kind);

    void CheckAccounts();
    bool Login(TAccountKind Kind);
    void btnOKClick();
    void btnLoginClick();

    std::unique_ptr<Ui::frmAccountLogin> FUi;
    TAccountList FStock;
    TAccountList FFutures;
    // The kind that the current account leaves to be chosen.
    TAccountKind FOpenKind = TAccountKind::None;
};

} // namespace Vantrel
