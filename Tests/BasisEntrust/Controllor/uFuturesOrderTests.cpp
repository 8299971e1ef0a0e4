// The futures leg and its roll, and cancelling and re-ordering either leg.

#include "uOrderFlowTest.h"

#include <thread>

namespace Vantrel::Basis {
namespace {

using enum TArbSide;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// Adds short forms for the roll and the re-orders to the shared order fixture. In these tests
// Sent(n) gives the orders after the first n, so the number passed must match what the test has
// already sent.
class TFuturesOrderTest : public TOrderFlowTest {
protected:
    // One call closes contracts of the near month and opens as many in the next, each at its own
    // price record. The result carries both order numbers, with 0 for an order that did not go
    // out.
    TRollResult Roll(int Contracts) {
        return Controllor().EntrustFutuByBasket(Held().Get(), Next, ToClose, ToOpen, Contracts);
    }
    bool CancelAndReplace(TLeg Which) {
        return Controllor().CancelAndReEntrustBoth(Held().Get(), Open, ToOpen, Which);
    }
    bool ReOrderStocks() { return Controllor().ReEntrustBoth(Held().Get(), Open, ToOpen, TLeg::Spot); }
    // The purchase is cancelled before anything trades, so all 1000 shares are left for a
    // re-order.
    void LeaveStockToReOrder() {
        Buy({{StockA, 1000}});
        Exchange().Cancel(NoOf(StockA));
        Drain();
    }
    int StillToOrder() { return Held()->GetFutuHold()->GetEntrustAmountNeed(Open); }
};

TEST_F(TFuturesOrderTest, AFillThatOvertakesItsOrderIsBookedInABasketMadeForIt) {
    // With the basket gone, the fill finds no place to be booked, and one has to be made for it.
    Book()->RemoveBasket(Near);
    Params()->SetUseHedgeType(true);
    Controllor().InitParams();
    Exchange().SetFillMode(Sim::TFillMode::Whole);
    // The push comes in before the order call has returned its number. Booking the fill and
    // recording the order must therefore work in either sequence, without counting the contracts
    // twice or leaving a rest to order.
    Exchange().Pushes().SetTiming(Sim::TPushTiming::Early);
    ASSERT_TRUE(SellFutures(3));
    Settle();
    EXPECT_EQ(Held()->GetFutuHoldAmount(), 3);
    EXPECT_EQ(Exchange().HeldShort(Near, THedgeType::Hedge), 3);
    EXPECT_EQ(StillToOrder(), 0);
}

TEST_F(TFuturesOrderTest, SaysWhyNothingWasOrdered) {
    // A side other than the two known ones raises an exception. The failures that follow return
    // null instead and leave their reason in the log or in the last error text.
    EXPECT_THROW(Controllor().DoFutuEntrust(Near, ToOpen, 1, TArbSide{2}), Exception);
    EXPECT_FALSE(Controllor().DoFutuEntrust("IF9999", ToOpen, 1, Open));
    EXPECT_TRUE(Logged("IF9999 取不到委托价格，终止委托！"));
    // This entry point takes a price kind instead of a price record, and reports a missing price
    // with a text of its own.
    EXPECT_FALSE(Controllor().DoFutuEntrustAtPrice("IF9999", TPriceKind::Last, 1, Open));
    EXPECT_EQ(Controllor().GetLastErrorMsg(), "期货委托价格为零，终止委托！");

    Exchange().RefuseNext("超过限仓");
    EXPECT_FALSE(SellFutures(1));
    EXPECT_EQ(Controllor().GetLastErrorMsg(), "超过限仓");
    EXPECT_EQ(LevelOf("委托失败！失败原因：超过限仓"), TLogLevel::Failure);
    // A refused order does not count as sent, which the indexes passed to Sent() in the other
    // tests rely on.
    EXPECT_THAT(Sent(), IsEmpty());
}

// An opening sells the futures and a closing buys them back, so an offset lowers the one and raises the other.
// The contract is quoted to one decimal, trades in steps of 0.2 and may move between 3150 and 3850 today.
TEST_F(TFuturesOrderTest, PricesTheLegByLevelOffsetTickAndLimit) {
    Market().SetQuote(Quote(Near).PrevClose(3500).Limits(3150, 3850).Last(3512.6_cur).Bids({{3512.6_cur, 10}}));
    Settle();
    const auto AtBid = [](TOffsetMode Mode, int Offset) {
        return TPriceLevelRec{
            .FutuPrice = 0, .FutuLevel = TPriceKind::Bid1, .FutuOffsetMode = Mode, .FutuOffset = Offset};
    };
    // Two ticks are 0.4, which gives 3512.2 and 3513. Eleven percent would give about 3126 and
    // 3899, and both are cut to the limits of the day. A typed price is taken as it stands,
    // without the offset and even beyond the limit, and a market order has the price 0 whatever
    // was typed.
    const struct {
        std::string_view Name;
        TPriceLevelRec Prices;
        Currency Open, Close;
    } Cases[] = {{"the level", AtBid(TOffsetMode::Ticks, 0), 3512.6_cur, 3512.6_cur},
                 {"two ticks", AtBid(TOffsetMode::Ticks, 2), 3512.2_cur, 3513},
                 // 3477.474 and 3547.726, to the decimal and then away from the counterpart to the tick.
                 {"one percent", AtBid(TOffsetMode::Percent, 1), 3477.4_cur, 3547.8_cur},
                 {"beyond the limits", AtBid(TOffsetMode::Percent, 11), 3150, 3850},
                 {"typed", {.FutuPrice = 3900, .FutuLevel = TPriceKind::Free, .FutuOffset = 2}, 3900, 3900},
                 {"at market", {.FutuPrice = 3500, .FutuLevel = TPriceKind::Market, .FutuOffset = 2}, 0, 0}};
    for (const auto& Case : Cases) {
        EXPECT_EQ(Controllor().GetEntrustPrice(Near, Case.Prices, Open), Case.Open) << Case.Name;
        EXPECT_EQ(Controllor().GetEntrustPrice(Near, Case.Prices, Close), Case.Close) << Case.Name;
    }
}

// One contract ties up 129,600 of margin, which is 13 % of the account.
TEST_F(TFuturesOrderTest, AnOpeningBeyondTheRiskLimitNeedsAYes) {
    // With this cash a first contract stays below the limit of 20 %, while a second would bring
    // the ratio to about 26 %.
    Exchange().SetCash(Sim::FuturesAccountID, 1'000'000);
    Exchange().SetFillMode(Sim::TFillMode::Whole);
    Params()->SetMaxRiskRatio(20);
    const auto Order = [&](TPriceKind Level, TArbSide Direct) {
        return Controllor().DoFutuEntrustAtPrice(Near, Level, 1, Direct) != nullptr;
    };
    EXPECT_TRUE(Order(TPriceKind::Market, Open));
    MessageBoxes().Answer(TModalResult::No);
    // The answer No stops the order before it is sent. The same opening goes out after a Yes.
    EXPECT_FALSE(Order(TPriceKind::Last, Open));
    MessageBoxes().Answer(TModalResult::Yes);
    EXPECT_TRUE(Order(TPriceKind::Last, Open));
    // A closing lowers the risk and is not questioned, so two texts are expected for the four
    // orders.
    EXPECT_TRUE(Order(TPriceKind::Last, Close));
    EXPECT_THAT(MessageBoxes().TakeTexts(), TStrings(2, "风险率超过设定最大风险率，是否继续？"));
    EXPECT_THAT(Sent(), ElementsAre("IF2405 -1@0", "IF2405 -1@3600", "IF2405 1@3600"));
}

TEST_F(TFuturesOrderTest, ARollMovesItsShareOfTheStocksToTheNewContract) {
    // With no futures held there is nothing to roll, and the call fails before it sends an order.
    EXPECT_FALSE(Roll(1).Ok);
    EXPECT_EQ(Controllor().GetLastErrorMsg(), "无可展期的期货持仓！");
    Buy({{StockA, 3000}, {StockB, 600}});
    SellFutures(3);
    FillAll();
    // Without a basket for the next month the roll has to make one before it can move stocks
    // there.
    Book()->RemoveBasket(Next);

    // The closing order is the first one sent. When it is refused the opening is not tried, and
    // both numbers stay 0.
    Exchange().RefuseNext();
    const TRollResult Refused = Roll(1);
    EXPECT_EQ(std::tuple(Refused.Ok, Refused.CloseEntrustNo, Refused.OpenEntrustNo), std::tuple(false, 0, 0));

    Pass(1000, 500);
    const TRollResult Rolled = Roll(1);
    EXPECT_EQ(std::tuple(Rolled.Ok, Rolled.CloseEntrustNo, Rolled.OpenEntrustNo), std::tuple(true, 1004, 1005));
    EXPECT_THAT(Sent(3), ElementsAre("IF2405 1@3600.2", "IF2406 -1@3619.8"));
    // The checks that follow come after Crash() and before the two orders are filled, so the roll
    // must have booked its changes in a way that survives it.
    Crash();
    // One contract of three takes a third of the stocks with it. Of the 3000 shares 2000 stay, and
    // of the 600 of the other stock 200 move.
    EXPECT_EQ(Item(StockA)->GetHoldAmount(), 2000);
    EXPECT_EQ(Held(Next)->GetHoldItem(StockB)->GetHoldAmount(), 200);
    // Each basket lists the order that belongs to it: the closing in the old one, the opening in
    // the new one.
    EXPECT_EQ(Held()->GetExtensionList(), "1004\r\n");
    EXPECT_EQ(Held(Next)->GetExtensionList(), "1005\r\n");
    FillAll();
    EXPECT_EQ(Held(Next)->GetArbInfoList()->GetArbInfoAt(0)->GetFutuBalance(), 3619.8_cur * 300);

    // The closing order stands, and the stocks stay where they are.
    Exchange().AcceptNext();
    // The refusal comes second in the queue, so it meets the opening after the closing has been
    // accepted. The result is not Ok but still carries the number of the closing order, which the
    // caller needs to follow it up.
    Exchange().RefuseNext();
    const TRollResult Half = Roll(1);
    EXPECT_EQ(std::tuple(Half.Ok, Half.CloseEntrustNo, Half.OpenEntrustNo), std::tuple(false, 1006, 0));
    EXPECT_EQ(Controllor().GetLastErrorMsg(), "展期只发出了IF2405的平仓委托，IF2406未能开仓：柜台拒绝");
    EXPECT_EQ(LevelOf("展期只发出了IF2405的平仓委托"), TLogLevel::Failure);
    EXPECT_EQ(Item(StockA)->GetHoldAmount(), 2000);
}

// Nobody bids for the new contract, so its opening sale has no price, and the old contract stays.
TEST_F(TFuturesOrderTest, ARollThatCannotOpenDoesNotClose) {
    Buy({{StockA, 3000}});
    SellFutures(1);
    FillAll();
    // Counted beforehand, because a roll given up too late would leave a record behind even if no
    // order was sent.
    const int Records = Held()->GetArbInfoList()->GetCount();
    Market().SetQuote(Quote(Next).PrevClose(3620).Last(3620).Volume(10).Asks({{3620.2_cur, 10}}).Bids({}));
    Settle();

    // The price of the opening has to be found before the closing is sent. In the reverse order
    // the position would be closed with nothing to replace it.
    const TRollResult Rolled = Roll(1);
    EXPECT_EQ(std::tuple(Rolled.Ok, Rolled.CloseEntrustNo, Rolled.OpenEntrustNo), std::tuple(false, 0, 0));
    EXPECT_TRUE(Logged("IF2406 取不到委托价格，终止委托！"));
    EXPECT_THAT(Sent(2), IsEmpty());
    EXPECT_EQ(Held()->GetFutuHold()->GetFreeAmount(), 1);
    EXPECT_EQ(Held()->GetArbInfoList()->GetCount(), Records);
}

TEST_F(TFuturesOrderTest, CancelsReportEachOrderAndEachLeg) {
    const auto Cancel = [&](TLeg Which) { return Controllor().CancelEntrustBoth(Held().Get(), Open, Which); };
    // Both legs are tried even when the first has nothing to cancel, and their reasons are joined
    // into one text.
    EXPECT_FALSE(Cancel(TLeg::Both));
    EXPECT_EQ(Controllor().GetLastErrorMsg(), "现货:当前无持仓！\n\r期货:无可撤委托！");

    SellFutures(1);
    SellFutures(2);
    Buy({{StockA, 100}, {StockB, 100}});
    // The stock leg cancels selected stocks, so this order must still be open afterwards.
    Item(StockB)->SetSelected(false);
    Exchange().RefuseCancel(1002, "正在撮合");
    // One cancelled order is enough for the futures leg to report success. The refused one is
    // logged under its own number.
    EXPECT_TRUE(Cancel(TLeg::Both));
    EXPECT_EQ(LevelOf("委托号1001 撤单成功"), TLogLevel::Cancelled);
    EXPECT_EQ(LevelOf("委托号1002 撤单失败正在撮合"), TLogLevel::Failure);
    EXPECT_EQ(LevelOf("期货撤单结果：成功"), TLogLevel::Cancelled);
    EXPECT_FALSE(Exchange().Order(NoOf(StockA)).IsOpen());
    EXPECT_TRUE(Exchange().Order(NoOf(StockB)).IsOpen());

    Item(StockA)->SetSelected(false);
    EXPECT_FALSE(Cancel(TLeg::Spot));
    EXPECT_EQ(Controllor().GetLastErrorMsg(), "现货:没有选中需要撤单的股票！\n\r");
    // Cancelling a single item does not look at the selection, so the stock that was left out
    // above can still be cancelled here.
    EXPECT_TRUE(Controllor().CancelFutuEntrust(Item(StockB).Get(), Open));
}

TEST_F(TFuturesOrderTest, CancelAndReplaceOrdersTheRestAtTheNewPriceAfterTheWait) {
    Params()->SetWaitTime(200);
    Buy({{StockA, 1000}, {StockB, 500}});
    SellFutures(3);
    // 750 shares are left, and the re-order rounds them up to full lots of 100, which gives 800.
    // The other stock is filled completely and must not be ordered again, and of three contracts
    // two remain.
    Exchange().Fill(NoOf(StockA), 250);
    Exchange().FillRest(NoOf(StockB));
    Exchange().Fill(NoOf(Near), 1);
    Market().SetPrice(StockA, 10.1_cur);
    Market().SetPrice(Near, 3590);
    Drain();

    ASSERT_TRUE(CancelAndReplace(TLeg::Both));
    // The wait was set to 200, yet nothing may go out at 499. The orders follow at 500, so a
    // shorter setting does not bring them forward.
    Pass(499, 499);
    EXPECT_THAT(Sent(3), IsEmpty());
    Pass(1, 1);
    EXPECT_THAT(Sent(3), ElementsAre("600001 800@10.11", "IF2405 -2@3589.8"));
    FillAll();
    EXPECT_FALSE(Held()->HasOpenEntrusts(Open, TLeg::Both));
}

TEST_F(TFuturesOrderTest, EveryPendingReOrderFiresWhateverComesBetween) {
    Buy({{StockA, 1000}});
    SellFutures(2);
    Drain();
    ASSERT_TRUE(CancelAndReplace(TLeg::Futures));
    Pass(300, 100);
    // This re-order is started 300 after the one for the futures, so two are pending with
    // different due times. Neither the second request, the refresh timer nor the new login may
    // replace or drop one that is waiting.
    ASSERT_TRUE(Controllor().CancelAndReEntrust(Held().Get(), Item(StockA).Get(), Open, ToOpen));
    Controllor().StartRefreshTimer(RefreshFundAccount);
    Settle();
    EXPECT_THAT(Exchange().StockAccount().StockLogic().Refreshes(), ElementsAre(1035));
    // Refreshing the fund account leaves the futures logic alone.
    EXPECT_EQ(Exchange().FuturesAccount().FuturesLogic().RefreshCount(), 0);
    LogInAgain(Sim::StockAccountID, TAccountKind::Stock);
    Book();

    // 300 and 700 make the 1000 after which the futures re-order is due. The stock order needs
    // another 300, counted from its own start.
    Pass(700, 100);
    EXPECT_THAT(Sent(2), ElementsAre("IF2405 -2@3599.8"));
    Pass(300, 100);
    EXPECT_THAT(Sent(3), ElementsAre("600001 1000@10.01"));
}

TEST_F(TFuturesOrderTest, NoReOrderFiresOnceTheControllerHasEnded) {
    SellFutures(2);
    Settle();
    ASSERT_TRUE(CancelAndReplace(TLeg::Futures));
    // The controller ends while the re-order is waiting. The time that passes afterwards is twice
    // the usual wait, so a timer left running would show up as an order.
    GetBasisCList()->ReleaseControllor(&Controllor());
    Pass(2000, 500);
    EXPECT_THAT(Sent(1), IsEmpty());
}

TEST_F(TFuturesOrderTest, AFuturesReOrderWaitsForAllItsCancelsButOnlyOnce) {
    SellFutures(1);
    SellFutures(2);
    Settle();
    // One of the two orders stays open, so the delayed re-order finds a cancel missing when it
    // falls due. It logs the state of each order and gives up without trying again.
    Exchange().RefuseCancel(1002);
    ASSERT_TRUE(CancelAndReplace(TLeg::Futures));
    Pass(1000, 500);
    EXPECT_THAT(Sent(2), IsEmpty());
    EXPECT_THAT(LogTexts("建仓期货委托"), ElementsAre("建仓期货委托1001已撤", "建仓期货委托1002已报"));

    // A re-order asked for directly does not wait for the other cancel. It sends the one contract
    // whose order was cancelled and leaves the two still open alone.
    EXPECT_TRUE(Controllor().ReEntrustBoth(Held().Get(), Open, ToOpen, TLeg::Futures));
    EXPECT_THAT(Sent(2), ElementsAre("IF2405 -1@3599.8"));
}

TEST_F(TFuturesOrderTest, WhatIsStillToOrderFallsOnlyByWhatWentOut) {
    SellFutures(5);
    Exchange().Cancel(1001);
    Settle();
    const auto ReOrder = [&](int Contracts) {
        return Controllor().DoEntrust(Near, ToOpen, Contracts, Open, TEntrustKind::ReEntrust) != nullptr;
    };
    Exchange().RefuseNext();
    EXPECT_FALSE(ReOrder(5));
    // An exception from the host is caught and logged, and the caller gets null as after a
    // refusal. In both cases the five contracts remain to be ordered.
    Exchange().OnFuturesEntrust.Set([] { throw Exception("line down"); });
    EXPECT_FALSE(ReOrder(5));
    EXPECT_TRUE(Logged("期货委托异常：line down"));
    EXPECT_EQ(StillToOrder(), 5);

    Exchange().OnFuturesEntrust.Set({});
    EXPECT_TRUE(ReOrder(2));
    Settle();
    EXPECT_EQ(StillToOrder(), 3);
    // A re-order takes the place of contracts already counted, so the total stays at 5 and does
    // not grow to 7.
    EXPECT_EQ(Held()->GetFutuHold()->GetTotalAmount(Open), 5);
}

TEST_F(TFuturesOrderTest, ABasketFromBeforeALoginCancelsAndRollsByTheCurrentBook) {
    // The login replaces the book, and the new order is entered in the current one. The controller
    // must therefore find the present basket for the contract, since the one passed in knows
    // nothing of that order.
    const auto Earlier = Held();
    LogInAgain(Sim::StockAccountID, TAccountKind::Stock);
    SellFutures(2);
    Settle();
    EXPECT_TRUE(Controllor().CancelAndReEntrustBoth(Earlier.Get(), Open, ToOpen, TLeg::Futures));
    Pass(1000, 500);
    EXPECT_THAT(Sent(1), ElementsAre("IF2405 -2@3599.8"));

    Exchange().Fill(NoOf(Near), 1);
    Settle();
    EXPECT_TRUE(Controllor().CancelEntrustBoth(Earlier.Get(), Open, TLeg::Futures));
    EXPECT_TRUE(Controllor().EntrustFutuByBasket(Earlier.Get(), Next, ToClose, ToOpen, 1).Ok);
}

// Neither a handler on the order thread nor a window can wait for the re-order that has called it.
TEST_F(TFuturesOrderTest, AReOrderFromWithinAnotherIsRefused) {
    LeaveStockToReOrder();
    // Controller and basket are fetched before the handler is set, so the lambda does not have to
    // ask for them while an order is on its way.
    IBasisControllor& Front = Controllor();
    const auto Basket = Held();
    TStrings Reasons;
    const auto ReOrder = [&] {
        EXPECT_FALSE(Front.ReEntrust(Basket.Get(), Basket->GetHoldItem(StockA).Get(), Open, ToOpen));
        Reasons.push_back(Front.GetLastErrorMsg());
    };
    Exchange().OnBatchEntrust.Set([&](IDataList2529&) {
        ReOrder();
        // The first attempt runs on the order thread itself, the second on the main thread.
        // Synchronize() holds the order thread until the second has returned, so waiting for the
        // running re-order there would block both for good. The two places give different reasons.
        Synchronize(ReOrder);
    });
    EXPECT_TRUE(ReOrderStocks());
    EXPECT_THAT(Reasons, ElementsAre("上一笔补单尚未结束！", "上一笔建仓委托尚未结束！"));
    EXPECT_THAT(Sent(1), ElementsAre("600001 1000@10.01"));
}

// A window asks for both legs while the host is still taking another stock order of the side. The stocks would
// be refused for it, so the futures are not sent either.
TEST_F(TFuturesOrderTest, AReOrderOfBothLegsWaitsWithItsFuturesForAStockOrderOnItsWay) {
    LeaveStockToReOrder();
    SellFutures(2);
    Exchange().Cancel(NoOf(Near));
    Drain();
    // Remembered so that the last check sees what is sent from here on, however many orders the
    // preparation took.
    const std::size_t Orders = Sent().size();
    // Left empty until the handler has run, so a question that was never asked cannot pass for a
    // refusal.
    std::optional<bool> Answer;
    std::string Reason;
    Exchange().OnBatchEntrust.Set([&](IDataList2529&) {
        Synchronize([&] {
            Answer = Controllor().ReEntrustBoth(Held().Get(), Open, ToOpen, TLeg::Both);
            Reason = Controllor().GetLastErrorMsg();
        });
    });
    Buy({{StockB, 500}});
    // The futures could be ordered by themselves, but the call checks the stocks first and gives
    // up as a whole. Sending one leg would leave the pair uneven.
    EXPECT_EQ(Answer, false);
    EXPECT_EQ(Reason, "现货:上一笔建仓委托尚未结束！\n\r");
    EXPECT_THAT(Sent(Orders), ElementsAre("000002 500@20.01"));
}

// A window ends the controller while its thread holds the re-order lock and a delayed re-order falls due.
TEST_F(TFuturesOrderTest, TheControllerCanEndInTheMiddleOfAReOrder) {
    LeaveStockToReOrder();
    SellFutures(2);
    Settle();
    ASSERT_TRUE(CancelAndReplace(TLeg::Futures));
    Settle();

    // The test's own reference keeps the object alive after its release, as the call below is
    // still running inside it.
    const Ref<IBasisControllor> Front = &Controllor();
    const TMessageWindow Window;
    TEvent Ending;
    Exchange().OnBatchEntrust.Set([&](IDataList2529&) {
        Window.Post([&] {
            // Moving the clock makes the delayed futures re-order fall due while the other
            // re-order is still inside the host.
            TManualClock::Advance(1000);
            // Set before the release. The handler is waiting for this event, so a release that
            // waits for the order to finish would otherwise never come to an end.
            Ending.SetEvent();
            GetBasisCList()->ReleaseControllor(Front.Get());
        });
        Ending.Wait();
    });
    EXPECT_TRUE(Front->ReEntrustBoth(Held().Get(), Open, ToOpen, TLeg::Both));
    // The stock order already with the host is completed. The futures are sent neither by the
    // delayed re-order nor by the rest of this call, because the controller has ended in between.
    EXPECT_THAT(Sent(2), ElementsAre("600001 1000@10.01"));
}

TEST_F(TFuturesOrderTest, AnOrderOnItsWayIsRecordedBeforeTheControllerEnds) {
    const Ref<IBasisControllor> Front = &Controllor();
    TEvent Entered;
    Exchange().OnFuturesEntrust.Set([&] {
        Entered.SetEvent();
        Synchronize([] {}); // served by the main thread once it waits
    });
    std::thread Other([&] { EXPECT_TRUE(Front->DoFutuEntrust(Near, ToOpen, 2, Open)); });
    // Waiting here makes sure the order is inside the host when the release begins, and not before
    // or after it.
    Entered.Wait();
    GetBasisCList()->ReleaseControllor(Front.Get());
    ProcessMessages();
    // The join comes before the check, so the order has been recorded by then. A std::thread
    // destroyed while still joinable would also end the program.
    Other.join();
    EXPECT_EQ(Held()->GetFutuHold()->GetHangAmount(Open), 2);
}

// The delayed re-order is inside the host when the trader asks for the same rest.
TEST_F(TFuturesOrderTest, TwoReOrdersAtOnceOrderTheRestOnce) {
    Buy({{StockA, 1000}});
    SellFutures(2);
    Drain();
    ASSERT_TRUE(CancelAndReplace(TLeg::Both));
    Settle();

    TEvent Entered;
    // The handler reports that the delayed re-order has reached the host and then holds it there
    // until the main thread serves its messages.
    Exchange().OnBatchEntrust.Set([&](IDataList2529&) {
        Entered.SetEvent();
        Synchronize([] {});
    });
    const auto Basket = Held();
    TManualClock::Advance(1000);
    Entered.Wait();
    // The rest is already taken by the re-order on its way, so the second request is turned down.
    // Letting it through would buy the 1000 shares twice.
    EXPECT_FALSE(Controllor().ReEntrustBoth(Basket.Get(), Open, ToOpen, TLeg::Both));
    Settle();
    // The order in which the two legs arrive is left open here, but each may appear once.
    EXPECT_THAT(Sent(2), UnorderedElementsAre("600001 1000@10.01", "IF2405 -2@3599.8"));
}

} // namespace
} // namespace Vantrel::Basis
