/*
 * Drives the bond hedging windows as a trader would and checks the figures, orders, messages and
 * stored data that result. A combination of bonds is stored directly or built in the group dialog;
 * the calculator turns it into a number of contracts, the duration tab into a position for a
 * target duration, and the entry frame places, cancels and replaces the hedge orders. All of them
 * rest on the contract's CTD bond with its conversion factor, and on figures of the combination
 * that are recalculated as time passes. Frames learn of changed combinations, bonds and contracts
 * through link messages, so a test that makes such a change directly sends the message itself.
 */
#include "uBondChoices.h"
#include "uBondCombin.h"
#include "uBondRig.h"
#include "uDBModule.h"
#include "uSystemConst.h"
#include "uToolkit.h"
#include "uVantrelMonitor.h"
#include "uWindowTest.h"
#include "ufrmBondCTD_Group.h"
#include "ufrmBondMonitor_CTD.h"
#include "ufrmBond_Entrust.h"
#include "ufrmBond_TQBZ.h"
#include "ufrmBond_TQBZ_Entrust.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace Vantrel::Bond {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

// Simulated time that is long enough for a combination's figures to be recalculated. Before the
// first recalculation a combination has no duration, and the frames show no count.
constexpr int CalcMs = 5000;

// Sets up the monitor with prices and offers the steps that several tests repeat. Frames opened
// through it live on after CloseFrame and can be opened again, but FreeFrame and a restart end
// them, so pointers to them must not be used after that.
class THedgeTest : public TWindowTest {
protected:
    THedgeTest() { Start(); }

    // Has to be repeated after Restart by a test that goes on to use the monitor or places orders.
    // The monitor is made before the market steps, so that it receives the quotes that give the
    // contracts their CTD.
    void Start() {
        VantrelCList()->SelectCurControllor();
        GetVantrelMonitor();
        Settle();
        Market().Step();
        Settle();
    }

    // A hedge of the combination 甲 at a typed price of 97.3, in the entry frame that it answers.
    TfrmBond_Entrust* PlaceHedge(const char* Lots, int Filled) {
        // With no automatic fills the order stays open, and the test decides how much of it is
        // filled: lots of 5 with 2 filled leave a rest of 3.
        Exchange().SetFillMode(Sim::TFillMode::None);
        PinPair(*this);
        auto* Entry = OpenFrame<TfrmBond_Entrust>();
        Choose(Entry, "cbbFutuCode", NearContract);
        Choose(Entry, "cbbStockGroup", "甲");
        // The price is typed after the contract is chosen, because choosing the contract puts a
        // price of its own into the field.
        Type(Entry, "edtfutuprice", "97.3");
        Type(Entry, "edtFutuAmount", Lots);
        Click(Entry, "btnfutu");
        Exchange().Fill(Exchange().LastOrder().No, Filled);
        Settle();
        return Entry;
    }

    // Counts from 0 in the monitor's own order. Any of these bonds may be the CTD, so tests that
    // need another one compare the codes first.
    static Ref<IBondItem> BondAt(int Index) { return GetVantrelMonitor()->GetBondList()->GetItem(Index); }
    // The first two bonds, at 100 and 98.5.
    std::pair<Ref<IBondItem>, Ref<IBondItem>> TwoPricedBonds() {
        Market().SetPrice(BondAt(0)->GetCode(), 100);
        Market().SetPrice(BondAt(1)->GetCode(), 98.5_cur);
        Settle();
        return {BondAt(0), BondAt(1)};
    }
    // Looks the pair up anew at each call, since a quote can make another bond the CTD. A test
    // that needs the former pair later has to keep the reference.
    static Ref<IVantrelMonitorItem> CTD() { return GetVantrelMonitor()->GetCTDItem(NearContract); }

    // The calculator and the duration tab both follow the combination, and the tab has worked out a position
    // of a million yuan at a target duration of 7.
    std::pair<TfrmBond_TQBZ*, TfrmBond_TQBZ_Entrust*> FollowInBothHedgingFrames(const char* Name) {
        auto* Calculator = OpenFrame<TfrmBond_TQBZ>();
        auto* Records = OpenFrame<TfrmBond_TQBZ_Entrust>();
        Choose(Calculator, "cbbStockGroup", Name);
        Click(Records, "ts2");
        Choose(Records, "cbbStockGroup", Name);
        Type(Records, "edtMBJQ", "7");
        Type(Records, "edtTotalNum", "1000000");
        // The position can only be worked out once the combination has a duration, so the
        // recalculation has to run before the button is clicked.
        Pass(CalcMs, 1000);
        Click(Records, "btn2");
        return {Calculator, Records};
    }

    // Stores a combination without the dialog. Each member is a code and a weight with a comma
    // between them; the weight is a share of the money, as 0.6, or a number of bonds, as 6000. No
    // frame is told, so one that is already open needs the link message to take it in.
    static Ref<IBondCombinItem> Store(const char* Name, TDistributeKind Kind, const TStrings& Members) {
        const auto Combin = TBondCombin::Instance().AddItem();
        Combin->SetCombinName(Name);
        Combin->SetDistributeKind(Kind);
        Combin->SetMembers(Members);
        // The database gives out the identifier, which orders later carry to name their hedge. The
        // item has to take it over here, or it would not match its stored row.
        Combin->SetCombinId(TBondCombin::Instance().InsertToDB(*Combin));
        return Combin;
    }

    void AddGroup(QWidget* Form, const char* Name, const char* Kind = "按资金百分比分配") {
        // The script is registered before the click, because the dialog opens and runs within it.
        WhenShown<TfrmBondCTD_Group_info>([=](QWidget* Info) {
            Type(Info, "edtGroupName", Name);
            Choose(Info, "cbbGroupType", Kind);
            SaveScreenshot(Info);
            Press(Info, Qt::Key_Return);
            Press(Info, Qt::Key_Return);
        });
        Click(Form, "btnAddGroup");
    }

    void PutMember(QWidget* Form, const char* Button, const std::string& Code, const char* Weight) {
        // The script refers to the caller's arguments, which is sound only because it runs during
        // the click below, before this function returns.
        WhenShown<TfrmBondCTD_Group_Stcokinfo>([&](QWidget* Info) {
            Type(Info, "edtStockCode", Code);
            Type(Info, "edtStockNum", Weight);
            SaveScreenshot(Info);
            Click(Info, "btnOK");
        });
        Click(Form, Button);
    }

    // Runs the script inside the open dialog. Whatever it has not saved by its end is lost, which
    // some tests rely on.
    void InGroupDialog(TScript Script) {
        WhenShown<TfrmBondCTD_Group>(std::move(Script));
        ShowBondCTDGroup();
    }

    // For fields that show a number. Where a field is expected to be empty, the tests compare its
    // text instead, because no figure and a figure of 0 mean different things here.
    static double FigureOf(QWidget* Frame, const char* Name) { return StrToFloat(TextOf(Frame, Name)); }
    // Takes the texts away, so each call returns only what was said since the last one. A bare
    // call discards messages that a test does not care about.
    TStrings Told() { return MessageBoxes().TakeTexts(); }
};

// Follows one hedge through all windows. The frames are opened before the combination exists, so
// they also have to notice that it was added.
TEST_F(THedgeTest, ATraderBuildsACombinationHedgesItAndReplacesTheRest) {
    auto* Calculator = OpenFrame<TfrmBond_TQBZ>();
    auto* Records = OpenFrame<TfrmBond_TQBZ_Entrust>();
    auto* Entry = OpenFrame<TfrmBond_Entrust>();
    WhenShown<TfrmBondCTD_Group>([&](QWidget* Form) {
        AddGroup(Form, "五年期");
        PutMember(Form, "btnFutuAdd", CTD()->GetBondItem()->GetCode(), "1");
        Click(Form, "btnSave");
    });
    Click(Calculator, "btn1");

    // A million yuan of the CTD is about what one contract delivers, by either method.
    Choose(Calculator, "cbbStockGroup", "五年期");
    Pass(CalcMs, 1000);
    const double ByPointValue = FigureOf(Calculator, "edtTBHYS");
    EXPECT_NEAR(ByPointValue, 1, 0.15);
    Choose(Calculator, "cbb4", "久期算法");
    Pass(CalcMs, 1000);
    // By duration the count is amount * factor / (price * 10000). The durations cancel out, as the
    // combination is the CTD bond itself, and a million yuan leaves 100 / price * factor.
    EXPECT_NEAR(FigureOf(Calculator, "edtTBHYS"),
                100 / CTD()->GetBondItem()->GetPrice().ToDouble() * CTD()->GetConversionFactor(), 0.0001);
    EXPECT_NEAR(FigureOf(Calculator, "edtTBHYS"), ByPointValue, 0.0002);

    Exchange().SetFillMode(Sim::TFillMode::None);
    PinPair(*this);
    Choose(Entry, "cbbFutuCode", NearContract);
    // The price offered for the chosen contract. The test overwrites it, so the orders can be told
    // apart by their prices.
    EXPECT_EQ(TextOf(Entry, "edtfutuprice"), "97.255");
    Choose(Entry, "cbbStockGroup", "五年期");
    Type(Entry, "edtFutuAmount", "5");
    Type(Entry, "edtfutuprice", "97.3");
    Click(Entry, "btnfutu");
    EXPECT_THAT(Told(), ElementsAre("期货合约 = 5手\r\n您确定要进行开仓操作吗?", "委托结束!\r\n"));
    const Sim::TOrder First = Exchange().LastOrder();
    EXPECT_EQ(First.Hedge, THedgeType::Hedge);
    const TGrid* Orders = GridOf(Records, "ADOperRecInfo");
    EXPECT_THAT(RowOf(Orders, 1),
                ElementsAre("20240514", NearContract, "97.3", "5", "卖出", "0", "已报", IntToStr(First.No)));

    Exchange().Fill(First.No, 2);
    Type(Entry, "edtfutuprice", "97.28");
    // Cancels and replaces in one go. The replacement goes out only after a delay, which is why
    // time has to pass before the list is read.
    Click(Entry, "btnCB");
    Pass(2000, 500);
    // The first order ends partly cancelled with its 2 filled lots, and the new one asks for the 3
    // that were left.
    EXPECT_THAT(ColumnOf(Orders, "委托状态"), ElementsAre("部撤", "已报"));
    EXPECT_THAT(ColumnOf(Orders, "成交数量"), ElementsAre("2", "0"));
    EXPECT_THAT(ColumnOf(Orders, "价格"), ElementsAre("97.3", "97.28"));

    // Cancelling alone needs no price, so an empty field must not stop it.
    Type(Entry, "edtfutuprice", "");
    Click(Entry, "btnCD");
    Type(Entry, "edtfutuprice", "97.265");
    Click(Entry, "btnBD");
    EXPECT_THAT(ColumnOf(Orders, "委托状态"), ElementsAre("部撤", "已撤", "已报"));
    // Five lots were ordered at first; with 2 filled, each replacement is for 3 and not for 5
    // again.
    EXPECT_THAT(ColumnOf(Orders, "委托数量"), ElementsAre("5", "3", "3"));
    // Compares the exchange's own orders with the hedge records, so that a lot booked twice or
    // lost along the way shows up.
    EXPECT_THAT(LedgerDifferences(Exchange(), *TBondRig::Records()), IsEmpty());
    // The last replacement still names the combination it hedges, so a later cancel for that
    // combination finds it.
    EXPECT_EQ(
        TBondRig::Records()->GetItemsByCode(NearContract, "")->GetFutuEntrustList()->GetItem(2)->GetCombinId(),
        IntToStr(FindCombinByName("五年期")->GetCombinId()));
    SaveScreenshot(Records);
    SaveScreenshot(Entry);
}

