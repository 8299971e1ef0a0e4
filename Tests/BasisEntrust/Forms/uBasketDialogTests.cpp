/*
 * Drives the basket windows as a trader would, by clicks, keys and menus, and compares grids,
 * labels, message texts and stored baskets with figures worked out by hand. A test arms a handler
 * with WhenShown and then clicks what opens the window; the handler runs within that click, so
 * nested windows mean nested handlers. InSetUp opens the set-up window and fills SetUpForm, which
 * InDownload, EnterBasket and SettledValue need. Settle lets quotes arrive, while Tick passes the
 * second after which the windows refresh. An index point counts 300, so at 2500 one percent of
 * weight is worth 7,500.
 */
#include "uBasisCList.h"
#include "uBasisDialogs.h"
#include "uBasisMonitorIntf.h"
#include "uBasketChecks.h"
#include "uBasketMenu.h"
#include "uFileDialogs.h"
#include "uMemberGrid.h"
#include "uModules.h"
#include "uSimPlugIn.h"
#include "uWindowTest.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QToolBar>

namespace Vantrel::Basis {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

// One refresh period of the windows in milliseconds. The timer in the batch replacement test takes
// three quarters of it, so a change here moves that test's timing too.
constexpr int TickMs = 1000;

// Gives null if the form has no action of that name; callers that use the result directly rely on
// the name being right.
QAction* Command(QWidget* Form, const char* Name) {
    return Form->findChild<QAction*>(Name);
}

// Goes through the button and not the action, so that a command missing from the tool bars is
// noticed. A form may have several bars, and widgetForAction gives null for those without the
// action.
void ClickTool(QWidget* Form, const char* Name) {
    for (const QToolBar* Bar : Form->findChildren<QToolBar*>())
        if (QWidget* Button = Bar->widgetForAction(Command(Form, Name)))
            return Click(Button);
    // FAIL returns from this helper alone: the test goes on, and a handler armed for the window is
    // left waiting.
    FAIL() << "No tool bar has " << Name;
}

class TBasketDialogTest : public TWindowTest {
protected:
    TBasketDialogTest() : TWindowTest({.DebugLog = false}) { Start(); }
    // The file chooser is set through a free function and would outlast the fixture, so an answer
    // given by AnswerFile is taken back here.
    ~TBasketDialogTest() override { SetFileChooser({}); }

    // Runs for a new fixture and again after a restart. The index at 2500 and the three prices are
    // the base of the worked figures below; changing one of them changes expected amounts, ratios
    // and values in many tests.
    void Start() {
        RegisterBasisDialogs();
        // The controller is looked up when the menu asks for it, so none is held from before a
        // restart.
        AddBasketMenu(Shell(), [] { return GetBasisCList()->GetCurControllor(); });
        Market().SetPrice(SpotIndexCode, 2500);
        Market().SetPrice("600001", 10);
        Market().SetPrice("600002", 25);
        Market().SetPrice("600003", 12.34_cur);
    }

    // Ends the host and sets it up again in the same test, to show what was really stored.
    // References to baskets and windows taken earlier belong to the former host and must be
    // fetched anew.
    void RestartHost() {
        Restart();
        Start();
    }

    // Fetched on each call and not kept in a field, so that it is also right after RestartHost.
    Ref<IBasketList> Baskets() { return GetBasisCList()->GetCurControllor()->GetBasketList(); }
    Sim::TDownloadService& Server() { return Exchange().Downloads(); }
    // Takes the texts away as it reads them: a check must name whatever has been shown since the
    // last call, in order, and the next check starts from nothing.
    TStrings Messages() { return MessageBoxes().TakeTexts(); }
    std::string NameOf(std::string_view Code) { return Market().FindSecurity(Code)->Name; }
    static void Tick() { Pass(TickMs, TickMs); }

    // The script finds the window in SetUpForm and its grid in Members.
    void InSetUp(const TCall& Script) {
        // Capturing the script by reference works because the handler runs before PickFromMenu
        // below returns. Both pointers are set first, as the script uses them, and they are of no
        // use once the window has gone.
        WhenShown("TfrmCombSet", [&](QWidget* Form) {
            SetUpForm = Form;
            Members = GridOf(Form, "advGridBasket");
            Script();
        });
        PickFromMenu(&Shell(), "组合设置...");
    }

    // Passes the choice of server with whatever is preselected, then runs the script in the
    // download window. Both handlers have to be armed before the click, since the second window
    // follows from OK in the first.
    void InDownload(const TScript& Script) {
        WhenShown("TfrmBasisDownServerSel", [](QWidget* Form) { Click(Form, "btnOK"); });
        WhenShown("TfrmCombDownLoadMng", Script);
        ClickTool(SetUpForm, "CombDownload");
    }

    // Serves for adding and for modifying alike, depending on the tool. The cash is typed in
    // either case, so modifying a basket without giving it sets the cash to 0.
    void EnterBasket(const char* Tool, const std::string& Name, const std::string& Cash = "0") {
        WhenShown("TfrmCombInfoEdit", [&](QWidget* Form) {
            Type(Form, "edtCombName", Name);
            Type(Form, "edtBasketBalance", Cash);
            Click(Form, "btnOK");
        });
        ClickTool(SetUpForm, Tool);
    }

    // The code goes first, because the figure typed next is turned into the other one at that
    // code's price. Edit names the field to fill, edtAmount or edtRatio.
    static void EnterMember(QWidget* Form, const char* Code, const char* Edit, const char* Text) {
        Type(Form, "edtCode", Code);
        Type(Form, Edit, Text);
        Click(Form, "btnOK");
    }

    // One member with an amount and no ratio, one with a ratio and no amount, so a refresh has to
    // complete both kinds. 1000 * 10 / 750,000 gives 1.33 %; 1 % is 7,500, which at 12.34 is 607.8
    // and becomes 600 shares. The value is then 10,000 + 600 * 12.34 = 17,404, or 58.01 index
    // points at 300 each.
    void StorePair(const char* Name = "mine") {
        const auto Basket = Baskets()->CreateBasket(Name);
        Basket->AddItem("600001", "甲", 1000, 0);
        Basket->AddItem("600003", "乙", 0, 1);
    }

    // The path is built now and held by the chooser, which stays in force until the next call or
    // the end of the test.
    void AnswerFile(const std::string& Name) {
        SetFileChooser([Path = Home() + Name](std::string_view) { return Path; });
    }

    // The market value once every member has been quoted, which must also be that of the prices in the file.
    Currency SettledValue(int Position) {
        // Choosing the basket comes first, since the refresh completes the one that is shown.
        // Position counts the same in the list and in the basket list.
        ClickItem(SetUpForm, "lbCombList", Position);
        Tick();
        const auto Basket = Baskets()->GetBasketAt(Position);
        EXPECT_EQ(Basket->GetMarketBalance(), StoredValue(*Basket));
        return Basket->GetMarketBalance();
    }

