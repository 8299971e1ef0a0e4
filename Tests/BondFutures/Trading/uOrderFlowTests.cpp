// Placing, cancelling and placing again, against the exchange.
#include "uTradingTest.h"
#include "uVantrelControllor.h"

#include <thread>

namespace Vantrel::Bond {
namespace {

class TOrderFlowTest : public TTradingTest {};

// Sends the last prices from a thread of its own, past the exchange, for as long as it lives.
class TQuoteStream {
public:
    // The thread keeps a reference to the rig, so the rig must outlive the stream. The test that
    // uses it declares it as a local, which ends before the fixture does.
    explicit TQuoteStream(TBondRig& Rig)
        : FThread([&Rig](const std::stop_token& Stop) {
              // The quotes are read once, before the loop, so the same prices go out over and
              // over. What the stream adds is callbacks arriving while orders are worked, not a
              // moving market.
              const std::array Quotes{Rig.Market().GetQuote(Rig.BondCode).value(),
                                      Rig.Market().GetQuote(NearContract).value()};
              while (!Stop.stop_requested()) {
                  for (const TQuoteRec& Rec : Quotes)
                      Rig.PushQuote(Rec);
                  std::this_thread::yield();
              }
          }) {}

private:
    // Ending a jthread requests its stop and then joins it. Once the stream is destroyed, no push
    // of its own can still be under way.
    std::jthread FThread;
};

// Follows one position through a partial fill, a cancel, a re-order at deeper prices, a close and
// a restart, and compares the books with the ledger after each step. The default fill mode takes
// only what the book offers, which is why 8,000 bonds and 5 lots first give 5,000 and 2, with
// 3,000 and 3 left pending.
TEST_F(TOrderFlowTest, APositionAgreesWithTheLedgerFromOpeningToRestart) {
    // Held in an optional so that the stream can be ended in the middle of the test, before the
    // closing prices are pushed.
    std::optional<TQuoteStream> Quotes(*this);
    ASSERT_TRUE(TradePair(Open, 8000, 5));
    TBondArbFigures Now = PairFigures();
    EXPECT_THAT(Differences(), IsEmpty());
    EXPECT_EQ(std::tuple(Now.StockArbHold, Now.StockBuyPending, Now.FutuArbHold, Now.FutuOpenPending),
              std::tuple(5000, 3000, 2, 3));

    ASSERT_TRUE(Controllor()->CancelEntrust(ArbNo(), Open));
    Now = PairFigures();
    EXPECT_THAT(Differences(), IsEmpty());
    EXPECT_EQ(std::tuple(Now.StockBuyUnReissued, Now.FutuOpenUnReissued), std::tuple(3000, 3));

    // The first trade took what stood at the best prices, so the rest needs a worse limit. Two
    // ticks down let the futures sell to 97.240, and one tick up lets the bonds be bought at
    // 100.15.
    TPriceLevelRec Deeper = TakingPrices(Open);
    Deeper.FutuOffset = 2;
    Deeper.BondOffset = 1;
    ASSERT_TRUE(Controllor()->ReEntrust(ArbNo(), Open, Deeper));
    Now = PairFigures();
    EXPECT_THAT(Differences(), IsEmpty());
    EXPECT_EQ(std::tuple(Now.StockArbHold, Now.StockAccountHold, Now.StockBuyUnReissued),
              std::tuple(8000, 8000, 0));
    EXPECT_EQ(std::tuple(Now.FutuArbHold, Now.FutuAccountHold, Now.FutuOpenUnReissued), std::tuple(5, 5, 0));
    // 5,000 at 100.14 and 3,000 at 100.15; two lots at 97.250, two at 97.245 and one at 97.240.
    EXPECT_EQ(std::tuple(Now.StockCost, Now.StockBuyCostPrice), std::tuple(801'150_cur, 100.1438_cur));
    // The futures cost is the sum of price times lots times 10,000: 2 × 97.250 + 2 × 97.245 +
    // 97.240 is 486.23, which gives 4,862,300. Divided by five lots it is 97.246.
    EXPECT_EQ(std::tuple(Now.FutuCost, Now.FutuOpenCostPrice), std::tuple(4'862'300_cur, 97.246_cur));

    // Filled whole, each closing leg has a single price: 8,000 bonds at 100.10 bring 800,800, and
    // five lots at 97.260 come to 4,863,000.
    Exchange().SetFillMode(TFillMode::Whole);
    ASSERT_TRUE(TradePair(Close, 8000, 5));
    EXPECT_THAT(Differences(), IsEmpty());
    // The stream has to be gone before the next two quotes, or it would go on pushing its old
    // prices over them and the figures taken below would depend on timing.
    Quotes.reset();
    PushQuote(Quote(BondCode).Last(100));
    PushQuote(Quote(NearContract).Last(97));
    const TBondArbFigures Closed = PairFigures();
    EXPECT_EQ(std::tuple(Closed.StockArbHold, Closed.FutuArbHold, Closed.FutuAccountHold), std::tuple(0, 0, 0));
    EXPECT_EQ(std::tuple(Closed.StockRevenue, Closed.FutuRevenue), std::tuple(800'800_cur, 4'863'000_cur));

    Restart();
    EXPECT_THAT(Differences(), IsEmpty());
    EXPECT_TRUE(PairFigures() == Closed);
    // The restart must not bring back a remainder that was already placed again, so there is
    // nothing left to re-order.
    EXPECT_FALSE(Controllor()->ReEntrust(ArbNo(), Open, Deeper));
}

// Proves that the comparison itself can fail. A fill changes the ledger at once but reaches the
// books only through its push, so holding the pushes leaves the two one lot apart. Without this,
// the empty results expected elsewhere would say little.
TEST_F(TOrderFlowTest, TheCheckNoticesAFillThatTheBooksMissed) {
    const auto [Bond, Futures] = RestPair(1000, 2);
    Exchange().Pushes().Hold();
    Exchange().Fill(Futures, 1);
    EXPECT_THAT(Differences(), testing::Contains("TF2406 holding: the books have 0, the ledger has 1"));
    Exchange().Pushes().Release();
    EXPECT_THAT(Differences(), IsEmpty());
}

TEST_F(TOrderFlowTest, PricesEachLegByItsLevelAndOffset) {
    using TPriceKind::Ask1, TPriceKind::Bid1, TPriceKind::Free, TPriceKind::Last, TPriceKind::LimitDown;
    using enum TOffsetMode;
    // Rec gives the typed futures price, the futures level, mode and offset, then the same three
    // for the bonds. In the second case the futures are sold at 97.250 less three ticks of 0.005,
    // which is 97.235, and the bonds are bought at 100.14 plus five ticks of 0.01, which is
    // 100.19.
    const struct {
        TArbSide Side;
        TPriceLevelRec Rec;
        Currency Bond;
        Currency Futures;
    } Cases[] = {
        {Open, {0, Last, Ticks, 0, Last, Ticks, 0}, 100.12_cur, 97.255_cur},
        {Open, {0, Bid1, Ticks, 3, Ask1, Ticks, 5}, 100.19_cur, 97.235_cur},
        {Close, {0, Ask1, Ticks, 3, Bid1, Ticks, 5}, 100.05_cur, 97.275_cur},
        {Close, {0, Last, Ticks, -2, Last, Ticks, -2}, 100.14_cur, 97.245_cur},
        // 96.28245 and 98.22755 go to the tick beyond; 101.1212 and 99.1188 are only rounded.
        {Open, {0, Last, Percent, 1, Last, Percent, 1}, 101.12_cur, 96.28_cur},
        {Close, {0, Last, Percent, 1, Last, Percent, 1}, 99.12_cur, 98.23_cur},
        {Open, {0, Last, Percent, 20, Last, Percent, 20}, 110, 95},
        {Close, {0, Last, Percent, 20, Last, Percent, 20}, 90, 99},
        {Open, {97.3_cur, Free, Ticks, 9, LimitDown, Ticks, 0}, 90, 97.3_cur},
        {Open, {97.3_cur, TPriceKind::Market, Ticks, 9, TPriceKind::Market, Ticks, 9}, 1, 0},
    };
    Exchange().SetFillMode(TFillMode::None);
    // The closing cases need something to close, and as nothing fills, their orders tie up the
    // holdings one after another. Four cases take 600 of the 1,000 bonds and 4 of the 10 lots, so
    // a further closing case must still fit.
    Exchange().GiveHolding(BondCode, 1000, 100);
    Exchange().GiveHolding(NearContract, 10, 97);
    for (const auto& [Side, Rec, Bond, Futures] : Cases) {
        ASSERT_TRUE(Controllor()->DoBothEntrust(ArbNo(), BondCode, NearContract, Side, Rec, 150, 1)) << Bond;
        // In a pair the bonds are sent first, so the futures order is the exchange's last one,
        // while the bond order has to be looked up by its code.
        const Sim::TOrder BondOrder = Exchange().Orders({.Code = BondCode}).back();
        const Sim::TOrder FutuOrder = Exchange().LastOrder();
        EXPECT_EQ(std::tuple(BondOrder.Price, FutuOrder.Price), std::tuple(Bond, Futures));
        EXPECT_EQ(BondOrder.EntrustProp, Rec.BondLevel == TPriceKind::Market ? "" : "0");
        // The 150 bonds asked for are bought as 200, because purchases go out in whole lots of
        // 100. A sale keeps the odd 150.
        EXPECT_EQ(std::tuple(BondOrder.Amount, BondOrder.Side, FutuOrder.Side),
                  Side == Open ? std::tuple(200, TBuySell::Buy, TBuySell::Sell)
                               : std::tuple(150, TBuySell::Sell, TBuySell::Buy));
    }
}

TEST_F(TOrderFlowTest, ASuspendedBondGetsNoOffset) {
    Currency Sent;
    // The price is read from the package on its way in, so the check holds whatever the exchange
    // answers about a suspended bond. With the offset applied it would be 100.05 instead of 100.
    Exchange().OnBatchEntrust.Set(
        [&](IDataList2529& Package) { Sent = Package.GetItem(0)->GetEntrustPrice(); });
    SendQuote(Quote(BondCode).PrevClose(100).Suspended());
    Controllor()->DoBondEntrust(ArbNo(), BondCode, Open,
                                {.FutuPrice = 0, .BondLevel = TPriceKind::PrevClose, .BondOffset = 5}, 100);
    EXPECT_EQ(Sent, 100);
}

TEST_F(TOrderFlowTest, NoFuturesOrderGoesOutWithoutAPriceOrATick) {
    const TPriceLevelRec Shifted{.FutuPrice = 0, .FutuOffset = 1};
    EXPECT_FALSE(Controllor()->DoFutuEntrust(ArbNo(), "TF9999", Open, {}, 1));

    Sim::TSecurity Contract = Market().FindSecurity(NearContract).value();
    // The market gets the contract with its proper tick and a price, and only the program's own
    // list then gets a tick of zero. The price is therefore known, and it is the shift by one tick
    // that cannot be worked out.
    Contract.Code = "TF2503";
    Market().AddSecurity(Contract, 97);
    Contract.Tick = 0;
    Services().Securities().Add(Contract);
    Settle();
    EXPECT_FALSE(Controllor()->DoFutuEntrust(ArbNo(), "TF2503", Open, Shifted, 1));

    EXPECT_THAT(TakeLog(),
                ElementsAre("0 TF9999 取不到委托价格，终止委托！", "0 TF2503 取不到委托价格，终止委托！"));
    EXPECT_THAT(Exchange().Orders(), IsEmpty());
}

TEST_F(TOrderFlowTest, TheFuturesLegFollowsOnlyAnAcceptedBondLeg) {
    const TNoticeLog Notices(Records().Get());
    // The bonds go first, so refusing the next order stops the pair before the futures are tried:
    // the log has no futures line and no order exists.
    Exchange().RefuseNext("资金冻结");
    EXPECT_EQ(TradePair(Open, 1000, 1).ErrorText, "资金冻结");
    EXPECT_THAT(TakeLog(), ElementsAre("3 国债买入：委托开始", "2 失败原因：资金冻结"));
    EXPECT_THAT(Exchange().Orders(), IsEmpty());
    EXPECT_EQ(Notices.Count(TChangeKind::Added), 0);

    Exchange().Refuse(NearContract, "超过限仓");
    EXPECT_FALSE(TradePair(Open, 1000, 1));
    EXPECT_THAT(TakeLog(), ElementsAre("3 国债买入：委托开始", "3 期货委托：TF2406, 卖出, 开仓, 1, 97.250",
                                       "2 委托失败！失败原因：超过限仓", "2 国债已委托，期货委托失败！"));
    // The bonds had already been accepted and filled when the futures were refused. They stay in
    // the position and are not sold back, so the trader is left with one leg and a log line that
    // says so.
    EXPECT_EQ(PairFigures().StockArbHold, 1000);

    Exchange().ClearFaults();
    EXPECT_TRUE(TradePair(Open, 1000, 1));
    EXPECT_EQ(TakeLog().back(), Format("3 委托成功，委托号：%d", Exchange().LastOrder().No));
    EXPECT_EQ(Notices.Count(TChangeKind::Added), 1);
    EXPECT_THAT(Differences(), IsEmpty());
}

TEST_F(TOrderFlowTest, NoBondsAreTradedForAFuturesLegThatCannotGo) {
    Exchange().SetFillMode(TFillMode::Whole);
    ASSERT_TRUE(TradePair(Open, 2000, 2));
    const std::size_t Placed = Exchange().Orders().size();
    // The position and the number of orders must both stand still. An order that was sent and did
    // not fill would leave the holdings alone and show only in the count.
    const auto Unchanged = [&] {
        const TBondArbFigures Now = PairFigures();
        EXPECT_EQ(std::tuple(Now.StockAccountHold, Now.FutuAccountHold), std::tuple(2000, 2));
        EXPECT_EQ(Exchange().Orders().size(), Placed);
        EXPECT_THAT(Differences(), IsEmpty());
    };
    TakeLog();

    // Three lots to buy back where two are held.
    EXPECT_EQ(TradePair(Close, 2000, 3).ErrorText, "可平仓位不足");
    EXPECT_THAT(TakeLog(), ElementsAre("2 委托失败！失败原因：可平仓位不足"));
    Unchanged();

    // Before the contract's first trade of the day its last price is none, on either side.
    SendQuote(Quote(NearContract).PrevClose(97).Limits(95, 99));
    for (const TArbSide Side : {Open, Close}) {
        EXPECT_FALSE(Controllor()->DoBothEntrust(ArbNo(), BondCode, NearContract, Side, {}, 1000, 1));
        EXPECT_THAT(TakeLog(), ElementsAre("0 TF2406 取不到委托价格，终止委托！"));
    }
    Unchanged();

    // Bonds that were cancelled wait for their futures too.
    PinPair(*this);
    Exchange().SetFillMode(TFillMode::None);
    ASSERT_TRUE(TradePair(Open, 1000, 1));
    Controllor()->CancelEntrust(ArbNo(), Open);
    // The price is taken away only after the cancel, so there is a remainder to re-order and the
    // lack of a futures price is what stops it. Both legs must then still be owed in full, or a
    // later re-order would miss them.
    SendQuote(Quote(NearContract).PrevClose(97).Limits(95, 99));
    EXPECT_FALSE(Controllor()->ReEntrust(ArbNo(), Open, {}));
    const TBondArbFigures Owed = PairFigures();
    EXPECT_EQ(std::tuple(Owed.StockBuyUnReissued, Owed.FutuOpenUnReissued), std::tuple(1000, 1));
    EXPECT_THAT(Exchange().OpenOrders(), IsEmpty());
    EXPECT_THAT(Differences(), IsEmpty());
}

// Lots that a close cannot buy back: held as a hedge only, or already tied up by a close that rests.
TEST_F(TOrderFlowTest, APairCloseCountsOnlyTheFreeLotsOfItsOwnKind) {
    Exchange().SetFillMode(TFillMode::Whole);
    const auto Hedge = Records()->GetItemsByCode(NearContract, "");
    ASSERT_TRUE(
        Controllor()->DoFutuEntrust(Hedge->GetArbNo(), NearContract, Open, {}, 2, {THedgeType::Hedge, "7"}));
    // The pair holds bonds but no futures of its own, while the contract has two short lots held
    // as a hedge. The close is refused because those lots do not count for it, not because bonds
    // are short.
    ASSERT_TRUE(Controllor()->DoBondEntrust(ArbNo(), BondCode, Open, TakingPrices(Open), 2000));
    Settle();
    std::size_t Placed = Exchange().Orders().size();
    EXPECT_EQ(TradePair(Close, 1000, 1).ErrorText, "可平仓位不足");
    EXPECT_EQ(Exchange().Orders().size(), Placed);

    ASSERT_TRUE(Controllor()->DoFutuEntrust(ArbNo(), NearContract, Open, {}, 2));
    Exchange().SetFillMode(TFillMode::None);
    // This close rests and ties up both lots along with 1,000 of the 2,000 bonds. The other 1,000
    // would be enough for the next close, so only the futures can be the reason for its refusal.
    ASSERT_TRUE(TradePair(Close, 1000, 2));
    Placed = Exchange().Orders().size();
    EXPECT_EQ(TradePair(Close, 1000, 1).ErrorText, "可平仓位不足");
    EXPECT_EQ(Exchange().Orders().size(), Placed);
    EXPECT_EQ(Exchange().Held(BondCode), 2000);
    EXPECT_THAT(Differences(), IsEmpty());
}

// A typed price that the exchange would refuse, off the tick or beyond the day's limits, sends no bonds.
TEST_F(TOrderFlowTest, APairAtATypedPriceTheExchangeWouldRefuseSendsNothing) {
    // The tick is 0.005 and the day's limits are 95 and 99. So 97.253 is off the tick, and 99.5
    // and 94.995 are on it but out of range. Unlike a price reached by an offset, a typed one is
    // not moved to the limit but refused, before the bonds go.
    for (const Currency Typed : {97.253_cur, 99.5_cur, 94.995_cur}) {
        TPriceLevelRec Rec = TakingPrices(Open);
        Rec.FutuLevel = TPriceKind::Free;
        Rec.FutuPrice = Typed;
        EXPECT_FALSE(Controllor()->DoBothEntrust(ArbNo(), BondCode, NearContract, Open, Rec, 1000, 1)) << Typed;
    }
    EXPECT_THAT(Exchange().Orders(), IsEmpty());
    EXPECT_THAT(TakeLog(), ElementsAre("2 委托失败！失败原因：委托价格不是最小变动价位的整数倍",
                                       "2 委托失败！失败原因：委托价格超过涨跌停范围",
                                       "2 委托失败！失败原因：委托价格超过涨跌停范围"));
}

// Where both legs would be refused, the reason given is that of the leg that goes first: the bonds of a pair,
// the futures of a re-order.
TEST_F(TOrderFlowTest, WhereBothLegsWouldBeRefusedTheFirstToGoGivesTheReason) {
    // The cancelled pair leaves 1,000 bonds and a lot owed. Without them the re-order below would
    // end for want of anything to place and never get to a reason for refusal.
    RestPair(1000, 1);
    Controllor()->CancelEntrust(ArbNo(), Open);
    Settle();
    const std::size_t Placed = Exchange().Orders().size();
    SendQuote(Quote(BondCode).PrevClose(100).Suspended());
    TPriceLevelRec Rec = TakingPrices(Open);
    Rec.FutuLevel = TPriceKind::Free;
    Rec.FutuPrice = 97.253_cur;
    TakeLog();

    EXPECT_FALSE(Controllor()->DoBothEntrust(ArbNo(), BondCode, NearContract, Open, Rec, 1000, 1));
    EXPECT_THAT(TakeLog(), ElementsAre("2 失败原因：该证券已停牌"));
    EXPECT_FALSE(Controllor()->ReEntrust(ArbNo(), Open, Rec));
    EXPECT_THAT(TakeLog(), ElementsAre("2 委托失败！失败原因：委托价格不是最小变动价位的整数倍",
                                       "2 期货补单失败，国债不补单！"));
    EXPECT_EQ(Exchange().Orders().size(), Placed);
}

TEST_F(TOrderFlowTest, AnUnknownSideAndAThrowingHostPlaceNothing) {
    // A side that is neither Open nor Close throws out to the caller. An exception from the host
    // during the futures call is different: it is caught, logged and returned as a failure.
    EXPECT_THROW(TradePair(static_cast<TArbSide>(2), 1000, 1), Exception);
    Exchange().OnFuturesEntrust.Set([] { throw Exception("line down"); });
    EXPECT_FALSE(Controllor()->DoFutuEntrust(ArbNo(), NearContract, Open, {}, 1));
    EXPECT_TRUE(Logged("期货委托异常：line down"));
    EXPECT_THAT(Exchange().Orders(), IsEmpty());
}

// A frame may hold the number of a pair that has been deleted since; its orders would have no record to go to.
TEST_F(TOrderFlowTest, NoOrderGoesOutForARecordThatIsGone) {
    // The number has to be kept before the deletion, as it is read from the very record that goes.
    const int Gone = ArbNo();
    Controllor()->GetArbDataList()->DeleteByArbNo(*Pair());
    TakeLog();
    EXPECT_FALSE(Controllor()->DoBothEntrust(Gone, BondCode, NearContract, Open, {}, 1000, 1));
    EXPECT_FALSE(Controllor()->DoBondEntrust(Gone, BondCode, Open, {}, 1000));
    EXPECT_FALSE(Controllor()->DoFutuEntrust(Gone, NearContract, Open, {}, 1));
    EXPECT_THAT(Exchange().Orders(), IsEmpty());
    // Once for each call, with the reason.
    EXPECT_EQ(LogLines(Format("失败原因：套利记录%d不存在，委托无法记录", Gone)).size(), 3);
}

TEST_F(TOrderFlowTest, ACancelTellsTheFateOfEachOrderOfItsSide) {
    const TResting First = RestPair(1000, 2);
    const TResting Second = RestPair(1000, 2);
    TakeLog();
    EXPECT_FALSE(Controllor()->CancelEntrust(ArbNo(), Close));
    EXPECT_THAT(TakeLog(), ElementsAre("4 期货TF2406无可撤委托！", "0 国债开始撤单",
                                       "4 国债" + BondCode + "无可撤委托！"));

    // Of the four resting orders only the second futures order can be cancelled. That one is
    // enough for the call to return true, although both bond cancels fail. Each futures order gets
    // its own log line, the newest first, while the bonds share one result.
    for (const int No : {First.Futures, First.Bond, Second.Bond})
        Exchange().RefuseCancel(No, "已过撤单时间");
    EXPECT_TRUE(Controllor()->CancelEntrust(ArbNo(), Open));
    EXPECT_THAT(TakeLog(),
                ElementsAre("0 期货开始撤单", Format("4 委托号%d 撤单撤单命令已发出", Second.Futures),
                            Format("2 委托号%d 撤单失败已过撤单时间", First.Futures),
                            "4 期货撤单结果：撤单命令已发出", "0 国债开始撤单",
                            "2 国债撤单结果：失败已过撤单时间"));
    // These are the two lots of the first futures order, whose cancel was refused. A refused
    // cancel must leave its order pending and not turn it into an amount owed.
    EXPECT_EQ(PairFigures().FutuOpenPending, 2);
    EXPECT_THAT(Differences(), IsEmpty());
}

TEST_F(TOrderFlowTest, AReOrderSucceedsOnlyWhenEveryLegDoesAndOffersTheRestAgain) {
    const auto [Bond, Futures] = RestPair(1000, 2);
    Exchange().Fill(Bond, 850);
    Settle();
    Controllor()->CancelEntrust(ArbNo(), Open);
    Settle();
    // What the trader is asked about is what goes out: the bonds are bought in whole lots.
    const TReEntrustPlan Plan = Controllor()->PlanReEntrust(ArbNo(), Open, false);
    // The fill of 850 leaves 150 bonds cancelled, and buying in lots of 100 makes 200 of them. The
    // plan shows both numbers, because the trader confirms the larger one.
    EXPECT_EQ(std::tuple(Plan.Futures.Total(), Plan.Bonds.Cancelled, Plan.Bonds.Total()),
              std::tuple(2, 150, 200));

    // The bonds wait for futures that can go with them.
    Exchange().RefuseNext();
    // In a re-order the futures go first, so the refusal falls on them and the bonds are never
    // sent. The 150 stay as they were, neither pending nor rounded up.
    EXPECT_FALSE(Controllor()->ReEntrust(ArbNo(), Open, {}));
    const TBondArbFigures Now = PairFigures();
    EXPECT_EQ(std::tuple(Now.FutuOpenUnReissued, Now.StockBuyUnReissued, Now.StockBuyPending),
              std::tuple(2, 150, 0));
    EXPECT_TRUE(Logged("期货补单失败，国债不补单！"));

    EXPECT_TRUE(Controllor()->ReEntrust(ArbNo(), Open, {}));
    // The last order is the bond order, since the bonds follow the futures here. Its 200 cover the
    // 150 owed, and the excess must not turn into a new remainder.
    EXPECT_EQ(Exchange().LastOrder().Amount, Plan.Bonds.Total());
    // Once the exchange has taken them, nothing is owed.
    Settle();
    TakeLog();
    EXPECT_FALSE(Controllor()->ReEntrust(ArbNo(), Open, {}));
    EXPECT_THAT(TakeLog(), ElementsAre("0 期货无可补委托！", "0 国债无可补委托！"));
    EXPECT_THAT(Differences(), IsEmpty());
}

TEST_F(TOrderFlowTest, AReplacementThatIsCancelledAtOnceIsStillOwed) {
    RestPair(100, 15);
    Controllor()->CancelEntrust(ArbNo(), Open);
    Settle();
    // A market order takes the book's ten lots, and loses the rest before the call returns.
    Exchange().SetFillMode(TFillMode::Book);
    // Of the 15 lots placed again 10 fill and 5 are cancelled while the call is still running.
    // Settling the old order must not wipe out what the new one has just lost, so 5 are owed, and
    // the restart shows that the saved orders say the same.
    ASSERT_TRUE(Controllor()->ReEntrust(ArbNo(), Open, {.FutuPrice = 0, .FutuLevel = TPriceKind::Market}));
    EXPECT_EQ(PairFigures().FutuOpenUnReissued, 5);
    RestartLibrary();
    EXPECT_EQ(PairFigures().FutuOpenUnReissued, 5);
}

// A rejection comes after the exchange has taken the order, whereas a refused order never exists
// there. The order therefore stays in the books, and its full amount is owed as if it had been
// cancelled.
TEST_F(TOrderFlowTest, ARejectedOrderIsNotPendingButOwed) {
    const auto [Bond, Futures] = RestPair(1000, 2);
    Exchange().Reject(Bond);
    Exchange().Reject(Futures);
    const TBondArbFigures Now = PairFigures();
    EXPECT_EQ(std::tuple(Now.StockBuyUnReissued, Now.FutuOpenUnReissued), std::tuple(1000, 2));
    EXPECT_THAT(Differences(), IsEmpty());
}

TEST_F(TOrderFlowTest, AHedgeIsPlacedAgainAsTheHedgeOfItsOwnCombination) {
    Exchange().SetFillMode(TFillMode::None);
    const auto Hedge = Records()->GetItemsByCode(NearContract, "");
    for (const auto& [Lots, CombinId] : {std::pair(1, "7"), {2, "8"}, {4, "7"}})
        ASSERT_TRUE(Controllor()->DoFutuEntrust(Hedge->GetArbNo(), NearContract, Open, {}, Lots,
                                                {THedgeType::Hedge, CombinId}));
    Controllor()->CancelEntrust(Hedge->GetArbNo(), Open);
    Settle();

    // The two answers are used up in the order they are set: the first order of the coming
    // re-order is accepted and the second is refused.
    Exchange().AcceptNext();
    Exchange().RefuseNext();
    // The remainders are added up by combination: 1 and 4 lots make 5 for "7", and "8" has 2. The
    // first pass places the 5 and fails on the 2, so it returns false. The second must place only
    // the 2, since sending "7" again would double it.
    for (const auto& [Accepted, Lots, CombinId] : {std::tuple(false, 5, "7"), {true, 2, "8"}}) {
        EXPECT_EQ(Controllor()->ReEntrust(Hedge->GetArbNo(), Open, {}), Accepted);
        // The refused order leaves no row, so after the first pass the last row is the accepted
        // one of five lots, not the attempt for "8".
        const auto Orders = Hedge->GetFutuEntrustList();
        const TFutuEntrustRow Placed = Orders->GetItem(Orders->GetCount() - 1)->GetRow();
        EXPECT_EQ(std::tuple(Placed.EntrustAmount, Placed.CombinId), std::tuple(Lots, CombinId));
        EXPECT_EQ(Exchange().LastOrder().Hedge, THedgeType::Hedge);
        // The next re-order waits for the exchange's answer to this one.
        Settle();
    }
    EXPECT_THAT(Differences(), IsEmpty());
}

// A hedge record's cancel and re-order, as the hedge frames ask for it, waits for a cancel that is confirmed
// late and then places what it left, rather than finding nothing owed yet and never placing it.
TEST_F(TOrderFlowTest, AHedgesCancelAndReOrderWaitsForItsCancel) {
    Exchange().SetFillMode(TFillMode::None);
    const auto Hedge = Records()->GetItemsByCode(NearContract, "");
    const TOrderPurpose Purpose{THedgeType::Hedge, "7"};
    ASSERT_TRUE(Controllor()->DoFutuEntrust(Hedge->GetArbNo(), NearContract, Open, {}, 2, Purpose));
    Settle();
    const int Before = Exchange().HeldShort(NearContract, THedgeType::Hedge);
    const std::size_t Orders = Exchange().Orders().size();
    Exchange().HoldCancels(NearContract);
    // Set only once the first order is resting, so that it stays open to be cancelled while its
    // replacement fills at once.
    Exchange().SetFillMode(TFillMode::Whole);
    EXPECT_TRUE(Controllor()->CancelAndReEntrust(Hedge->GetArbNo(), Open, {}, Purpose));
    Pass(ReEntrustDelayMs + 500);
    // The pause is over but the cancel is not confirmed. Placing now could leave the old two lots
    // and two new ones both able to fill, so the number of orders must not have moved.
    EXPECT_EQ(Exchange().Orders().size(), Orders);
    Exchange().ReleaseCancels();
    Pass(ReEntrustDelayMs + 500);
    EXPECT_EQ(Exchange().HeldShort(NearContract, THedgeType::Hedge) - Before, 2);
    EXPECT_THAT(Exchange().OpenOrders(), IsEmpty());
    EXPECT_THAT(Differences(), IsEmpty());
}

TEST_F(TOrderFlowTest, CancelAndReOrderRunsOnceAfterItsPauseAtThePricesOfThen) {
    RestPair(1000, 2);
    TPriceLevelRec Rec{.FutuPrice = 97.3_cur, .FutuLevel = TPriceKind::Free};
    EXPECT_TRUE(Controllor()->CancelAndReEntrust(ArbNo(), Open, Rec));
    // Changed after the call to show that the waiting re-order keeps the typed price it was given,
    // 97.3, and does not read this record again.
    Rec.FutuPrice = 98;
    Pass(1950);
    // Fifty milliseconds before the re-order is due, a second request is turned down. It must
    // neither replace the waiting one, nor pass on its price of 98, nor start the pause afresh.
    EXPECT_FALSE(Controllor()->CancelAndReEntrust(ArbNo(), Open, Rec));
    EXPECT_TRUE(Logged("上次撤补操作未完成！"));
    EXPECT_THAT(Exchange().OpenOrders(), IsEmpty());

    Pass(50);
    ASSERT_EQ(Exchange().OpenOrders().size(), 2U);
    // The first open order is the futures order, as the futures lead in a re-order.
    EXPECT_EQ(Exchange().OpenOrders().front().Price, 97.3_cur);

    // A controller that ends takes its pending re-order along.
    EXPECT_TRUE(Controllor()->CancelAndReEntrust(ArbNo(), Open, Rec));
    // The cancels have gone out by now and only the second half is waiting. If it outlived the
    // controller, orders would appear within the time passed below, which is twice the pause.
    VantrelCList()->ReleaseControllor(Controllor().Get());
    Pass(2 * ReEntrustDelayMs, 500);
    EXPECT_THAT(Exchange().OpenOrders(), IsEmpty());
    EXPECT_THAT(Differences(), IsEmpty());
}

} // namespace
} // namespace Vantrel::Bond