TEST_F(THedgeTest, TheCalculatorSharesOutMoneyAndAddsUpQuantities) {
    const std::string A = BondAt(0)->GetCode();
    const std::string B = BondAt(1)->GetCode();
    Market().SetPrice(A, 100);
    Market().SetPrice(B, 98.5_cur);
    // The monitor does not list 999999. Its tenth of the money gets no row and is not handed to
    // the other two members.
    Store("资金", TDistributeKind::Money, {A + ",0.6", "999999,0.1", B + ",0.3"});
    Store("数量", TDistributeKind::Quantity, {A + ",6000", B + ",4000"});
    auto* Frame = OpenFrame<TfrmBond_TQBZ>();
    const TGrid* Grid = GridOf(Frame, "ADTQBZInfo");

    Choose(Frame, "cbbStockGroup", "数量");
    // Number of bonds times price: 6000 * 100 and 4000 * 98.5, which add up to the total of
    // 994000.
    EXPECT_THAT(ColumnOf(Grid, "债券总面值"), ElementsAre("600000.00", "394000.00"));
    EXPECT_EQ(TextOf(Frame, "edtTotalNum"), "994000.00");
    Pass(CalcMs, 1000);
    const double Holding = 6000 * BondAt(0)->GetPointValue() + 4000 * BondAt(1)->GetPointValue();
    // Point value of one contract: that of the CTD bond divided by the conversion factor, for the
    // 10000 bonds that a contract stands for. The count is the holding's point value divided by
    // this.
    const double Contract = CTD()->GetBondItem()->GetPointValue() / CTD()->GetConversionFactor() * 10000;
    EXPECT_NEAR(FigureOf(Frame, "edtZHJDJZ"), Holding, 0.001);
    EXPECT_NEAR(FigureOf(Frame, "edtTBHYS"), Holding / Contract, 0.0001);
    SaveScreenshot(Frame);

    Choose(Frame, "cbbStockGroup", "资金");
    EXPECT_EQ(TextOf(Frame, "edtTBHYS"), "");
    EXPECT_THAT(ColumnOf(Grid, "债券总面值"), ElementsAre("600000.00", "300000.00"));
    // The field takes the digits only and passes over the letter and the point. The total is
    // therefore 2000, of which 0.6 and 0.3 are 1200 and 600.
    Type(Frame, "edtTotalNum", "2a00.0");
    Press(Frame, Qt::Key_Return);
    EXPECT_THAT(ColumnOf(Grid, "债券总面值"), ElementsAre("1200.00", "600.00"));
    // The rows are numbered without a gap for the member that is not listed.
    EXPECT_THAT(ColumnOf(Grid, "序号"), ElementsAre("1", "2"));
    // The money is shared out of the total that the quantities left.
    Choose(Frame, "cbbStockGroup", "数量");
    Choose(Frame, "cbbStockGroup", "资金");
    // Shares of 994000: 0.6 makes 596400 and 0.3 makes 298200.
    EXPECT_THAT(ColumnOf(Grid, "债券总面值"), ElementsAre("596400.00", "298200.00"));

    // A pair without a conversion factor is no CTD, unless the trader has fixed it; against it no count is
    // reached, which is no count rather than none to hold.
    GetDBModule().SetCTD(NearContract, CTD()->GetBondItem()->GetCode());
    CTD()->SetConversionFactor(0);
    Pass(CalcMs, 1000);
    EXPECT_EQ(TextOf(Frame, "edtTBHYS"), "");
    Choose(Frame, "cbb4", "久期算法");
    Pass(CalcMs, 1000);
    EXPECT_EQ(TextOf(Frame, "edtTBHYS"), "");

    Choose(Frame, "cbb1", "场内单只债券");
    Choose(Frame, "cbb1", "银行间债券组合");
    // Five characters of a code name no bond yet and give no row. The row appears with the sixth.
    Type(Frame, "edtstockcode", B.substr(0, 5));
    EXPECT_THAT(ColumnOf(Grid, "债券代码"), IsEmpty());
    // Types on in the field that has the focus, without clearing what is already there.
    TypeOn(Frame, B.substr(5));
    EXPECT_THAT(ColumnOf(Grid, "市值"), ElementsAre("98.500"));
    EXPECT_THAT(ColumnOf(Grid, "债券总面值"), ElementsAre("994000.00"));
    // The bond's row follows its quotes, as a combination's rows follow its recalculations.
    Market().SetPrice(B, 98.25_cur);
    Settle();
    EXPECT_THAT(ColumnOf(Grid, "市值"), ElementsAre("98.250"));
    EXPECT_THAT(ColumnOf(Grid, "债券净值"), ElementsAre("98.25"));
}

// The grid stands a bond without a trade today at its last close, as the combination's figures do, so that a
// quantity combination's total is that of all its members.
TEST_F(THedgeTest, TheCalculatorValuesAMemberNotTradedTodayAtItsClose) {
    const auto A = BondAt(0);
    const auto B = BondAt(1);
    Market().SetPrice(A->GetCode(), 100);
    // A last price of 0 says that the bond has not traded today; the close is all there is to
    // value it by.
    SendQuote(Quote(B->GetCode()).Last(0).PrevClose(98.5_cur));
    Settle();
    Store("数量", TDistributeKind::Quantity, {A->GetCode() + ",6000", B->GetCode() + ",4000"});
    auto* Frame = OpenFrame<TfrmBond_TQBZ>();
    const TGrid* Grid = GridOf(Frame, "ADTQBZInfo");
    Choose(Frame, "cbbStockGroup", "数量");
    EXPECT_THAT(ColumnOf(Grid, "债券总面值"), ElementsAre("600000.00", "394000.00"));
    EXPECT_THAT(ColumnOf(Grid, "债券净值"), ElementsAre("100", "98.5"));
    // A yield needs a price traded today, so this cell stays empty although the row has a value.
    EXPECT_THAT(ColumnOf(Grid, "到期收益率"), ElementsAre(Format("%.4f", A->GetMaturityYield()), ""));
    EXPECT_EQ(TextOf(Frame, "edtTotalNum"), "994000.00");
    Pass(CalcMs, 1000);
    // The recalculation has to come to the same total as the grid did at once, 600000 + 4000 *
    // 98.5.
    EXPECT_EQ(TextOf(Frame, "edtTotalNum"), "994000.00");
    EXPECT_NE(TextOf(Frame, "edtTBHYS"), "");

    // Without a close either, the others' sum is no total.
    SendQuote(Quote(B->GetCode()).Last(0).PrevClose(0));
    Pass(CalcMs, 1000);
    EXPECT_THAT(ColumnOf(Grid, "债券总面值"), ElementsAre("600000.00", ""));
    // One member without any price takes away all four figures. A partial sum would look like a
    // real total and lead to too small a hedge.
    for (const char* Figure : {"edtTotalNum", "edtZHJQ", "edtZHJDJZ", "edtTBHYS"})
        EXPECT_EQ(TextOf(Frame, Figure), "") << Figure;
}

TEST_F(THedgeTest, BothMethodsCountTheCTDHeldAsHalfOfTwoMillionsAsAMillionOfIt) {
    // Half of two million is one million of the CTD, so the expected count is the same 100 / price
    // * factor as for a single million held in full.
    Store("半数", TDistributeKind::Money, {CTD()->GetBondItem()->GetCode() + ",0.5"});
    auto* Frame = OpenFrame<TfrmBond_TQBZ>();
    Choose(Frame, "cbbStockGroup", "半数");
    Type(Frame, "edtTotalNum", "2000000");
    // A typed total takes effect with the Return key; until then the figures of the former total
    // are withdrawn.
    Press(Frame, Qt::Key_Return);
    Pass(CalcMs, 1000);
    const double ByPointValue = FigureOf(Frame, "edtTBHYS");
    EXPECT_NEAR(ByPointValue, 100 / CTD()->GetBondItem()->GetPrice().ToDouble() * CTD()->GetConversionFactor(),
                0.0002);
    Choose(Frame, "cbb4", "久期算法");
    Pass(CalcMs, 1000);
    // Both methods must agree for a holding of the CTD itself, within the rounding of the four
    // decimals shown.
    EXPECT_NEAR(FigureOf(Frame, "edtTBHYS"), ByPointValue, 0.0002);
}

// Nothing invested needs no contracts, by either method and whatever the CTD; the count says so as a plain 0.
TEST_F(THedgeTest, AMoneyTotalOfNothingNeedsNoContracts) {
    Store("半数", TDistributeKind::Money, {CTD()->GetBondItem()->GetCode() + ",0.5"});
    auto* Frame = OpenFrame<TfrmBond_TQBZ>();
    Choose(Frame, "cbbStockGroup", "半数");
    Type(Frame, "edtTotalNum", "0");
    Press(Frame, Qt::Key_Return);
    // A total of 0 is a valid input with a known answer, so the field must show 0 and must not be
    // empty, as it is when no count can be reached.
    for (const char* Method : {"基点价值算法", "久期算法"}) {
        Choose(Frame, "cbb4", Method);
        Pass(CalcMs, 1000);
        EXPECT_EQ(TextOf(Frame, "edtTBHYS"), "0") << Method;
    }
    GetDBModule().SetCTD(NearContract, CTD()->GetBondItem()->GetCode());
    // Without a conversion factor a count for real money could not be reached. For no money the
    // answer is 0 all the same, because no contract has to be valued for it.
    CTD()->SetConversionFactor(0);
    Pass(CalcMs, 1000);
    EXPECT_EQ(TextOf(Frame, "edtTBHYS"), "0");
}

// Before one member's first trade of the day, the duration method hedges the amount of the whole combination,
// with that member at its close, as the combination's duration counts it; not the other members' amount alone.
TEST_F(THedgeTest, AQuantityMemberWithoutATradeTodayCountsAtItsClose) {
    TStrings Codes;
    // Picks the first two bonds that are not the CTD. The CTD keeps its trade of today, as the
    // expected count divides by its price.
    for (int Index = 0; Codes.size() < 2; ++Index)
        if (BondAt(Index)->GetCode() != CTD()->GetBondItem()->GetCode())
            Codes.push_back(BondAt(Index)->GetCode());
    const auto Traded = GetVantrelMonitor()->GetBondList()->FindByCode(Codes[0]);
    const auto Untraded = GetVantrelMonitor()->GetBondList()->FindByCode(Codes[1]);
    // Starts from the bond's present quote and clears only the last price, so that its close and
    // the other fields stay as they were.
    TQuoteRec Quote = *Market().GetQuote(Codes[1]);
    Quote.Prices.Last = 0;
    Market().SetQuote(Quote);
    Market().Step();
    Settle();
    const auto Combin = Store("数量", TDistributeKind::Quantity, {Codes[0] + ",6000", Codes[1] + ",4000"});
    auto* Frame = OpenFrame<TfrmBond_TQBZ>();
    Choose(Frame, "cbbStockGroup", "数量");
    Choose(Frame, "cbb4", "久期算法");
    Pass(CalcMs, 1000);
    // Both conditions are needed for the case: no trade today, but a close to fall back on.
    ASSERT_EQ(Untraded->GetPrice(), 0);
    ASSERT_GT(Untraded->GetPrevClose(), 0);

    // The traded member counts at its price and the other at its close. Leaving the second out
    // would hedge 6000 bonds with a duration that was worked out for 10000.
    const double Amount = 6000 * Traded->GetPrice().ToDouble() + 4000 * Untraded->GetPrevClose().ToDouble();
    EXPECT_NEAR(FigureOf(Frame, "edtTotalNum"), Amount, 0.01);
    // Its row stands at the close, as the figures do, and has no yield of a trade.
    const TGrid* Grid = GridOf(Frame, "ADTQBZInfo");
    for (const char* Caption : {"债券净值", "债券全价", "市值"})
        EXPECT_THAT(ColumnOf(Grid, Caption), Each(Not(IsEmpty()))) << Caption;
    EXPECT_THAT(ColumnOf(Grid, "到期收益率"), ElementsAre(Not(IsEmpty()), IsEmpty()));
    EXPECT_THAT(ColumnOf(Grid, "修正久期(隔夜)"), Each(Not(IsEmpty())));
    const auto Bond = CTD()->GetBondItem();
    // The combination's duration over the CTD's, times the amount in contracts: amount * factor /
    // (price * 10000).
    const double Count = Combin->GetDuration().ToDouble() / Bond->GetRealModifiedDuration() * Amount *
                         CTD()->GetConversionFactor() / (Bond->GetPrice().ToDouble() * 10000);
    EXPECT_NEAR(FigureOf(Frame, "edtTBHYS"), Count, 0.0002);
}

