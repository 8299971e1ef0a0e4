#include "ufrmBasisDownServerSel.h"

#include "uCombDownload.h"
#include "uControls.h"
#include "uInputChecks.h"
#include "uQtText.h"
#include "uSystemFunc.h"
#include "ui_ufrmBasisDownServerSel.h"

namespace Vantrel::Basis {
namespace {

constexpr int NameCol = 0;

} // namespace

bool TfrmBasisDownServerSel::Execute(Ref<IAccount> Account) {
    return CreateWindow<TfrmBasisDownServerSel>(std::move(Account))->ShowModal() == TModalResult::Ok;
}

TfrmBasisDownServerSel::TfrmBasisDownServerSel(Ref<IAccount> Account)
    : FUi(std::make_unique<Ui::frmBasisDownServerSel>()), FAccount(std::move(Account)) {
    FUi->setupUi(this);
    OnClick(FUi->lvDownServerList, &TfrmBasisDownServerSel::lvDownServerListClick);
    OnDblClick(FUi->lvDownServerList, &TfrmBasisDownServerSel::lvDownServerListDblClick);
    OnClick(FUi->btnSetDefault, &TfrmBasisDownServerSel::btnSetDefaultClick);
    OnClick(FUi->btnOK, &TfrmBasisDownServerSel::btnOKClick);
    OnClick(FUi->btnCancel, [this] { Close(); });
}

TfrmBasisDownServerSel::~TfrmBasisDownServerSel() = default;

void TfrmBasisDownServerSel::FormShow() {
    FUi->lvDownServerList->setFocus();
    const auto Params = FAccount ? FAccount->GetParamObj() : nullptr;
    FServers = Params ? Params->GetDownServerList() : nullptr;
    if (!FServers)
        return;

    const auto Servers = FServers->GetServers();
    if (FServers->GetDefaultName().empty() && !Servers.empty())
        FServers->SetDefaultName(Servers.front()->GetName());
    for (const auto& Server : Servers) {
        const QStringList Cells{ToQString(Server->GetName()), ToQString(Server->GetAddress()),
                                QString::number(Server->GetPort())};
        auto* Row = new QTreeWidgetItem(FUi->lvDownServerList, Cells);
        if (Server->GetName() == FServers->GetDefaultName())
            FUi->lvDownServerList->setCurrentItem(Row);
    }
    lvDownServerListClick();
}

std::optional<std::string> TfrmBasisDownServerSel::SelectedName() const {
    const auto Rows = FUi->lvDownServerList->selectedItems();
    return Rows.isEmpty() ? std::nullopt : std::optional(FromQString(Rows.front()->text(NameCol)));
}

bool TfrmBasisDownServerSel::CheckSelected() const {
    QTreeWidget* List = FUi->lvDownServerList;
    return Require(List->topLevelItemCount() > 0, List, "没有配置下载服务器地址！") &&
           Require(SelectedName().has_value(), List, "请选择下载服务器地址！");
}

void TfrmBasisDownServerSel::lvDownServerListClick() {
    const auto Name = SelectedName();
    const auto Server = Name ? FServers->FindServer(*Name) : nullptr;
    // A server without a page of its own shows none, not the one chosen before.
    if (const std::string Address = Server ? Server->GetValue(InfoAddressAttr) : ""; !Address.empty())
        FUi->wbServerInfo->Navigate(Address);
    else
        FUi->wbServerInfo->ShowNone();
}

void TfrmBasisDownServerSel::lvDownServerListDblClick() {
    if (SelectedName())
        btnOKClick();
}

void TfrmBasisDownServerSel::btnSetDefaultClick() {
    if (const auto Name = SelectedName())
        FServers->SetDefaultName(*Name);
}

void TfrmBasisDownServerSel::btnOKClick() {
    if (CheckSelected() && ConnectDownServer(*FAccount, SelectedName().value_or("")))
        Close(TModalResult::Ok);
}

} // namespace Vantrel::Basis
