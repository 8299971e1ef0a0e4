// The order frame and the pair list, which work as one.
#include "uBondArbData.h"
#include "uBondRig.h"
#include "uDBModule.h"
#include "uSystemConst.h"
#include "uVantrelMonitor.h"
#include "uWindowTest.h"
#include "ufrmArbtab.h"
#include "ufrmBasisArbGroup.h"
#include "ufrmBondParamSet.h"

#include <QLabel>
#include <SQLiteCpp/SQLiteCpp.h>

namespace Vantrel::Bond {
namespace {

using Sim::TFillMode;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Drives the order frame and the pair list together through clicks and typed text, against a
// simulated exchange. Opening sells futures and buys bonds, and closing does the reverse. Each
// check compares what the grids, message boxes and logs show with the orders that reached the
// exchange.
class TArbFramesTest : public TWindowTest {
protected:
    explicit TArbFramesTest(const TRigOptions& Options = {}) : TWindowTest(Options) {}

    // The controllor must be current before the order frame is asked for: with no pair of accounts
    // chosen, OpenFrame returns a null frame. Freeing the order frame clears that choice, so a
    // test that reopens it has to set the controllor again.
    void OpenFrames() {
        VantrelCList()->SetCurControllor(TBondRig::Controllor());
        Order = OpenFrame<TfrmArbtab>();
        Pairs = OpenFrame<TfrmBasisArbGroup>();
    }

    // Fills the four choices that an opening order is refused without. Amounts stay at their
    // defaults, one futures lot and 10000 bonds. The levels are the sides that an opening order
    // meets: the first bid for the futures sold, the first ask for the bonds bought.
    void ChooseOpening(std::string_view Contract = NearContract) {
        Choose(Order, "cbbFutuContract", Contract);
        Choose(Order, "cbbStockCombList", BondCode);
        Choose(Order, "cbbFutuLevel", "买一价");
        Choose(Order, "cbbStockLevel", "卖一价");
    }

    // The answer is queued before the click, because the question comes up while the click is
    // still being handled.
    void Confirm(std::string_view Button) {
        MessageBoxes().Answer(TModalResult::Yes);
        Click(Order, Button);
    }

    TGrid* List() { return GridOf(Pairs, "ADArbInfo"); }
    TGrid* Legs() { return GridOf(Pairs, "ADGroupInfo"); }
    // Empty when the books of the records agree with the exchange, so a test ends on it to show
    // that no fill was lost or counted twice.
    TStrings Differences() { return LedgerDifferences(Exchange(), *TBondRig::Records()); }

    // Row 0 is the heading, which GetRowCountEx counts too. An empty list therefore has a count of
    // 1 and gives no ticks.
    std::vector<bool> Ticks() {
        std::vector<bool> Result;
        for (int Row = 1; Row < List()->GetRowCountEx(); ++Row)
            Result.push_back(List()->IsChecked(0, Row));
        return Result;
    }