TEST_F(THedgeTest, TheCalculatorFollowsOneCombinationForAsLongAsBothExist) {
    const auto First = Store("甲", TDistributeKind::Money, {BondAt(0)->GetCode() + ",1"});
    const auto Second = Store("乙", TDistributeKind::Money, {BondAt(1)->GetCode() + ",1"});
    auto* Frame = OpenFrame<TfrmBond_TQBZ>();
    // Tells which combinations are being followed. Both durations are set to 0, and after the wait
    // only a followed one has a duration again.
    const auto Recalculated = [&] {
        First->SetDuration(0);
        Second->SetDuration(0);
        Pass(CalcMs, 1000);
        return std::pair(First->GetDuration() > 0, Second->GetDuration() > 0);
    };
    Choose(Frame, "cbbStockGroup", "甲");
    Choose(Frame, "cbbStockGroup", "乙");
    Dock().CloseFrame(TfrmBond_TQBZ::ClassName);
    // The former choice is no longer recalculated, while the present one still is, although the
    // frame is closed.
    EXPECT_EQ(Recalculated(), std::pair(false, true));

    OpenFrame<TfrmBond_TQBZ>();
    Second->SetMembers({BondAt(2)->GetCode() + ",1"});
    // Changing the members directly tells no frame, so the message has to announce it.
    Dock().SendLinkMessage(AllFrames, LAYOUT_COMBINCHANGED, 0);
    EXPECT_THAT(ColumnOf(GridOf(Frame, "ADTQBZInfo"), "债券代码"), ElementsAre(BondAt(2)->GetCode()));
    TBondCombin::Instance().RemoveItem(*Second);
    Dock().SendLinkMessage(AllFrames, LAYOUT_COMBINCHANGED, 0);
    EXPECT_EQ(TextOf(Frame, "edtTBHYS"), "");
    // The row count includes the heading, so 1 means an empty grid.
    EXPECT_EQ(GridOf(Frame, "ADTQBZInfo")->GetRowCountEx(), 1);

    Choose(Frame, "cbbStockGroup", "甲");
    Dock().FreeFrame(TfrmBond_TQBZ::ClassName);
    // With the frame freed nothing follows either combination. A frame that stayed registered
    // would still be called here.
    EXPECT_EQ(Recalculated(), std::pair(false, false));
}

// Each switch of what the calculator follows, and a change of the members in 组合管理, shows the count of what
// it now names at once, with no quote and no recalculation after it. A single bond has no combination figures.
TEST_F(THedgeTest, TheCalculatorCountsWhatItNowNamesAtOnce) {
    const std::string Ctd = CTD()->GetBondItem()->GetCode();
    // A bond that is not the CTD, so that its duration differs from that of the combination as it
    // was stored.
    const auto Other = BondAt(BondAt(0)->GetCode() == Ctd ? 1 : 0);
    const auto Combin = Store("甲", TDistributeKind::Money, {Ctd + ",1"});
    auto* Frame = OpenFrame<TfrmBond_TQBZ>();
    const auto Count = [&] { return FigureOf(Frame, "edtTBHYS"); };
    // Works out the expected count from the monitor's present figures: the holding's point value
    // divided by that of one contract of the given month.
    const auto ByPointValue = [&](const std::string& Contract, double Total) {
        const auto Pair = GetVantrelMonitor()->GetCTDItem(Contract);
        return Combin->GetHoldingPointValue(Currency::FromFloat(Total)).ToDouble() /
               (Pair->GetBondItem()->GetPointValue() / Pair->GetConversionFactor() * 10000);
    };
    // The same count by duration: the ratio of the durations times the amount, converted into
    // contracts at the CTD's price and factor.
    const auto ByDuration = [&](const std::string& Contract, double Total) {
        const auto Pair = GetVantrelMonitor()->GetCTDItem(Contract);
        const auto Bond = Pair->GetBondItem();
        return Combin->GetDuration().ToDouble() / Bond->GetRealModifiedDuration() * Total *
               Pair->GetConversionFactor() / (Bond->GetPrice().ToDouble() * 10000);
    };
    Choose(Frame, "cbbStockGroup", "甲");
    // Nothing has been calculated for this combination yet, so the field is empty and not 0.
    EXPECT_EQ(TextOf(Frame, "edtTBHYS"), "");
    Pass(CalcMs, 1000);
    EXPECT_NEAR(Count(), ByPointValue(NearContract, 1e6), 0.0002);

    // Fixed, so that the other contract's figures set here do not hand it to another bond.
    const auto Later = GetVantrelMonitor()->GetCTDItem("TF2409");
    GetDBModule().SetCTD("TF2409", Later->GetBondItem()->GetCode());
    Later->SetConversionFactor(Later->GetConversionFactor() * 1.1);
    // And the two methods, which agree on a holding of the CTD, apart.
    Later->GetBondItem()->SetPointValue(Later->GetBondItem()->GetPointValue() * 1.2);
    // The two contracts must lead to different counts, or the check below would pass even if the
    // frame kept the old one.
    ASSERT_GT(std::abs(ByPointValue("TF2409", 1e6) - ByPointValue(NearContract, 1e6)), 0.01);
    Choose(Frame, "cbbFutuCode", "TF2409");
    EXPECT_NEAR(Count(), ByPointValue("TF2409", 1e6), 0.0002);
    // While another total is being typed, no figure of the former one stands beside it.
    Type(Frame, "edtTotalNum", "3000000");
    EXPECT_EQ(TextOf(Frame, "edtTBHYS"), "");
    EXPECT_EQ(TextOf(Frame, "edtZHJDJZ"), "");
    Press(Frame, Qt::Key_Return);
    EXPECT_NEAR(Count(), ByPointValue("TF2409", 3e6), 0.0002);
    // Makes sure that the change of method can be seen in the count at all.
    ASSERT_GT(std::abs(ByDuration("TF2409", 3e6) - ByPointValue("TF2409", 3e6)), 0.001);
    Choose(Frame, "cbb4", "久期算法");
    EXPECT_NEAR(Count(), ByDuration("TF2409", 3e6), 0.0002);

    const double Before = Combin->GetDuration().ToDouble();
    // The dialog opens with the click on btn1 further down. The script swaps the combination's
    // only member for the other bond and saves.
    WhenShown<TfrmBondCTD_Group>([&](QWidget* Form) {
        ClickCell(GridOf(Form, "lvGroupName"), 0, 1);
        Click(Form, "btnEditGroup");
        ClickCell(GridOf(Form, "ADGroupinfo"), 1, 1);
        PutMember(Form, "btnFutuEdit", Other->GetCode(), "1");
        Click(Form, "btnSave");
    });
    Click(Frame, "btn1");
    ASSERT_GT(std::abs(Other->GetRealModifiedDuration() - Before), 0.01);
    // With the whole weight on one bond, the combination's duration is that of the bond. No time
    // has passed since the dialog closed, so the figures were renewed by the change itself.
    EXPECT_NEAR(FigureOf(Frame, "edtZHJQ"), Other->GetRealModifiedDuration(), 0.0001);
    EXPECT_NEAR(FigureOf(Frame, "edtZHJDJZ"), Combin->GetHoldingPointValue(3'000'000).ToDouble(), 0.0001);
    EXPECT_NEAR(Count(), ByDuration("TF2409", 3e6), 0.0002);

    Choose(Frame, "cbb1", "场内单只债券");
    Type(Frame, "edtstockcode", Other->GetCode());
    Pass(CalcMs, 1000);
    // Even after the wait a single bond gets none of the combination's figures.
    for (const char* Figure : {"edtZHJQ", "edtZHJDJZ", "edtTBHYS"})
        EXPECT_EQ(TextOf(Frame, Figure), "") << Figure;
    EXPECT_THAT(ColumnOf(GridOf(Frame, "ADTQBZInfo"), "权重"), ElementsAre("1"));
    Choose(Frame, "cbb1", "场内债券组合");
    // Back at the combination, the count is there at once, as the combination, the total and the
    // method were kept.
    EXPECT_NEAR(Count(), ByDuration("TF2409", 3e6), 0.0002);

    // Shown again, the frame names the first contract once more, and counts against it.
    Dock().CloseFrame(TfrmBond_TQBZ::ClassName);
    OpenFrame<TfrmBond_TQBZ>();
    EXPECT_EQ(TextOf(Frame, "cbbFutuCode"), NearContract);
    // Only the contract goes back to the first one. The total of three million and the duration
    // method stay as they were chosen.
    EXPECT_NEAR(Count(), ByDuration(NearContract, 3e6), 0.0002);
}

