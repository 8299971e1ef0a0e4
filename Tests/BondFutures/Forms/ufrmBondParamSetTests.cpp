/*
 * Drives the bond parameter dialog through its edits, buttons and grid, then checks the message
 * texts, the focus, the grid rows and the stored bonds. Each test passes a script to InDialog,
 * which hands it the open form and its grid. Results are read from the grid as text and from the
 * monitor's bond list as values, so both have to agree. Row 0 of the grid is no bond: bonds start
 * at row 1 and the last one stands at GetRowCountEx() - 1.
 */
#include "uClock.h"
#include "uControls.h"
#include "uVantrelMonitor.h"
#include "uWindowTest.h"
#include "ufrmBondParamSet.h"

#include <QDateEdit>

namespace Vantrel::Bond {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class TBondParamSetTest : public TWindowTest {
protected:
    // The script is registered before ShowBondParamSet is called, so that it is in place when the
    // form appears. The lambda holds Script by reference and therefore has to run before InDialog
    // returns.
    void InDialog(const std::function<void(QWidget* Form, TGrid* Grid)>& Script) {
        GetVantrelMonitor();
        Settle();
        WhenShown<TfrmBondParamSet>([&](QWidget* Form) { Script(Form, GridOf(Form, "ADAddBondInfo")); });
        ShowBondParamSet();
    }

