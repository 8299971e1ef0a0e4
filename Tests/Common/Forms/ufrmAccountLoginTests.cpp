#include "uSystemFunc.h"
#include "uWindowTest.h"
#include "ufrmAccountLogin.h"

namespace Vantrel {
namespace {

using testing::ElementsAre;

class TAccountLoginTest : public TWindowTest {
protected:
    // As an engine asks: "fund account/futures account", or nothing.
    static std::string ChooseAccounts() {
        const auto Pair = FindDialog<IAccountDialog>()->ChooseAccounts();
        return Pair ? Pair->FundID + "/" + Pair->FutureID : "";
    }

    Sim::TAccount& AddFutures(const char* ID, const char* Name = "", const char* KindText = "") {
        return Exchange().AddAccount(
            {.ID = ID, .Kind = TAccountKind::Futures, .Name = Name, .KindText = KindText});
    }

    const std::string FStock = Sim::StockAccountID;
    const std::string FFutures = Sim::FuturesAccountID;
};

TEST_F(TAccountLoginTest, AClearChoiceIsConfirmedWithoutTheUser) {
    AddFutures("F2", "", "GYH");
    AddFutures("F3").SetLoggedIn(false);
    EXPECT_EQ(ChooseAccounts(), FStock + "/" + FFutures);

    AddFutures("F4");
    Exchange().SetCurrentAccount("F4");
    EXPECT_EQ(ChooseAccounts(), FStock + "/F4");
}

TEST_F(TAccountLoginTest, TheAccountBehindTheLabelIsAnswered) {
    AddFutures("F2").SetLoggedIn(false);
    for (const char* View : {"0", "1", "2", "3", "9"}) {
        Sim::TAccount& Account = AddFutures((std::string("V") + View).c_str(), *View == '0' ? "" : "名称");
        Account.SetValue("LoginAccountViewType", View);
        Account.SetValue("ShowBusiness", *View == '9' ? "1" : "0");
    }
    WhenShown<TfrmAccountLogin>([&](QWidget* Form) {
        SaveScreenshot(Form);
        EXPECT_FALSE(Control(Form, "cbStockAccountLst")->isEnabled());
        EXPECT_EQ(TextOf(Form, "cbStockAccountLst"), "证券-" + FStock + "(模拟股票)");
        EXPECT_THAT(ItemsIn(Form, "cbFutureAccountLst"),
                    ElementsAre("期货-" + FFutures + "(模拟期货)", "V0", "V1", "名称", "账号7", "期货-"));
        Choose(Form, "cbFutureAccountLst", "账号7");
        Press(Form, Qt::Key_Down);
        EXPECT_EQ(FocusIn(Form), "btnOK");
        Press(Form, Qt::Key_Up);
        Press(Form, Qt::Key_Return);
        Press(Form, Qt::Key_Return);
    });
    EXPECT_EQ(ChooseAccounts(), FStock + "/V3");
}

TEST_F(TAccountLoginTest, WithoutACurrentAccountBothMustBeChosen) {
    Exchange().SetCurrentAccount("");
    WhenShown<TfrmAccountLogin>([&](QWidget* Form) {
        Press(Form, "btnLogin", Qt::Key_Return);
        Choose(Form, "cbStockAccountLst", ItemsIn(Form, "cbStockAccountLst").at(0));
        Click(Form, "btnOK");
        EXPECT_THAT(MessageBoxes().TakeTexts(), ElementsAre("请选择股票账户！", "请选择期货账户！"));
        EXPECT_EQ(FocusIn(Form), "cbFutureAccountLst");
        Press(Form, Qt::Key_Escape);
        EXPECT_FALSE(Form->isVisible());
    });
    EXPECT_EQ(ChooseAccounts(), "");
}

TEST_F(TAccountLoginTest, AMissingAccountIsLoggedInThroughTheHost) {
    Exchange().FuturesAccount().SetLoggedIn(false);
    WhenShown("QDialog", [](QWidget* Login) { Click(Login, "btnLogin"); });
    EXPECT_EQ(ChooseAccounts(), FStock + "/" + FFutures);

    Exchange().FuturesAccount().SetLoggedIn(false);
    WhenShown("QDialog", [](QWidget* Login) { Click(Login, "btnCancel"); });
    WhenShown<TfrmAccountLogin>([](QWidget* Form) { Click(Form, "btnLogin"); });
    WhenShown("QDialog", [](QWidget* Login) { Click(Login, "btnLogin"); });
    EXPECT_EQ(ChooseAccounts(), FStock + "/" + FFutures);
}

TEST_F(TAccountLoginTest, TheHostsMessageBoxDeclinesUnlessAButtonAgrees) {
    ShowRealMessageBoxes();
    const struct {
        TMessageKind Kind;
        Qt::Key Key;
        TModalResult Answer;
    } Cases[] = {{TMessageKind::YesNo, Qt::Key_Return, TModalResult::Yes},
                 {TMessageKind::YesNo, Qt::Key_Escape, TModalResult::No},
                 {TMessageKind::YesNoDefaultNo, Qt::Key_Return, TModalResult::No},
                 {TMessageKind::YesNoCancel, Qt::Key_Return, TModalResult::Cancel}};
    for (const auto& Case : Cases) {
        WhenShown("QMessageBox", [&](QWidget* Box) {
            Press(Box, Case.Key);
            WaitUntil([&] { return !Box->isVisible(); });
        });
        EXPECT_EQ(ShowMessageBox(Case.Kind, "您确定要进行建仓操作吗?"), Case.Answer);
    }
}

} // namespace
} // namespace Vantrel
