/*
 * Trades against the simulated exchange through the host's interfaces and checks fills, money,
 * holdings and pushes, fees included. A test sets the books or a fill mode, places orders with the
 * fixture's helpers, and then reads the exchange's own records or the lists the host hands out.
 * Pushes may arrive on another thread, so a test calls Settle or lets time pass before it reads
 * them, unless it has chosen a push timing that makes this needless.
 */
#include "uSimExchangeFixture.h"

#include <thread>

namespace Vantrel::Sim {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST_F(TExchangeTest, AnOrderWalksTheBookRestsFillsWhenTheBookMovesAndIsCancelled) {
    TPushLog Pushes(*Stocks());
    Exchange().SetCash(StockAccountID, 20'000);
    const int No = Buy(1000, 10.02_cur);
    EXPECT_EQ(Exchange().Order(No).Balance, 3003 + 2004);
    // The money is tied up at the limit: 500 open shares at 10.02.
    EXPECT_EQ(Exchange().Money(StockAccountID).Reserved, 5010);

    // The same book again offers nothing new; a better one fills the order at its own price.
    SetStockBook({{10.01_cur, 300}, {10.02_cur, 200}});
    EXPECT_EQ(Exchange().Order(No).Filled, 500);
    // Only the 100 at 10.01 are within the limit. They fill at the order's 10.02, which makes 3003
    // + 2004 + 1002 = 6009 and leaves 400 to cancel.
    SetStockBook({{10.01_cur, 100}, {10.03_cur, 900}});
    EXPECT_TRUE(Withdraw(No));
    EXPECT_FALSE(Withdraw(No));
    Settle();

    EXPECT_THAT(Pushes.Take(), ElementsAre("1 0/0", "2 0/0", "7 300/0", "7 500/0", "7 600/0", "5 600/400"));
    // 6009 for the shares, the least commission once, and 600 x 0.0006 for the transfer.
    EXPECT_EQ(Stocks()->GetFundList()->GetRecords().at(0)->GetEnableBalance(), 20'000 - 6009 - 5.36_cur);
    const auto Holding = Stocks()->GetHoldList()->FindHold("1", Stock);
    EXPECT_EQ(Holding->GetCurrentAmount(), 600);
    EXPECT_EQ(Holding->GetEnableAmount(), 0);
    EXPECT_EQ(Holding->GetStockAccount(), Stocks()->GetHolderList()->FindStockAccount("1"));
}

TEST_F(TExchangeTest, AMarketOrderTakesWhatEarlierOrdersLeftAndGivesUpTheRest) {
    Buy(200, 10.01_cur);
    // 100 are left at 10.01 and 200 at 10.02, which gives 1001 + 2004. The other 700 are cancelled
    // at once instead of resting, so nothing stays reserved.
    ASSERT_TRUE(Send({Stock, TBuySell::Buy, 1000, MarketOrderPrice, "U"}));
    const TOrder Order = Exchange().LastOrder();
    EXPECT_EQ(Order.State, TEntrustState::PartCancelled);
    EXPECT_EQ(Order.Cancelled, 700);
    EXPECT_EQ(Order.Balance, 1001 + 2004);
    EXPECT_EQ(Exchange().Money(StockAccountID).Reserved, 0);
}

TEST_F(TExchangeTest, RefusesWhatAnExchangeWould) {
    Exchange().SetCash(StockAccountID, 15'000);
    Exchange().GiveHolding(Stock, 500, 10);
    // Costs 3003 and, with the 9000 of the next order, leaves at most 2997 of the 15000, so the
    // purchase for 3000 below must fail.
    Buy(300, 10.01_cur);
    Buy(1000, 9);
    // Rests above the bid of 10 and ties up 150 of the 500 older shares, which leaves 350: a sale
    // of 351 is refused and one of 350 accepted.
    ASSERT_TRUE(Send({Stock, TBuySell::Sell, 150, 11}));

    const std::pair<TItem, std::string> Cases[] = {
        {{"999999", TBuySell::Buy, 100, 10}, "不存在"},
        {{Contract, TBuySell::Buy, 100, 3500}, "不存在"},
        {{Market().StocksIn(TQuoteState::Suspended).at(0), TBuySell::Buy, 100, 10}, "停牌"},
        {{Stock, TBuySell::Buy, 0, 10}, "数量"},
        {{Stock, TBuySell::Buy, 150, 10}, "整手"},
        {{Stock, TBuySell::Buy, 100, 0}, "价格不合法"},
        {{Stock, TBuySell::Buy, 100, 10.005_cur}, "最小变动价位"},
        {{Stock, TBuySell::Buy, 100, 11.01_cur}, "涨跌停"},
        {{Stock, TBuySell::Sell, 100, 8.99_cur}, "涨跌停"},
        {{Stock, TBuySell::Buy, 300, 10}, "资金不足"},      // the resting purchase ties up 9000
        {{Stock, TBuySell::Sell, 351, 10}, "可用数量不足"}, // neither today's shares nor those on offer
    };
    for (const auto& [Item, Reason] : Cases) {
        const THostReply Reply = Send(Item);
        EXPECT_FALSE(Reply) << Reason;
        EXPECT_THAT(Reply.ErrorText, HasSubstr(Reason));
    }
    EXPECT_EQ(Exchange().Totals().Orders, 3);
    EXPECT_TRUE(Send({Stock, TBuySell::Sell, 350, 10}));
}

TEST_F(TExchangeTest, EachItemOfABatchCarriesItsOwnResult) {
    // These two answers go to the first two items in turn, while the timeout belongs to a code.
    // The last item meets none of them and is accepted, which makes two successes.
    Exchange().AcceptNext();
    Exchange().RefuseNext("风控");
    Exchange().TimeOut("600002");
    int OrdersAtEntry = -1;
    Exchange().OnBatchEntrust.Set([&](IDataList2529&) { OrdersAtEntry = Exchange().Totals().Orders; });

    const TItem Item{Stock, TBuySell::Buy, 100, 10};
    const auto Batch = Package({Item, Item, {"600002", TBuySell::Buy, 100, 10}, Item});
    EXPECT_TRUE(Stocks()->BatchEntrust(*Batch));

    EXPECT_EQ(OrdersAtEntry, 0);
    EXPECT_EQ(Batch->GetSuccessCount(), 2);
    EXPECT_EQ(Batch->GetItem(1)->GetResult(), TEntrustResult::Refused);
    EXPECT_EQ(Batch->GetItem(1)->GetErrorText(), "风控");
    EXPECT_EQ(Batch->GetItem(2)->GetResult(), TEntrustResult::TimedOut);
    EXPECT_EQ(Batch->GetItem(3)->GetEntrustNo(), IntToStr(Exchange().LastOrder().No));
}

TEST_F(TExchangeTest, FuturesTieUpMarginAndRealiseTheirProfitPerHedgeType) {
    Exchange().SetCash(FuturesAccountID, 1'000'000);
    Exchange().SetFees(NewFeeLists({.IndexFutures = {.PerLot = 10}}));
    const TFuturesOrder Open{Contract, 2, 3500, TBuySell::Sell, TOpenClose::Open, THedgeType::Hedge};
    // The margin of 252000, 12 percent of 2 x 3500 x 300, is 25.2 percent of the cash.
    EXPECT_EQ(Futures()->GetRiskRatio(Open), 25.2_cur);
    ASSERT_TRUE(Futures()->Entrust(Open));
    EXPECT_EQ(Futures()->GetEntrustList()->FindEntrust(Futures()->GetLastEntrustNo())->GetBusinessBalance(),
              2'100'000);

    // The short position gains 100 points x 2 lots x 300 = 60000, while the margin stays at the
    // opening price.
    SendQuote(Quote(Contract).Last(3400).Book(3399.8_cur, 3400, 0.2_cur, 5));
    const auto Funds = Futures()->GetFundList()->GetRecords().at(0);
    EXPECT_EQ(Funds->GetBailBalance(), 252'000);
    EXPECT_EQ(Funds->GetRightsBalance(), 1'000'000 - 20 + 60'000);
    // Seven lots need 7 x 3400 x 300 x 12 percent = 856800, more than is free even with the profit
    // counted.
    EXPECT_EQ(Futures()->Entrust({Contract, 7, 3400, TBuySell::Sell}).ErrorText, "可用资金不足");

    std::vector<TChangeKind> Changes;
    auto Note = [&](TChangeKind Kind, IInterface*) { Changes.push_back(Kind); };
    Futures()->GetHoldList()->AddOnChange(this, TChangeHandler::Of(Note));
    // The position is held as a hedge, and a close without that type does not find it.
    EXPECT_EQ(Futures()->Entrust({Contract, 2, 0, TBuySell::Buy, TOpenClose::Close}).ErrorText, "可平仓位不足");
    EXPECT_TRUE(Futures()->Entrust({Contract, 2, 0, TBuySell::Buy, TOpenClose::Close, THedgeType::Hedge}));
    Settle();
    EXPECT_THAT(Changes, ElementsAre(TChangeKind::Deleted));
    EXPECT_EQ(Exchange().Funds(FuturesAccountID).Available, 1'000'000 - 40 + 60'000);
}

TEST_F(TExchangeTest, AFundIsCreatedFromItsMembersAndRedeemedIntoThem) {
    const std::string Suspended = "600002";
    SendQuote(Quote(Suspended).PrevClose(20).Suspended());
    const std::string Fund = "510390";
    const std::string Code = Exchange().ETFs().Add({Fund, "小基金", 1000, 50, {{Stock, 100}, {Suspended, 10}}});
    const auto Order = [&](TBuySell Side, int Shares) {
        return Stocks()->ETFEntrust(*Package({{Code, Side, Shares, 0, std::string(ETFEntrustProp)}}));
    };
    EXPECT_EQ(TCoreObjectEntry::GetETFManager()->GetETFInfo(Code)->Stocks()[1].CashFlag, TCashFlag::InCash);

    Buy(200, 10.01_cur);
    Exchange().SetCash(StockAccountID, 1000);
    EXPECT_THAT(Order(TBuySell::Buy, 1500).ErrorText, HasSubstr("整数倍"));
    // Would need 300 shares of the first member, of which 200 are held. Although bought today,
    // these count for a creation.
    EXPECT_THAT(Order(TBuySell::Buy, 3000).ErrorText, HasSubstr(Stock));
    ASSERT_TRUE(Order(TBuySell::Buy, 2000));
    EXPECT_EQ(Exchange().LastOrder().State, TEntrustState::Filled);

    TStrings Deals;
    for (const auto& Deal : Stocks()->GetDealsOfEntrust("1", IntToStr(Exchange().LastOrder().No))->GetRecords())
        Deals.push_back(Format("%s %s %s@%s", Deal->GetStockCode(), Deal->GetEntrustBs(),
                               Deal->GetBusinessAmount(), Deal->GetBusinessPrice()));
    // Two units take 200 shares of the first member, 2 x 50 in cash and 20 x 20 in place of the
    // suspended shares, 500 in money altogether.
    EXPECT_THAT(Deals, ElementsAre("510390 1 2000@0", "510392 2 2@50", "600001 2 200@0", "600002 2 20@20"));

    ASSERT_TRUE(Order(TBuySell::Sell, 1000));
    Restart();
    EXPECT_EQ(Exchange().Held(Fund), 1000);
    EXPECT_EQ(Exchange().Held(Stock), 100);
    // Redeeming one unit brings back 50 + 200 of the 500 spent.
    EXPECT_EQ(Exchange().Money(StockAccountID).Cash, 1000 - 250);
}

TEST_F(TExchangeTest, AHeldCancelLosesToAFill) {
    // Fills now come only on request, so the offer at 10 set below trades with none of these
    // orders.
    Exchange().SetFillMode(TFillMode::None);
    const int Filled = Buy(100, 11);
    const int Rejected = Buy(100, 11);
    const int Cancelled = Buy(300, 11);
    SetStockBook({{10, 1000}});
    Exchange().Reject(Rejected);
    Exchange().HoldCancels();
    EXPECT_TRUE(Withdraw(Filled));
    EXPECT_TRUE(Withdraw(Cancelled));
    // The cancel is accepted but still held. This order fills completely first, so its cancel
    // comes to nothing, while the other one loses the 200 shares that its partial fill leaves.
    Exchange().FillRest(Filled);
    Exchange().Fill(Cancelled, 100, 10.5_cur);
    Exchange().ReleaseCancels();

    const TOrderTotals Totals = Exchange().Totals({.Code = Stock, .Side = TBuySell::Buy});
    EXPECT_EQ(std::tuple(Totals.Filled, Totals.Cancelled, Totals.Rejected, Totals.Open),
              std::tuple(200, 200, 100, 0));
    EXPECT_EQ(Totals.Balance, 1100 + 1050);
}

TEST_F(TExchangeTest, PushesComeEarlyTwiceLateOrReversedOnRequest) {
    TPushLog Log(*Stocks());
    TPusher& Pushes = Exchange().Pushes();
    // Early pushes arrive before the order call returns, so the log is read without Settle.
    Pushes.SetTiming(TPushTiming::Early);
    const int No = Buy(400, 10);
    EXPECT_THAT(Log.Take(), ElementsAre("1 0/0", "2 0/0"));
    EXPECT_NE(Log.LastThread(), CurrentThreadId());

    Pushes.SetTiming(TPushTiming::CallingThread);
    Pushes.SetTwice(true);
    Exchange().Fill(No, 100);
    EXPECT_THAT(Log.Take(), ElementsAre("7 100/0", "7 100/0"));
    EXPECT_EQ(Log.LastThread(), CurrentThreadId());

    Pushes.SetTwice(false);
    Pushes.Hold();
    Exchange().Fill(No, 100);
    Exchange().FillRest(No);
    Settle();
    EXPECT_THAT(Log.Take(), IsEmpty());
    Pushes.Release(TPushOrder::Reversed);
    EXPECT_THAT(Log.Take(), ElementsAre("8 400/0", "7 200/0"));
}

TEST_F(TExchangeTest, ChaosRepeatsAndReordersPushesButLosesNone) {
    TPushLog Log(*Stocks());
    const int No = Buy(100, 10);
    Settle();
    Log.Take();
    Exchange().Pushes().StartChaos(7);
    // 99 single fills of an order for 100 keep it partly filled, so each has its own running
    // amount and a one-character status, which the parsing below relies on.
    for (int Fill = 0; Fill < 99; ++Fill)
        Exchange().Fill(No, 1);
    Pass(TPusher::MaxDelay);

    std::vector<int> Filled;
    for (const std::string& Line : Log.Take())
        Filled.push_back(StrToInt(Line.substr(2, Line.find('/') - 2)));
    // Unsorted amounts show reordering, more than 99 lines show repeats, and 99 different amounts
    // show that none was lost.
    EXPECT_FALSE(std::ranges::is_sorted(Filled));
    EXPECT_GT(Filled.size(), 99U);
    EXPECT_EQ(std::set(Filled.begin(), Filled.end()).size(), 99U);
}

TEST_F(TExchangeTest, ThreadsThatTradeAtOnceEachLearnTheirOwnOrderNumbers) {
    Market().Release(Contract);
    const auto Logic = Futures();
    // The lots, 1 or 2, tell the two threads' orders apart, so a last order number shared between
    // threads would show as a wrong Amount.
    const auto Trade = [&](int Lots) {
        for (int Round = 0; Round < 20; ++Round) {
            ASSERT_TRUE(Logic->Entrust({Contract, Lots, 0, TBuySell::Sell}));
            Market().Step();
            EXPECT_EQ(Exchange().Order(Logic->GetLastEntrustNo()).Amount, Lots);
        }
    };
    {
        const std::jthread Other(Trade, 1);
        Trade(2);
    }
    EXPECT_EQ(Exchange().HeldShort(Contract), Exchange().Totals().Filled);
}

TEST_F(TExchangeTest, AnAccountThatIsAwayTakesNoOrdersAndFindsItsBooksAgain) {
    Buy(100, 10.01_cur);
    TAccount& Account = Exchange().StockAccount();
    TStrings Events;
    auto OnStatus = [&](IInterface* Sender) { Events.push_back(Supports<IAccount>(Sender)->GetAccountID()); };
    // The account has to be off the host's list by the time its listeners are told.
    auto OnFree = [&](IInterface*) { Events.push_back(CurrentHostAccount() ? "still listed" : "freed"); };
    Account.AddStatusHandler(TAccountHandler::Of(OnStatus));
    Supports<IFreeNotification>(CurrentHostAccount())->AddFreeListener(this, TAccountHandler::Of(OnFree));

    Account.Disconnect();
    EXPECT_FALSE(Send({Stock, TBuySell::Buy, 100, 10}));
    EXPECT_TRUE(Account.ReLogin(true));
    const auto Old = Stocks();
    Exchange().FreeAccount(StockAccountID);
    EXPECT_THAT(Events, ElementsAre(StockAccountID, "freed"));
    EXPECT_FALSE(Old->BatchEntrust(*Package({{Stock, TBuySell::Buy, 100, 10}})));

    const Currency Cash = Exchange().Money(StockAccountID).Cash;
    // The same ID finds the cash and the holding that were kept while the account was gone.
    Exchange().AddAccount({.ID = StockAccountID});
    EXPECT_EQ(Exchange().Money(StockAccountID).Cash, Cash);
    EXPECT_EQ(Stocks()->GetHoldList()->GetCount(), 1);
}

} // namespace
} // namespace Vantrel::Sim