    static Ref<IBondList> Bonds() { return GetVantrelMonitor()->GetBondList(); }
};

TEST_F(TBondParamSetTest, AsksForEachMissingFieldAndRefusesAListedCode) {
    InDialog([&](QWidget* Form, TGrid* Grid) {
        const std::string Listed = Grid->GetCellEx(0, 3);
        // The rounds build on each other: a click reports only the first gap, and Text then fills
        // it so that the next click reaches the next complaint. Reordering the rows breaks the
        // sequence. The last field comes twice, first empty and then with 13, which is above 12.
        for (const auto& [Edit, Complaint, Text] : {std::tuple("edtstockcode", "国债代码不能为空!", Listed),
                                                    {"edtstockPMMZ", "票面面值不能为空!", "1x00"},
                                                    {"edtstockPMLL", "票面利率不能为空!", "3.07"},
                                                    {"edtstockFXCS", "每年付息次数不能为空!", "13"},
                                                    {"edtstockFXCS", "每年付息次数必须在1到12之间!", ".2"}}) {
            Click(Form, "btn_add");
            EXPECT_THAT(MessageBoxes().TakeTexts(), ElementsAre(Complaint));
            EXPECT_EQ(FocusIn(Form), Edit);
            // Typing replaces the former text and loses characters the field does not take: "1x00"
            // ends up as 100, and ".2" after "13" as 2, as the row expected further down shows.
            Type(Form, Edit, Text);
        }
        // A bond that matures on its value date would have no yield and no duration.
        Click(Form, "btn_add");
        EXPECT_THAT(MessageBoxes().TakeTexts(), ElementsAre("到期日期必须晚于起息日期!"));
        EXPECT_EQ(FocusIn(Form), "dtpstockDQRQ");
        // Up raises the year, from 20240514 to 20250514, which gets the script past the date
        // check.
        Press(Form, "dtpstockDQRQ", Qt::Key_Up);
        EXPECT_EQ(TextOf(Form, "edtstockname"), Market().FindSecurity(Listed)->Name);
        // The listed code has been in its field since the first round, but the duplicate is
        // reported only now that every other check passes.
        Click(Form, "btn_add");
        EXPECT_THAT(MessageBoxes().TakeTexts(), ElementsAre("国债代码为" + Listed + "的信息已经存在！"));

        // The seventh digit does not fit: the bond is stored as 019999. Its name is expected
        // empty, so the name shown for the listed code must not linger.
        Type(Form, "edtstockcode", "0199991");
        Press(Form, Qt::Key_Return);
        EXPECT_EQ(FocusIn(Form), "edtstockPMMZ");
        Click(Form, "btn_update");
        EXPECT_FALSE(Bonds()->FindByCode("019999"));
        Click(Form, "btn_add");
        // The 0.03 was not typed by this script; it is what the dialog supplies for the virtual
        // rate.
        EXPECT_THAT(RowOf(Grid, Grid->GetRowCountEx() - 1),
                    ElementsAre("019999", "", "100", "3.07", "0.03", "20240514", "20240514", "20250514", "2"));
        EXPECT_EQ(TextOf(Form, "edtstockcode"), "");
    });
}

// Each field takes what it may hold: a text that is no number is stored as 0, and a face value or a coupon of 0
// is one the figures can use. A number that would not be stored as it was typed is refused with the field's
// name, on 新增 and on 修改 alike, and nothing is stored.
TEST_F(TBondParamSetTest, TakesWhatTheFieldsMayHoldAndRefusesNumbersThatWouldBeStoredOtherwise) {
    InDialog([&](QWidget* Form, TGrid* Grid) {
        const TStrings Listed = RowOf(Grid, 2);
        const std::string New = "019998";
        // Refills every edit the cases touch, because the case before may have left a refused text
        // or a cleared code behind. The maturity is put 365 days ahead to satisfy the date check.
        const auto FillIn = [&](const std::string& Code) {
            Type(Form, "edtstockcode", Code);
            Type(Form, "edtstockPMMZ", "100");
            Type(Form, "edtstockPMLL", "3.07");
            Type(Form, "edtstockXNLL", "0.03");
            Type(Form, "edtstockFXCS", "1");
            SetDate(Control<QDateEdit>(Form, "dtpstockDQRQ"), Clock::Today().AddDays(365));
        };
        // Twenty nines are about 1e20, beyond the 9.2e18 a signed 64-bit integer can hold.
        const std::string TooLarge(20, '9');
        const auto Large = [](const char* Field) { return std::string(Field) + "的数值太大，超出范围!"; };
        for (const auto& [Edit, Text, Complaint] : {std::tuple("edtstockPMMZ", TooLarge, Large("票面面值")),
                                                    {"edtstockPMMZ", "100.00001", "票面面值最多只能有4位小数!"},
                                                    {"edtstockPMLL", TooLarge, Large("票面利率")},
                                                    {"edtstockPMLL", "3.071234", "票面利率最多只能有4位小数!"},
                                                    {"edtstockXNLL", TooLarge, Large("虚拟利率")},
                                                    {"edtstockFXCS", TooLarge, "每年付息次数必须在1到12之间!"},
                                                    {"edtstockFXCS", "0", "每年付息次数必须在1到12之间!"}}) {
            // Each button needs its own code to reach the number checks: 新增 refuses a listed code,
            // and 修改 silently ignores one that is not listed.
            for (const auto& [Button, Code] : {std::pair("btn_add", New), {"btn_update", Listed[0]}}) {
                FillIn(Code);
                Type(Form, Edit, Text);
                Click(Form, Button);
                EXPECT_THAT(MessageBoxes().TakeTexts(), ElementsAre(Complaint)) << Button << " " << Text;
                EXPECT_EQ(FocusIn(Form), Edit);
            }
        }
        EXPECT_FALSE(Bonds()->FindByCode(New));
        // A change that went through would also move the bond to the end, so this catches a new
        // position as well as new values.
        EXPECT_EQ(RowOf(Grid, 2), Listed);

        // Each case alters one field of what FillIn typed, and the other two figures must keep
        // 100, 3.07 or 0.03. "3.0712" uses all four decimals allowed and must come back unrounded.
        const struct {
            const char* Edit;
            const char* Text;
            Currency Face, Coupon, Virtual;
        } Taken[] = {
            {"edtstockPMMZ", "0", 0, 3.07_cur, 0.03_cur},
            {"edtstockPMMZ", ".", 0, 3.07_cur, 0.03_cur},
            {"edtstockPMMZ", "1000", 1000, 3.07_cur, 0.03_cur},
            {"edtstockPMLL", "0", 100, 0, 0.03_cur},
            {"edtstockPMLL", "1.2.3", 100, 0, 0.03_cur},
            {"edtstockPMLL", "3.0712", 100, 3.0712_cur, 0.03_cur},
            {"edtstockXNLL", ".", 100, 3.07_cur, 0},
            {"edtstockXNLL", "", 100, 3.07_cur, 0},
        };
        for (int Index = 0; const auto& Case : Taken) {
            // Added bonds stay listed, so each case takes its own code, 019970 onwards. This works
            // for up to ten cases: index 10 would give 0199710, which the field cuts to 019971, a
            // duplicate.
            const std::string Code = Format("01997%d", Index++);
            FillIn(Code);
            Type(Form, Case.Edit, Case.Text);
            Click(Form, "btn_add");
            EXPECT_THAT(MessageBoxes().TakeTexts(), IsEmpty()) << Case.Edit << " " << Case.Text;
            const auto Bond = Bonds()->FindByCode(Code);
            // Ends the script here if the bond is missing, since the lines below dereference it.
            ASSERT_TRUE(Bond) << Case.Edit << " " << Case.Text;
            EXPECT_EQ(std::tuple(Bond->GetFaceValue(), Bond->GetCouponRate(), Bond->GetVirtualRate()),
                      std::tuple(Case.Face, Case.Coupon, Case.Virtual))
                << Case.Edit << " " << Case.Text;
            // The annual coupon follows the rate alone: with a face value of 1000 it is still
            // 3.07, not 30.7.
            EXPECT_EQ(Bond->GetAnnualCoupon(), Case.Coupon.ToDouble());
        }
        SaveScreenshot(Form, "_Taken");
    });
}

TEST_F(TBondParamSetTest, AChangedBondMovesToTheEndAndKeepsItsFigures) {
    InDialog([&](QWidget* Form, TGrid* Grid) {
        TStrings Row = RowOf(Grid, 2);
        // Kept for the comparison at the end, which relies on the change putting a new bond in the
        // list: one edited in place would only be compared with itself.
        const auto Before = Bonds()->FindByCode(Row[0]);
        // A code that is not listed changes nothing and is told nothing, whatever the other fields hold.
        Type(Form, "edtstockcode", "019999");
        Click(Form, "btn_update");
        EXPECT_THAT(MessageBoxes().TakeTexts(), IsEmpty());
        // A change stores an emptied face value or coupon as 0; without coupons a year the bond would have no
        // schedule, so that one is still asked for.
        Type(Form, "edtstockcode", Row[0]);
        Click(Form, "btn_update");
        EXPECT_THAT(MessageBoxes().TakeTexts(), ElementsAre("每年付息次数不能为空!"));
        EXPECT_EQ(RowOf(Grid, 2), Row);
        // A double click loads the row into the fields. That is why the update below passes the
        // check on coupons a year although the script types none.
        DoubleClickCell(Grid, 1, 2);
        Type(Form, "edtstockPMMZ", "");
        Type(Form, "edtstockPMLL", "");
        Click(Form, "btn_update");
        EXPECT_THAT(MessageBoxes().TakeTexts(), IsEmpty());
        const TStrings Emptied = RowOf(Grid, Grid->GetRowCountEx() - 1);
        EXPECT_EQ(std::tuple(Emptied[0], Emptied[2], Emptied[3]),
                  std::tuple(Row[0], std::string("0"), std::string("0")));
        EXPECT_EQ(Bonds()->FindByCode(Row[0])->GetAnnualCoupon(), 0);
        // The first change moved the bond to the last row, so it is picked up there and no longer
        // at row 2.
        DoubleClickCell(Grid, 1, Grid->GetRowCountEx() - 1);
        Type(Form, "edtstockPMMZ", Row[2]);
        SaveScreenshot(Form);
        // The assignment also turns Row into the expected result, so the comparison below covers
        // the whole row, including the columns not typed here.
        Type(Form, "edtstockPMLL", Row[3] = "4.5");
        Click(Form, "btn_update");

        EXPECT_EQ(RowOf(Grid, Grid->GetRowCountEx() - 1), Row);
        const auto After = Bonds()->FindByCode(Row[0]);
        EXPECT_EQ(std::tuple(After->GetMarket(), After->GetTerm()),
                  std::tuple(Before->GetMarket(), Before->GetTerm()));
        // At an unchanged price a higher coupon means a higher yield; this needs a listed coupon
        // below 4.5.
        EXPECT_GT(After->GetMaturityYield(), Before->GetMaturityYield());
    });
}

TEST_F(TBondParamSetTest, DeletesTheSelectedBondOnlyOnYes) {
    InDialog([&](QWidget* Form, TGrid* Grid) {
        // Both codes are read before anything is deleted, because a deletion shifts the rows below
        // it.
        const std::string First = Grid->GetCellEx(0, 1);
        const std::string Third = Grid->GetCellEx(0, 3);
        MessageBoxes().Answer(TModalResult::No);
        // No row has been clicked yet, so the question must name the bond in row 1, which the
        // dialog selects by itself.
        Click(Form, "btn_del");
        ClickCell(Grid, 0, 3);
        MessageBoxes().Answer(TModalResult::Yes);
        Click(Form, "btn_del");

        // The texts of both attempts are taken together: No leaves just the question, while Yes
        // adds the success message.
        EXPECT_THAT(MessageBoxes().TakeTexts(), ElementsAre("您是否删除代码为" + First + "的国债信息？",
                                                            "您是否删除代码为" + Third + "的国债信息？",
                                                            "删除代码为" + Third + "的国债信息成功！"));
        EXPECT_TRUE(Bonds()->FindByCode(First));
        EXPECT_FALSE(Bonds()->FindByCode(Third));
        EXPECT_EQ(Grid->GetRowCountEx() - 1, Bonds()->GetCount());
    });
}

} // namespace
} // namespace Vantrel::Bond
