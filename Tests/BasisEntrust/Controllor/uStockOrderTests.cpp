#include "uBasisProbes.h"
#include "uOrderFlowTest.h"

#include <thread>

namespace Vantrel::Basis {
namespace {

using enum TArbSide;
using testing::AllOf;
using testing::ElementsAre;
using testing::Ge;
using testing::IsEmpty;
using testing::Le;

class TStockOrderTest : public TOrderFlowTest {
protected:
    bool OrderOne(const std::string& Code, int Amount, TArbSide Direct = Open) {
        return Controllor().DoEntrustList(Held().Get(), Code, Code, 10, Amount, Direct, LimitEntrustProp);
    }

    // On a day after the nearest contract expired, when the market lists it no more. The basket of the contract
    // uses the account's holding of 600001, at that price.
    bool TakeOver(const std::string& Contract, int Amount, Currency Price) {
        Market().SetPrice(StockA, Price);
        Settle();
        for (const auto& Member : LoadLive(Open, {{StockA, Amount}}, 1, Contract)->GetMembersExt())
            Member->SetUseAccountHold(true);
        return Controllor().BuyStockBasket(Held(Contract).Get(), ToOpen, nullptr).Ok;
    }

    // Over all baskets, what the shares of 600001 cost less what was realised on them is what the ledger paid
    // for them net of what their sales brought, and for those that joined from beside the book their price at
    // the take-over. That is so to a ten-thousandth of a share's price, to which an average cost is kept. The
    // profit, realised and floating, is their value at the best bid less that.
    void ExpectTheLedgersCostAndProfit(Currency Beside, Currency Bid) {
        Currency Paid = Beside;
        for (const Sim::TOrder& Order : Exchange().Orders({.Code = StockA}))
            Paid += Order.Side == TBuySell::Buy ? Order.Balance + Order.Fee : Order.Fee - Order.Balance;
        int Held = 0;
        Currency Cost;
        Currency Profit;
        for (const auto& Basket : Book()->GetBaskets())
            if (const auto Item = Basket->GetHoldItem(StockA)) {
                Held += Item->GetHoldAmount();
                Cost += Item->GetCostBalance() - Item->GetProfit();
                Profit += Item->GetProfit() + Item->GetProfitF();
            }
        const Currency Rounding = 0.0001_cur * Held;
        EXPECT_LE((Cost - Paid).Abs(), Rounding);
        EXPECT_LE((Profit - (Bid * Held - Paid)).Abs(), Rounding);
    }
};

TEST_F(TStockOrderTest, OpensInPartsAndClosesOnTheNextDay) {
    auto Opening = NewArbitrage(Open, TLeg::Both, 2);
    ASSERT_TRUE(Buy({{StockA, 1000}, {StockB, 500}}).Ok);
    ASSERT_EQ(SellFutures(2), Held());
    EXPECT_THAT(Sent(), ElementsAre("600001 1000@10.01", "000002 500@20.01", "IF2405 -2@3599.8"));
    EXPECT_EQ(Controllor().GetDirCount(Open), 2);
    EXPECT_EQ(LevelOf("委托结果：成功 委托笔数：2 成功笔数：2"), TLogLevel::Success);
    EXPECT_TRUE(Logged("期货委托：IF2405, 卖出, 开仓, 2, 3599.8"));

    Exchange().Pushes().Hold();
    Exchange().Fill(NoOf(StockA), 300);
    EXPECT_THAT(Differences(), testing::Contains("600001 holding: the book has 0, the ledger has 300"));
    Exchange().Fill(NoOf(Near), 1);
    Exchange().FillRest(NoOf(StockB));
    Exchange().Pushes().Release();
    Drain();
    EXPECT_THAT(Differences(), IsEmpty());
    EXPECT_EQ(Opening->GetFinishedNum(), 1);
    EXPECT_FALSE(Opening->GetIsFinished());

    FillAll();
    EXPECT_EQ(Opening->GetArbStatus(), TArbStatus::Ended);
    EXPECT_EQ(Opening->GetFundBalance(), 10'010 + 10'005);
    EXPECT_EQ(Controllor().GetHeldAmount(StockA, false), 1000);
    EXPECT_EQ(Controllor().GetHeldAmount(Near, true), 2);
    Opening = nullptr;

    Restart(StartDate().AddDays(1));
    Arrange();
    const auto Closing = NewArbitrage(Close, TLeg::Both, 2);
    LoadLive(Close, {{StockA, 250}, {StockB, 900}});
    ASSERT_TRUE(Controllor().SellStockBasket(Held().Get(), ToClose, nullptr).Ok);
    ASSERT_TRUE(Controllor().DoFutuEntrustAtPrice(Near, TPriceKind::Ask1, 2, Close));
    EXPECT_THAT(Sent(), ElementsAre("600001 -250@9.99", "000002 -500@19.99", "IF2405 2@3600.2"));
    FillAll();
    EXPECT_EQ(Closing->GetArbStatus(), TArbStatus::Ended);
    EXPECT_EQ(Exchange().Held(StockA), 750);
    EXPECT_EQ(Exchange().HeldShort(Near), 0);
}

TEST_F(TStockOrderTest, PricesByLevelOffsetOrMarketAndLeavesOutWhatCannotBeOrdered) {
    Market().Suspend(StockC);
    const auto Basket = LoadLive(Open, {{StockA, 100}, {StockB, 100}, {StockC, 100}, {"600004", 100}});
    Basket->GetItemExtByCode("600004")->SetSelected(false);
    Basket->GetItemExtByCode(StockB)->SetPriceType(TPriceKind::Market);
    Params()->SetSZBuyEntrustType("U");
    TPriceLevelRec Prices = ToOpen;
    Prices.BondOffset = 2;

    ASSERT_TRUE(Controllor().BuyStockBasket(Held().Get(), Prices, nullptr).Ok);
    EXPECT_THAT(Sent(), ElementsAre("600001 100@10.03", "000002 100@1"));
    EXPECT_EQ(Exchange().LastOrder().EntrustProp, "U");

    PinAtLimitUp(StockA);
    EXPECT_EQ(Controllor().ApplyStockPriceOffset(Open, StockA, 10.99_cur, Prices), 11);
    EXPECT_EQ(Controllor().ApplyStockPriceOffset(Close, StockA, 9.01_cur, Prices), 9);
    // A walk through the book has found its price already.
    Prices.BondLevel = TPriceKind::Fill;
    EXPECT_EQ(Controllor().ApplyStockPriceOffset(Open, StockA, 10.5_cur, Prices), 10.5_cur);
}

// The book offers 400 shares on four levels and trades at 10, below every ask.
TEST_F(TStockOrderTest, AnAmountBeyondTheBookIsPricedWithinIt) {
    Market().SetQuote(Quote(StockA)
                          .PrevClose(10)
                          .Limits(9, 11)
                          .Last(10)
                          .Volume(1000)
                          .Bids({{9.99_cur, 100}})
                          .Asks({{10.01_cur, 100}, {10.02_cur, 100}, {10.03_cur, 100}, {10.04_cur, 100}}));
    Settle();
    LoadLive(Open, {{StockA, 1000}});
    TPriceLevelRec Prices = ToOpen;
    Prices.BondLevel = TPriceKind::Fill;
    ASSERT_TRUE(Controllor().BuyStockBasket(Held().Get(), Prices, nullptr).Ok);
    EXPECT_THAT(Sent(), ElementsAre("600001 1000@10.04"));
}

TEST_F(TStockOrderTest, SplitsLargeAmountsIntoLotsAndSendsNoEmptyPiece) {
    const auto Mode = Controllor().GetTradeModeList()->AddMode("split");
    Mode->SetOpenStartAmount(200);
    Mode->SetOpenSplitAmount(3);
    ASSERT_TRUE(Buy({{StockC, 200}, {StockB, 300}, {StockA, 30'000}}, Mode.Get()).Ok);

    const auto Pieces = Exchange().Orders({.Code = StockA});
    ASSERT_EQ(Pieces.size(), 3U);
    EXPECT_THAT(Pieces[0].Amount, AllOf(Ge(6600), Le(9900)));
    EXPECT_THAT(Pieces[1].Amount, AllOf(Ge(6600), Le(9900)));
    EXPECT_EQ(Item(StockA)->GetTotalAmount(Open), 30'000);
    EXPECT_TRUE(Logged("委托笔数：5 成功笔数：5"));
    EXPECT_EQ(Controllor().GetDirCount(Open), 3);
}

TEST_F(TStockOrderTest, SharesThatTheAccountHoldsStandInForPurchases) {
    Exchange().GiveHolding(StockA, 1000, 9);
    Exchange().GiveHolding(StockB, 200, 19);
    const auto UseHoldings = [&](const TMembers& Members) {
        for (const auto& Member : LoadLive(Open, Members)->GetMembersExt())
            Member->SetUseAccountHold(true);
    };
    UseHoldings({{StockA, 1000}});
    EXPECT_TRUE(BuyLive().Ok);
    EXPECT_THAT(Sent(), IsEmpty());

    // The arbitrage counts the shares it took over, as the basket does: 200 at 20 and 300 bought at 20.01.
    const auto Record = NewArbitrage(Open, TLeg::Spot, 1);
    const Currency Before = Held()->GetOSpotBalance();
    UseHoldings({{StockB, 500}});
    EXPECT_TRUE(BuyLive().Ok);
    EXPECT_THAT(Sent(), ElementsAre("000002 300@20.01"));
    const std::string ArbNo = Record->GetName();
    Crash();
    const auto Restored = Held()->GetArbInfoList()->FindItemLocked(ArbNo);
    ASSERT_TRUE(Restored);
    EXPECT_EQ(Restored->GetFundBalance(), 4000);
    FillAll();
    EXPECT_EQ(Held()->GetOSpotBalance() - Before, 10'003);
    EXPECT_EQ(Restored->GetFundBalance(), 10'003);
    EXPECT_EQ(Restored->GetFinishBasis(), -33.3433_cur); // -10,003 / 300
    FBeside.TakenOver = 1000 * 10 + 200 * 20;
}

// An expired contract has left 1,000 x 600001 at 10.0156 to the unnamed basket, and the account holds 500 more.
// The next contract's basket takes over 1,200 at 10.
TEST_F(TStockOrderTest, ATakeOverDrawsOnTheUnnamedBasketNoMoreThanItHolds) {
    ASSERT_TRUE(Buy({{StockA, 1000}}).Ok);
    FillAll();
    Restart(EncodeDate(2024, 5, 20));
    Exchange().GiveHolding(StockA, 500, 9);
    const auto Selling = LoadLive(Close, {{StockA, 1000}}, 1, "");
    ASSERT_TRUE(TakeOver(Next, 1200, 10));
    EXPECT_THAT(Sent(), IsEmpty());
    Settle();
    // Whoever sells what the unnamed basket holds learns that it has given them up.
    EXPECT_EQ(Selling->GetItemExtByCode(StockA)->GetEntrustAmount(), 0);
    FBeside.Held[StockA] = 300;
    FBeside.TakenOver = 1200 * 10 - 10'015.6_cur;

    const auto ExpectTheUnnamedBasketGaveUpWhatItHeld = [&] {
        const auto Left = Held("");
        EXPECT_EQ(Left->GetHoldItem(StockA)->GetHoldAmount(), 0);
        EXPECT_EQ(Held(Next)->GetHoldItem(StockA)->GetHoldAmount(), 1200);
        // Out of its purchases at their cost of 10.0156, nothing sold, and the loss against 10 realised.
        EXPECT_EQ(Left->GetOSpotBalance(), 0);
        EXPECT_EQ(Left->GetDSOpenBalance(), -10'015.6_cur);
        EXPECT_EQ(Left->GetDSCloseBalance(), 0);
        EXPECT_EQ(Left->GetSpotProfit(), -15.6_cur);
        ExpectTheLedgersCostAndProfit(200 * 10, 9.99_cur);
    };
    ExpectTheUnnamedBasketGaveUpWhatItHeld();
    EXPECT_THAT(Differences(), IsEmpty());
    RestartUnsaved();
    Market().SetPrice(StockA, 10);
    Settle();
    ExpectTheUnnamedBasketGaveUpWhatItHeld();
}

// Without a minimum fee, 700 x 600001 bought at 10.01 cost 10.0136, and an expired contract leaves them to the
// unnamed basket. The next contract takes over 350 at 10, and the one after 200 at 10.50. Odd shares are taken
// over only where the account has more of them, so it holds 60 beside the book.
TEST_F(TStockOrderTest, ATakeOverRealisesTheGainOnWhatTheUnnamedBasketGivesUp) {
    Exchange().SetFees(Sim::NewFeeLists({.Commission = {0.0003, 0}, .TransferFee = {0.0006, 0}}));
    ASSERT_TRUE(Buy({{StockA, 700}}).Ok);
    FillAll();
    Restart(EncodeDate(2024, 5, 20));
    Exchange().GiveHolding(StockA, 60, 9);
    FBeside.Held[StockA] = 60;
    ASSERT_TRUE(TakeOver(Next, 350, 10));
    const auto Left = Held("")->GetHoldItem(StockA);
    ASSERT_EQ(Left->GetHoldAmount(), 350);
    ASSERT_EQ(Left->GetCost(), 10.0136_cur);
    ASSERT_TRUE(TakeOver("IF2409", 200, 10.5_cur));
    FBeside.TakenOver = 350 * 10 + 200 * 10.5_cur - 550 * 10.0136_cur;

    const auto ExpectTheGainRealised = [&] {
        EXPECT_EQ(Held("")->GetHoldItem(StockA)->GetHoldAmount(), 150);
        EXPECT_EQ(Held("")->GetSpotProfit(), 350 * (10 - 10.0136_cur) + 200 * (10.5_cur - 10.0136_cur));
        ExpectTheLedgersCostAndProfit(0, 10.49_cur);
    };
    ExpectTheGainRealised();
    RestartUnsaved();
    Market().SetPrice(StockA, 10.5_cur);
    Settle();
    ExpectTheGainRealised();
}

// The account holds 1,300, of which the unnamed basket has 1,000.
TEST_F(TStockOrderTest, TheUnnamedBasketTakesOverNoneOfItsOwnShares) {
    ASSERT_TRUE(Buy({{StockA, 1000}}).Ok);
    FillAll();
    Restart(EncodeDate(2024, 5, 20));
    Exchange().GiveHolding(StockA, 300, 9);
    ASSERT_TRUE(TakeOver("", 1000, 10));
    EXPECT_THAT(Sent(), ElementsAre("600001 700@10.01"));
    FBeside.TakenOver = 300 * 10;
    FillAll();
    EXPECT_EQ(Held("")->GetHoldItem(StockA)->GetHoldAmount(), 2000);
}

// The unnamed basket holds 1,000 of each, and sells 400 of each; the account holds 400 x 000002 more.
TEST_F(TStockOrderTest, ATakeOverLeavesTheUnnamedBasketWhatItHasOnSale) {
    ASSERT_TRUE(Buy({{StockA, 1000}, {StockB, 1000}}).Ok);
    FillAll();
    Restart(EncodeDate(2024, 5, 20));
    Exchange().SetFillMode(Sim::TFillMode::None);
    Market().SetPrice(StockA, 10);
    Market().SetPrice(StockB, 20);
    Settle();
    Exchange().GiveHolding(StockB, 400, 19);
    LoadLive(Close, {{StockA, 400}, {StockB, 400}}, 1, "");
    ASSERT_TRUE(Controllor().SellStockBasket(Held("").Get(), ToClose, nullptr).Ok);
    Drain();

    for (const auto& Member : LoadLive(Open, {{StockA, 1000}, {StockB, 1000}}, 1, Next)->GetMembersExt())
        Member->SetUseAccountHold(true);
    ASSERT_TRUE(Controllor().BuyStockBasket(Held(Next).Get(), ToOpen, nullptr).Ok);
    EXPECT_THAT(Sent(2), ElementsAre("600001 400@10.01"));
    const auto LeftA = Held("")->GetHoldItem(StockA);
    const auto LeftB = Held("")->GetHoldItem(StockB);
    EXPECT_EQ(LeftA->GetHoldAmount(), 400);
    EXPECT_EQ(LeftB->GetHoldAmount(), 400);
    FBeside.TakenOver = 600 * 10 + 1000 * 20 - 600 * (LeftA->GetCost() + LeftB->GetCost());

    FillAll();
    EXPECT_EQ(Held("")->GetHoldItem(StockB)->GetHoldAmount(), 0);
    EXPECT_EQ(Held(Next)->GetHoldItem(StockA)->GetHoldAmount(), 1000);
    EXPECT_EQ(Held(Next)->GetHoldItem(StockB)->GetHoldAmount(), 1000);
}

// The unnamed basket holds 1,000, which is all the account has. The next contract wants 1,500: it takes over
// the 1,000 and orders 500, of which 200 fill. Without a minimum fee, so that each fill costs what the ledger
// charges.
TEST_F(TStockOrderTest, ATakeOverOfAllThatTheUnnamedBasketHoldsKeepsToTheLedgerIntoTheNextDay) {
    Exchange().SetFees(Sim::NewFeeLists({.Commission = {0.0003, 0}, .TransferFee = {0.0006, 0}}));
    ASSERT_TRUE(Buy({{StockA, 1000}}).Ok);
    FillAll();
    Restart(EncodeDate(2024, 5, 20));
    Exchange().SetFillMode(Sim::TFillMode::None);
    const Currency Cost = Held("")->GetHoldItem(StockA)->GetCost();
    ASSERT_TRUE(TakeOver(Next, 1500, 10));
    EXPECT_THAT(Sent(), ElementsAre("600001 500@10.01"));
    FBeside.TakenOver = 1000 * (10 - Cost);
    Exchange().Fill(Exchange().LastOrder().No, 200);
    Drain();
    const auto ExpectTheLedgersFigures = [&] {
        const auto Left = Held("")->GetHoldItem(StockA);
        EXPECT_EQ(Left ? Left->GetHoldAmount() : 0, 0);
        EXPECT_EQ(Held(Next)->GetHoldItem(StockA)->GetHoldAmount(), 1200);
        ExpectTheLedgersCostAndProfit(0, 9.99_cur);
        EXPECT_THAT(Differences(), IsEmpty());
    };
    ExpectTheLedgersFigures();
    Restart();
    Exchange().SetFillMode(Sim::TFillMode::None);
    Market().SetPrice(StockA, 10);
    Settle();
    ExpectTheLedgersFigures();
    // The take-over is yesterday's now, and adds nothing to today's turnover.
    FBeside.TakenOver = 0;
    Restart(EncodeDate(2024, 5, 21));
    Exchange().SetFillMode(Sim::TFillMode::None);
    Market().SetPrice(StockA, 10);
    Settle();
    ExpectTheLedgersFigures();
}

// The unnamed basket holds 1,000; the next contract takes over 300 at 10 and then 400 at 10.20. After a
// restart, the unnamed basket sells what is left to it and no share more.
TEST_F(TStockOrderTest, TwoTakeOversInADayLeaveTheUnnamedBasketItsRestToSell) {
    ASSERT_TRUE(Buy({{StockA, 1000}}).Ok);
    FillAll();
    Restart(EncodeDate(2024, 5, 20));
    const Currency Cost = Held("")->GetHoldItem(StockA)->GetCost();
    ASSERT_TRUE(TakeOver(Next, 300, 10));
    ASSERT_TRUE(TakeOver(Next, 400, 10.2_cur));
    EXPECT_THAT(Sent(), IsEmpty());
    FBeside.TakenOver = 300 * 10 + 400 * 10.2_cur - 700 * Cost;
    EXPECT_EQ(Held("")->GetHoldItem(StockA)->GetHoldAmount(), 300);
    EXPECT_EQ(Held(Next)->GetHoldItem(StockA)->GetHoldAmount(), 700);
    ExpectTheLedgersCostAndProfit(0, 10.19_cur);
    EXPECT_THAT(Differences(), IsEmpty());
    Restart();
    Market().SetPrice(StockA, 10);
    Settle();
    LoadLive(Close, {{StockA, 1000}}, 1, "");
    ASSERT_TRUE(Controllor().SellStockBasket(Held("").Get(), ToClose, nullptr).Ok);
    EXPECT_THAT(Sent(), ElementsAre("600001 -300@9.99"));
    FillAll();
    ExpectTheLedgersCostAndProfit(0, 9.99_cur);
}

// The unnamed basket's sale of 400 of its 1,000 rests while the next contract takes over 1,000, and is then
// cancelled: the 400 stay with the unnamed basket, and the next contract buys its own.
TEST_F(TStockOrderTest, ASaleCancelledAfterATakeOverLeavesTheUnnamedBasketItsShares) {
    ASSERT_TRUE(Buy({{StockA, 1000}}).Ok);
    FillAll();
    Restart(EncodeDate(2024, 5, 20));
    Exchange().SetFillMode(Sim::TFillMode::None);
    Market().SetPrice(StockA, 10);
    Settle();
    LoadLive(Close, {{StockA, 400}}, 1, "");
    ASSERT_TRUE(Controllor().SellStockBasket(Held("").Get(), ToClose, nullptr).Ok);
    Drain();
    const Currency Cost = Held("")->GetHoldItem(StockA)->GetCost();
    ASSERT_TRUE(TakeOver(Next, 1000, 10));
    EXPECT_THAT(Sent(1), ElementsAre("600001 400@10.01"));
    FBeside.TakenOver = 600 * (10 - Cost);
    EXPECT_EQ(Held("")->GetHoldItem(StockA)->GetHoldAmount(), 400);
    Exchange().Cancel(Exchange().Orders({.Code = StockA, .TodayOnly = true}).front().No);
    Drain();
    FillAll();
    EXPECT_EQ(Held("")->GetHoldItem(StockA)->GetHoldAmount(), 400);
    EXPECT_EQ(Held(Next)->GetHoldItem(StockA)->GetHoldAmount(), 1000);
    ExpectTheLedgersCostAndProfit(0, 9.99_cur);
    EXPECT_THAT(Differences(), IsEmpty());
    Restart();
    Market().SetPrice(StockA, 10);
    Settle();
    ExpectTheLedgersCostAndProfit(0, 9.99_cur);
}

TEST_F(TStockOrderTest, SaysWhyNothingWasOrdered) {
    EXPECT_EQ(BuyLive().Error, "无选中的建仓股票！");
    LoadLive(Close, {{StockA, 100}});
    EXPECT_EQ(Controllor().SellStockBasket(Held().Get(), ToClose, nullptr).Error, "无平仓委托信息！");

    // The host's reason arises on the order thread.
    Exchange().Refuse(StockA, "资金账户已冻结");
    const TOrderResult Refused = Buy({{StockA, 100}});
    EXPECT_FALSE(Refused.Ok);
    EXPECT_EQ(Refused.Error, "资金账户已冻结");
    EXPECT_EQ(Controllor().GetLastErrorMsg(), "资金账户已冻结");
    EXPECT_EQ(LevelOf("委托结果：失败 委托笔数：1 成功笔数：0"), TLogLevel::Failure);

    Exchange().OnBatchEntrust.Set([](IDataList2529&) { throw Exception("line down"); });
    EXPECT_EQ(BuyLive().Error, "现货委托异常：line down");
    EXPECT_FALSE(Book()->GetHoldFlag());

    Exchange().FreeAccount(Sim::StockAccountID);
    EXPECT_FALSE(OrderOne(StockB, 100));
    EXPECT_EQ(Controllor().GetLastErrorMsg(), "股票账户未登录");
}

TEST_F(TStockOrderTest, RefusedAndTimedOutMembersAreReportedAndStayToBeOrdered) {
    Exchange().Refuse(StockB, "禁止买入");
    Exchange().TimeOut(StockC);
    EXPECT_TRUE(Buy({{StockA, 100}, {StockB, 200}, {StockC, 300}}).Ok);
    EXPECT_EQ(Controllor().GetDirCount(Open), 1);
    EXPECT_EQ(LevelOf("禁止买入"), TLogLevel::Failure);
    EXPECT_EQ(LevelOf(StockC + "," + Market().FindSecurity(StockC)->Name + ",5.01,300委托超时\r\n"),
              TLogLevel::TimedOut);

    // A re-order that fails, in whichever way, loses none of it.
    Settle();
    const auto ReOrder = [&] { return Controllor().ReEntrustBoth(Held().Get(), Open, ToOpen, TLeg::Spot); };
    EXPECT_FALSE(ReOrder());
    Exchange().ClearFaults();
    Exchange().OnBatchEntrust.Set([](IDataList2529&) { throw Exception("line down"); });
    EXPECT_FALSE(ReOrder());
    Exchange().OnBatchEntrust.Set({});
    EXPECT_TRUE(ReOrder());
    EXPECT_THAT(Sent(1), testing::UnorderedElementsAre("000002 200@20.01", "600003 300@5.01"));
    EXPECT_FALSE(ReOrder());
    EXPECT_EQ(Controllor().GetLastErrorMsg(), "现货:无可补委托！\n\r");
}

TEST_F(TStockOrderTest, OneOrderIsRoundedUpToLotsAndAnnouncesItsItem) {
    TNoticeProbe Notices(Held().Get());
    EXPECT_FALSE(OrderOne(StockA, 0));
    EXPECT_TRUE(OrderOne(StockA, 150));
    Settle();
    EXPECT_THAT(Sent(), ElementsAre("600001 200@10"));
    EXPECT_THAT(Notices.Take(),
                testing::Contains(TNoticeProbe::TNotice{TChangeKind::Added, Item(StockA).Get()}));
}

TEST_F(TStockOrderTest, ASecondOrderIsRefusedFromTheWaitingThreadAndWaitsItsTurnFromAnother) {
    IBasisControllor& Front = Controllor();
    const auto Basket = Held();
    const auto Order = [&](const std::string& Code) {
        return Front.DoEntrustList(Basket.Get(), Code, Code, 10, 100, Open, LimitEntrustProp);
    };
    Market().SetPrice(StockC, 10);
    std::thread Other;
    std::string Reason;
    Exchange().OnBatchEntrust.Set([&](IDataList2529& Package) {
        if (Package.GetItem(0)->GetStockCode() != StockA)
            return;
        Other = std::thread([&] { EXPECT_TRUE(Order(StockC)); });
        Synchronize([&] {
            EXPECT_FALSE(Order(StockB));
            Reason = Front.GetLastErrorMsg();
            EXPECT_TRUE(WaitUntil([&] { return DebugLines("期现套利委托2开始").size() == 2; }));
        });
    });
    EXPECT_TRUE(Order(StockA));
    Other.join();
    EXPECT_EQ(Reason, "上一笔建仓委托尚未结束！");
    EXPECT_THAT(Sent(), ElementsAre("600001 100@10", "600003 100@10"));
}

// A sale is placed and recorded while a purchase is on its way, whose fill then overtakes its own recording.
TEST_F(TStockOrderTest, PushesStayParkedUntilTheLastOfTwoPlacementsIsRecorded) {
    Exchange().SetFillMode(Sim::TFillMode::Whole);
    Exchange().Pushes().SetTiming(Sim::TPushTiming::Early);
    Exchange().GiveHolding(StockC, 100, 5);
    Supports<IHoldItemAmount>(Held()->AddHoldItem(StockC, StockC, "", "1"))->UpdateAmount(Open, 100, 0, false);

    IBasisControllor& Front = Controllor();
    const auto Basket = Held();
    Exchange().OnBatchEntrust.Set([&](IDataList2529& Package) {
        if (Package.GetItem(0)->GetStockCode() != StockA)
            return;
        EXPECT_TRUE(Front.DoEntrustList(Basket.Get(), StockC, StockC, 5, 100, Close, LimitEntrustProp));
        EXPECT_TRUE(Front.GetHoldBasketList()->GetHoldFlag());
    });
    EXPECT_TRUE(OrderOne(StockA, 100));
    Drain();
    EXPECT_EQ(Item(StockA)->GetHoldAmount(), 100);
    EXPECT_EQ(Item(StockC)->GetHoldAmount(), 0);
}

TEST_F(TStockOrderTest, OrdersOnTheirWayAreRecordedThoughAnAccountIsFreed) {
    Exchange().SetFillMode(Sim::TFillMode::Whole);
    Exchange().OnBatchEntrust.Set([&](IDataList2529&) {
        Synchronize([&] { LogInAgain(Sim::FuturesAccountID, TAccountKind::Futures); });
    });
    EXPECT_TRUE(Buy({{StockA, 1000}}).Ok);
    Exchange().OnFuturesEntrust.Set([&] { LogInAgain(Sim::StockAccountID, TAccountKind::Stock); });
    EXPECT_TRUE(SellFutures(1));
    Drain();
    EXPECT_EQ(Item(StockA)->GetHoldAmount(), 1000);
    EXPECT_EQ(Held()->GetFutuHoldAmount(), 1);
}

// Each end finds the pushes of both legs on their way, quotes arriving, and the book's timer, saves and
// completion check about to run. What rests is filled by the controller that follows.
TEST_F(TStockOrderTest, FillsOnTheirWayWhenTheControllerEndsAreKept) {
    Exchange().SetFillMode(Sim::TFillMode::Whole);
    Exchange().Pushes().SetTiming(Sim::TPushTiming::Racing);
    for (int Round = 1; Round <= 8; ++Round) {
        ASSERT_TRUE(OrderOne(StockA, 100));
        ASSERT_TRUE(SellFutures(1));
        Market().Step();
        if (Round % 2 == 0)
            Pass(Round * 100, 100);
        if (Round % 4 < 2)
            RestartLibrary();
        else
            GetBasisCList()->ReleaseControllor(&Controllor());
        Arrange();
    }
    FillAll();
    EXPECT_EQ(Item(StockA)->GetHoldAmount(), 800);
    EXPECT_EQ(Held()->GetFutuHoldAmount(), 8);
}

TEST_F(TStockOrderTest, OrdersWhoseCallHasReturnedSurviveACrash) {
    Exchange().SetFillMode(Sim::TFillMode::Whole);
    ASSERT_TRUE(Buy({{StockA, 1000}}).Ok);
    ASSERT_TRUE(SellFutures(1));
    Crash();
    EXPECT_EQ(Item(StockA)->GetHoldAmount(), 1000);
}

TEST_F(TStockOrderTest, TheIndexBasketIsFilledWhateverThePushesDo) {
    Exchange().SetFillMode(Sim::TFillMode::Book);
    Exchange().Pushes().StartChaos(7);
    TMembers Members = Market().IndexBasket();
    Members.resize(60);
    LoadLive(Open, Members, 20);
    const auto Record = NewArbitrage(Open, TLeg::Both, 0);
    const TPriceLevelRec Passive = ToClose;
    ASSERT_TRUE(Controllor().BuyStockBasket(Held().Get(), Passive, nullptr).Ok);
    Record->SetEntrustNum(Controllor().GetDirCount(Open));
    ASSERT_TRUE(Controllor().DoFutuEntrust(Near, Passive, 20, Open));

    for (int Round = 0; Round < 30 && !Record->GetIsFinished(); ++Round) {
        Market().Step();
        Controllor().CancelAndReEntrustBoth(Held().Get(), Open, ToOpen, TLeg::Both);
        Pass(2000, 250);
    }
    EXPECT_TRUE(Record->GetIsFinished());
    EXPECT_EQ(Exchange().HeldShort(Near), 20);
    for (const auto& Member : Live(Open)->GetMembersExt())
        EXPECT_EQ(Exchange().Held(Member->GetCode()), Member->GetEntrustAmount()) << Member->GetCode();
    Exchange().Pushes().Release();
}

} // namespace
} // namespace Vantrel::Basis