// A position goes as soon as what it was worked out for changes, or the combination is deleted, and follows the
// combination's members when they change.
TEST_F(THedgeTest, TheDurationTabShowsThePositionOfWhatItNamesOrNone) {
    const std::string Ctd = CTD()->GetBondItem()->GetCode();
    const std::string Other = BondAt(BondAt(0)->GetCode() == Ctd ? 1 : 0)->GetCode();
    const auto Combin = Store("甲", TDistributeKind::Money, {Ctd + ",1"});
    Store("乙", TDistributeKind::Money, {Other + ",1"});
    auto* Frame = OpenFrame<TfrmBond_TQBZ_Entrust>();
    Click(Frame, "ts2");
    Choose(Frame, "cbbStockGroup", "甲");
    // Lets the combination get its duration; without it the button gives a message and no
    // position.
    Pass(CalcMs, 1000);
    const auto Position = [&] { return TextOf(Frame, "edtCYHYTC"); };
    // Sets every input again, because the switches below leave one of them changed each time.
    const auto WorkOut = [&] {
        Choose(Frame, "cbbFutuCode", NearContract);
        Choose(Frame, "cbbStockGroup", "甲");
        Type(Frame, "edtMBJQ", "7");
        Type(Frame, "edtTotalNum", "1000000");
        Click(Frame, "btn2");
        return Position();
    };
    const std::pair<const char*, std::function<void()>> Switches[] = {
        {"contract", [&] { Choose(Frame, "cbbFutuCode", "TF2409"); }},
        {"combination", [&] { Choose(Frame, "cbbStockGroup", "乙"); }},
        {"target", [&] { Type(Frame, "edtMBJQ", "6"); }},
        {"total", [&] { Type(Frame, "edtTotalNum", "2000000"); }},
    };
    for (const auto& [What, Switch] : Switches) {
        // A position must be there first, or finding the field empty after the switch would say
        // nothing.
        ASSERT_NE(WorkOut(), "") << What;
        Switch();
        EXPECT_EQ(Position(), "") << What;
    }
    // Shown again, the frame starts from the first contract and no combination.
    WorkOut();
    Dock().CloseFrame(TfrmBond_TQBZ_Entrust::ClassName);
    OpenFrame<TfrmBond_TQBZ_Entrust>();
    Click(Frame, "ts2");
    EXPECT_EQ(Position(), "");
    // A target that is no number is one of 0, and a total of 0 needs no contracts.
    WorkOut();
    Type(Frame, "edtMBJQ", "0");
    Click(Frame, "btn2");
    const std::string AtNoDuration = Position();
    ASSERT_NE(AtNoDuration, "");
    // A point alone and 1.2.3 are no numbers and give the position for a target of 0. In
    // particular 1.2.3 is not read as 1.2. None of the three inputs raises a message.
    for (const auto& [Edit, Text, Taken] : {std::tuple("edtMBJQ", ".", AtNoDuration),
                                            {"edtMBJQ", "1.2.3", AtNoDuration},
                                            {"edtTotalNum", "0", std::string("0.0000")}}) {
        WorkOut();
        Type(Frame, Edit, Text);
        Click(Frame, "btn2");
        EXPECT_THAT(Told(), IsEmpty()) << Text;
        EXPECT_EQ(Position(), Taken) << Text;
    }

    const std::string Before = WorkOut();
    Combin->SetMembers({Other + ",1"});
    Dock().SendLinkMessage(AllFrames, LAYOUT_COMBINCHANGED, 0);
    Settle();
    EXPECT_EQ(TextOf(Frame, "cbbStockGroup"), "甲");
    // Read without a click on the button: the message alone made the frame work the position out
    // for the new member.
    const std::string After = Position();
    EXPECT_NE(After, Before);
    Click(Frame, "btn2");
    // Working it out by hand has to confirm the figure that the frame arrived at by itself.
    EXPECT_EQ(Position(), After);

    TBondCombin::Instance().RemoveItem(*Combin);
    Dock().SendLinkMessage(AllFrames, LAYOUT_COMBINCHANGED, 0);
    EXPECT_EQ(Position(), "");
    EXPECT_EQ(TextOf(Frame, "cbbStockGroup"), "");
    // With no combination chosen there is nothing that a total could belong to, so its field is
    // hidden.
    EXPECT_FALSE(Control(Frame, "edtTotalNum")->isVisible());
}

// A quote that makes another bond the contract's CTD moves the count and the position over to it at once, not
// with the combination's next recalculation.
TEST_F(THedgeTest, TheCountAndThePositionFollowANewCTDAtOnce) {
    // Keeps the first pair, both to price it in later and to recognise it when it is the CTD
    // again.
    const auto Former = CTD();
    const auto Other = BondAt(BondAt(0)->GetCode() == Former->GetBondItem()->GetCode() ? 1 : 0);
    const auto Combin = Store("甲", TDistributeKind::Money, {Former->GetBondItem()->GetCode() + ",1"});
    const auto [Calculator, Records] = FollowInBothHedgingFrames("甲");
    const std::string Count = TextOf(Calculator, "edtTBHYS");
    const std::string Position = TextOf(Records, "edtCYHYTC");
    ASSERT_NE(Count, "");
    ASSERT_NE(Position, "");

    // Only as the CTD does the other bond's point value count.
    Other->SetPointValue(Other->GetPointValue() * 1.3);
    // A price lower by 3 makes this bond the cheaper one to deliver. The next check stops the test
    // if the CTD did not move.
    Market().SetPrice(Other->GetCode(), Other->GetPrice() - 3);
    Settle();
    const auto Now = CTD();
    ASSERT_EQ(Now->GetBondItem(), Other);
    const double Contract = Other->GetPointValue() / Now->GetConversionFactor() * 10000;
    // The combination still holds the former bond; only the contract it is measured against has
    // changed. Only Settle has run since the quote, so no recalculation of the combination is
    // waited for.
    EXPECT_NEAR(FigureOf(Calculator, "edtTBHYS"), Combin->GetHoldingPointValue(1'000'000).ToDouble() / Contract,
                0.0002);
    EXPECT_NE(TextOf(Calculator, "edtTBHYS"), Count);
    const std::string Followed = TextOf(Records, "edtCYHYTC");
    EXPECT_NE(Followed, Position);
    // A fresh calculation gives the same text, so the figure that followed the quote is complete
    // and not an intermediate one.
    Click(Records, "btn2");
    EXPECT_EQ(TextOf(Records, "edtCYHYTC"), Followed);

    // The trader fixes the former bond as the CTD in the CTD frame: both figures are its own again at once.
    auto* Monitor = OpenFrame<TfrmBondMonitor_CTD>();
    Choose(Monitor, "cbbFutuCode", std::string(NearContract));
    Type(Monitor, "edtCTDCode", Former->GetBondItem()->GetCode());
    Press(Monitor, "edtCTDCode", Qt::Key_Return);
    ASSERT_EQ(CTD(), Former);
    // Compared as text with the first figures: going back to the former CTD leaves no trace of the
    // other one.
    EXPECT_EQ(TextOf(Calculator, "edtTBHYS"), Count);
    EXPECT_EQ(TextOf(Records, "edtCYHYTC"), Position);
    GetDBModule().DeleteCTD(std::string(NearContract));
}

// Bonds deleted or entered again in the bond dialog leave no figure that still counts them as they were.
TEST_F(THedgeTest, ADeletedBondLeavesTheFiguresThatCountedIt) {
    const std::string Ctd = CTD()->GetBondItem()->GetCode();
    const std::string Other = BondAt(BondAt(0)->GetCode() == Ctd ? 1 : 0)->GetCode();
    Store("甲", TDistributeKind::Money, {Other + ",1"});
    const auto [Calculator, Records] = FollowInBothHedgingFrames("甲");
    const std::string Position = TextOf(Records, "edtCYHYTC");
    ASSERT_NE(Position, "");
    ASSERT_NE(TextOf(Calculator, "edtTBHYS"), "");
    // Deletes the bond from the monitor and then tells the frames, since the deletion alone does
    // not announce itself to them here.
    const auto Deleted = [&](const std::string& Code) {
        GetVantrelMonitor()->DeleteBond(Code);
        Dock().SendLinkMessage(AllFrames, LAYOUT_BONDPARAMCHANGED, 0);
    };

    // The CTD bond goes: the position is the next CTD's at once.
    Deleted(Ctd);
    ASSERT_TRUE(CTD());
    const std::string Followed = TextOf(Records, "edtCYHYTC");
    // The combination holds another bond, so its own figures remain valid, and the position only
    // moves to the new CTD.
    EXPECT_NE(Followed, Position);
    Click(Records, "btn2");
    EXPECT_EQ(TextOf(Records, "edtCYHYTC"), Followed);
    // The calculator withdraws its figures until the next recalculation, and the count is back
    // after the wait.
    for (const char* Figure : {"edtZHJQ", "edtZHJDJZ", "edtTBHYS"})
        EXPECT_EQ(TextOf(Calculator, Figure), "") << Figure;
    Pass(CalcMs, 1000);
    EXPECT_NE(TextOf(Calculator, "edtTBHYS"), "");

    // The member goes: the calculator lists it no more, and the combination has no figures without it.
    Choose(Calculator, "cbb1", "场内单只债券");
    Type(Calculator, "edtstockcode", Other);
    // Two rows are the heading and the bond; after the deletion only the heading is left.
    EXPECT_EQ(GridOf(Calculator, "ADTQBZInfo")->GetRowCountEx(), 2);
    Deleted(Other);
    EXPECT_EQ(GridOf(Calculator, "ADTQBZInfo")->GetRowCountEx(), 1);
    Choose(Calculator, "cbb1", "场内债券组合");
    Pass(CalcMs, 1000);
    EXPECT_EQ(GridOf(Calculator, "ADTQBZInfo")->GetRowCountEx(), 1);
    for (const char* Figure : {"edtZHJQ", "edtZHJDJZ", "edtTBHYS"})
        EXPECT_EQ(TextOf(Calculator, Figure), "") << Figure;
    // The combination has lost its only member, so the position that was worked out for it has to
    // go as well.
    EXPECT_EQ(TextOf(Records, "edtCYHYTC"), "");
}

// The total of a quantity combination is that of all its members: with one of them deleted it is none, as are
// the combination's figures, and not the sum of the rest.
TEST_F(THedgeTest, AQuantityTotalIsNoneWhileAMemberIsDeleted) {
    const auto [A, B] = TwoPricedBonds();
    Store("乙", TDistributeKind::Quantity, {A->GetCode() + ",6000", B->GetCode() + ",4000"});
    auto* Calculator = OpenFrame<TfrmBond_TQBZ>();
    Choose(Calculator, "cbb1", "场内债券组合");
    Choose(Calculator, "cbbStockGroup", "乙");
    Pass(CalcMs, 1000);
    // 6000 * 100 + 4000 * 98.5 while both members exist.
    EXPECT_EQ(TextOf(Calculator, "edtTotalNum"), "994000.00");

    GetVantrelMonitor()->DeleteBond(B->GetCode());
    Dock().SendLinkMessage(AllFrames, LAYOUT_BONDPARAMCHANGED, 0);
    // The remaining member keeps its own row and value. Only the figures for the whole are
    // withdrawn.
    EXPECT_THAT(ColumnOf(GridOf(Calculator, "ADTQBZInfo"), "债券总面值"), ElementsAre("600000.00"));
    Pass(CalcMs, 1000);
    for (const char* Figure : {"edtTotalNum", "edtZHJQ", "edtZHJDJZ", "edtTBHYS"})
        EXPECT_EQ(TextOf(Calculator, Figure), "") << Figure;
    SaveScreenshot(Calculator, "_MemberDeleted");
}

TEST_F(THedgeTest, ThePositionForATargetDuration) {
    for (const auto Kind : {TDistributeKind::Money, TDistributeKind::Quantity}) {
        // The member is a mere placeholder that no bond stands behind. Duration and point value
        // are set directly, so the results can be worked out by hand.
        const auto Combin = Store(Kind == TDistributeKind::Money ? "资金" : "数量", Kind, {"1,1"});
        Combin->SetDuration(5);
        Combin->SetPointValue(Kind == TDistributeKind::Money ? 0.05_cur : 1400_cur);
    }
    // Fixed, so that the factors set below do not hand the contract to another bond.
    GetDBModule().SetCTD(NearContract, CTD()->GetBondItem()->GetCode());
    CTD()->GetBondItem()->SetPointValue(0.07);
    CTD()->SetConversionFactor(1);
    auto* Frame = OpenFrame<TfrmBond_TQBZ_Entrust>();
    Click(Frame, "ts2");

    // Each click names the first input that is missing, in the order combination, target, total,
    // and puts the focus there. TypeOn relies on that when it types the next value.
    Click(Frame, "btn2");
    Choose(Frame, "cbbStockGroup", "资金");
    Click(Frame, "btn2");
    TypeOn(Frame, "7.0");
    Click(Frame, "btn2");
    TypeOn(Frame, "1000000");
    Click(Frame, "btn2");
    EXPECT_THAT(Told(), ElementsAre("请选择组合名称!", "请填写组合目标久期值!", "请填写组合总价值!"));
    // One contract has a point value of 0.07 / 1 * 10000 = 700. The holding has 0.05 * 1000000 =
    // 50000, which is 71.4286 contracts, times (7 - 5) / 5 gives 28.5714.
    EXPECT_EQ(TextOf(Frame, "edtCYHYTC"), "28.5714");
    SaveScreenshot(Frame, "_Duration");

    Choose(Frame, "cbbStockGroup", "数量");
    // A quantity combination has its own value, so no total is asked for.
    EXPECT_FALSE(Control(Frame, "edtTotalNum")->isVisible());
    Click(Frame, "btn2");
    // Here the point value of 1400 is that of the whole holding: 1400 / 700 = 2 contracts, times
    // (7 - 5) / 5 gives 0.8.
    EXPECT_EQ(TextOf(Frame, "edtCYHYTC"), "0.8000");
    // Fixed, so that the pair stays the CTD without its conversion factor.
    GetDBModule().SetCTD(NearContract, CTD()->GetBondItem()->GetCode());
    CTD()->SetConversionFactor(0);
    Click(Frame, "btn2");
    // A factor of 0 leaves no contract to count against. The old position must not stay, and the
    // reason goes to the debug log.
    EXPECT_EQ(TextOf(Frame, "edtCYHYTC"), "");
    EXPECT_TRUE(DebugLogged("Comput_HedgeRatio_Error:"));
}