    // Set while the fixture is being constructed, when just the base part is ready; the frame
    // pointers below are still unset. Tests that cross midnight call PinPair again for the new
    // day.
    const std::string BondCode = PinPair(*this);
    TfrmArbtab* Order = nullptr;
    TfrmBasisArbGroup* Pairs = nullptr;
};

TEST_F(TArbFramesTest, APairIsOpenedCancelledPlacedAgainAndClosedByMouse) {
    OpenFrames();
    ChooseOpening();
    // The count of 1 is the heading alone: choosing a pair does not list it.
    EXPECT_EQ(List()->GetRowCountEx(), 1) << "a record is listed from its first order on";
    Type(Order, "edtFutuAmount", "5");
    Confirm("btnStockAndFutu");
    EXPECT_THAT(
        MessageBoxes().TakeTexts(),
        ElementsAre(
            "期货合约 = 5手\r\n现货组合 = "
            "10000份\r\n\r\n建仓的现货组合可能存在退市股票，请注意风险！\r\n\r\n您确定要进行建仓操作吗?"));
    EXPECT_THAT(LogTexts("建双边"), ElementsAre("建双边委托开始", "建双边委托成功！", "建双边委托结束"));

    // Just the last price is changed, so the legs get a profit to show while the prices they were
    // filled at stay as they were.
    SendQuote(Sim::TQuoteBuilder(Market().GetQuote(BondCode).value()).Last(100.13_cur));
    SendQuote(Sim::TQuoteBuilder(Market().GetQuote(NearContract).value()).Last(97.24_cur));
    const std::string Name = Market().FindSecurity(BondCode)->Name;
    // The sums are those of the two legs below: 500700 + 1945000 = 2445700 for the amount, and
    // -50.00 + 200.00 = 150.00 for the profit.
    EXPECT_THAT(RowOf(List(), 1),
                ElementsAre("", "TF2406", Name, "2", "2", "5000", "5000", "2445700", "0", "150.00", BondCode));
    // Of 10000 bonds 5000 are filled at 100.14, which makes 500700. At a last price of 100.13 the
    // bought leg has lost 5000 * 0.01 = 50. The other 5000 still rest.
    EXPECT_THAT(RowOf(Legs(), 1),
                ElementsAre(BondCode, "5000", "5000", "500700", "100.14", "10000", "-50.00", "0", "5000"));
    // Of 5 lots 2 are filled at 97.25, with 10000 to the point: 2 * 10000 * 97.25 = 1945000. The
    // leg is sold, so the fall to 97.24 earns 2 * 10000 * 0.01 = 200. The other 3 lots still rest.
    EXPECT_THAT(RowOf(Legs(), 2), ElementsAre("TF2406", "2", "2", "1945000", "97.25", "5", "200.00", "0", "3"));
    Pass(5000, 1000);
    SaveScreenshot(Order);
    SaveScreenshot(Pairs);

    // Cancelling turns what rested, 5000 bonds and 3 lots, into an amount that is owed and can be
    // placed again.
    Click(Pairs, "btnCD");
    EXPECT_THAT(ColumnOf(Legs(), "开仓待委托量"), ElementsAre("5000", "3"));
    Type(Order, "edtFutuPY", "1");
    Type(Order, "edtStockPY", "1");
    // Drops the texts so far, so that the check below sees the two questions of btnBD and btnCB
    // alone.
    MessageBoxes().TakeTexts();
    Click(Pairs, "btnBD");
    // The 5000 bonds placed again fill wholly. Of the 3 lots 2 fill, which gives 2 + 2 = 4, and
    // the last one rests for btnCB to cancel and replace.
    EXPECT_THAT(ColumnOf(Legs(), "套利持仓"), ElementsAre("10000", "4"));
    Type(Order, "edtFutuPY", "2");
    Click(Pairs, "btnCB");
    // The replacement has to wait for the cancel, so time must pass before the fifth lot is looked
    // for.
    Pass(2000, 500);
    EXPECT_THAT(ColumnOf(Legs(), "套利持仓"), ElementsAre("10000", "5"));
    EXPECT_THAT(MessageBoxes().TakeTexts(),
                ElementsAre("期货合约 = TF2406 3手（今日已撤3手）\r\n现货代码 = " + BondCode +
                                " 5000张（今日已撤5000张）\r\n\r\n您确定要进行补单操作吗?",
                            "期货合约 = TF2406 1手（待撤挂单1手）\r\n\r\n您确定要进行撤补操作吗?"));
    EXPECT_THAT(Differences(), IsEmpty());

    // The closing page takes its codes from a click in the list, and has prices of its own.
    Exchange().SetFillMode(TFillMode::Whole);
    Click(Order, "ts3");
    ClickCell(List(), 1, 1);
    Choose(Order, "cbbFutuLevel1", "卖一价");
    Choose(Order, "cbbFundLevel1", "买一价");
    Type(Order, "edtFutuAmount1", "5");
    Confirm("btnStockAndFutu1");
    // The bonds are sold at the first bid, 10000 * 100.10 = 1001000, and the futures bought back
    // at the first ask, 5 * 10000 * 97.26 = 4863000. The bond amount was left at its default,
    // which is the whole holding.
    EXPECT_THAT(ColumnOf(Legs(), "平仓金额"), ElementsAre("1001000", "4863000"));
    EXPECT_THAT(ColumnOf(Legs(), "套利持仓"), ElementsAre("0", "0"));
    EXPECT_THAT(Differences(), IsEmpty());
}

TEST_F(TArbFramesTest, NothingIsSentWhileAChoiceIsMissingOrTheTraderDeclines) {
    OpenFrames();
    // The rows stand in the order in which the frame checks its fields. A choice once made is
    // kept, so each round gets one check further, and after the last round nothing is missing.
    for (const auto& [Missing, Request, Choice] :
         {std::tuple("cbbFutuContract", "请选择期货合约编号!", NearContract),
          {"cbbStockCombList", "请选择现货代码!", BondCode},
          {"cbbFutuLevel", "请选择期货盘口类别!", "最新价"},
          {"cbbStockLevel", "请选择现货盘口类别!", "最新价"}}) {
        Click(Order, "btnFutu");
        EXPECT_THAT(MessageBoxes().TakeTexts(), ElementsAre(Request));
        EXPECT_EQ(FocusIn(Order), Missing);
        Choose(Order, Missing, Choice);
    }
    // The choices are checked before the log line that starts an order, so a refused click leaves
    // no trace in the log.
    EXPECT_FALSE(Logged("建期货"));

    MessageBoxes().Answer(TModalResult::No);
    Click(Order, "btnFutu");
    EXPECT_THAT(MessageBoxes().TakeTexts(), ElementsAre("期货合约 = 1手\r\n您确定要进行建仓操作吗?"));
    // A declined question comes after the start was logged. Start and end are both there, without
    // a line of success between them.
    EXPECT_THAT(LogTexts("建期货"), ElementsAre("建期货委托开始", "建期货委托结束"));

    // A code typed over the chosen one is no choice.
    Type(Order, "cbbStockCombList", "999999");
    Click(Order, "btnStock");
    EXPECT_THAT(MessageBoxes().TakeTexts(), ElementsAre("请选择现货代码!"));
    EXPECT_THAT(Exchange().Orders(), IsEmpty());
}

TEST_F(TArbFramesTest, AFreePriceGoesOutAsTypedAndAMarketOrderWithoutOne) {
    Exchange().SetFillMode(TFillMode::None);
    OpenFrames();
    ChooseOpening();
    Choose(Order, "cbbFutuLevel", "自由盘口");
    // A free price is taken as typed, so the field for an offset is hidden.
    EXPECT_FALSE(Control(Order, "edtFutuPY")->isVisible());
    Type(Order, "edtFutuPrice", "97.265");
    Confirm("btnFutu");
    EXPECT_THAT(MessageBoxes().TakeTexts(),
                ElementsAre("期货合约 = 1手\r\n期货价格 = 97.265\r\n您确定要进行建仓操作吗?"));
    EXPECT_EQ(Exchange().LastOrder().Price, 97.265_cur);
    EXPECT_EQ(TextOf(Order, "edtFutuPrice"), "97.265");
    SaveScreenshot(Order, "_FreePrice");

    Choose(Order, "cbbFutuLevel", "市价委托");
    // A market order carries the price 0, which the frame writes itself and locks. The same 0
    // under a free price is refused.
    EXPECT_EQ(TextOf(Order, "edtFutuPrice"), "0");
    EXPECT_FALSE(Control(Order, "edtFutuPrice")->isEnabled());
    Confirm("btnFutu");
    EXPECT_EQ(Exchange().LastOrder().Price, 0);
    EXPECT_EQ(Exchange().Orders().size(), 2U);
}

TEST_F(TArbFramesTest, NoLegGoesOutWhileAnAmountOrTheFreePriceIsZero) {
    Exchange().SetFillMode(TFillMode::None);
    OpenFrames();
    ChooseOpening();
    Choose(Order, "cbbFutuLevel", "自由盘口");
    Type(Order, "edtFutuPrice", "98");
    for (const auto& [Edit, Complaint] : {std::pair("edtFutuAmount", "期货买卖的手数必须大于0!"),
                                          {"edtFutuPrice", "期货买卖的价格必须大于0!"},
                                          {"edtFundAmount", "现货买卖的数量必须大于0!"}}) {
        // The former text is put back after the check, so that each round has one wrong field and
        // its complaint cannot come from another.
        const std::string Sound = TextOf(Order, Edit);
        Type(Order, Edit, "0");
        Click(Order, "btnStockAndFutu");
        EXPECT_THAT(MessageBoxes().TakeTexts(), ElementsAre(Complaint));
        Type(Order, Edit, Sound);
    }
    EXPECT_THAT(Exchange().Orders(), IsEmpty());

    Choose(Order, "cbbFutuLevel", "自由盘口");
    Type(Order, "edtFutuPrice", "98");

    // Each leg minds only its own fields, and a cancel none.
    Type(Order, "edtFundAmount", "0");
    // The bond amount is still 0 here, yet the futures leg alone goes out.
    Confirm("btnFutu");
    // An empty price counts as 0. The cancel below still works, while placing again is refused,
    // which leaves one order ever sent and none open.
    Type(Order, "edtFutuPrice", "");
    Click(Pairs, "btnCD");
    Click(Pairs, "btnBD");
    EXPECT_EQ(Exchange().Orders().size(), 1U);
    EXPECT_THAT(Exchange().OpenOrders(), IsEmpty());
    EXPECT_TRUE(Logged("补单未执行：期货买卖的价格必须大于0!"));
}

// A sign alone is read as no offset, as in the record the other frames are sent.
TEST_F(TArbFramesTest, AnOffsetOfASignAloneGoesOutAsNone) {
    Exchange().SetFillMode(TFillMode::None);
    OpenFrames();
    ChooseOpening();
    Choose(Order, "cbbFutuLevel", "买一价");
    // Each leg is sent twice, first with the lone sign and then with an empty offset. Equal prices
    // show that both are read alike, and two legs of two orders make the 4 at the end.
    for (const auto& [Edit, Button] : {std::pair("edtFutuPY", "btnFutu"), {"edtStockPY", "btnStock"}}) {
        Type(Order, Edit, "-");
        Confirm(Button);
        EXPECT_EQ(MessageBoxes().TakeTexts().size(), 1U) << Edit;
        const Currency Signed = Exchange().LastOrder().Price;
        Type(Order, Edit, "");
        Confirm(Button);
        EXPECT_EQ(MessageBoxes().TakeTexts().size(), 1U) << Edit;
        EXPECT_EQ(Exchange().LastOrder().Price, Signed) << Edit;
    }
    EXPECT_EQ(Exchange().Orders().size(), 4U);
}

TEST_F(TArbFramesTest, AFreePriceTypedOnTheEveGoesOutOnNoOtherDay) {
    Exchange().SetFillMode(TFillMode::None);
    OpenFrames();
    ChooseOpening();
    Choose(Order, "cbbFutuLevel", "自由盘口");
    // Ordering and then cancelling leaves one lot owed, so btnBD has something to place again and
    // is held back by the price alone.
    const auto OrderAtTheFreePrice = [&] {
        Type(Order, "edtFutuPrice", "97.265");
        Confirm("btnFutu");
        Click(Pairs, "btnCD");
    };
    // Two seconds in steps of 100 ms lead from 23:59:59 to 00:00:01, so the timers run on both
    // sides of midnight.
    const auto CrossMidnight = [&] {
        Clock::SetNow(Clock::Today() + EncodeTime(23, 59, 59));
        Pass(2000, 100);
        PinPair(*this);
    };

    // The pair list alone, with the price that the order frame sent on the eve.
    OrderAtTheFreePrice();
    Dock().FreeFrame(TfrmArbtab::ClassName);
    CrossMidnight();
    Click(Pairs, "btnBD");
    EXPECT_TRUE(Logged("补单未执行：期货买卖的价格必须大于0!"));

    // Both frames, the next night.
    VantrelCList()->SetCurControllor(TBondRig::Controllor());
    Order = OpenFrame<TfrmArbtab>();
    ChooseOpening();
    Choose(Order, "cbbFutuLevel", "自由盘口");
    OrderAtTheFreePrice();
    MessageBoxes().TakeTexts();
    CrossMidnight();
    // The new day has put the free price back to 0, which both frames refuse until one is typed
    // again.
    EXPECT_EQ(TextOf(Order, "edtFutuPrice"), "0");
    Click(Order, "btnFutu");
    EXPECT_THAT(MessageBoxes().TakeTexts(), ElementsAre("期货买卖的价格必须大于0!"));
    // The refusal of the first night has the same text and would otherwise satisfy the check
    // below.
    ClearLogs();
    Click(Pairs, "btnBD");
    EXPECT_TRUE(Logged("补单未执行：期货买卖的价格必须大于0!"));
    EXPECT_THAT(Exchange().Orders({.TodayOnly = true}), IsEmpty());
}

TEST_F(TArbFramesTest, ANewDayThatCouldNotBeStartedIsToldOnScreenAndTradesNothing) {
    Exchange().SetFillMode(TFillMode::None);
    OpenFrames();
    ChooseOpening();
    Confirm("btnStockAndFutu");
    MessageBoxes().TakeTexts();
    // The bonds' fill cannot be saved, so the new day's orders cannot be read back.
    SQLite::Database File(GetSystemConst().ParamPath() + "DataNew.vx", SQLite::OPEN_READWRITE, 5000);
    File.exec(
        "create trigger Full before update on BondStockEntrust begin select raise(fail, 'disk full'); end");
    // A part of the order, 3000 of 10000, is filled on the eve, and Settle lets the failed save
    // happen before the date changes.
    Exchange().Fill(Exchange().Orders({.Code = BondCode}).back().No, 3000);
    Settle();

    Clock::SetNow(Clock::Today() + EncodeTime(23, 59, 59));
    Pass(2000, 100);
    PinPair(*this);
    ClearLogs();
    ChooseOpening();
    Click(Order, "btnFutu");
    Click(Pairs, "btnCD");
    // One text for each of the two clicks: the order frame and the pair list both refuse.
    EXPECT_THAT(MessageBoxes().TakeTexts(),
                ElementsAre(std::string(RestartNeeded), std::string(RestartNeeded)));
    EXPECT_EQ(LogTexts(RestartNeeded).size(), 2U);
    EXPECT_THAT(Exchange().Orders({.TodayOnly = true}), IsEmpty());
}

// A quote in the second after midnight, before any timer has looked at the date, shows the legs as a start on
// the new day would: the eve's rests lapsed and are owed.
TEST_F(TArbFramesTest, ARefreshBeforeTheTimersHaveSeenMidnightShowsTheNewDay) {
    Exchange().SetFillMode(TFillMode::None);
    OpenFrames();
    ChooseOpening();
    Confirm("btnStockAndFutu");
    ASSERT_THAT(ColumnOf(Legs(), "开仓挂单量"), ElementsAre("10000", "1"));
    ASSERT_THAT(ColumnOf(Legs(), "开仓待委托量"), ElementsAre("0", "0"));

    // The clock is set without Pass, so no timer runs. The quote that follows is what makes the
    // legs notice the new date.
    Clock::SetNow(Clock::Today().AddDays(1) + EncodeTime(0, 0, 0, 200));
    SendQuote(Sim::TQuoteBuilder(Market().GetQuote(BondCode).value()).Last(100.13_cur));
    EXPECT_THAT(ColumnOf(Legs(), "开仓挂单量"), ElementsAre("0", "0"));
    EXPECT_THAT(ColumnOf(Legs(), "开仓待委托量"), ElementsAre("10000", "1"));
}

// The last trading day of TF2406.
class TExpiryTest : public TArbFramesTest {
protected:
    // The base fixture starts on this day, so TF2406 is still among the contracts when the frames
    // open and expires while the program runs.
    TExpiryTest() : TArbFramesTest({.Day = EncodeDate(2024, 6, 14)}) {}
};

TEST_F(TExpiryTest, AfterAnExpiryWhileRunningTheFramesTradeNoMoreUntilARestart) {
    Exchange().SetFillMode(TFillMode::None);
    OpenFrames();
    // TF2409 has not expired itself. It is refused later all the same, since the whole list of
    // contracts dates from before the expiry.
    ChooseOpening("TF2409");
    Confirm("btnFutu");
    ASSERT_EQ(Exchange().Orders({.TodayOnly = true}).size(), 1U);
    MessageBoxes().TakeTexts();

    // The 14th is a Friday, so this Monday is the next trading day.
    Clock::SetNow(EncodeDate(2024, 6, 17) + StartTime);
    Pass(61'000, 1000);
    EXPECT_TRUE(Logged(OldContractsText));
    ChooseOpening("TF2409");
    Click(Order, "btnFutu");
    EXPECT_THAT(MessageBoxes().TakeTexts(), ElementsAre(std::string(OldContractsText)));
    Click(Pairs, "btnCD");
    // Three lines: one when the new day was noticed, and one for each of the two clicks.
    EXPECT_EQ(LogTexts(OldContractsText).size(), 3U);
    EXPECT_THAT(Exchange().Orders({.TodayOnly = true}), IsEmpty());

    Restart(EncodeDate(2024, 6, 17));
    Exchange().SetFillMode(TFillMode::None);
    OpenFrames();
    // The restart drops the expired contract and takes in the next quarter, TF2503, at the end.
    EXPECT_THAT(ItemsIn(Order, "cbbFutuContract"), ElementsAre("TF2409", "TF2412", "TF2503"));
    ChooseOpening("TF2409");
    Confirm("btnFutu");
    EXPECT_EQ(Exchange().Orders({.TodayOnly = true}).size(), 1U);
}

TEST_F(TArbFramesTest, TheButtonsNeverActOnAnotherPairThanTheTickedOne) {
    Exchange().SetFillMode(TFillMode::None);
    OpenFrames();
    // Reads the open futures lots of a pair from its record at each call, whichever pair the list
    // shows.
    const auto Pending = [&](const char* Contract) {
        return TBondRig::Records()->GetItemsByCode(Contract, BondCode)->GetFutuOpenPending();
    };
    for (const char* Contract : {"TF2406", "TF2409"}) {
        ChooseOpening(Contract);
        Confirm("btnFutu");
    }
    // Ticks TF2406, while TF2409, the last one ordered, is still the current pair. The three
    // buttons must then touch neither.
    ClickCell(List(), 1, 1);
    for (const char* Button : {"btnCD", "btnCB", "btnBD"})
        Click(Pairs, Button);
    // Gives a replacement that comes after its cancel the time to show up, so that the two counts
    // below mean something.
    Pass(2000, 500);
    EXPECT_EQ(Exchange().Orders().size(), 2U);
    EXPECT_EQ(Exchange().OpenOrders().size(), 2U);
    EXPECT_TRUE(Logged("撤单未执行：勾选的不是当前的TF2409"));

    // The click has put that pair's codes into the order frame, and an order makes it the current one.
    Confirm("btnFutu");
    // The first order and this one, a lot each, rest under TF2406. The cancel takes both and
    // leaves the lot of TF2409.
    EXPECT_EQ(Pending("TF2406"), 2);
    Click(Pairs, "btnCD");
    EXPECT_EQ(Pending("TF2406"), 0);
    EXPECT_EQ(Pending("TF2409"), 1);
}

TEST_F(TArbFramesTest, APairListOpenedLaterPlacesAgainAtThePriceInView) {
    Exchange().SetFillMode(TFillMode::None);
    OpenFrames();
    ChooseOpening();
    Choose(Order, "cbbFutuLevel", "自由盘口");
    Type(Order, "edtFutuPrice", "98");
    Confirm("btnFutu");
    Dock().FreeFrame(TfrmBasisArbGroup::ClassName);
    Pairs = OpenFrame<TfrmBasisArbGroup>();

    // The new pair list was not there when the price was typed. Choosing the contract again,
    // though it is the same one, makes the order frame send its choices to the list.
    Choose(Order, "cbbFutuContract", NearContract);
    Click(Pairs, "btnCD");
    Click(Pairs, "btnBD");
    ASSERT_EQ(Exchange().Orders().size(), 2U);
    EXPECT_EQ(Exchange().LastOrder().Price, 98);
}

TEST_F(TArbFramesTest, ClosingMoreBondsThanTheRecordHoldsWarnsButGoesOut) {
    // The account gets the bonds directly and no record knows of them. The exchange can thus take
    // the sale while the pair's own holding is 0.
    Exchange().GiveHolding(BondCode, 20000, 100);
    OpenFrames();
    Click(Order, "ts3");
    // On the closing page cbbbondcodelist takes the futures contract and cbbstockcodelist the
    // bond.
    Choose(Order, "cbbbondcodelist", NearContract);
    Choose(Order, "cbbstockcodelist", BondCode);
    Choose(Order, "cbbFutuLevel1", "最新价");
    // The fifth ask lies above the market for a sale, so the order rests and shows as 20000 in the
    // grid.
    Choose(Order, "cbbFundLevel1", "卖五价");
    Type(Order, "edtFundAmount1", "2");
    Confirm("btnStock1");
    EXPECT_THAT(MessageBoxes().TakeTexts(),
                ElementsAre(HasSubstr("现货组合 = 20000份\r\n\r\n现货平仓数量大于现货套利持仓数量！\r\n")));
    EXPECT_THAT(ColumnOf(Legs(), "平仓挂单量"), ElementsAre("20000", "0"));
    Type(Order, "edtFutuAmount1", "3");
    Confirm("btnFutu1");
    EXPECT_THAT(
        MessageBoxes().TakeTexts(),
        ElementsAre("期货合约 = 3手\r\n\r\n期货平仓数量大于期货套利持仓数量！\r\n\r\n您确定要进行平仓操作吗?"));

    Click(Pairs, "btnCD");
    EXPECT_THAT(Exchange().OpenOrders(), IsEmpty());
}

TEST_F(TArbFramesTest, TheSummaryShowsTheFundsAndWarnsAboveTheRiskLimit) {
    Exchange().SetCash(Sim::StockAccountID, 1'234'567.4_cur);
    Exchange().SetCash(Sim::FuturesAccountID, 100'000);
    Exchange().GiveHolding(NearContract, 2, 97.255_cur);
    OpenFrames();
    // Two lots tie up 2 % of 1,945,100.
    EXPECT_EQ(TextOf(Order, "lblSEnableBalance"), "1,234,567");
    // Margin is 1,945,100 * 0.02 = 38,902, which leaves 100,000 - 38,902 = 61,098. The ratio is
    // 38,902 / 100,000 = 38.90%. The total is 1,234,567.4 + 61,098, shown without the fraction.
    EXPECT_EQ(TextOf(Order, "lblFEnableBalance"), "61,098");
    EXPECT_EQ(TextOf(Order, "lblTotalAsset"), "1,295,665");
    EXPECT_EQ(TextOf(Order, "lblFRiskRatio"), "38.90%");

    // A limit of 0 means none. The ratio of 38.90 is above 38 and below 39, and the last round
    // also shows that the red goes away again.
    for (const auto& [Limit, Warns] : {std::pair("0", false), {"38", true}, {"39", false}}) {
        Exchange().FuturesAccount().SetValue(MaxRiskRatioSetting, Limit);
        Pass(5000, 5000);
        EXPECT_EQ(Control(Order, "lblFRiskRatio")->palette().color(QPalette::WindowText) == Qt::red, Warns)
            << Limit;
    }

    // A side that the counter does not answer for shows nothing, and no total of the other side alone.
    for (const auto& [Account, Gone] :
         {std::pair(Sim::StockAccountID, "lblSEnableBalance"), {Sim::FuturesAccountID, "lblFEnableBalance"}}) {
        Exchange().HideFunds(Account);
        Pass(5000, 5000);
        EXPECT_EQ(TextOf(Order, Gone), "") << Account;
        EXPECT_EQ(TextOf(Order, "lblTotalAsset"), "") << Account;
        // One side is brought back before the other is hidden, so that each blank total has a
        // single cause.
        Exchange().HideFunds(Account, false);
        Pass(5000, 5000);
        EXPECT_EQ(TextOf(Order, "lblTotalAsset"), "1,295,665") << Account;
    }
    EXPECT_EQ(TextOf(Order, "lblFRiskRatio"), "38.90%");
}

TEST_F(TArbFramesTest, AfterARestartTheListHasTheTradedPairsAndDeletesOnRequest) {
    Exchange().SetFillMode(TFillMode::None);
    OpenFrames();
    for (const char* Contract : {"TF2406", "TF2409"}) {
        ChooseOpening(Contract);
        Confirm("btnFutu");
    }
    EXPECT_THAT(Ticks(), ElementsAre(false, true));
    // Chosen but not ordered, so TF2412 must be missing from the list after the restart.
    ChooseOpening("TF2412");

    Restart();
    Exchange().SetFillMode(TFillMode::None);
    OpenFrames();
    EXPECT_THAT(ColumnOf(List(), "期货合约"), ElementsAre("TF2406", "TF2409"));
    // A record keeps its orders that still rest, so that their fills have a place in the books.
    PickFromMenu(List(), "删除");
    // Drops whatever the first request said, so that the texts read below belong to the later
    // ones.
    MessageBoxes().TakeTexts();

    // A click shows a record, but only the order frame names the one that the buttons act on.
    ClickCell(List(), 1, 1);
    EXPECT_THAT(Ticks(), ElementsAre(true, false));
    Click(Pairs, "btnCD");
    // Just the start is logged: after the restart no pair has been named in the order frame yet,
    // so the ticked one is not cancelled.
    EXPECT_THAT(LogTexts("撤单"), ElementsAre("撤单开始"));

    // A record keeps its orders that still rest, so that their fills have a place in the books.
    MessageBoxes().Answer(TModalResult::Yes);
    PickFromMenu(List(), "删除");
    EXPECT_THAT(MessageBoxes().TakeTexts(), ElementsAre("该套利信息还有未成交的委托，请先撤单再删除！"));
    // Fills the single lot of TF2406. Its record then has a position, which the question before
    // the deletion must mention.
    Exchange().Fill(Exchange().Orders({.Code = "TF2406"}).back().No, 1);
    Settle();
    EXPECT_THAT(Differences(), IsEmpty());
    // The cancels go through the controllor, because the buttons of the list do not act on these
    // pairs here.
    for (const char* Contract : {"TF2406", "TF2409"})
        TBondRig::Controllor()->CancelEntrust(
            TBondRig::Records()->GetItemsByCode(Contract, BondCode)->GetArbNo(), TArbSide::Open);
    Settle();

    MessageBoxes().Answer(TModalResult::Yes);
    PickFromMenu(List(), "删除");
    // One lot of TF2406 was sold before the cancel, and the question says so.
    EXPECT_THAT(MessageBoxes().TakeTexts(),
                ElementsAre("您是否删除代码为TF2406和" + BondCode +
                            "的套利信息？\r\n该套利信息仍有套利持仓：期货1手，现货0份，删除后不再计入！"));
    EXPECT_THAT(Ticks(), ElementsAre(true));
    EXPECT_THAT(ColumnOf(Legs(), "名称"), ElementsAre(BondCode, "TF2409"));

    MessageBoxes().Answer(TModalResult::Yes);
    PickFromMenu(List(), "删除");
    // Both grids are down to their heading rows, 1 + 1.
    EXPECT_EQ(List()->GetRowCountEx() + Legs()->GetRowCountEx(), 2);
    MessageBoxes().TakeTexts();
    PickFromMenu(List(), "删除");
    EXPECT_THAT(MessageBoxes().TakeTexts(), ElementsAre("套利信息列表中没有记录被选中！"));
}

// Once the pair that the order frame named is deleted, the buttons act on none, and make no record of its codes
// anew.
TEST_F(TArbFramesTest, TheButtonsActOnNoPairOnceTheNamedOneIsDeleted) {
    Exchange().SetFillMode(TFillMode::None);
    OpenFrames();
    ChooseOpening();
    Confirm("btnFutu");
    TBondRig::Controllor()->CancelEntrust(
        TBondRig::Records()->GetItemsByCode(NearContract, BondCode)->GetArbNo(), TArbSide::Open);
    Settle();
    const int Records = TBondRig::Records()->GetCount();
    ClickCell(List(), 1, 1);
    MessageBoxes().Answer(TModalResult::Yes);
    PickFromMenu(List(), "删除");
    EXPECT_EQ(TBondRig::Records()->GetCount(), Records - 1);
    ClearLogs();
    for (const char* Button : {"btnCD", "btnBD", "btnCB"})
        Click(Pairs, Button);
    EXPECT_EQ(TBondRig::Records()->GetCount(), Records - 1);
    // The stored list is compared as well as the one in memory, since a record made anew could
    // turn up in either.
    EXPECT_EQ(GetDBModule().LoadBondArbList(TBondRig::Controllor()->GetBasisNo()).size(),
              static_cast<std::size_t>(Records - 1));
    EXPECT_THAT(LogTexts(), ElementsAre("撤单开始", "补单开始", "撤补开始"));
}

// A pair chosen in the order frame shows its legs before it has a row; the tick then names no other pair, whose
// fills leave these legs in place.
TEST_F(TArbFramesTest, ThePairChosenBeforeItsFirstOrderIsNotMistakenForTheTickedOne) {
    Exchange().SetFillMode(TFillMode::None);
    OpenFrames();
    ChooseOpening("TF2406");
    Type(Order, "edtFutuAmount", "2");
    Confirm("btnFutu");
    ChooseOpening("TF2409");
    EXPECT_THAT(ColumnOf(List(), "期货合约"), ElementsAre("TF2406"));
    EXPECT_THAT(Ticks(), ElementsAre(false));
    EXPECT_THAT(ColumnOf(Legs(), "名称"), ElementsAre(BondCode, "TF2409"));

    // The last order is still that of TF2406. One of its 2 lots fills, which must show in its row
    // and leave the legs of TF2409 at 0.
    Exchange().Fill(Exchange().LastOrder().No, 1);
    Settle();
    EXPECT_THAT(ColumnOf(List(), "期货套利持仓"), ElementsAre("1"));
    EXPECT_THAT(RowOf(Legs(), 2), Contains("TF2409"));
    EXPECT_THAT(ColumnOf(Legs(), "套利持仓"), ElementsAre("0", "0"));
    // The buttons act on the chosen pair only, and it has no orders to cancel.
    Click(Pairs, "btnCD");
    // The order still open is the other lot of TF2406, which the cancel for TF2409 must not reach.
    EXPECT_EQ(Exchange().OpenOrders().size(), 1U);
    Click(Order, "ts3");
    EXPECT_THAT(RowOf(Legs(), 2), Contains("TF2409"));
    Click(Order, "ts2");

    Confirm("btnFutu");
    EXPECT_THAT(Ticks(), ElementsAre(false, true));
    // The amount of 2 typed for the first pair is still in the field, hence 2 lots.
    EXPECT_THAT(ColumnOf(Legs(), "开仓挂单量"), ElementsAre("0", "2"));
}

// A click on a pair whose bond is no longer in the list puts its contract into the page; the bond of the pair
// chosen before must not stay beside it.
TEST_F(TArbFramesTest, AClickedPairWhoseBondIsGoneLeavesNoOtherBondChosen) {
    Exchange().SetFillMode(TFillMode::None);
    OpenFrames();
    ChooseOpening();
    Confirm("btnFutu");
    GetVantrelMonitor()->DeleteBond(BondCode);
    Dock().SendLinkMessage(AllFrames, LAYOUT_RELOADCODELIST, 0);
    const TStrings Bonds = ItemsIn(Order, "cbbStockCombList");
    ASSERT_THAT(Bonds, Not(Contains(BondCode)));
    // Another contract and another bond are chosen first, so that the click has something to
    // replace and a bond left behind would be seen.
    Choose(Order, "cbbFutuContract", "TF2409");
    Choose(Order, "cbbStockCombList", Bonds.front());
    MessageBoxes().TakeTexts();

    ClickCell(List(), 1, 1);
    EXPECT_EQ(TextOf(Order, "cbbFutuContract"), NearContract);
    EXPECT_EQ(TextOf(Order, "cbbStockCombList"), "");
    Confirm("btnFutu");
    // Even an order for the futures alone needs a bond, as a record is kept under both codes.
    EXPECT_THAT(MessageBoxes().TakeTexts(), ElementsAre("请选择现货代码!"));
    EXPECT_EQ(Exchange().Orders().size(), 1U);
}

TEST_F(TArbFramesTest, ThePairListFollowsAnOrderFrameThatWasMadeAnew) {
    EXPECT_EQ(OpenFrame<TfrmArbtab>(), nullptr) << "no pair of accounts is chosen";
    Exchange().SetFillMode(TFillMode::None);
    OpenFrames();
    Dock().FreeFrame(TfrmArbtab::ClassName);
    // Freeing the order frame also drops the current controllor, which OpenFrames then sets again
    // under a pair list that stayed open.
    EXPECT_FALSE(VantrelCList()->GetCurControllor());

    OpenFrames();
    ChooseOpening();
    Confirm("btnStockAndFutu");
    EXPECT_THAT(ColumnOf(Legs(), "开仓挂单量"), ElementsAre("10000", "1"));
    Click(Pairs, "btnCD");
    EXPECT_THAT(Exchange().OpenOrders(), IsEmpty());
}

TEST_F(TArbFramesTest, ThePairListKeepsToTheAccountsOfTheOrderFrame) {
    Exchange().SetFillMode(TFillMode::None);
    const auto OtherPair = VantrelCList()->GetControllor("660002", "880002");
    VantrelCList()->SetCurControllor(OtherPair);
    // The list opens on the other accounts first and has to move to those of the order frame that
    // opens after it.
    OpenFrame<TfrmBasisArbGroup>();
    OpenFrames();
    ChooseOpening();
    Confirm("btnFutu");
    EXPECT_THAT(ColumnOf(List(), "期货合约"), ElementsAre(NearContract));

    // As a monitor frame does when it opens.
    VantrelCList()->SetCurControllor(OtherPair);
    ChooseOpening();
    Click(Pairs, "btnCD");
    EXPECT_THAT(Exchange().OpenOrders(), IsEmpty());
}

TEST_F(TArbFramesTest, FramesMayBeClosedAndFreedWhileQuotesAndPushesFlow) {
    Exchange().SetFillMode(TFillMode::None);
    OpenFrames();
    ChooseOpening();
    Confirm("btnStock");
    const int No = Exchange().LastOrder().No;

    // Atomic, because this thread sets it while the traffic thread reads it in its loop.
    std::atomic<bool> Done = false;
    TCallThread Traffic("traffic");
    Traffic.Post([&] {
        for (int Round = 0; !Done; ++Round) {
            PushQuote(Quote(BondCode).Last(100 + Round % 2));
            // At most 40 fills of 10, or 400 of the 10000 bonds ordered, so the order cannot be
            // used up however long the loop runs.
            if (Round % 64 == 0 && Round < 64 * 40)
                Exchange().Fill(No, 10);
        }
    });
    for (int Round = 0; Round < 10; ++Round) {
        ProcessMessages();
        if (Round % 2 == 0)
            Dock().CloseFrame(TfrmBasisArbGroup::ClassName);
        else
            Dock().FreeFrame(TfrmBasisArbGroup::ClassName);
        // The pointer has to be taken anew in each round, since the odd rounds free the frame it
        // pointed to.
        Pairs = static_cast<TfrmBasisArbGroup*>(Dock().OpenFrame(TfrmBasisArbGroup::ClassName));
    }
    Dock().FreeFrame(TfrmArbtab::ClassName);
    // Must come before Stop, as the posted loop ends on nothing else.
    Done = true;
    Traffic.Stop();
    Settle();
    EXPECT_THAT(ColumnOf(List(), "现货套利持仓"), ElementsAre(IntToStr(Exchange().Held(BondCode))));
}

TEST_F(TArbFramesTest, TheLayoutFileChangesACaptionAndAFont) {
    // The file is written from within the restart, so that it is there when the program starts and
    // reads its layout.
    Restart({}, [this] {
        ForceDirectories(Home() + "Params");
        WriteFile(Home() + "Params/GUI.xml", R"(<root><item Name="tfrmarbtab"><Control Name="btnFutu">
            <p K="5" N="Caption" V="卖期货"/><p T="font" N="Font"><p K="1" N="Height" V="-16"/></p></Control></item></root>)");
    });
    OpenFrames();
    // A negative height is a size in pixels, so -16 gives 16.
    EXPECT_EQ(Control(Order, "btnFutu")->font().pixelSize(), 16);
    ChooseOpening();
    Confirm("btnFutu");
    // The log text is built from the caption of the button, so the new caption shows up there too.
    EXPECT_TRUE(Logged("卖期货委托开始"));
}

TEST_F(TArbFramesTest, ABondEnteredInTheParameterDialogCanBeChosenAtOnce) {
    OpenFrames();
    // Prepared before the click that opens the dialog, because that click does not return until
    // the dialog is closed.
    WhenShown<TfrmBondParamSet>([](QWidget* Form) {
        for (const auto& [Edit, Text] : {std::pair("edtstockcode", "000999"),
                                         {"edtstockPMMZ", "100"},
                                         {"edtstockPMLL", "3"},
                                         {"edtstockFXCS", "1"}})
            Type(Form, Edit, Text);
        Press(Form, "dtpstockDQRQ", Qt::Key_Up);
        Click(Form, "btn_add");
        Click(Form, "btnOK");
    });
    Click(Order, "btnParamSet");
    EXPECT_EQ(ItemsIn(Order, "cbbStockCombList").front(), "000999");
    EXPECT_THAT(ItemsIn(Order, "cbbstockcodelist"), Contains("000999"));
}

} // namespace
} // namespace Vantrel::Bond