    QWidget* SetUpForm = nullptr;
    TGrid* Members = nullptr;
};

// Follows one basket from creation through adding, modifying and replacing members to a restart,
// so later figures rest on the earlier steps.
TEST_F(TBasketDialogTest, ATraderBuildsABasketAndFindsItAgain) {
    InSetUp([&] {
        // No basket exists yet, so there is nothing to add a member to.
        EXPECT_FALSE(Command(SetUpForm, "DetailAdd")->isEnabled());
        // The blanks around the name must not count: the name rule allows letters, digits and
        // underscores, and this one is accepted.
        EnterBasket("CombAdd", " ab_1 ", "500");
        // A basket without members has nothing to export.
        EXPECT_FALSE(Command(SetUpForm, "DetailExport")->isEnabled());

        WhenShown("TfrmDetailEdit", [&](QWidget* Form) {
            Type(Form, "edtCode", "600001");
            // A complete code moves the focus on by itself, so the ratio can be typed without a
            // click. 1.01 % of 750,000 is 7,575, which at 10.00 is 757.5 and is shown as 750.
            EXPECT_EQ(FocusIn(Form), "edtRatio");
            TypeOn(Form, "1.01");
            EXPECT_EQ(TextOf(Form, "edtAmount"), "750");
            SaveScreenshot(Form);
            Click(Form, "btnOK");
            // Joins three texts in one check: the result is the field name alone only if the focus
            // is back on the code and both the code and the amount are empty, ready for the next
            // member.
            EXPECT_EQ(FocusIn(Form) + TextOf(Form, "edtCode") + TextOf(Form, "edtAmount"), "edtCode");
            EnterMember(Form, "600002", "edtAmount", "600");
            EnterMember(Form, "600003", "edtAmount", "1000");
            // The code is already in the basket from the first entry. It is refused, and what was
            // typed stays in the dialog.
            EnterMember(Form, "600001", "edtAmount", "100");
            EXPECT_THAT(Messages(), ElementsAre("股票[" + NameOf("600001") + "]已经存在!"));
            EXPECT_EQ(TextOf(Form, "edtAmount"), "100");
        });
        ClickTool(SetUpForm, "DetailAdd");
        // 600 * 25 = 15,000, which is 2.00 % of 750,000.
        EXPECT_THAT(RowOf(Members, 2),
                    ElementsAre("2", "600002", NameOf("600002"), "600", "2.00%", "正常", "25.000"));

        WhenShown("TfrmDetailEdit", [&](QWidget* Form) {
            // Modifying must not change which security the member is; that is what the replacement
            // further down is for.
            EXPECT_FALSE(Control(Form, "edtCode")->isEnabled());
            EXPECT_EQ(TextOf(Form, "edtRatio"), "2.00");
            // Typed without choosing a field, so it lands where the dialog put the focus, in the
            // ratio, and takes the place of 2.00. 3 % is 22,500, or 900 shares at 25.00.
            TypeOn(Form, "3");
            Click(Form, "btnOK");
        });
        DoubleClickCell(Members, TMemberGrid::NameCol, 2);

        // The menu entry works on the chosen row, so 600003 is picked before the handler is armed.
        ClickCell(Members, TMemberGrid::NameCol, 3);
        WhenShown("TfrmDetailEdit", [&](QWidget* Form) {
            // The dialog opens with the member's own code, so OK without a change would replace it
            // by itself.
            Click(Form, "btnOK");
            EXPECT_THAT(Messages(), ElementsAre("替代证券代码不能跟被替代证券代码相同,请重新填写!"));
            // 600001 is a member already, and here that is no error: the two are merged. 1.01 %
            // and 2 % make 3.01 %, and 750 and 1,500 shares make 2,250. The merged member stands
            // last in the grid.
            EnterMember(Form, "600001", "edtRatio", "2");
        });
        PickFromMenu(Members, "替代证券");
        EXPECT_THAT(ColumnOf(Members, "序号"), ElementsAre("1", "2"));
        EXPECT_THAT(ColumnOf(Members, "权重数量"), ElementsAre("900", "2250"));
        Tick();
        EXPECT_EQ(TextOf(SetUpForm, "lblMarketBalance"), "当前市值:45500.00(151.67)"); // 500 + 22,500 + 22,500
        EnterBasket("CombModify", "Mine", "200");
    });

    RestartHost();
    InSetUp([&] {
        // The new name has replaced the first one instead of adding a second basket.
        EXPECT_THAT(ItemsIn(SetUpForm, "lbCombList"), ElementsAre("Mine"));
        // After the restart 600001 comes first, although it was the last row before. Do not rely
        // on the order of rows surviving a restart.
        EXPECT_THAT(MemberLines(*Baskets()->FindBasket("Mine")),
                    ElementsAre("600001 2250 3.01", "600002 900 3.00"));
        // The same 45,000 in shares as before, with the cash now 200 and no longer 500.
        EXPECT_EQ(SettledValue(0), 45'200);
    });
}

// Where the next test takes one bad field at a time, this one enters wrong values one after
// another and checks which complaint comes first.
TEST_F(TBasketDialogTest, RefusesWrongInput) {
    StorePair("Abc");
    InSetUp([&] {
        WhenShown("TfrmCombInfoEdit", [&](QWidget* Form) {
            SaveScreenshot(Form);
            // The count stays wrong throughout, yet the first three names bring a complaint about
            // the name: the name is checked first, and only "ok" lets the check reach the count.
            Type(Form, "edtIndexNum", "0");
            for (const char* Name : {" ", "ab-1", "组合", "ok"}) {
                Type(Form, "edtCombName", Name);
                Click(Form, "btnOK");
            }
            EXPECT_EQ(FocusIn(Form), "edtIndexNum");
            // Up goes to the field above and does not count the number up: the joined text is the
            // name field followed by an unchanged 0.
            Press(Form, Qt::Key_Up);
            EXPECT_EQ(FocusIn(Form) + TextOf(Form, "edtIndexNum"), "edtCombName0");
        });
        ClickTool(SetUpForm, "CombAdd");
        // Names are compared without regard to case, so "ABC" collides with "Abc". The
        // modification below is refused too, though it differs from the basket's own name in case
        // alone; the unchanged name is accepted, as EachFieldTakesWhatTheBasketCanUse shows.
        EnterBasket("CombAdd", "ABC");
        EnterBasket("CombModify", "abc");
        EXPECT_THAT(Messages(), ElementsAre("组合名称不能为空！", "组合名称只能包括字母数字和下划线!",
                                            "组合名称只能包括字母数字和下划线!", "指数份数不能为零！",
                                            "篮子名称不能重复!", "篮子名称不能重复!"));

        WhenShown("TfrmDetailEdit", [&](QWidget* Form) {
            EnterMember(Form, "60x0", "edtRatio", "1");
            EnterMember(Form, "600002", "edtAmount", "0");
            // Three entries bring four messages, because a code of full length that the market
            // lacks is reported as unknown and then refused again by OK.
            EnterMember(Form, "999999", "edtRatio", "1");
            EXPECT_EQ(TextOf(Form, "edtName"), "");
        });
        ClickTool(SetUpForm, "DetailAdd");
        EXPECT_THAT(Messages(), ElementsAre("请输入正确的股票代码!", "请输入权重数量!", "无此代码!",
                                            "请输入正确的股票代码!"));
        EXPECT_THAT(ItemsIn(SetUpForm, "lbCombList"), ElementsAre("Abc"));
        // The row count includes the heading, so 3 means that the two stored members are still
        // alone.
        EXPECT_EQ(Members->GetRowCountEx(), 3);
    });
}

// Each bad value in each field: OK names the field, the dialog stays open with the focus there, and the basket
// keeps what it had. A code that the market does not know is neither added nor put in a member's place.
TEST_F(TBasketDialogTest, EachFieldRefusesWhatTheBasketCannotUse) {
    StorePair("Abc");
    const auto Basket = Baskets()->FindBasket("Abc");
    // Values other than the defaults, so that a basket reset by mistake would be noticed as well
    // as one overwritten.
    Basket->SetIndexNum(2);
    Basket->SetBasketBalance(500);
    struct TCase {
        const char* Field;
        const char* Text;
        std::string Message;
    };
    // Before holds the messages that come ahead of the one from OK, such as the report of an
    // unknown code. The comparison covers the whole list, so an extra message fails too.
    const auto Refuses = [&](QWidget* Form, const TCase& Case, const std::vector<std::string>& Before = {}) {
        SCOPED_TRACE(std::string(Case.Field) + " " + Case.Text);
        Click(Form, "btnOK");
        TStrings Expected = Before;
        Expected.push_back(Case.Message);
        EXPECT_EQ(Messages(), Expected);
        EXPECT_TRUE(Form->isVisible());
        EXPECT_EQ(FocusIn(Form), Case.Field);
    };
    InSetUp([&] {
        Tick(); // completes the members' figures
        // Taken after the refresh on purpose: until then one figure of each member is missing, and
        // the later comparison would fail although nothing had been refused wrongly.
        const TStrings Stored = MemberLines(*Basket);
        const Currency Value = Basket->GetMarketBalance();
        const TCase InfoCases[] = {
            {"edtCombName", " ", "组合名称不能为空！"},
            {"edtCombName", "ab-1", "组合名称只能包括字母数字和下划线!"},
            {"edtIndexNum", "0", "指数份数不能为零！"},
            {"edtIndexNum", "", "指数份数不能为零！"},
        };
        WhenShown("TfrmCombInfoEdit", [&](QWidget* Form) {
            // All three fields get good values that differ from the stored ones, then one is
            // spoilt. The message can thus come from that field alone, and a partial save would
            // show as Other, 3 or 700.
            for (const TCase& Case : InfoCases) {
                Type(Form, "edtCombName", "Other");
                Type(Form, "edtIndexNum", "3");
                Type(Form, "edtBasketBalance", "700");
                Type(Form, Case.Field, Case.Text);
                Refuses(Form, Case);
            }
            Click(Form, "btnCancel");
        });
        ClickTool(SetUpForm, "CombModify");

        // Amount before ratio, as either derives the other while it has the focus.
        const auto EnterEach = [&](QWidget* Form, const char* Code, const TCase& Case) {
            Type(Form, "edtCode", Code);
            Type(Form, "edtAmount", "100");
            Type(Form, "edtRatio", "");
            Type(Form, Case.Field, Case.Text);
        };
        const TCase AddCases[] = {
            {"edtCode", "60000", "请输入正确的股票代码!"},
            {"edtCode", "999999", "请输入正确的股票代码!"},
            {"edtAmount", "0", "请输入权重数量!"},
            {"edtAmount", "", "请输入权重数量!"},
        };
        WhenShown("TfrmDetailEdit", [&](QWidget* Form) {
            for (const TCase& Case : AddCases) {
                EnterEach(Form, "600002", Case);
                // Compared as a std::string, as the field is a char pointer and == on two pointers
                // would compare addresses. The six digits of 999999 are looked up and reported;
                // 60000 is too short for that and brings just the refusal.
                Refuses(Form, Case, Case.Text == std::string("999999") ? TStrings{"无此代码!"} : TStrings{});
            }
            Click(Form, "btnCancel");
        });
        ClickTool(SetUpForm, "DetailAdd");

        ClickCell(Members, TMemberGrid::NameCol, 1);
        WhenShown("TfrmDetailEdit", [&](QWidget* Form) {
            // The same two kinds of bad code as above, now on the way to replacing a member: the
            // member must keep its place.
            for (const char* Code : {"999998", "99999"}) {
                const TCase Case{"edtCode", Code, "请输入正确的股票代码!"};
                EnterEach(Form, "600002", Case);
                Refuses(Form, Case, Code == std::string("999998") ? TStrings{"无此代码!"} : TStrings{});
            }
            Click(Form, "btnCancel");
        });
        PickFromMenu(Members, "替代证券");

        EXPECT_THAT(ItemsIn(SetUpForm, "lbCombList"), ElementsAre("Abc"));
        EXPECT_EQ(MemberLines(*Basket), Stored);
        EXPECT_EQ(Members->GetRowCountEx(), 3);
        EXPECT_EQ(Basket->GetIndexNum(), 2);
        EXPECT_EQ(Basket->GetBasketBalance(), 500);
        // The refresh works the value out anew, so this also finds a change that the comparisons
        // before it missed.
        Tick();
        EXPECT_EQ(Basket->GetMarketBalance(), Value);

        // 2,000,000,000 units is a count, but not the shares that it makes of a member.
        const struct {
            const char* Units;
            const char* Message;
        } UnitCases[] = {
            {"0", "510391份数不能为零！\r\n"},
            {"99999999999", "510391份数太大，数量超出范围！\r\n"},
            {"2000000000", "ETF导入失败：份数太大，数量超出范围！"},
        };
        WhenShown("TfrmETFImport", [&](QWidget* Form) {
            TGrid* Funds = GridOf(Form, "advETFInfo");
            // Ticks the fund in row 1; column 2, used below, takes the units.
            ClickCell(Funds, 0, 1);
            for (const auto& Case : UnitCases) {
                SCOPED_TRACE(Case.Units);
                // Back to the cell for each case, as the click on OK has taken the focus away.
                // 99,999,999,999 is refused as a count. 2,000,000,000 passes that check and fails
                // later, when it is multiplied by a member's shares, hence the other message.
                ClickCell(Funds, 2, 1);
                TypeOn(Form, Case.Units);
                Click(Form, "btnOK");
                EXPECT_THAT(Messages(), ElementsAre(Case.Message));
                EXPECT_TRUE(Form->isVisible());
            }
            Click(Form, "btnCancel");
        });
        PickFromMenu(Members, "ETF导入");
        // The last case fails during the import itself, and even then no member may have been
        // changed.
        EXPECT_EQ(MemberLines(*Basket), Stored);
        EXPECT_EQ(Basket->GetBasketBalance(), 500);
    });
}

// What a field can hold is taken as the basket can use it: cash that is no number is none, and a ratio that is
// no number is worked out from the amount as one left blank would be.
TEST_F(TBasketDialogTest, EachFieldTakesWhatTheBasketCanUse) {
    StorePair("Abc");
    const auto Basket = Baskets()->FindBasket("Abc");
    InSetUp([&] {
        Tick();
        // An ASSERT within a script returns from that lambda and not from the test; here it spares
        // the cases below a wrong base value.
        ASSERT_EQ(Basket->GetMarketBalance(), 17'404);
        const std::pair<const char*, Currency> CashCases[] = {
            {"700", 700}, {"", 0}, {"-", 0}, {"-300", -300}, {".", 0},
        };
        for (const auto& [Text, Cash] : CashCases) {
            SCOPED_TRACE(Text);
            // The basket's own name is typed again unchanged, which must not count as a duplicate.
            EnterBasket("CombModify", "Abc", Text);
            EXPECT_THAT(Messages(), IsEmpty());
            EXPECT_EQ(Basket->GetBasketBalance(), Cash);
            // No Tick comes between, so the value has to follow the cash at once. Negative cash
            // lowers it: -300 gives 17,104.
            EXPECT_EQ(Basket->GetMarketBalance(), 17'404 + Cash);
        }

        // As the refresh works them out: 600 at 12.34 and 600 at 25.00 against 2500 index points.
        const std::pair<const char*, const char*> RatioCases[] = {{"600003", "0.99%"}, {"600002", "2.00%"}};
        // The amount is typed first and the ratio last. A lone point in the ratio must neither be
        // refused nor wipe out the 600. 600 * 12.34 is 7,404, or 0.99 % of 750,000, so the stored
        // 1 % has to give way.
        WhenShown("TfrmDetailEdit", [&](QWidget* Form) {
            Type(Form, "edtAmount", "600");
            Type(Form, "edtRatio", ".");
            Click(Form, "btnOK");
        });
        DoubleClickCell(Members, TMemberGrid::NameCol, 2);
        WhenShown("TfrmDetailEdit", [&](QWidget* Form) {
            Type(Form, "edtCode", "600002");
            Type(Form, "edtAmount", "600");
            Type(Form, "edtRatio", ".");
            Click(Form, "btnOK");
        });
        ClickTool(SetUpForm, "DetailAdd");
        EXPECT_THAT(Messages(), IsEmpty());
        // The dialogs left the ratios open; this refresh fills them in.
        Tick();
        for (const auto& [Code, Shown] : RatioCases) {
            SCOPED_TRACE(Code);
            const auto Member = Basket->GetItemByCode(Code);
            ASSERT_TRUE(Member);
            EXPECT_EQ(Member->GetAmount(), 600);
            EXPECT_EQ(FormatFloat("0.00", Member->GetWeightRate()) + "%", Shown);
        }
    });
}

// The figure worked out at one code's price goes when another code is entered; the trader's own stays, and the
// other is worked out again once the new code is quoted.
TEST_F(TBasketDialogTest, AMemberFigureGoesWithTheCodeItWasWorkedOutFor) {
    StorePair();
    InSetUp([&] {
        WhenShown("TfrmDetailEdit", [&](QWidget* Form) {
            Type(Form, "edtCode", "600001");
            // The quote has to arrive before the ratio is typed, or there would be no price to
            // derive the amount from.
            Settle();
            Type(Form, "edtRatio", "1.01");
            ASSERT_EQ(TextOf(Form, "edtAmount"), "750");
            // Holds back the new code's price, so the moment between the change of code and its
            // first quote can be looked at.
            Services().Quotes().SetFeedStopped(TMarketClass::Stock, true);
            Type(Form, "edtCode", "600002");
            Settle();
            // The bar keeps the two texts apart: the typed ratio stands, and the 750 worked out at
            // the price of 600001 is gone.
            EXPECT_EQ(TextOf(Form, "edtRatio") + "|" + TextOf(Form, "edtAmount"), "1.01|");
            Services().Quotes().SetFeedStopped(TMarketClass::Stock, false);
            // Sends a fresh quote now that the feed runs again; the dialog works the amount out
            // from it without a further key.
            Market().SetPrice("600002", 25);
            Settle();
            EXPECT_EQ(TextOf(Form, "edtAmount"), "300"); // 2500 * 300 * 1.01 % / 25 = 303

            // Now the amount is the trader's own and the ratio the derived one, so at the next
            // code the roles are reversed.
            Type(Form, "edtAmount", "600");
            Settle();
            ASSERT_EQ(TextOf(Form, "edtRatio"), "2.00");
            Type(Form, "edtCode", "600003");
            // Checked without Settle, before the new quote is dealt with; afterwards the ratio
            // would have been worked out again.
            EXPECT_EQ(TextOf(Form, "edtRatio") + "|" + TextOf(Form, "edtAmount"), "|600");
            Click(Form, "btnCancel");
        });
        ClickTool(SetUpForm, "DetailAdd");
    });
}

// A limit on what may be typed must not cut what the host or the basket gives, nor be lifted by it: the shown
// text takes no more characters, and what is typed in its place is held to the limit.
TEST_F(TBasketDialogTest, KeepsLongerNamesAndFiguresWholeAndTypingWithinItsLimit) {
    const std::string LongName = "深圳能源集团A股";
    Market().AddSecurity(
        Sim::TSecurity::Of(Sim::TSecurityType::Stock, Sim::TExchangeId::Shenzhen, "000999", LongName), 10);
    const auto Basket = Baskets()->CreateBasket("big");
    // These figures are longer than their fields let a trader type: four digits where three are
    // taken, eleven characters of cash where nine are, a nine-digit amount where eight are.
    Basket->SetIndexNum(1200);
    Basket->SetBasketBalance(123'456'789.5_cur);
    Basket->AddItem("600001", "甲", 123'456'780, 0);
    Basket->AddItem("600002", "乙", 0, 123.45_cur);
    // Runs both halves of the rule. At the end of the given text one more digit is not taken; then
    // Typed, which is too long, replaces the text and is cut to Kept. For the ratio, 123.45 has
    // six characters, yet typing gets no further than 1.234.
    const auto TypePast = [](QWidget* Form, const char* Edit, const char* Shown, const char* Typed,
                             const char* Kept) {
        SCOPED_TRACE(Edit);
        EXPECT_EQ(TextOf(Form, Edit), Shown);
        Press(Form, Edit, Qt::Key_End);
        TypeOn(Form, "1");
        EXPECT_EQ(TextOf(Form, Edit), Shown);
        Type(Form, Edit, Typed);
        EXPECT_EQ(TextOf(Form, Edit), Kept);
    };
    InSetUp([&] {
        WhenShown("TfrmDetailEdit", [&](QWidget* Form) {
            TypePast(Form, "edtRatio", "123.45", "1.23456", "1.234");
            Click(Form, "btnCancel");
        });
        DoubleClickCell(Members, TMemberGrid::NameCol, 2);
        WhenShown("TfrmDetailEdit", [&](QWidget* Form) {
            SaveScreenshot(Form, "-long");
            TypePast(Form, "edtAmount", "123456780", "0123456789", "01234567");
            Click(Form, "btnCancel");
        });
        DoubleClickCell(Members, TMemberGrid::NameCol, 1);
        ClickCell(Members, TMemberGrid::NameCol, 1);
        WhenShown("TfrmDetailEdit", [&](QWidget* Form) {
            // The code is the one field here whose shown text is no longer than its limit: both
            // are six characters.
            TypePast(Form, "edtCode", "600001", "6000025", "600002");
            Click(Form, "btnCancel");
        });
        PickFromMenu(Members, "替代证券");
        WhenShown("TfrmCombInfoEdit", [&](QWidget* Form) {
            SaveScreenshot(Form, "-long");
            TypePast(Form, "edtIndexNum", "1200", "00123", "001");
            TypePast(Form, "edtBasketBalance", "123456789.5", "-1234567890", "-12345678");
            Click(Form, "btnCancel");
        });
        ClickTool(SetUpForm, "CombModify");

        ClickCell(Members, TMemberGrid::NameCol, 1);
        // OK without a touch, where a dialog that cut its text would store a shorter amount.
        WhenShown("TfrmDetailEdit", [&](QWidget* Form) { Click(Form, "btnOK"); });
        ClickTool(SetUpForm, "DetailModify");
        WhenShown("TfrmDetailEdit", [&](QWidget* Form) {
            Type(Form, "edtCode", "000999");
            EXPECT_EQ(TextOf(Form, "edtName"), LongName);
            Click(Form, "btnOK");
        });
        PickFromMenu(Members, "替代证券");
        EXPECT_EQ(Basket->GetItemByCode("000999")->GetCodeName(), LongName);
        // The new security takes over the whole amount and stands last. No refresh has run, so the
        // figures not given are still 0.
        EXPECT_THAT(MemberLines(*Basket), ElementsAre("600002 0 123.45", "000999 123456780 0.00"));

        // The same for the basket's own data: confirming unchanged values must not shorten them.
        WhenShown("TfrmCombInfoEdit", [&](QWidget* Form) { Click(Form, "btnOK"); });
        ClickTool(SetUpForm, "CombModify");
        EXPECT_EQ(Basket->GetIndexNum(), 1200);
        EXPECT_EQ(Basket->GetBasketBalance(), 123'456'789.5_cur);
    });
}

// The grid's ratio has two decimals, so deriving the amount from it would change a member nobody touched.
TEST_F(TBasketDialogTest, AModifiedMemberKeepsItsAmountUntilTheTraderEditsIt) {
    // The first member has an amount of 1000, which makes 1.33 %. Derived back, that would be
    // 9,975 / 10 = 997.5 and no longer 1000.
    StorePair();
    const auto Member = Baskets()->FindBasket("mine")->GetItemByCode("600001");
    InSetUp([&] {
        Tick();
        // ModifyFirst works on row 1 and reads Member, so the two have to be the same security.
        ASSERT_EQ(Members->GetCellEx(TMemberGrid::CodeCol, 1), "600001");
        // Opens the dialog on the first row, waits for its quote, lets Meanwhile act and confirms.
        // The wait matters: the arriving quote is what could set off an unwanted calculation.
        // Returns the amount stored afterwards.
        const auto ModifyFirst = [&](const std::function<void(QWidget*)>& Meanwhile) {
            WhenShown("TfrmDetailEdit", [&](QWidget* Form) {
                Settle();
                Meanwhile(Form);
                Click(Form, "btnOK");
            });
            DoubleClickCell(Members, TMemberGrid::NameCol, 1);
            return Member->GetAmount();
        };
        EXPECT_EQ(ModifyFirst([](QWidget* Form) { EXPECT_EQ(TextOf(Form, "edtRatio"), "1.33"); }), 1000);
        // A price that changes while the dialog is open is no edit either.
        EXPECT_EQ(ModifyFirst([&](QWidget*) {
                      Market().SetPrice("600001", 11);
                      Settle();
                  }),
                  1000);
        // 2500 * 300 * 1.33 % / 11.00 = 906.8
        EXPECT_EQ(ModifyFirst([](QWidget* Form) { Type(Form, "edtRatio", "1.33"); }), 900);
        // 1100 * 11 = 12,100, or 1.61 % of 750,000. The amount typed is kept as it is, not derived
        // back from the rounded ratio.
        EXPECT_EQ(ModifyFirst([](QWidget* Form) {
                      Type(Form, "edtAmount", "1100");
                      EXPECT_EQ(TextOf(Form, "edtRatio"), "1.61");
                  }),
                  1100);
    });
}

TEST_F(TBasketDialogTest, CompletesRowsFollowsStatesAndDeletes) {
    StorePair();
    StorePair("other");
    Settle();
    // Counted before the window opens and compared after it has closed: whatever the windows
    // register for quotes they must also give back.
    const int Registrations = Services().Quotes().RegistrationCount();
    InSetUp([&] {
        Tick();
        EXPECT_THAT(RowOf(Members, 1), ElementsAre("1", "600001", "甲", "1000", "1.33%", "正常", "10.000"));
        EXPECT_THAT(RowOf(Members, 2), ElementsAre("2", "600003", "乙", "600", "1.00%", "正常", "12.340"));
        EXPECT_EQ(SettledValue(0), 17'404);

        WhenShown("TfrmShowHQFlag", [&](QWidget* Form) {
            // The quotes around 10.000 are shown here in thousandths, 9990 and 10010, unlike the
            // grid's price column.
            EXPECT_EQ(TextOf(Form, "lbB1Price") + TextOf(Form, "lbS1Price"), "买 一 价 9990卖 一 价 10010");
            SaveScreenshot(Form);
        });
        PickFromMenu(Members, "行情状态");
        Market().Suspend("600001");
        Tick();
        EXPECT_EQ(Members->GetCellEx(TMemberGrid::StateCol, 1), "停牌");
        EXPECT_EQ(Members->GetCellColor(TMemberGrid::CodeCol, 1), TColor::Blue);

        // The No comes first and must leave the member. Had it deleted one as well, the grid would
        // be empty below and not hold 600003.
        for (const TModalResult Answer : {TModalResult::No, TModalResult::Yes}) {
            MessageBoxes().Answer(Answer);
            ClickTool(SetUpForm, "DetailDelete");
        }
        // Replaces the name stored with the member, 乙, by the one the market gives.
        PickFromMenu(Members, "刷新名称");
        EXPECT_THAT(ColumnOf(Members, "股票名称"), ElementsAre(NameOf("600003")));
        // What is left is 600 * 12.34.
        EXPECT_EQ(SettledValue(0), 7404);

        MessageBoxes().Answer(TModalResult::Yes);
        ClickTool(SetUpForm, "CombDelete");
        // The next basket is shown in place of the deleted one, with its stored names: the refresh
        // of names touched just the basket shown at the time.
        EXPECT_THAT(ColumnOf(Members, "股票名称"), ElementsAre("甲", "乙"));
        MessageBoxes().Answer(TModalResult::Yes);
        // The second way to delete, by the list's own menu, used on the last basket.
        PickFromMenu(Control(SetUpForm, "lbCombList"), "删除组合");
        Tick();
        EXPECT_EQ(Members->GetRowCountEx(), 1);
        // With no basket left the value is 0.00, while a blank stands for a value not yet known.
        // The single grid row is the heading.
        EXPECT_EQ(TextOf(SetUpForm, "lblMarketBalance"), "当前市值:0.00");
        EXPECT_FALSE(Command(SetUpForm, "CombDelete")->isEnabled());
    });
    EXPECT_EQ(Services().Quotes().RegistrationCount(), Registrations);
}

// Each edit shows the basket's new value at once, not the former one until the next second; a basket just
// chosen shows none until its rows are complete.
TEST_F(TBasketDialogTest, TheValueFollowsEachEditAtOnce) {
    StorePair();
    StorePair("other");
    InSetUp([&] {
        const auto Value = [&] { return TextOf(SetUpForm, "lblMarketBalance"); };
        EXPECT_EQ(Value(), "当前市值:");
        Tick();
        ASSERT_EQ(Value(), "当前市值:17404.00(58.01)");
        // The second basket has the same members and so the same value, which is why the blank has
        // to be checked before the refresh: afterwards a former value left standing could not be
        // told apart.
        ClickItem(SetUpForm, "lbCombList", 1);
        EXPECT_EQ(Value(), "当前市值:");
        Tick();
        EXPECT_EQ(Value(), "当前市值:17404.00(58.01)");
        ClickItem(SetUpForm, "lbCombList", 0);
        Tick();
        EnterBasket("CombModify", "mine", "500");
        EXPECT_EQ(Value(), "当前市值:17904.00(59.68)");
        MessageBoxes().Answer(TModalResult::Yes);
        // Removes 600001, the first row: 17,904 - 10,000 = 7,904, with the 500 in cash still in
        // it. Edits from here on are checked without a Tick.
        ClickTool(SetUpForm, "DetailDelete");
        EXPECT_EQ(Value(), "当前市值:7904.00(26.35)");
        WhenShown("TfrmDetailEdit", [&](QWidget* Form) {
            Type(Form, "edtAmount", "1200");
            Click(Form, "btnOK");
        });
        DoubleClickCell(Members, TMemberGrid::NameCol, 1);
        // 1200 * 12.34 = 14,808, and 500 in cash.
        EXPECT_EQ(Value(), "当前市值:15308.00(51.03)");
    });
}

// While the quotes are stopped neither member has a price, and the value would be that of 600 shares of one
// of them. Both windows that show a basket's value wait on every refresh, not only when it is chosen.
TEST_F(TBasketDialogTest, TheValueWaitsForEveryMembersPrice) {
    StorePair();
    // Too small a weight to make a lot of shares at any price: it adds nothing, and takes nothing from the
    // value.
    Baskets()->FindBasket("mine")->AddItem("600002", "丙", 0, 0.001_cur);
    // Stopped before the window opens, so the members have no quote from the start. The index is
    // not a stock and keeps its price.
    Services().Quotes().SetFeedStopped(TMarketClass::Stock, true);
    InSetUp([&] {
        // Looks once as the window stands and once after a refresh, as a value that waits at first
        // could still appear with the next second.
        for (int Refresh = 0; Refresh < 2; ++Refresh, Tick()) {
            EXPECT_EQ(TextOf(SetUpForm, "lblMarketBalance"), "当前市值:");
            EXPECT_EQ(Members->GetCellEx(TMemberGrid::PriceCol, 1), "0.000");
        }
        SaveScreenshot(SetUpForm, "-unpriced");
        InDownload([&](QWidget* Form) {
            Click(Form, "tsLocalInfo");
            for (int Refresh = 0; Refresh < 2; ++Refresh, Tick())
                EXPECT_EQ(TextOf(Form, "lbLocalMarketBalance"), "当前市值: ");
            SaveScreenshot(Form, "-unpriced");
            // Starting the feed is followed by new prices for the three members, Settle to let
            // them arrive and Tick for the refresh that shows the value.
            Services().Quotes().SetFeedStopped(TMarketClass::Stock, false);
            Market().SetPrice("600001", 10);
            Market().SetPrice("600002", 25);
            Market().SetPrice("600003", 12.34_cur);
            Settle();
            Tick();
            // The third member adds nothing: 0.001 % of 750,000 is 7.50, less than one share at
            // 25.00.
            EXPECT_EQ(TextOf(Form, "lbLocalMarketBalance"), "当前市值: 17404.00(58.01)");
            Click(Form, "btnCancel");
        });
        Tick();
        EXPECT_EQ(TextOf(SetUpForm, "lblMarketBalance"), "当前市值:17404.00(58.01)");
        SaveScreenshot(SetUpForm, "-priced");
    });
}

TEST_F(TBasketDialogTest, ExportsAndImportsAFile) {
    StorePair();
    InSetUp([&] {
        Tick();
        // The name is given without an ending; the export adds .csv, as the import below finds the
        // file under that name.
        AnswerFile("out");
        ClickTool(SetUpForm, "DetailExport");
        // The new basket becomes the chosen one. It is empty, so the import has nothing to
        // overwrite and asks no question.
        EnterBasket("CombAdd", "copy");
        AnswerFile("out.csv");
        ClickTool(SetUpForm, "DetailImport");
        EXPECT_THAT(Messages(), ElementsAre("导出文件成功!", "导入文件成功!"));
        EXPECT_EQ(SettledValue(1), 17'404);

        // The folder does not exist, so writing fails and reading fails after it.
        AnswerFile("missing/file.csv");
        ClickTool(SetUpForm, "DetailExport");
        // The chosen basket now has members, and the import asks before it replaces them. Without
        // this Yes the attempt to read the file would not be reached.
        MessageBoxes().Answer(TModalResult::Yes);
        ClickTool(SetUpForm, "DetailImport");
        EXPECT_THAT(Messages(), ElementsAre("导出文件失败!", "导入文件将覆盖当前组合明细,是否继续?   ",
                                            HasSubstr("file.csv"), "导入文件失败!"));
        // The members have to survive a failed import even though the overwriting was agreed to.
        EXPECT_THAT(ColumnOf(Members, "权重数量"), ElementsAre("1000", "600"));
    });
}

TEST_F(TBasketDialogTest, FillsABasketFromTwoFunds) {
    StorePair();
    // Declared outside the scripts, as it is compared again after the restart.
    Currency Value;
    InSetUp([&] {
        WhenShown("TfrmETFImport", [&](QWidget* Form) {
            TGrid* Funds = GridOf(Form, "advETFInfo");
            // First with no fund ticked, then with two ticked and no units: the second complaint
            // gathers both funds in one message.
            Click(Form, "btnOK");
            ClickCell(Funds, 0, 1);
            ClickCell(Funds, 0, 2);
            Click(Form, "btnOK");
            EXPECT_THAT(Messages(), ElementsAre("请选择要导入的ETF代码",
                                                "510391份数不能为零！\r\n159990份数不能为零！\r\n"));
            for (const int Row : {1, 2}) {
                ClickCell(Funds, 2, Row);
                // Fund 1 gets 2 units and fund 2 gets 3. The x shows that the cell takes digits
                // alone.
                TypeOn(Form, IntToStr(Row + 1) + "x");
            }
            SaveScreenshot(Form);
            Click(Form, "btnOK");
        });
        PickFromMenu(Members, "ETF导入");

        const auto& Funds = Market().ETFs();
        // Both funds have the stock of row 1, so its amounts are added up, weighted with the
        // units, into a single row.
        EXPECT_EQ(StrToInt(Members->GetCellEx(TMemberGrid::AmountCol, 1)),
                  2 * Funds[0].Members[0].Amount + 3 * Funds[1].Members[0].Amount);
        // Suspended stocks are left out of the 300.
        EXPECT_EQ(ColumnOf(Members, "序号").size(), 300 - Market().StocksIn(TQuoteState::Suspended).size());
        Value = SettledValue(0);
    });
    RestartHost();
    InSetUp([&] { EXPECT_EQ(SettledValue(0), Value); });
}

TEST_F(TBasketDialogTest, ChoosesAServer) {
    // The first server is the default and turns the connection down, so the failure comes without
    // any choice being made.
    Server().Servers[0].Refuses = true;
    InSetUp([&] {
        WhenShown("TfrmBasisDownServerSel", [&](QWidget* Form) {
            // The page arrives some time after the server is chosen, so its text is waited for and
            // not read at once.
            const auto Shows = [Form](const char* Text) {
                const QWidget* Page = Control(Form, "wbServerInfo");
                return WaitUntil([&] { return Page->property("plainText").toString().startsWith(Text); });
            };
            EXPECT_EQ(Server().GetDefaultName(), "上海主站");
            EXPECT_TRUE(Shows("上海主站\n本站提供"));
            SaveScreenshot(Form);
            Click(Form, "btnOK");
            EXPECT_THAT(Messages(), ElementsAre("连接下载服务器上海主站失败！"));

            // The dialog is still open after the failed connection, so another server can be
            // tried.
            ClickItem(Form, "lvDownServerList", 1);
            EXPECT_TRUE(Shows("深圳备用站"));
            Click(Form, "btnSetDefault");
            Click(Form, "btnOK");
        });
        // Armed without InDownload, since the handler for the server dialog is already in place
        // with its own script.
        WhenShown("TfrmCombDownLoadMng", [&](QWidget*) { EXPECT_EQ(Server().ConnectedTo, "深圳备用站"); });
        ClickTool(SetUpForm, "CombDownload");
        // Joins two texts: the connection must be empty again once the window has closed, while
        // the new default remains.
        EXPECT_EQ(Server().ConnectedTo + Server().GetDefaultName(), "深圳备用站");

        // Cutting the list to one takes away the server just made the default. Nothing is
        // preselected then, so OK asks for a choice instead of connecting to the one that is left.
        // With none the message is a different one.
        for (const int Count : {1, 0}) {
            Server().Servers.resize(Count);
            WhenShown("TfrmBasisDownServerSel", [](QWidget* Form) { Click(Form, "btnOK"); });
            ClickTool(SetUpForm, "CombDownload");
        }
        EXPECT_THAT(Messages(), ElementsAre("请选择下载服务器地址！", "没有配置下载服务器地址！"));
    });
}

TEST_F(TBasketDialogTest, AServerWithoutAPageShowsNoneOfTheFormer) {
    Server().Servers[1].InfoAddress.clear();
    InSetUp([&] {
        WhenShown("TfrmBasisDownServerSel", [&](QWidget* Form) {
            const QWidget* Page = Control(Form, "wbServerInfo");
            const auto Text = [Page] { return Page->property("plainText").toString(); };
            // The first page has to be there before the change, or an empty text below would prove
            // nothing.
            ASSERT_TRUE(WaitUntil([&] { return Text().startsWith("上海主站"); }));
            ClickItem(Form, "lvDownServerList", 1);
            Settle();
            EXPECT_EQ(Text(), "");
            Click(Form, "btnCancel");
        });
        ClickTool(SetUpForm, "CombDownload");
    });
}

TEST_F(TBasketDialogTest, DownloadsAPortfolioAndReplacesItsSuspendedMembers) {
    // The index no longer keeps the price that Start gave it, so the test compares with what the
    // market holds instead of fixed figures.
    Market().Release(SpotIndexCode);
    Market().Step();
    TStrings Lines;
    Currency Value;
    InSetUp([&] {
        InDownload([&](QWidget* Form) {
            Tick();
            EXPECT_EQ(ColumnOf(GridOf(Form, "advServerDetail"), "序号").size(), 300U);
            EXPECT_FALSE(Control(Form, "btnCurrReplace")->isEnabled());
            ClickItem(Form, "lbServerCombList", 1);
            // The label must follow the choice; going back to the first entry afterwards leaves
            // the list as it was for the import.
            EXPECT_EQ(TextOf(Form, "lbServerNum"), "指数份数: 2");
            ClickItem(Form, "lbServerCombList", 0);
            for (const int Position : {0, 1})
                ClickItem(Form, "lbServerCombList", Position, true);
            Click(Form, "btnCombImport");
            EXPECT_THAT(Messages(), ElementsAre("组合导入成功"));
            Tick();
            SaveScreenshot(Form);

            Click(Form, "tsLocalInfo");
            EXPECT_THAT(ItemsIn(Form, "lbLocalCombList"),
                        ElementsAre("HS300/0514100001", "Sample50/0514100001"));
            Tick();
            TGrid* Local = GridOf(Form, "advLocalDetail");
            // With nothing ticked, each button names what it lacks: codes for the current basket,
            // baskets for the batch.
            Click(Form, "btnCurrReplace");
            Click(Form, "btnBatchReplace");
            EXPECT_THAT(Messages(), ElementsAre("请选择要进行替代的证券代码！", "请选择要进行替代的组合！"));
            PickFromMenu(Local, "全部选择");
            // Follows the choice of all rows and must narrow it, as the request sent to the server
            // may name the suspended codes alone.
            PickFromMenu(Local, "选择停牌股票");
            Local->scrollToBottom();
            SaveScreenshot(Form, "-local");
            Click(Form, "btnCurrReplace");
            EXPECT_EQ(Server().Sent.back(), "1053|" + Join(Market().StocksIn(TQuoteState::Suspended), ","));
            EXPECT_THAT(Messages(), ElementsAre("替代结束"));
            EXPECT_THAT(ColumnOf(Local, "状态"), Not(Contains("停牌")));
            Click(Form, "btnCancel");
        });
        Value = SettledValue(0);
        // Read after SettledValue, so the lines have their completed figures and can be compared
        // with the stored ones.
        Lines = MemberLines(*Baskets()->GetBasketAt(0));
        Members->scrollToBottom();
        SaveScreenshot(SetUpForm);
        ClickTool(SetUpForm, "DetailExport");
        // A downloaded portfolio may be viewed and valued, but not exported, though it has
        // members.
        EXPECT_THAT(Messages(), ElementsAre("下载的组合不允许导出操作!"));
    });

    RestartHost();
    // Start has set the index to 2500 again, so the two opening steps are repeated before
    // comparing. The lines are read before any window opens, so they are the stored ones.
    Market().Release(SpotIndexCode);
    Market().Step();
    EXPECT_EQ(MemberLines(*Baskets()->GetBasketAt(0)), Lines);
    InSetUp([&] { EXPECT_EQ(SettledValue(0), Value); });
}

TEST_F(TBasketDialogTest, AnImportShowsAndTakesWhatTheServerHasNow) {
    InSetUp([&] {
        Server().Portfolios = {{"P", "p.csv", "600001,,100\r\n"}};
        // A visit without any action lets the window fetch the first content, so that the next one
        // could wrongly reuse it.
        InDownload([](QWidget*) {});
        Server().Portfolios[0].Content = "600002,,200\r\n";
        InDownload([](QWidget* Form) {
            ClickItem(Form, "lbServerCombList", 0, true);
            Click(Form, "btnCombImport");
            EXPECT_THAT(ColumnOf(GridOf(Form, "advServerDetail"), "股票代码"), ElementsAre("600002"));
        });
        // 200 * 25.00, from the new content; the old one would give 1,000.
        EXPECT_EQ(SettledValue(0), 5000);
    });
}

TEST_F(TBasketDialogTest, ReplacesInEveryTickedBasketAndCannotBeClosedMeanwhile) {
    for (const char* Name : {"a", "b", "c"})
        Baskets()->CreateBasket(Name)->AddItem("600004", "", 500, 1)->SetStatus(TQuoteState::Suspended);
    Market().Suspend("600004");
    // The server's answer when a replacement for 600004 is requested.
    Server().Candidates["600004"] = "600001";
    InSetUp([&] {
        InDownload([&](QWidget* Form) {
            Click(Form, "tsLocalInfo");
            // Ticked in the order c, a, yet the progress below runs a, c: the work follows the
            // list.
            ClickItem(Form, "lbLocalCombList", 2, true);
            ClickItem(Form, "lbLocalCombList", 0, true);
            TStrings Progress;
            // Fires every 750 ms while the replacement runs, notes the progress text and tries to
            // close the window. Progress is declared before the timer, so it outlives the handler
            // that writes to it. Two entries mean that one firing fell within each basket's turn.
            TWindowTimer Impatience(TickMs * 3 / 4, [&] {
                Progress.push_back(TextOf(Form, "lbInfo"));
                Form->close();
            });
            Impatience.SetEnabled(true);
            Click(Form, "btnBatchReplace");
            EXPECT_THAT(Progress, ElementsAre("正在替代组合a中的代码...", "正在替代组合c中的代码..."));
            EXPECT_TRUE(Form->isVisible());
            // The new member's price is there as soon as the work ends, without a further Tick.
            EXPECT_EQ(GridOf(Form, "advLocalDetail")->GetCellEx(TMemberGrid::PriceCol, 1), "10.000");
        });
        // The set-up window behind shows basket a, and its rows must follow what the download
        // window changed.
        EXPECT_THAT(ColumnOf(Members, "股票代码"), ElementsAre("600001"));
    });
    EXPECT_THAT(MemberLines(*Baskets()->FindBasket("b")), ElementsAre("600004 500 1.00"));
    // The weight decides and not the former 500 shares: 1 % is 7,500, or 750 shares at 10.00.
    EXPECT_THAT(MemberLines(*Baskets()->FindBasket("c")), ElementsAre("600001 750 1.00"));
}

TEST_F(TBasketDialogTest, AFailedDownloadLeavesTheSetUpAsItWas) {
    StorePair();
    // The same code twice, which is reported when the portfolio is read.
    Server().Portfolios = {{"Bad", "bad.csv", "600001,,100\r\n600001,,200\r\n"}};
    InSetUp([&] {
        InDownload([&](QWidget* Form) {
            EXPECT_THAT(Messages(), ElementsAre("行1和行2代码重复!"));
            Server().Faults[FN_COMB_DETAIL] = Sim::TDownFault::Refused;
            ClickItem(Form, "lbServerCombList", 0, true);
            Click(Form, "btnCombImport");
            const auto Refusal = StartsWith("同步请求组合明细失败：");
            // The detail is refused twice, once when the click chooses the entry and once when the
            // import asks for it.
            EXPECT_THAT(Messages(), ElementsAre(Refusal, Refusal, "组合导入失败"));
        });
        Server().Faults[FN_COMB_LIST] = Sim::TDownFault::Missing;
        // The window opens even without a list, and is empty.
        InDownload([&](QWidget* Form) { EXPECT_THAT(ItemsIn(Form, "lbServerCombList"), IsEmpty()); });
        EXPECT_THAT(Messages(), ElementsAre("获得组合下载信息的接口失败！"));
        EXPECT_THAT(ItemsIn(SetUpForm, "lbCombList"), ElementsAre("mine"));

        // Quotes must still reach the members after the failures. Settle without Tick shows that
        // the price comes with the quote and not with a window's refresh.
        Market().SetPrice("600001", 10.5_cur);
        Settle();
        EXPECT_EQ(Baskets()->FindBasket("mine")->GetItemAt(0)->GetPrice(), 10.5_cur);
    });
}

// The value shown is that of the rows that a refresh completes. A portfolio whose detail the server refuses
// shows its own remark and nothing of the one shown before, also after the next refresh.
TEST_F(TBasketDialogTest, APortfolioShowsItsOwnFiguresOrNone) {
    // Content lines hold the code, a field left empty here, the amount and the ratio. 600003 has a
    // ratio alone, so its 600 shares come from a refresh.
    Server().Portfolios = {{"A", "a.csv", "600001,,100\r\n600003,,0,1\r\n", "甲", 2},
                           {"B", "b.csv", "600002,,200\r\n", "乙", 3}};
    InSetUp([&] {
        InDownload([&](QWidget* Form) {
            Tick();
            EXPECT_EQ(TextOf(Form, "lbServerNum"), "指数份数: 2");
            // The index count of 2 does not double the value.
            EXPECT_EQ(TextOf(Form, "lbServerMarketBalance"), "当前市值: 8404.00(28.01)"); // 1000 + 600 * 12.34
            // Set once the first portfolio is shown, so that its figures are there to be left
            // standing by mistake.
            Server().Faults[FN_COMB_DETAIL] = Sim::TDownFault::Refused;
            ClickItem(Form, "lbServerCombList", 1);
            EXPECT_THAT(Messages(), Contains(StartsWith("同步请求组合明细失败：")));
            // The second round comes after a refresh, which must not bring the former rows or
            // value back. The remark comes with the list, so the refused detail does not take it
            // away.
            for (int Refresh = 0; Refresh < 2; ++Refresh, Tick()) {
                EXPECT_EQ(TextOf(Form, "mRemark"), "乙");
                EXPECT_EQ(TextOf(Form, "lbServerNum"), "指数份数：");
                EXPECT_EQ(TextOf(Form, "lbServerMarketBalance"), "当前市值:0.00");
                EXPECT_EQ(GridOf(Form, "advServerDetail")->GetRowCountEx(), 1);
            }
        });
    });
}

// Leaves the library unstarted, since the test loads and unloads it itself.
class TLoadedDialogTest : public TWindowTest {
protected:
    TLoadedDialogTest() : TWindowTest({.StartLibrary = false}) {}
};

TEST_F(TLoadedDialogTest, TheLibraryCanBeUnloadedWhileAPageIsStillOnItsWay) {
    {
        // The inner block sets the lifetime: the library is unloaded at its closing brace, before
        // the checks that follow.
        Sim::TPlugIn PlugIn(Host());
        WhenShown("TfrmCombSet", [](QWidget* Form) { ClickTool(Form, "CombDownload"); });
        WhenShown("TfrmBasisDownServerSel", [](QWidget* Form) {
            Control<QAbstractItemView>(Form, "lvDownServerList")->setFocus();
            // Moves to the next server, whose page then begins to load; the window is closed
            // straight after, with no wait for the page.
            QKeyEvent Down(QEvent::KeyPress, Qt::Key_Down, {});
            QCoreApplication::sendEvent(Form->focusWidget(), &Down);
            Form->close();
        });
        IBasisCList* Registry = nullptr;
        PlugIn.Module().Find(BasisCListExport)(&Registry);
        // Adopt takes over the reference that the export handed out. The temporary ends with this
        // statement, so no reference into the library is held when it is unloaded.
        Ref<IBasisCList>::Adopt(Registry)->GetCurControllor()->ShowCombSet();
    }
    EXPECT_FALSE(FindLoadedLibrary(Sim::TPlugIn::DefaultFileName()));
    // Gives a late page the chance to arrive. Were anything of the library still waiting for it,
    // code that is no longer loaded would be called here.
    Settle();
}

} // namespace
} // namespace Vantrel::Basis