// The tab keeps its combination's duration current, whatever the calculator follows, and takes a target
// with decimals.
TEST_F(THedgeTest, TheDurationTabWorksOutItsOwnCombination) {
    const auto Combin = Store("甲", TDistributeKind::Money, {CTD()->GetBondItem()->GetCode() + ",1"});
    Store("乙", TDistributeKind::Money, {BondAt(0)->GetCode() + ",1"});
    auto* Frame = OpenFrame<TfrmBond_TQBZ_Entrust>();
    Click(Frame, "ts2");
    Choose(Frame, "cbbStockGroup", "甲");
    Type(Frame, "edtMBJQ", "4.5");
    Type(Frame, "edtTotalNum", "1000000");
    Click(Frame, "btn2");
    // The duration comes with the first recalculation. Until then the trader is asked to wait, and
    // no position is shown.
    EXPECT_THAT(Told(), ElementsAre("组合久期尚未计算出来，请稍后再计算持有合约头寸!"));
    EXPECT_EQ(TextOf(Frame, "edtCYHYTC"), "");

    auto* Calculator = OpenFrame<TfrmBond_TQBZ>();
    Choose(Calculator, "cbbStockGroup", "甲");
    // The calculator moves on to the other combination. That must not stop the recalculation of
    // the first, which the tab still follows.
    Choose(Calculator, "cbbStockGroup", "乙");
    Pass(CalcMs, 1000);
    const double Duration = Combin->GetDuration().ToDouble();
    ASSERT_GT(Duration, 0);
    Click(Frame, "btn2");
    // A million yuan of the CTD against contracts of the CTD: about one contract to hedge it all.
    const double Hedge = Combin->GetHoldingPointValue(1'000'000).ToDouble() /
                         (CTD()->GetBondItem()->GetPointValue() / CTD()->GetConversionFactor() * 10000);
    // The position is the full hedge scaled by the relative change of duration. It is negative
    // when the target lies below the present duration.
    EXPECT_NEAR(FigureOf(Frame, "edtCYHYTC"), (4.5 - Duration) / Duration * Hedge, 0.001);
}

TEST_F(THedgeTest, TheRecordListsOnlyTheChosenContractsHedgesOfEveryDay) {
    // Places the order through the controller and not the entry frame, so that the purpose and the
    // contract can be chosen freely.
    const auto Place = [&](const std::string& Code, THedgeType Hedge, int Lots) {
        const int ArbNo = TBondRig::Records()->GetItemsByCode(Code, "")->GetArbNo();
        EXPECT_TRUE(TBondRig::Controllor()->DoFutuEntrust(ArbNo, Code, TArbSide::Open, {}, Lots, {Hedge, ""}));
        Settle();
    };
    // Opens the tab, or takes the one already open, and tells it the contract through the message.
    const auto Follow = [&](const std::string& Code) {
        const TGrid* Grid = GridOf(OpenFrame<TfrmBond_TQBZ_Entrust>(), "ADOperRecInfo");
        Dock().SendLinkMessage(AllFrames, LAYOUT_HEDGEFUTUCODE, LinkParam(Code));
        return Grid;
    };
    Exchange().SetFillMode(Sim::TFillMode::Whole);
    Place(NearContract, THedgeType::Hedge, 4);
    Restart(StartDate().AddDays(1));
    Start();

    // Today's first order has the number of yesterday's.
    Exchange().SetFillMode(Sim::TFillMode::None);
    // The tab follows the contract before today's orders are placed, so their rows have to come in
    // by themselves.
    const TGrid* Grid = Follow(NearContract);
    Place(NearContract, THedgeType::Hedge, 3);
    const int Today = Exchange().LastOrder().No;
    Place(NearContract, THedgeType::Speculation, 2);
    Place("TF2409", THedgeType::Hedge, 1);
    // Two rows with the same number, one from each day. The speculative order and the one for the
    // other contract are left out.
    EXPECT_THAT(ColumnOf(Grid, "委托单号"), ElementsAre(IntToStr(Today), IntToStr(Today)));
    EXPECT_THAT(ColumnOf(Grid, "成交数量"), ElementsAre("4", "0"));
    EXPECT_THAT(ColumnOf(Follow("TF2409"), "委托数量"), ElementsAre("1"));
    // An empty code names no contract, which leaves only the heading.
    EXPECT_EQ(Follow("")->GetRowCountEx(), 1);
    EXPECT_EQ(GetEntrustStatusName(TEntrustState::Held), "未报");
    EXPECT_EQ(GetEntrustStatusName(TEntrustState::Other), "未知");

    Follow(NearContract);
    Exchange().Fill(Today, 1);
    // The frame goes while one fill is still on its way and another follows. Neither may reach the
    // freed frame when Settle delivers them.
    Dock().FreeFrame(TfrmBond_TQBZ_Entrust::ClassName);
    Exchange().Fill(Today, 1);
    Settle();
}

// A hedge record deleted while the tab follows its contract takes its orders off the tab, and the contract's
// next hedge shows there from the record made for it.
TEST_F(THedgeTest, TheRecordTabFollowsTheContractsHedgeRecordThroughADeletion) {
    const auto Place = [&](int Lots) {
        // Looks the record up for each order. After the deletion the old one is gone, and the
        // number has to come from the record made in its place.
        const int ArbNo = TBondRig::Records()->GetItemsByCode(NearContract, "")->GetArbNo();
        EXPECT_TRUE(TBondRig::Controllor()->DoFutuEntrust(ArbNo, NearContract, TArbSide::Open, {}, Lots,
                                                          {THedgeType::Hedge, ""}));
        Settle();
    };
    Exchange().SetFillMode(Sim::TFillMode::Whole);
    const TGrid* Grid = GridOf(OpenFrame<TfrmBond_TQBZ_Entrust>(), "ADOperRecInfo");
    Dock().SendLinkMessage(AllFrames, LAYOUT_HEDGEFUTUCODE, LinkParam(std::string(NearContract)));
    Place(4);
    EXPECT_THAT(ColumnOf(Grid, "委托数量"), ElementsAre("4"));

    TBondRig::Records()->DeleteByArbNo(*TBondRig::Records()->GetItemsByCode(NearContract, ""));
    Settle();
    // Only the heading is left: the tab must not keep rows of a record that no longer exists.
    EXPECT_EQ(Grid->GetRowCountEx(), 1);
    Place(2);
    // The tab shows the new record's 2 lots without being told the contract again, and the 4 lots
    // of the deleted one do not return.
    EXPECT_THAT(ColumnOf(Grid, "委托数量"), ElementsAre("2"));
}

TEST_F(THedgeTest, OneCombinationsHedgeIsCancelledAndPlacedAgainWithoutTheOthers) {
    const std::string Bond = CTD()->GetBondItem()->GetCode();
    const auto First = Store("甲", TDistributeKind::Money, {Bond + ",1"});
    const auto Second = Store("乙", TDistributeKind::Money, {Bond + ",1"});
    Exchange().SetFillMode(Sim::TFillMode::None);
    PinPair(*this);
    auto* Entry = OpenFrame<TfrmBond_Entrust>();
    Choose(Entry, "cbbFutuCode", NearContract);
    Type(Entry, "edtfutuprice", "97.3");
    const auto Place = [&](const char* Combin, const char* Lots) {
        Choose(Entry, "cbbStockGroup", Combin);
        Type(Entry, "edtFutuAmount", Lots);
        Click(Entry, "btnfutu");
        return Exchange().LastOrder().No;
    };
    // Lots of the order that are still open at the exchange; 0 once it is filled or cancelled.
    const auto Rest = [&](int No) { return Exchange().FindOrder(No)->Rest(); };
    const int OfFirst = Place("甲", "2");
    const int OfSecond = Place("乙", "3");
    Told();

    Choose(Entry, "cbbStockGroup", "甲");
    Click(Entry, "btnCD");
    // Both hedges are on the same contract, so the cancel has to pick by combination: the 2 lots
    // go and the other 3 stay.
    EXPECT_EQ(std::pair(Rest(OfFirst), Rest(OfSecond)), std::pair(0, 3));
    // The answer is set before the click that raises the question. With No nothing may be sent, so
    // the last order is still the second hedge.
    MessageBoxes().Answer(TModalResult::No);
    Click(Entry, "btnBD");
    EXPECT_EQ(Exchange().LastOrder().No, OfSecond);
    Click(Entry, "btnBD");
    const Sim::TOrder Again = Exchange().LastOrder();
    EXPECT_EQ(Again.Amount, 2);

    Choose(Entry, "cbbStockGroup", "乙");
    // For the other hedge the cancel and the new order come together. The order of 2 lots that was
    // just placed again must stay untouched.
    Click(Entry, "btnCB");
    Pass(2000, 500);
    EXPECT_EQ(std::pair(Rest(Again.No), Rest(OfSecond)), std::pair(2, 0));
    EXPECT_EQ(Exchange().LastOrder().Amount, 3);
    const std::string Replacing = "期货合约 = TF2406 2手（今日已撤2手）\r\n\r\n您确定要进行补单操作吗?";
    // The first question appears twice, as it was refused once. The last one speaks of open lots
    // still to be cancelled, the others of lots cancelled today.
    EXPECT_THAT(Told(), ElementsAre(Replacing, Replacing,
                                    "期货合约 = TF2406 3手（待撤挂单3手）\r\n\r\n您确定要进行撤补操作吗?"));
    const auto Orders = TBondRig::Records()->GetItemsByCode(NearContract, "")->GetFutuEntrustList();
    // Entries 0 and 1 are the first orders, 2 and 3 their replacements. Each replacement names its
    // own combination.
    EXPECT_EQ(Orders->GetItem(2)->GetCombinId(), IntToStr(First->GetCombinId()));
    EXPECT_EQ(Orders->GetItem(3)->GetCombinId(), IntToStr(Second->GetCombinId()));
    EXPECT_THAT(LedgerDifferences(Exchange(), *TBondRig::Records()), IsEmpty());

    // The choice outlives a change in 组合管理, but not its combination.
    Dock().SendLinkMessage(AllFrames, LAYOUT_COMBINCHANGED, 0);
    EXPECT_EQ(TextOf(Entry, "cbbStockGroup"), "乙");
    TBondCombin::Instance().RemoveItem(*Second);
    Dock().SendLinkMessage(AllFrames, LAYOUT_COMBINCHANGED, 0);
    // With the combination gone the choice is cleared, so no further order can be placed in its
    // name.
    EXPECT_EQ(TextOf(Entry, "cbbStockGroup"), "");
}

