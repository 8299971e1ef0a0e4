/*
 * Shows the two modal windows of the host and turns what the user did into a plain result. A
 * message box's flags are decoded into an icon and a list of buttons, whose order also settles
 * what counts as declining. The login dialog offers a list of logged-out accounts gathered
 * beforehand and changes the exchange only after it was accepted.
 */
#include "uShellDialogs.h"

#include "uHostExports.h"
#include "uQtText.h"
#include "uSimExchange.h"
#include "uSync.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <map>

namespace Vantrel::Sim {
namespace {

QMessageBox::Icon IconOf(unsigned Flags) {
    // The icon is a field of several bits, so it is masked out and compared as a whole rather than
    // tested bit by bit.
    switch (Flags & MessageBoxFlag::IconMask) {
    case MessageBoxFlag::IconQuestion: return QMessageBox::Question;
    case MessageBoxFlag::IconWarning: return QMessageBox::Warning;
    default: return QMessageBox::Information;
    }
}

struct TButton {
    TModalResult Result;
    const char* Name;
    const char* Caption;
    QMessageBox::ButtonRole Role;
};

// The last is the one that declines.
std::vector<TButton> ButtonsOf(unsigned Flags) {
    constexpr TButton Yes{TModalResult::Yes, "btnYes", "是", QMessageBox::YesRole};
    constexpr TButton No{TModalResult::No, "btnNo", "否", QMessageBox::NoRole};
    switch (Flags & MessageBoxFlag::ButtonsMask) {
    case MessageBoxFlag::YesNo: return {Yes, No};
    case MessageBoxFlag::YesNoCancel:
        return {Yes, No, {TModalResult::Cancel, "btnCancel", "取消", QMessageBox::RejectRole}};
    default: return {{TModalResult::Ok, "btnOK", "确定", QMessageBox::AcceptRole}};
    }
}

std::vector<Ref<IAccount>> LoggedOutAccounts(IAccountMgr& Accounts, TAccountKind Kind) {
    std::vector<Ref<IAccount>> Result;
    for (int Index = 0; Index < Accounts.GetCount(); ++Index) {
        const auto Account = Accounts.GetAccount(Index);
        // None stands for any kind here, so the account's own kind is not even asked for.
        if (!Account->IsLoggedIn() &&
            (Kind == TAccountKind::None || Account->GetParamObj()->GetAccountKind() == Kind))
            Result.push_back(Account);
    }
    return Result;
}

} // namespace

TModalResult PresentMessageBox(const TMessageBox& Box) {
    QMessageBox Dialog(IconOf(Box.Flags), ToQString(Box.Caption), ToQString(Box.Text));
    // Keeps Qt from reading markup into a text that contains characters such as "<".
    Dialog.setTextFormat(Qt::PlainText);
    const auto Buttons = ButtonsOf(Box.Flags);
    std::map<const QAbstractButton*, TModalResult> Results;
    for (const TButton& Each : Buttons) {
        QPushButton* Button = Dialog.addButton(Each.Caption, Each.Role);
        Button->setObjectName(Each.Name);
        Results[Button] = Each.Result;
        // Each pass overrides the one before, so the last button stays the escape button: Cancel
        // for yes, no and cancel, No for yes and no.
        Dialog.setEscapeButton(Button);
        if (Each.Result == Box.DefaultButton())
            Dialog.setDefaultButton(Button);
    }

    // The caller may be showing the hour-glass.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    // Qt stacks override cursors, so this one must be popped exactly once, also when exec throws,
    // to bring back the caller's.
    const TFinally Restore([] { QApplication::restoreOverrideCursor(); });
    Dialog.exec();
    // No button was pressed when the program ends meanwhile, and that must not place an order.
    const auto Pressed = Results.find(Dialog.clickedButton());
    // A null clickedButton is not in the map and so gives the declining answer, which is No for a
    // yes and no box. A box with the single button gives Ok.
    return Pressed == Results.end() ? Buttons.back().Result : Pressed->second;
}

bool RunLoginDialog(TExchange& Exchange, TAccountKind Kind) {
    const auto Offered = LoggedOutAccounts(Exchange.AccountMgr(), Kind);
    QDialog Dialog;
    Dialog.setWindowTitle("登录模拟账户");
    auto* List = new QComboBox;
    List->setObjectName("cbAccount");
    // Items are added in the order of Offered, so the list's index can be used for both.
    for (const auto& Account : Offered)
        List->addItem(ToQString(Account->GetAccountID() + " " + Account->GetAccountName()));

    auto* Buttons = new QDialogButtonBox;
    QPushButton* Login = Buttons->addButton("登录", QDialogButtonBox::AcceptRole);
    Login->setObjectName("btnLogin");
    // An empty list has the index -1, which Offered.at below would reject with an exception. The
    // disabled button keeps the dialog from being accepted then.
    Login->setEnabled(!Offered.empty());
    Buttons->addButton("取消", QDialogButtonBox::RejectRole)->setObjectName("btnCancel");
    QObject::connect(Buttons, &QDialogButtonBox::accepted, &Dialog, &QDialog::accept);
    QObject::connect(Buttons, &QDialogButtonBox::rejected, &Dialog, &QDialog::reject);

    auto* Layout = new QFormLayout(&Dialog);
    Layout->addRow("账户", List);
    Layout->addRow(new QLabel(Offered.empty() ? "没有尚未登录的账户。" : "模拟账户不需要密码。"));
    Layout->addRow(Buttons);
    if (Dialog.exec() != QDialog::Accepted)
        return false;
    // The offered accounts are only read. The one to change is fetched from the exchange by its
    // ID.
    Exchange.Account(Offered.at(List->currentIndex())->GetAccountID()).SetLoggedIn(true);
    return true;
}

} // namespace Vantrel::Sim
