#include "uVantrelMonitor.h"
#include "uWindowTest.h"
#include "ufrmBondParamSet.h"

namespace Vantrel::Bond {
namespace {

using testing::ElementsAre;

class TBondParamSetTest : public TWindowTest {
protected:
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
        for (const auto& [Edit, Complaint, Text] : {std::tuple("edtstockcode", "国债代码不能为空!", Listed),
                                                    {"edtstockPMMZ", "票面面值不能为空!", "1x00"},
                                                    {"edtstockPMLL", "票面利率不能为空!", "3.07"},
                                                    {"edtstockFXCS", "每年付息次数不能为空!", "13"},
                                                    {"edtstockFXCS", "每年付息次数必须在1到12之间!", ".2"}}) {
            Click(Form, "btn_add");
            EXPECT_THAT(MessageBoxes().TakeTexts(), ElementsAre(Complaint));
            EXPECT_EQ(FocusIn(Form), Edit);
            Type(Form, Edit, Text);
        }
        // A bond that matures on its value date would have no yield and no duration.
        Click(Form, "btn_add");
        EXPECT_THAT(MessageBoxes().TakeTexts(), ElementsAre("到期日期必须晚于起息日期!"));
        EXPECT_EQ(FocusIn(Form), "dtpstockDQRQ");
        Press(Form, "dtpstockDQRQ", Qt::Key_Up);
        EXPECT_EQ(TextOf(Form, "edtstockname"), Market().FindSecurity(Listed)->Name);
        Click(Form, "btn_add");
        EXPECT_THAT(MessageBoxes().TakeTexts(), ElementsAre("国债代码为" + Listed + "的信息已经存在！"));

        Type(Form, "edtstockcode", "0199991");
        Press(Form, Qt::Key_Return);
        EXPECT_EQ(FocusIn(Form), "edtstockPMMZ");
        Click(Form, "btn_update");
        EXPECT_FALSE(Bonds()->FindByCode("019999"));
        Click(Form, "btn_add");
        EXPECT_THAT(RowOf(Grid, Grid->GetRowCountEx() - 1),
                    ElementsAre("019999", "", "100", "3.07", "0.03", "20240514", "20240514", "20250514", "2"));
        EXPECT_EQ(TextOf(Form, "edtstockcode"), "");
    });
}

TEST_F(TBondParamSetTest, AChangedBondMovesToTheEndAndKeepsItsFigures) {
    InDialog([&](QWidget* Form, TGrid* Grid) {
        TStrings Row = RowOf(Grid, 2);
        const auto Before = Bonds()->FindByCode(Row[0]);
        // A change is checked as a new bond is: an empty field would store a coupon of 0.
        Type(Form, "edtstockcode", Row[0]);
        Click(Form, "btn_update");
        EXPECT_THAT(MessageBoxes().TakeTexts(), ElementsAre("票面面值不能为空!"));
        EXPECT_EQ(RowOf(Grid, 2), Row);
        DoubleClickCell(Grid, 1, 2);
        SaveScreenshot(Form);
        Type(Form, "edtstockPMLL", Row[3] = "4.5");
        Click(Form, "btn_update");

        EXPECT_EQ(RowOf(Grid, Grid->GetRowCountEx() - 1), Row);
        const auto After = Bonds()->FindByCode(Row[0]);
        EXPECT_EQ(std::tuple(After->GetMarket(), After->GetTerm()),
                  std::tuple(Before->GetMarket(), Before->GetTerm()));
        EXPECT_GT(After->GetMaturityYield(), Before->GetMaturityYield());
    });
}

TEST_F(TBondParamSetTest, DeletesTheSelectedBondOnlyOnYes) {
    InDialog([&](QWidget* Form, TGrid* Grid) {
        const std::string First = Grid->GetCellEx(0, 1);
        const std::string Third = Grid->GetCellEx(0, 3);
        MessageBoxes().Answer(TModalResult::No);
        Click(Form, "btn_del");
        ClickCell(Grid, 0, 3);
        MessageBoxes().Answer(TModalResult::Yes);
        Click(Form, "btn_del");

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