// A combination's hedge and a single bond's on one contract keep apart through a partial fill and a restart,
// and a delayed re-order keeps to the hedge it was asked for when the trader has moved on to the other.
TEST_F(THedgeTest, ACombinationsHedgeAndABondsHedgeKeepApartAcrossARestart) {
    const std::string Bond = CTD()->GetBondItem()->GetCode();
    const auto Combin = Store("甲", TDistributeKind::Money, {Bond + ",1"});
    Exchange().SetFillMode(Sim::TFillMode::None);
    PinPair(*this);
    // Frames do not outlive a restart, so the entry frame has to be opened and filled in again
    // afterwards.
    const auto OpenEntry = [&] {
        auto* Entry = OpenFrame<TfrmBond_Entrust>();
        Choose(Entry, "cbbFutuCode", NearContract);
        Type(Entry, "edtfutuprice", "97.3");
        return Entry;
    };
    const auto ForCombin = [&](QWidget* Entry) {
        Choose(Entry, "cbb4", "债券组合");
        Choose(Entry, "cbbStockGroup", "甲");
    };
    const auto ForBond = [&](QWidget* Entry) {
        Choose(Entry, "cbb4", "单只债券");
        Type(Entry, "edtStockCode", Bond);
    };
    const auto Place = [&](QWidget* Entry, const char* Lots) {
        Type(Entry, "edtFutuAmount", Lots);
        Click(Entry, "btnfutu");
        return Exchange().LastOrder().No;
    };
    const auto Rest = [&](int No) { return Exchange().FindOrder(No)->Rest(); };
    auto* Entry = OpenEntry();
    ForCombin(Entry);
    const int OfCombin = Place(Entry, "2");
    ForBond(Entry);
    const int OfBond = Place(Entry, "3");
    // One of the bond hedge's 3 lots is filled, which leaves 2. The restart has to bring back this
    // partial fill along with the owner of each order.
    Exchange().Fill(OfBond, 1);
    Settle();

    Restart();
    // The fill mode and the pinned prices are set again after the restart, before any order is
    // placed.
    Exchange().SetFillMode(Sim::TFillMode::None);
    Start();
    PinPair(*this);
    Told();
    Entry = OpenEntry();
    ForCombin(Entry);
    Click(Entry, "btnCD");
    // Cancelling for the combination after the restart must still leave the bond hedge's 2 lots
    // alone.
    EXPECT_EQ(std::pair(Rest(OfCombin), Rest(OfBond)), std::pair(0, 2));
    Click(Entry, "btnBD");
    const Sim::TOrder Again = Exchange().LastOrder();
    EXPECT_EQ(Again.Amount, 2);

    ForBond(Entry);
    Click(Entry, "btnCB");
    // The choice goes back to the combination while the bond's replacement is still waiting for
    // its delay. The order that then goes out has to belong to the bond.
    ForCombin(Entry);
    Pass(2000, 500);
    EXPECT_EQ(std::pair(Rest(Again.No), Rest(OfBond)), std::pair(2, 0));
    const Sim::TOrder Replaced = Exchange().LastOrder();
    EXPECT_NE(Replaced.No, Again.No);
    // 3 lots less the one filled before the restart.
    EXPECT_EQ(Replaced.Amount, 2);
    EXPECT_THAT(Told(), ElementsAre("期货合约 = TF2406 2手（今日已撤2手）\r\n\r\n您确定要进行补单操作吗?",
                                    "期货合约 = TF2406 2手（待撤挂单2手）\r\n\r\n您确定要进行撤补操作吗?"));
    const auto Orders = TBondRig::Records()->GetItemsByCode(NearContract, "")->GetFutuEntrustList();
    const int Count = Orders->GetCount();
    EXPECT_EQ(Orders->GetItem(Count - 2)->GetCombinId(), IntToStr(Combin->GetCombinId()));
    // For a single bond the field holds the bond's code, for a combination its identifier. That is
    // how the two hedges are told apart.
    EXPECT_EQ(Orders->GetItem(Count - 1)->GetCombinId(), Bond);
    EXPECT_THAT(LedgerDifferences(Exchange(), *TBondRig::Records()), IsEmpty());
}

// Yesterday's unfilled rest counts as cancelled, and the trader is told so before it goes out again.
TEST_F(THedgeTest, AReorderNamesTheLotsOfAnEarlierDayApart) {
    Store("甲", TDistributeKind::Money, {CTD()->GetBondItem()->GetCode() + ",1"});
    // Leaves 5 - 2 = 3 lots open at the end of the first day.
    PlaceHedge("5", 2);
    Restart(StartDate().AddDays(1));
    Start();
    // On the second day 4 - 1 = 3 more are left, which the next click cancels.
    auto* Entry = PlaceHedge("4", 1);
    Click(Entry, "btnCD");
    Told();

    const int Last = Exchange().LastOrder().No;
    MessageBoxes().Answer(TModalResult::No);
    Click(Entry, "btnBD");
    EXPECT_EQ(Exchange().LastOrder().No, Last);
    Click(Entry, "btnBD");
    // Both rests go out as one order: 3 of today and 3 of the earlier day.
    EXPECT_EQ(Exchange().LastOrder().Amount, 6);
    // The question lists both parts and warns that earlier orders may have been filled after the
    // program stopped, so the account should be compared first. It is asked twice, as the first
    // answer was No.
    const std::string Question =
        "期货合约 = TF2406 6手（今日已撤3手，往日未成交3手）\r\n\r\n"
        "往日的委托可能已在程序停止后成交，请先核对账户！\r\n\r\n您确定要进行补单操作吗?";
    EXPECT_THAT(Told(), ElementsAre(Question, Question));
    EXPECT_THAT(LedgerDifferences(Exchange(), *TBondRig::Records()), IsEmpty());
}

TEST_F(THedgeTest, ARunningFrameForgetsTheEvesPriceAndOffersItsLapsedLotsAsAfterARestart) {
    Store("甲", TDistributeKind::Money, {CTD()->GetBondItem()->GetCode() + ",1"});
    auto* Entry = PlaceHedge("5", 2);
    Told();

    // One second before midnight. The date changes while the frame is open and without a restart.
    Clock::SetNow(StartDate() + EncodeTime(23, 59, 59));
    Pass(2000, 100);
    // A price of the day before must not be used by mistake. The field goes back to 0, which the
    // order check refuses.
    EXPECT_EQ(TextOf(Entry, "edtfutuprice"), "0");
    Click(Entry, "btnBD");
    EXPECT_THAT(Told(), ElementsAre("期货买卖的价格必须大于0!"));

    PinPair(*this);
    Type(Entry, "edtfutuprice", "97.3");
    Click(Entry, "btnBD");
    EXPECT_THAT(Told(),
                ElementsAre("期货合约 = TF2406 3手（往日未成交3手）\r\n\r\n"
                            "往日的委托可能已在程序停止后成交，请先核对账户！\r\n\r\n您确定要进行补单操作吗?"));
    // The 3 lots left of 5 count as lapsed, just as they would after a restart, and need no cancel
    // before they are placed again.
    EXPECT_EQ(Exchange().LastOrder().Amount, 3);
    EXPECT_THAT(LedgerDifferences(Exchange(), *TBondRig::Records()), IsEmpty());
}

TEST_F(THedgeTest, TheHedgingWindowsShowTheNewDaysDateAndInterbankRatesOnceTheDateMovesOn) {
    Sim::TInfoService& Requests = Services().Requests();
    Requests.SetRows(FN_INTERBANK_REPO, {{{"Rate1D", "1.7720"}, {"Rate7D", "1.9150"}}});
    auto* Calculator = OpenFrame<TfrmBond_TQBZ>();
    auto* Entry = OpenFrame<TfrmBond_Entrust>();
    EXPECT_EQ(TextOf(Calculator, "edtdate"), "2024-05-14");
    EXPECT_EQ(TextOf(Entry, "edtYHJ1"), "1.7720");

    // The new rates are there before the date changes, so the frame shows them only if it asks
    // again.
    Requests.SetRows(FN_INTERBANK_REPO, {{{"Rate1D", "1.7810"}, {"Rate7D", "1.9020"}}});
    // A repo quote in the second after midnight, before the frame's timer has looked at the date.
    Clock::SetNow(StartDate().AddDays(1) + EncodeTime(0, 0, 0, 200));
    SendQuote(Quote("204001").Last(1.85_cur));
    // The quote alone makes the frame notice the new day; the timer has not run yet.
    EXPECT_EQ(std::tuple(TextOf(Entry, "edtYHJ1"), TextOf(Entry, "edtYHJ7")), std::tuple("1.7810", "1.9020"));
    Pass(2000, 100);
    EXPECT_EQ(TextOf(Calculator, "edtdate"), "2024-05-15");
    EXPECT_EQ(std::tuple(TextOf(Entry, "edtYHJ1"), TextOf(Entry, "edtYHJ7")), std::tuple("1.7810", "1.9020"));
    // One request when the frame was opened and one for the new day. The timer, which comes later,
    // must not ask a third time.
    EXPECT_EQ(Requests.Sent(FN_INTERBANK_REPO).size(), 2U);
}

TEST_F(THedgeTest, AnOrderNeedsItsInputAndAConfirmation) {
    auto* Frame = OpenFrame<TfrmBond_Entrust>();
    Click(Frame, "btnfutu");
    Choose(Frame, "cbbFutuCode", NearContract);
    const std::string Price = TextOf(Frame, "edtfutuprice");
    // A contract is chosen but no combination, so there is no hedge whose orders could be
    // cancelled.
    Click(Frame, "btnCD");
    Choose(Frame, "cbb4", "单只债券");
    Type(Frame, "edtStockCode", "019999");
    Type(Frame, "edtfutuprice", "0");
    // With a bond named, the cancel goes through without a word, although the price is 0. The two
    // clicks after it do complain.
    Click(Frame, "btnCD");
    Click(Frame, "btnBD");
    Click(Frame, "btnfutu");
    EXPECT_THAT(Told(), ElementsAre("请选择期货合约编号!", "请选择国债组合!", "期货买卖的价格必须大于0!",
                                    "期货买卖的手数必须大于0!"));
    // The focus is put into the field that the last message was about.
    EXPECT_EQ(FocusIn(Frame), "edtFutuAmount");

    Type(Frame, "edtFutuAmount", "2");
    Type(Frame, "edtfutuprice", Price);
    MessageBoxes().Answer(TModalResult::No);
    Click(Frame, "btnfutu");
    EXPECT_THAT(Exchange().Orders(), IsEmpty());
    // The refusal comes from the exchange after the trader has confirmed, and its reason is added
    // to the closing message.
    Exchange().RefuseNext("资金不足");
    Click(Frame, "btnfutu");
    EXPECT_EQ(Told().back(), "委托结束!\r\n资金不足");

    Exchange().SetFillMode(Sim::TFillMode::Whole);
    Click(Frame, "btnfutu");
    EXPECT_EQ(Exchange().HeldShort(NearContract, THedgeType::Hedge), 2);
    EXPECT_EQ(
        TBondRig::Records()->GetItemsByCode(NearContract, "")->GetFutuEntrustList()->GetItem(0)->GetCombinId(),
        "019999");
    // Closing turns the direction round by itself, because a short hedge is closed by buying. The
    // 2 lots typed before still stand in the field.
    Choose(Frame, "cbbOCType", "平仓");
    EXPECT_EQ(TextOf(Frame, "cbbBSType"), "买入");
    Click(Frame, "btnfutu");
    EXPECT_EQ(Exchange().HeldShort(NearContract, THedgeType::Hedge), 0);
}

