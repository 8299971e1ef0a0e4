/*
 * Lets the user pair a stock account with a futures account. FillAccountLists sorts the host's
 * accounts into two pick lists, fixes the current account on its side and notes the other side as
 * open. Once the dialog is shown, a posted notice runs CheckAccounts, which confirms a single open
 * account or starts a login when there is none. A successful login refills both lists. Execute
 * reads the chosen identifiers after the dialog has closed with Ok.
 */
#include "ufrmAccountLogin.h"

#include "uControls.h"
#include "uFormat.h"
#include "uHostAccounts.h"
#include "uHostEntries.h"
#include "uQtText.h"
#include "uSystemFunc.h"
#include "uWindowEntries.h"
#include "ui_ufrmAccountLogin.h"

#include <algorithm>

namespace Vantrel {
namespace {

constexpr TMessage ShowNotice{.Msg = 24, .WParam = 1};
constexpr int LoginMask = LoginKindsToMask({0, 6});

enum class TAccountView : int { IDAndName = 0, ID = 1, Name = 2, Number = 3 };

// ID 1001 with the name A gives "1001(A)", and "1001" when the name is empty. Number counts from
// one, so index 0 shows as 账号1. A view outside the four gives an empty label.
std::string AccountText(IAccount& Account, TAccountView View, int Index) {
    std::string Name = Account.GetAccountName();
    switch (View) {
    case TAccountView::IDAndName: return Account.GetAccountID() + (Name.empty() ? "" : "(" + Name + ")");
    case TAccountView::ID: return Account.GetAccountID();
    case TAccountView::Name: return Name;
    case TAccountView::Number: return "账号" + IntToStr(Index + 1);
    }
    return {};
}

void AskToChoose(QComboBox* List, const std::string& Text) {
    SysMessageBox(Text, "", MessageBoxFlag::IconInformation);
    List->setFocus();
}

} // namespace

void TfrmAccountLogin::TAccountList::Clear() {
    Box->clear();
    // FixCurrentAccount may have disabled the box, and a refill has to undo that.
    Box->setEnabled(true);
    IDs.clear();
}

std::string TfrmAccountLogin::TAccountList::ChosenID() const {
    // Entry n of the box belongs to IDs[n]. Without a selection the index is -1, and the empty
    // result means that nothing is chosen.
    return Box->currentIndex() < 0 ? std::string() : IDs.at(Box->currentIndex());
}

TfrmAccountLogin::TfrmAccountLogin() : FUi(std::make_unique<Ui::frmAccountLogin>()) {
    FUi->setupUi(this);
    FStock.Box = FUi->cbStockAccountLst;
    FFutures.Box = FUi->cbFutureAccountLst;
    OnClick(FUi->btnOK, &TfrmAccountLogin::btnOKClick);
    OnClick(FUi->btnLogin, &TfrmAccountLogin::btnLoginClick);
    ArrowsMoveFocus({FStock.Box, FFutures.Box, FUi->btnOK, FUi->btnLogin});
    EnterMovesFocus({FStock.Box, FFutures.Box});
    // Enter in either button confirms the choice, so that a login starts only when 登录 is clicked.
    for (QWidget* Button : {FUi->btnOK, FUi->btnLogin})
        OnKeyDown(Button, [this](const TKey& Key) {
            if (Key.IsEnter())
                btnOKClick();
            return Key.IsEnter();
        });
    // Comes last, because it fills the boxes through the Box pointers set above.
    FillAccountLists();
}

TfrmAccountLogin::~TfrmAccountLogin() = default;

std::optional<TAccountPair> TfrmAccountLogin::Execute() {
    const auto Form = CreateWindow<TfrmAccountLogin>();
    if (Form->ShowModal() != TModalResult::Ok)
        return std::nullopt;
    // The lists are read while Form still exists; the closed dialog is destroyed only on return.
    return TAccountPair{.FutureID = Form->FFutures.ChosenID(), .FundID = Form->FStock.ChosenID()};
}

void TfrmAccountLogin::FormShow() {
    // Posted and not called, so that the check, which may close the dialog or open a login, runs
    // after the showing has finished.
    PostMessage(Handle(), ShowNotice);
}

std::intptr_t TfrmAccountLogin::WndProc(const TMessage& Message) {
    if (Message.Msg == ShowNotice.Msg)
        CheckAccounts();
    return TfrmMultiLang::WndProc(Message);
}

TfrmAccountLogin::TAccountList* TfrmAccountLogin::ListOf(TAccountKind Kind) {
    // Null for any other kind, which is how accounts that fit neither side are left out.
    return Kind == TAccountKind::Stock ? &FStock : Kind == TAccountKind::Futures ? &FFutures : nullptr;
}

void TfrmAccountLogin::FillAccountLists() {
    // Everything starts afresh, so a refill after a login also drops what the user had picked.
    FStock.Clear();
    FFutures.Clear();
    FOpenKind = TAccountKind::None;
    const auto Manager = GetCoreObjectEntry().AccountMngIntf();
    if (!Manager)
        return;

    // The index is the position among all the host's accounts, skipped ones included, so numbered
    // labels may have gaps.
    for (int Index = 0; Index < Manager->GetCount(); ++Index) {
        const auto Account = Manager->GetAccount(Index);
        if (!Account || !CanBePaired(*Account))
            continue;
        if (TAccountList* List = ListOf(KindOf(*Account))) {
            List->Box->addItem(ToQString(LabelOf(*Account, Index)));
            // Qt selects the first item added to an empty box by itself. Taking that back leaves
            // the choice to the user or to FixCurrentAccount.
            List->Box->setCurrentIndex(-1);
            List->IDs.push_back(Account->GetAccountID());
        }
    }
    if (const auto Current = Manager->GetCurrentAccount())
        FixCurrentAccount(*Current);
}

std::string TfrmAccountLogin::LabelOf(IAccount& Account, int Index) {
    const auto Params = Account.GetParamObj();
    std::string Label;
    // Only an exact "0" hides the prefix; a missing setting shows it.
    if (ILangEngin* Lang = GetLangEngin(); Lang && Params->GetValue("ShowBusiness") != "0") {
        const bool IsStock = Params->GetAccountKind() == TAccountKind::Stock;
        Label = Lang->GetText(IsStock ? TLangText::StockBusiness : TLangText::FuturesBusiness) + "-";
    }
    return Label +
           AccountText(Account, TAccountView{StrToIntDef(Params->GetValue("LoginAccountViewType"))}, Index);
}

void TfrmAccountLogin::FixCurrentAccount(IAccount& Current) {
    TAccountList* Own = ListOf(KindOf(Current));
    if (!Own)
        return;
    // A current account that is not listed must not lock the user out of those that are.
    if (const auto Found = std::find(Own->IDs.begin(), Own->IDs.end(), Current.GetAccountID());
        Found != Own->IDs.end()) {
        Own->Box->setCurrentIndex(static_cast<int>(Found - Own->IDs.begin()));
        Own->Box->setEnabled(false);
    }
    FOpenKind = Own == &FStock ? TAccountKind::Futures : TAccountKind::Stock;
    // Preselects the first account of the open side, which lets CheckAccounts confirm a single one
    // without a click. On an empty list the index stays -1.
    ListOf(FOpenKind)->Box->setCurrentIndex(0);
}

void TfrmAccountLogin::CheckAccounts() {
    const TAccountList* Open = ListOf(FOpenKind);
    // During a login the notice is dropped, so a second login cannot start on top of the first.
    if (!Open || TLoginEntry::Instance().IsBusy())
        return;
    if (Open->IDs.size() == 1)
        btnOKClick();
    else if (Open->IDs.empty() && Login(FOpenKind))
        PostMessage(Handle(), ShowNotice);
}

bool TfrmAccountLogin::Login(TAccountKind Kind) {
    const TDisabledControls Waiting{this};
    if (!TLoginEntry::Instance().LoginWithParam(LoginMask, {.Kind = Kind}))
        return false;
    FillAccountLists();
    return true;
}

void TfrmAccountLogin::btnOKClick() {
    if (FStock.ChosenID().empty())
        AskToChoose(FStock.Box, "请选择股票账户！");
    else if (FFutures.ChosenID().empty())
        AskToChoose(FFutures.Box, "请选择期货账户！");
    else
        Close(TModalResult::Ok);
}

void TfrmAccountLogin::btnLoginClick() {
    // Asks for the side that lacks a choice, stock before futures; with both chosen the login is
    // given no particular kind.
    const TAccountKind Missing = FStock.ChosenID().empty()     ? TAccountKind::Stock
                                 : FFutures.ChosenID().empty() ? TAccountKind::Futures
                                                               : TAccountKind::None;
    if (Login(Missing))
        btnOKClick();
}

} // namespace Vantrel
