// Lists an account's download servers with their information pages, and connects to one. Main thread only.
#pragma once

#include "uAccountIntf.h"
#include "uDownBaseIntf.h"
#include "ufrmMultiLang.h"

namespace Vantrel::Basis {

namespace Ui {
class frmBasisDownServerSel;
}

class TfrmBasisDownServerSel : public TfrmMultiLang {
public:
    static constexpr std::string_view ClassName = "TfrmBasisDownServerSel";

    // True when the account is connected; ending the connection is then up to the caller.
    static bool Execute(Ref<IAccount> Account);

    explicit TfrmBasisDownServerSel(Ref<IAccount> Account);
    ~TfrmBasisDownServerSel() override;

private:
    void FormShow() override;
    std::optional<std::string> SelectedName() const;
    bool CheckSelected() const;

    void lvDownServerListClick();
    void lvDownServerListDblClick();
    void btnSetDefaultClick();
    void btnOKClick();

    std::unique_ptr<Ui::frmBasisDownServerSel> FUi;
    const Ref<IAccount> FAccount;
    Ref<IDownServerList> FServers; // there is one whenever the list has rows
};

} // namespace Vantrel::Basis