TEST_F(THedgeTest, RepoRatesFollowQuotesAndAFailedQueryIsRepeatedEverMoreSlowly) {
    Sim::TInfoService& Requests = Services().Requests();
    const auto Asked = [&] { return Requests.Sent(FN_INTERBANK_REPO).size(); };
    // Taken before the frame is opened, to be compared with the count after it is gone.
    const int Registrations = Services().Quotes().RegistrationCount();
    Requests.SetFault(FN_INTERBANK_REPO, {.ResultCode = 1});
    auto* Frame = OpenFrame<TfrmBond_Entrust>();
    SendQuote(Quote("204001").Last(1.85_cur));
    SendQuote(Quote("204007").Last(2.105_cur));
    EXPECT_EQ(TextOf(Frame, "edtCN1"), "1.85");
    EXPECT_EQ(TextOf(Frame, "edtCN7"), "2.105");
    // Before the first trade of the next day a repo quote has only its close; one with neither price is no
    // rate.
    SendQuote(Quote("204007").Last(0).PrevClose(2.2_cur));
    EXPECT_EQ(TextOf(Frame, "edtCN7"), "2.2");
    SendQuote(Quote("204001").Last(0));
    // A quote with neither a last price nor a close is ignored, and the rate shown before stays.
    EXPECT_EQ(TextOf(Frame, "edtCN1"), "1.85");

    Pass(6000, 1000);
    EXPECT_EQ(Asked(), 3U) << "at 0, 1 and 3 seconds";
    Pass(120'000, 5000);
    // Only three more attempts in the two minutes that follow, against three in the first six
    // seconds.
    EXPECT_EQ(Asked(), 6U);
    EXPECT_EQ(TextOf(Frame, "edtYHJ1"), "0.00");

    // Opening the frame again starts a new request at once, whatever the wait of the former one
    // had grown to.
    const auto Reopen = [&](Sim::TRequestFault Fault) {
        Requests.SetFault(FN_INTERBANK_REPO, Fault);
        Dock().CloseFrame(TfrmBond_Entrust::ClassName);
        OpenFrame<TfrmBond_Entrust>();
    };
    Requests.SetRows(FN_INTERBANK_REPO, {{{"Rate1D", "1.7720"}, {"Rate7D", "n/a"}}});
    Reopen({});
    EXPECT_EQ(TextOf(Frame, "edtYHJ1"), "1.7720");
    // The host's text is shown as it came, even if it is no number; an empty one replaces the
    // former rate.
    EXPECT_EQ(TextOf(Frame, "edtYHJ7"), "n/a");
    Requests.SetRows(FN_INTERBANK_REPO, {{{"Rate1D", "1.7810"}, {"Rate7D", ""}}});
    Reopen({});
    EXPECT_EQ(TextOf(Frame, "edtYHJ1"), "1.7810");
    EXPECT_EQ(TextOf(Frame, "edtYHJ7"), "");

    Reopen({.ResultCode = 1, .DelayMs = 1000});
    // The frame is freed while a failing answer is still under way. The answer must find no frame
    // to update and start no further attempt.
    Dock().FreeFrame(TfrmBond_Entrust::ClassName);
    Pass(10'000, 1000);
    // 6 requests before, and one for each of the three times the frame was opened again.
    EXPECT_EQ(Asked(), 9U);
    EXPECT_EQ(Services().Quotes().RegistrationCount(), Registrations);
}

TEST_F(THedgeTest, MoneyWeightsStayWithinTheWholeAndAreStored) {
    const std::string A = BondAt(0)->GetCode();
    const std::string B = BondAt(1)->GetCode();
    const std::string C = BondAt(2)->GetCode();
    Store("三", TDistributeKind::Money, {A + ",0.6", B + ",0.3", C + ",0.1"});
    InGroupDialog([&](QWidget* Form) {
        TGrid* Members = GridOf(Form, "ADGroupinfo");
        // Money not put into bonds is no fault: one member of three leaves the rest as they were.
        ClickCell(GridOf(Form, "lvGroupName"), 0, 1);
        Click(Form, "btnEditGroup");
        // The third row is the member with 0.1. Without it the shares add up to 0.9, which is
        // accepted.
        ClickCell(Members, 1, 3);
        Click(Form, "btnFutuDel");
        Click(Form, "btnSave");
        EXPECT_THAT(Told(), IsEmpty());

        // The blanks around the name are dropped before it is stored.
        AddGroup(Form, " Hedge ");
        PutMember(Form, "btnFutuAdd", A, "0.6");
        PutMember(Form, "btnFutuAdd", B, "0.3");
        // 0.6 + 0.3 + 0.2 = 1.1 is more than the whole, so this member is refused and the grid
        // keeps two rows.
        PutMember(Form, "btnFutuAdd", C, "0.2");
        ClickCell(Members, 1, 1);
        // Taking another member's code does not take that member's share out of the sum.
        PutMember(Form, "btnFutuEdit", B, "0.8");
        EXPECT_THAT(Told(), ElementsAre("您的百分比已经超过100%，请重新填写！",
                                        "您的百分比已经超过100%，请重新填写！"));
        // A share keeps every decimal typed, as the combination counts it.
        PutMember(Form, "btnFutuEdit", A, "0.33333");
        EXPECT_THAT(RowOf(Members, 1), ElementsAre("1", A, BondAt(0)->GetName(), "0.33333"));
        SaveScreenshot(Form);
        Click(Form, "btnSave");
        EXPECT_THAT(Told(), IsEmpty());

        // Names that differ only in upper and lower case count as the same.
        AddGroup(Form, "hedge");
        EXPECT_THAT(Told(), ElementsAre("组合名称名称重复，请修改!"));
        AddGroup(Form, "空");
        // A combination without members is not kept: neither the list below nor the one after the
        // restart has it.
        Click(Form, "btnSave");
        AddGroup(Form, "数量", "按固定数量分配");
        PutMember(Form, "btnFutuAdd", B, "5000");
        Click(Form, "btnSave");
        EXPECT_THAT(ColumnOf(GridOf(Form, "lvGroupName"), "类型"), ElementsAre("百分比", "百分比", "数量"));
    });
    Restart();
    EXPECT_THAT(CombinNames(), ElementsAre("三", "Hedge", "数量"));
    EXPECT_THAT(FindCombinByName("三")->GetMembers(), ElementsAre(A + ",0.6", B + ",0.3"));
    EXPECT_THAT(FindCombinByName("Hedge")->GetMembers(), ElementsAre(A + ",0.33333", B + ",0.3"));
}

// A member's code may be one the monitor does not list. A weight that is no number counts as 0, as the
// combination reads it; any other is read as typed. The dialog stays
// open until both are right, and the grid takes none of the refused ones.
TEST_F(THedgeTest, AMemberTakesEveryWeightItsCombinationCanCount) {
    const std::string A = BondAt(0)->GetCode();
    InGroupDialog([&](QWidget* Form) {
        for (const auto& [Kind, Cases] :
             {std::pair(
                  "按固定数量分配",
                  std::vector<std::pair<std::string, std::string>>{
                      {".", ""}, {"0", ""}, {"1.2.3", ""}, {"4000", ""}, {"4000.5", ""}, {"4000.00001", ""}}),
              {"按资金百分比分配", {{".", ""}, {"0", ""}, {"1.2.3", ""}, {"0.33333", ""}, {"0.66667", ""}}}}) {
            // Starts a new combination for each kind, so the shares of one kind do not count
            // towards the other's sum.
            AddGroup(Form, "新", Kind);
            // A bond the monitor does not list is a member all the same; the host knows no name of it.
            PutMember(Form, "btnFutuAdd", "999999", "0");
            TGrid* Members = GridOf(Form, "ADGroupinfo");
            EXPECT_THAT(Told(), IsEmpty()) << Kind;
            EXPECT_THAT(RowOf(Members, 1), ElementsAre("1", "999999", "", "0")) << Kind;
            for (const auto& [Weight, Complaint] : Cases) {
                // The count includes the heading, so it is also the index of the row that a new
                // member gets.
                const int Rows = Members->GetRowCountEx();
                WhenShown<TfrmBondCTD_Group_Stcokinfo>([&](QWidget* Info) {
                    Type(Info, "edtStockCode", A);
                    Type(Info, "edtStockNum", Weight);
                    Click(Info, "btnOK");
                    if (Complaint.empty())
                        return;
                    EXPECT_THAT(Told(), ElementsAre(Complaint)) << Kind << " " << Weight;
                    EXPECT_EQ(FocusIn(Info), "edtStockNum");
                    EXPECT_TRUE(Info->isVisible());
                    Click(Info, "btnCancel");
                });
                Click(Form, "btnFutuAdd");
                EXPECT_THAT(Told(), IsEmpty()) << Kind << " " << Weight;
                EXPECT_EQ(Members->GetRowCountEx(), Complaint.empty() ? Rows + 1 : Rows)
                    << Kind << " " << Weight;
                if (Complaint.empty()) {
                    // The grid shows the weight just as it was typed, also where it counts as 0.
                    // For the shares 0.33333 + 0.66667 reaches the whole exactly, which is still
                    // allowed.
                    EXPECT_EQ(Members->GetCellEx(3, Rows), Weight) << Kind;
                }
            }
            // Leaves the combination unsaved, so that none is left at the end.
            Click(Form, "btnCancel");
        }
    });
    EXPECT_THAT(CombinNames(), IsEmpty());
}

// A weight in the file is read alike by the combination and the calculator, and a change of that combination is
// confirmed with it as it stands; one below nothing is not confirmed until it is put right.
TEST_F(THedgeTest, AStoredWeightIsReadAlikeEverywhereAndOneBelowNothingMustBePutRight) {
    const auto [A, B] = TwoPricedBonds();
    const auto Combin =
        Store("旧", TDistributeKind::Quantity, {A->GetCode() + ",4000.5", B->GetCode() + ",6000"});
    auto* Frame = OpenFrame<TfrmBond_TQBZ>();
    Choose(Frame, "cbbStockGroup", "旧");
    // Halves of a bond count too: 4000.5 * 100 = 400050, and 6000 * 98.5 = 591000.
    EXPECT_THAT(ColumnOf(GridOf(Frame, "ADTQBZInfo"), "债券总面值"), ElementsAre("400050.00", "591000.00"));
    EXPECT_EQ(TextOf(Frame, "edtTotalNum"), "991050.00");
    Pass(CalcMs, 1000);
    // The mean of both durations, weighted with the members' amounts out of their sum of 991050.
    const double Duration =
        (A->GetRealModifiedDuration() * 400'050 + B->GetRealModifiedDuration() * 591'000) / 991'050;
    EXPECT_NEAR(Combin->GetDuration().ToDouble(), Duration, 0.0002);
    // A new price reaches the grid with the recalculation that takes it into the duration.
    Market().SetPrice(B->GetCode(), 99);
    Pass(CalcMs, 1000);
    // 6000 * 99 = 594000, and the total grows by the same 3000.
    EXPECT_THAT(ColumnOf(GridOf(Frame, "ADTQBZInfo"), "债券总面值"), ElementsAre("400050.00", "594000.00"));
    EXPECT_EQ(TextOf(Frame, "edtTotalNum"), "994050.00");

    const auto Below = Store("负", TDistributeKind::Quantity, {A->GetCode() + ",-1", B->GetCode() + ",6000"});
    InGroupDialog([&](QWidget* Form) {
        ClickCell(GridOf(Form, "lvGroupName"), 0, 1);
        Click(Form, "btnEditGroup");
        // Saving without a change has to accept the fraction that was stored before.
        Click(Form, "btnSave");
        EXPECT_THAT(Told(), IsEmpty());
        ClickCell(GridOf(Form, "lvGroupName"), 0, 2);
        Click(Form, "btnEditGroup");
        Click(Form, "btnSave");
        // The message names the member, as the weight is in the stored data and was not typed just
        // now.
        EXPECT_THAT(Told(), ElementsAre(A->GetCode() + "的所占份额必须是不小于0的数字!"));
        ClickCell(GridOf(Form, "ADGroupinfo"), 1, 1);
        PutMember(Form, "btnFutuEdit", A->GetCode(), "4000");
        Click(Form, "btnSave");
    });
    EXPECT_THAT(Combin->GetMembers(), ElementsAre(A->GetCode() + ",4000.5", B->GetCode() + ",6000"));
    EXPECT_THAT(Below->GetMembers(), ElementsAre(A->GetCode() + ",4000", B->GetCode() + ",6000"));
}

TEST_F(THedgeTest, ChangesAreKeptOnlyWhenConfirmed) {
    // These codes are no bonds of the monitor, so the grid shows them with the name for unknown.
    Store("甲", TDistributeKind::Quantity, {"111111,1", "222222,2"});
    const std::string C = BondAt(2)->GetCode();
    const std::string D = BondAt(3)->GetCode();
    Store("乙", TDistributeKind::Quantity, {C + ",3", D + ",4"});
    Store("丙", TDistributeKind::Quantity, {"555555,5"});
    InGroupDialog([&](QWidget* Form) {
        TGrid* Groups = GridOf(Form, "lvGroupName");
        const TGrid* Members = GridOf(Form, "ADGroupinfo");
        const auto DropFirstMember = [&] {
            Click(Form, "btnEditGroup");
            Click(Form, "btnFutuDel");
        };
        EXPECT_THAT(RowOf(Members, 1), ElementsAre("1", "111111", "未知", "1"));
        // No combination has been selected yet, so there is nothing to delete, and the dialog asks
        // for a choice.
        Click(Form, "btnDelGroup");
        ClickCell(Groups, 0, 1);
        DropFirstMember();
        // Answers in advance the question about unsaved changes that the next click on another
        // combination raises. With No the dropped member comes back.
        MessageBoxes().Answer(TModalResult::No);
        ClickCell(Groups, 0, 2);
        EXPECT_THAT(ColumnOf(Members, "债券代码"), ElementsAre(C, D));
        DropFirstMember();
        // With Yes the change to the second combination is stored, and its first member is gone
        // for good.
        MessageBoxes().Answer(TModalResult::Yes);
        ClickCell(Groups, 0, 3);
        MessageBoxes().Answer(TModalResult::No);
        Click(Form, "btnDelGroup");
        // The heading and three combinations: refusing the question has deleted nothing.
        EXPECT_EQ(Groups->GetRowCountEx(), 4);
        Click(Form, "btnDelGroup");

        ClickCell(Groups, 0, 2);
        // Removes the only member left, so the edit button has no row to work on. Saving the empty
        // list does not take effect, and the stored member is still there after the restart.
        DropFirstMember();
        Click(Form, "btnFutuEdit");
        Click(Form, "btnSave");
        ClickCell(Groups, 0, 1);
        // The dialog ends with this change unsaved, so it must not show after the restart.
        DropFirstMember();
        EXPECT_THAT(Told(), ElementsAre("请选择您要删除的组合名称!", "是否保存您对债券组合的修改操作？",
                                        "是否保存您对债券组合的修改操作？", "您是否删除组合丙？",
                                        "您是否删除组合丙？", "请选择您需要修改的国债信息记录！"));
    });
    Restart();
    EXPECT_THAT(CombinNames(), ElementsAre("甲", "乙"));
    EXPECT_THAT(FindCombinByName("甲")->GetMembers(), ElementsAre("111111,1", "222222,2"));
    EXPECT_THAT(FindCombinByName("乙")->GetMembers(), ElementsAre(D + ",4"));
}

// A combination listed but not stored would be gone after a restart, and its hedges would name an identifier
// that it never had.
TEST_F(THedgeTest, ACombinationThatCannotBeStoredIsRefusedWithTheReason) {
    const std::string A = BondAt(0)->GetCode();
    const std::string B = BondAt(1)->GetCode();
    Store("甲", TDistributeKind::Quantity, {A + ",1"});
    // A second connection to the program's own file, through which the test makes the storing
    // fail.
    SQLite::Database File(GetSystemConst().ParamPath() + "DataNew.vx", SQLite::OPEN_READWRITE);
    // Each insert into this table now fails with the given text, which has to turn up in the
    // message to the trader.
    File.exec("create trigger Full before insert on BondCombinSub begin select raise(fail, 'no room'); end");
    InGroupDialog([&](QWidget* Form) {
        TGrid* Groups = GridOf(Form, "lvGroupName");
        for (const char* Name : {"乙", "丙"}) {
            AddGroup(Form, Name, "按固定数量分配");
            PutMember(Form, "btnFutuAdd", B, "2");
            Click(Form, "btnSave");
        }
        ClickCell(Groups, 0, 1);
        Click(Form, "btnEditGroup");
        PutMember(Form, "btnFutuAdd", B, "2");
        Click(Form, "btnSave");
        // Two kinds of failure are told apart: a combination that was not added and members that
        // were not changed.
        EXPECT_THAT(Told(), ElementsAre("组合乙保存失败，未新增：DataNew.vx: no room",
                                        "组合丙保存失败，未新增：DataNew.vx: no room",
                                        "组合甲的成员保存失败，未修改：DataNew.vx: no room"));
        // The list and the members shown are those that are stored, as if the three attempts had
        // not been made.
        EXPECT_THAT(ColumnOf(Groups, "组合名称"), ElementsAre("甲"));
        EXPECT_THAT(ColumnOf(GridOf(Form, "ADGroupinfo"), "债券代码"), ElementsAre(A));

        File.exec("drop trigger Full");
        // The name used in the failed attempt is free again, so nothing of that attempt was left
        // behind.
        AddGroup(Form, "乙", "按固定数量分配");
        PutMember(Form, "btnFutuAdd", B, "2");
        Click(Form, "btnSave");
    });
    EXPECT_EQ(TBondCombin::Instance().GetCount(), 2);
    // Orders name their hedge by this identifier, so two combinations must never share one.
    EXPECT_NE(FindCombinByName("乙")->GetCombinId(), FindCombinByName("甲")->GetCombinId());
    Restart();
    EXPECT_THAT(CombinNames(), ElementsAre("甲", "乙"));
    EXPECT_THAT(FindCombinByName("甲")->GetMembers(), ElementsAre(A + ",1"));
}

// An empty list would hide the stored combinations, and one made again under a stored name would stand beside
// it.
TEST_F(THedgeTest, ACombinationListThatCannotBeReadIsSaidAndReadAgainWhenAsked) {
    Store("甲", TDistributeKind::Quantity, {BondAt(0)->GetCode() + ",1"});
    Restart();
    // Makes the database module while the table still has its name, so that the failure comes from
    // reading the combinations.
    GetDBModule();
    SQLite::Database File(GetSystemConst().ParamPath() + "DataNew.vx", SQLite::OPEN_READWRITE);
    File.exec("alter table BondCombinSub rename to Away");
    // As the shell opens it.
    RunHandler([&] { OpenFrame<TfrmBond_TQBZ>(); });
    EXPECT_THAT(TakeExceptions(), ElementsAre("DataNew.vx: no such table: BondCombinSub"));
    EXPECT_TRUE(Logged("读取国债组合失败：DataNew.vx: no such table: BondCombinSub"));

    File.exec("alter table Away rename to BondCombinSub");
    // Once the table is back, the next request reads the list again. The failure was not kept as
    // an empty list.
    EXPECT_THAT(CombinNames(), ElementsAre("甲"));
}

// Taken off the list, it would be back after a restart, with nothing said.
TEST_F(THedgeTest, ACombinationThatCannotBeDeletedStaysWithTheReason) {
    const std::string A = BondAt(0)->GetCode();
    Store("甲", TDistributeKind::Quantity, {A + ",1"});
    Store("乙", TDistributeKind::Quantity, {A + ",2"});
    SQLite::Database File(GetSystemConst().ParamPath() + "DataNew.vx", SQLite::OPEN_READWRITE);
    // Lets every deletion from the main table fail, while reading and adding still work.
    File.exec("create trigger Full before delete on BondCombinMain begin select raise(fail, 'no room'); end");
    InGroupDialog([&](QWidget* Form) {
        TGrid* Groups = GridOf(Form, "lvGroupName");
        ClickCell(Groups, 0, 1);
        Click(Form, "btnDelGroup");
        EXPECT_THAT(Told(), ElementsAre("您是否删除组合甲？", "组合甲删除失败，未删除：DataNew.vx: no room"));
        // Both combinations stay in the list, since both are still stored.
        EXPECT_THAT(ColumnOf(Groups, "组合名称"), ElementsAre("甲", "乙"));

        File.exec("drop trigger Full");
        // Selects the combination again and repeats the deletion, which now goes through without a
        // further restart.
        ClickCell(Groups, 0, 1);
        Click(Form, "btnDelGroup");
        EXPECT_THAT(ColumnOf(Groups, "组合名称"), ElementsAre("乙"));
    });
    Restart();
    EXPECT_THAT(CombinNames(), ElementsAre("乙"));
}

TEST_F(THedgeTest, TheSmallDialogsStayOpenUntilTheirFieldsAreFilled) {
    WhenShown<TfrmBondCTD_Group_info>([](QWidget* Form) {
        // A name of blanks counts as empty, and the dialog stays open for another try.
        Type(Form, "edtGroupName", "  ");
        Click(Form, "btnOK");
        Type(Form, "edtGroupName", "甲");
        // Leaving with Escape gives false even though a valid name has been typed.
        Press(Form, Qt::Key_Escape);
    });
    EXPECT_FALSE(ShowBondCTDGroupInfo());

    WhenShown<TfrmBondCTD_Group_Stcokinfo>([](QWidget* Form) {
        // The code is passed in, so the dialog shows the bond's name and puts the focus on the
        // weight, which is still missing.
        EXPECT_EQ(FocusIn(Form), "edtStockNum");
        EXPECT_EQ(TextOf(Form, "lblStockName"), BondAt(0)->GetName());
        Click(Form, "btnOK");
        Type(Form, "edtStockCode", "abc");
        Press(Form, Qt::Key_Backspace);
        // The weight is still empty too, but the message is about the code, which is checked
        // first.
        Click(Form, "btnOK");
        Click(Form, "btnCancel");
    });
    EXPECT_FALSE(ShowBondCTDGroupStockInfo(TDistributeKind::Money, BondAt(0)->GetCode()));
    EXPECT_THAT(Told(), ElementsAre("组合名称不能为空!", "所占份额不能为空!", "债券代码不能为空!"));
}

} // namespace
} // namespace Vantrel::Bond
