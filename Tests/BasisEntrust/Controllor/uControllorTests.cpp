/*
 * Drives a controller that pairs one futures account with one stock account, and checks its
 * settings, lifetime, order book and fee sums against a simulated exchange. Two fixture helpers
 * place resting orders and enter them in the book, and most of the later tests that need an open
 * order or a fill build on them. Time is simulated, so pushes and delayed work are seen after
 * Settle() or Pass() has run. Many tests set a parameter or an account value first and then ask
 * the controller again, so the order of the steps is part of what is checked. Two tests use real
 * threads, and there the joins and atomics decide when a result may be read.
 */
#include "uBasisControllor.h"
#include "uBasisTest.h"
#include "uHostEntries.h"
#include "uLastError.h"
#include "uPairQueries.h"
#include "uSimExchange.h"

#include <thread>

namespace Vantrel::Basis {
namespace {

using enum TArbSide;
using Sim::FuturesAccountID;
using Sim::StockAccountID;
using testing::ElementsAre;

class TControllorTest : public TBasisTest {
protected:
    // Sells contracts to open and records the order; it rests until the test fills it.
    int SellFutures(int Amount) {
        // With no automatic fills the order stays open, so a test can choose later how much of it
        // trades.
        Exchange().SetFillMode(Sim::TFillMode::None);
        const auto Logic = Controllor().GetFutureLogic();
        const Currency Price = Logic->GetLevelPrice(NearContract, TPriceKind::Ask5);
        EXPECT_TRUE(Logic->Entrust({std::string(NearContract), Amount, Price, TBuySell::Sell}));
        const int EntrustNo = Logic->GetLastEntrustNo();
        // The order went straight to the futures logic and not through the controller, so the
        // helper enters it in the basket itself. Without this the basket would not know the number
        // that later fills refer to.
        Held()->AddFutuEntrust(EntrustNo, Open, Amount, TEntrustKind::First);
        Settle();
        return EntrustNo;
    }

    // Leaves a purchase of 300 shares at 10 open on exchange "1" and returns its order number.
    // Tests fill it with that number or look it up in the basket.
    int BuyStock(const std::string& Code) {
        Exchange().SetFillMode(Sim::TFillMode::None);
        Market().SetPrice(Code, 10);
        const auto Package = TTradingEntry::DataByIDAs<IDataList2529>();
        const auto Order = Package->NewItem();
        Order->SetStockCode(Code);
        Order->SetExchangeType("1");
        Order->SetStockAccount(Controllor().GetStockAccountValue("1"));
        Order->SetEntrustBs("1");
        Order->SetEntrustAmount(300);
        Order->SetEntrustPrice(10);
        Order->SetEntrustProp(LimitEntrustProp);
        {
            // The scope covers both the sending and the booking of the replies, and closes before
            // the clock moves on. A change that books the replies later would put them outside it.
            const TPlacementScope Placing(Book());
            EXPECT_TRUE(Controllor().GetStockLogic()->BatchEntrust(*Package));
            Held()->ProcessEntrustReplies(*Package, TEntrustKind::First, false);
        }
        Pass(400);
        return StrToInt(Order->GetEntrustNo());
    }
};

TEST(LevelRatios, AreWholeUnlessANumberSaysLess) {
    EXPECT_EQ(ParseLevelRatios(""), WholeLevels);
    // The 2 is above the whole and the x is no number, so both places become 1, as do the two
    // places the text does not reach.
    EXPECT_EQ(ParseLevelRatios("0.5;2;x"), (TLevelRatios{0.5_cur, 1, 1, 1, 1}));
    // An empty place counts as 1, while 0 and -1 are kept as they are. The list has five places,
    // so the sixth number, 0.2, is dropped.
    EXPECT_EQ(ParseLevelRatios(";0;-1;0.25;0.1;0.2"), (TLevelRatios{1, 0, -1, 0.25_cur, 0.1_cur}));
}

TEST_F(TControllorTest, TakesItsSettingsFromTheAccountAndTheParameters) {
    Exchange().FuturesAccount().SetValue("FutuCodeCount", "7");
    Exchange().FuturesAccount().SetValue("FutuLogExcept", "1");
    // A switch is on when its value is "1". The word "true" does not turn it on, as the check on
    // GetFutuLevelMsgOut() shows.
    Exchange().FuturesAccount().SetValue("FutuLevelMsgOut", "true");
    EXPECT_EQ(Controllor().GetFutuCodeCount(), 7);
    EXPECT_TRUE(Controllor().GetFutuCheckHQInfo() && Controllor().GetFutuLogExcept());
    EXPECT_FALSE(Controllor().GetFutuLevelMsgOut());

    // The four contracts are held as a hedge, so the figure for the contract stays 0 until the
    // parameters ask for the hedge type and InitParams() has run.
    Exchange().GiveHolding(std::string(NearContract), 4, 3500, THedgeType::Hedge);
    EXPECT_EQ(Controllor().GetFutuFigureA(NearContract), 0);
    Params()->SetLevelRatio("0.5");
    Params()->SetUseHedgeType(true);
    Params()->SetImpactExceptPoint(3);
    Params()->SetFundRate(5);
    Controllor().InitParams();
    EXPECT_EQ(Controllor().GetFutuFigureA(NearContract), 4);
    EXPECT_EQ(Controllor().GetImpactExceptPoint(), 3);
    EXPECT_EQ(Live(Close)->GetLevelRatios()[0], 0.5_cur);
    // The rate is entered in percent and kept as a fraction: 5 becomes 0.05.
    EXPECT_EQ(Contract()->GetFundRate(), 0.05_cur);
}

// A brokerage may give one account larger limits. They are its pair's alone, whichever account the host shows,
// and follow the pair's accounts when one of them goes and comes back.
TEST_F(TControllorTest, EachPairTakesTheLimitsOfItsOwnAccount) {
    const std::string OtherFuture = "F880002", OtherFund = "880002";
    Exchange().FuturesAccount().SetValue("FutuUseSpecialSet", "1");
    Exchange().AddAccount({.ID = OtherFuture, .Kind = TAccountKind::Futures});
    // The flag is set on a fund account here, to show that a pair does not read its limits from
    // that side.
    Exchange().AddAccount({.ID = OtherFund}).SetValue("FutuUseSpecialSet", "1");
    using TLimits = std::tuple<Currency, Currency, bool>;
    // The three values are the highest risk ratio, the except ratio and the trade mode, in the
    // order in which the lambda below collects them.
    const TLimits Special{100, 20, true}, Usual{30, 0, false};
    const auto Limits = [](IBasisControllor& Pair) {
        const auto Params = Pair.GetOtherParamList();
        return TLimits(Pair.GetMaxRiskRatio(), Params->GetExceptRatio(), Params->GetTradeMode());
    };

    // Each pair is asked for while the host shows the futures account of the other one. Limits
    // read from the shown account would therefore come out swapped.
    Exchange().SetCurrentAccount(OtherFuture);
    IBasisControllor& Flagged = Controllor();
    Exchange().SetCurrentAccount(FuturesAccountID);
    const Ref<IBasisControllor> Other = GetBasisCList()->GetControllor(OtherFuture, OtherFund);
    EXPECT_EQ(Limits(Flagged), Special);
    EXPECT_EQ(Limits(*Other), Usual); // the fund account's setting is not the futures account's

    // While its futures account is away, the fund account's larger limits are not taken for its own.
    Exchange().FreeAccount(OtherFuture);
    EXPECT_EQ(Limits(*Other), Usual);
    Exchange().AddAccount({.ID = OtherFuture, .Kind = TAccountKind::Futures});
    EXPECT_EQ(Limits(*Other), Usual);

    // The host again shows the other account while the flagged one is freed and added anew. The
    // flag is set on the new account object, so the pair has to find that object by its ID and
    // read it again.
    Exchange().SetCurrentAccount(OtherFuture);
    Exchange().FreeAccount(FuturesAccountID);
    Exchange()
        .AddAccount({.ID = FuturesAccountID, .Kind = TAccountKind::Futures})
        .SetValue("FutuUseSpecialSet", "1");
    EXPECT_EQ(Limits(Flagged), Special);
}

// A parameter window may keep the list open after its pair has been released.
TEST_F(TControllorTest, AKeptParameterListOutlivesItsPair) {
    const std::string OtherFuture = "F880002", OtherFund = "880002";
    Exchange()
        .AddAccount({.ID = OtherFuture, .Kind = TAccountKind::Futures})
        .SetValue("FutuUseSpecialSet", "1");
    Exchange().AddAccount({.ID = OtherFund});
    // Declared outside the block so that it outlives the local reference to the pair. Once the
    // block ends, the list must answer without reaching back into a controller that may be gone.
    Ref<IBasisOtherParamList> Kept;
    {
        const Ref<IBasisControllor> Pair = GetBasisCList()->GetControllor(OtherFuture, OtherFund);
        Kept = Pair->GetOtherParamList();
        GetBasisCList()->ReleaseControllor(Pair.Get());
    }
    EXPECT_EQ(Kept->GetMaxRiskRatio(), 100);
    EXPECT_EQ(Kept->GetExceptRatio(), 20);
}

// A login of the futures account makes the controller look at the stock account of its pair. With
// the partner still connected nothing is logged, after Disconnect(false) the new login fails and
// is logged, and after a plain Disconnect() it succeeds.
TEST_F(TControllorTest, BringsThePartnerAccountBack) {
    Controllor();
    Exchange().FuturesAccount().Connect();
    EXPECT_FALSE(DebugLogged("Another Account"));

    Exchange().StockAccount().Disconnect(false);
    Exchange().FuturesAccount().Connect();
    EXPECT_TRUE(DebugLogged("Account ReLogin Fail: " + StockAccountID));
    EXPECT_FALSE(Controllor().IsAccountsReady());

    Exchange().StockAccount().Disconnect();
    Exchange().FuturesAccount().Connect();
    EXPECT_TRUE(Exchange().StockAccount().IsConnected());
    EXPECT_TRUE(Controllor().IsAccountsReady() && Controllor().IsAccountsLogined());

    EXPECT_FALSE(Controllor().GetFundAccountState());
    // The fund account state turns true while the stock logic is loading its assets, and not
    // merely because both accounts are logged in.
    Exchange().StockAccount().StockLogic().SetLoading(DataKinds(TDataKind::Assets));
    EXPECT_TRUE(Controllor().GetFundAccountState());
}

TEST_F(TControllorTest, TheStatisticsCountAPushAndAreReset) {
    IBasisControllor& Pair = Controllor();
    const int EntrustNo = BuyStock("600001");
    Pass(400);
    // Placing the order has already caused work of its own. Resetting here leaves the fill as the
    // one event that the counts below can come from.
    Pair.InitHoldBasketList();
    // A starting value other than zero shows that the update adds its duration to the total and
    // does not overwrite it.
    Pair.SetDoUpdateTime(7);
    Exchange().FillRest(EntrustNo);
    Pass(400);
    EXPECT_EQ(Pair.GetGetEntrustFeeCount(), 1);
    EXPECT_EQ(Pair.GetDoUpdateCount(), 1);
    EXPECT_EQ(Pair.GetDoUpdateTime(), 7); // the clock stands still during the work

    Pair.InitHoldBasketList();
    // One sum covers all three figures, which works because none of them is expected to go below
    // zero.
    EXPECT_EQ(Pair.GetDoUpdateCount() + Pair.GetDoUpdateTime() + Pair.GetGetEntrustFeeCount(), 0);
}

TEST_F(TControllorTest, AFreedAccountRenewsTheMembersAndLosesNothing) {
    Params()->SetLevelRatio("0.5");
    Controllor().InitParams();
    // The references keep the old book and monitor alive, so a new object cannot reuse their
    // address and pass for the old one in the comparisons below.
    const auto OldBook = Book();
    const auto OldMonitor = Monitor();
    const auto Modes = Controllor().GetTradeModeList();
    // Two of three contracts are filled, so the basket has both a position and an open rest when
    // the account goes.
    Exchange().Fill(SellFutures(3), 2);
    Settle();
    bool WasBound = false;
    // The handler runs inside FreeAccount(). It must still find the fund account bound, so
    // subscribers have to be told before the controller lets go of it.
    auto OnFree = [&](IInterface* Sender) {
        WasBound = Supports<IBasisControllor>(Sender)->GetFundAccount() != nullptr;
    };
    Supports<IAccountFree>(&Controllor())->Subscribe(this, TAccountFreeHandler::Of(OnFree));

    Exchange().FreeAccount(StockAccountID);
    EXPECT_TRUE(WasBound);
    EXPECT_FALSE(Controllor().GetFundAccount() || Controllor().GetStockLogic() ||
                 Controllor().IsAccountsLogined());
    EXPECT_TRUE(Controllor().GetFutureAccount());
    // Book and monitor are replaced, while the list of trade modes remains the same object. The
    // two contracts held and the level ratio of 0.5 have to be carried over into the new members.
    EXPECT_NE(Book(), OldBook);
    EXPECT_NE(Monitor(), OldMonitor);
    EXPECT_EQ(OldMonitor->GetCount(), 4);
    EXPECT_EQ(Controllor().GetTradeModeList(), Modes);
    EXPECT_EQ(Held()->GetFutuHoldAmount(), 2);
    EXPECT_EQ(Live(Open)->GetLevelRatios()[0], 0.5_cur);

    // The new book was made while the account was away, and must hear of its fills all the same.
    Settle();
    Exchange().AddAccount({.ID = StockAccountID});
    Exchange().FillRest(BuyStock("600001"));
    Pass(400);
    EXPECT_EQ(Held()->GetHoldItem("600001")->GetHoldAmount(), 300);

    // The flag is set by hand and a quote of the spot index clears it again, so quotes still reach
    // the controller after its members were renewed.
    Controllor().SetQuoteOK(Open, true);
    SendQuote(Quote(SpotIndexCode).Last(3400).Stamp(240, 0));
    EXPECT_FALSE(Controllor().GetQuoteOK(Open));
}

TEST_F(TControllorTest, MembersStaySingleWhileThreadsAskAndAccountsGo) {
    IBasisControllor& Pair = Controllor();
    for (int Round = 0; Round < 5; ++Round) {
        // Books and Monitors are declared before Threads. Should the round be left early, the
        // threads are joined first and do not write into destroyed arrays.
        std::atomic<bool> Freed = false;
        std::array<Ref<IHoldBasketList>, 3> Books;
        std::array<Ref<IBasisMonitor>, 3> Monitors;
        std::vector<std::jthread> Threads;
        for (std::size_t Index = 0; Index < Books.size(); ++Index)
            Threads.emplace_back([&, Index] {
                for (bool IsLast = false; !IsLast; std::this_thread::yield()) {
                    // Freed is read before the members are fetched. The last turn of the loop
                    // therefore starts after the accounts are back, and what it stores must be the
                    // final objects. Read afterwards, the flag could let a thread stop with
                    // members from before the change.
                    IsLast = Freed;
                    Monitors[Index] = Pair.GetMonitor();
                    Books[Index] = Pair.GetHoldBasketList();
                    Pair.GetFutureLogic();
                }
            });
        Market().Step();
        Exchange().FreeAccount(FuturesAccountID);
        Exchange().AddAccount({.ID = FuturesAccountID, .Kind = TAccountKind::Futures});
        Freed = true;
        // Destroying a jthread joins it, so the arrays below are read when nobody writes to them
        // any more.
        Threads.clear();
        EXPECT_THAT(Books, testing::Each(Book()));
        EXPECT_THAT(Monitors, testing::Each(Monitor()));
        Pass(200);
        // Had two threads each built a set of members, a second subscription would be left on the
        // account and each push would be handled twice.
        EXPECT_EQ(Exchange().FuturesAccount().SubscriberCount(TDataKind::Entrusts), 1);
    }
}

TEST_F(TControllorTest, NumbersAnArbitrageOncePerSecond) {
    Controllor().SetArbNoCounter(Close, 7);
    // The number is the date part 0514 followed by the counter in six digits, so 7 gives 000007.
    EXPECT_EQ(Controllor().NewArbNo(Close), "0514000007");
    Clock::SetNow(StartDate() + EncodeTime(9, 30, 15));
    // The counter is set from the time of day, and 9:30:15 gives 093015. The second call falls in
    // the same second and finds that number taken, so no record is added and the first one keeps
    // its leg.
    Controllor().InitArbNoCounter(Held().Get(), Close, TLeg::Both, 1);
    Controllor().InitArbNoCounter(Held().Get(), Close, TLeg::Spot, 0);

    ASSERT_EQ(Held()->GetArbInfoList()->GetCount(), 1);
    const auto Record = Held()->GetArbInfoList()->FindItemLocked("0514093015");
    ASSERT_TRUE(Record);
    EXPECT_EQ(std::tuple(Record->GetTradeDir(), Record->GetTradeAction(), Record->GetTriggerTime()),
              std::tuple(Close, TLeg::Both, 93015));
    // Each side has its own counter, so the calls for Close leave the one for Open at 0.
    EXPECT_EQ(Controllor().GetArbNoCounter(Open), 0);
}

TEST_F(TControllorTest, ChargesEachPartOfAFeeWithItsOwnMinimum) {
    // The stock account arrives late, so the table has to be read then.
    const Ref<IBasisControllor> Pair = GetBasisCList()->GetControllor(FuturesAccountID, "880002");
    // Without the stock account there are no rates and the fee is 0. That answer must not be kept,
    // since the same call returns 5 once the account is there.
    EXPECT_EQ(Pair->GetEntrustFee(TBuySell::Buy, "2", "0", 10'000, 1000), 0);
    Exchange().AddAccount({.ID = "880002"});
    ASSERT_TRUE(Pair->GetStockLogic());

    // Commission 0.03 % but at least 5, stamp duty 0.1 % on sales, and in Shanghai 0.0006 a share.
    EXPECT_EQ(Pair->GetEntrustFee(TBuySell::Buy, "2", "0", 10'000, 1000), 5);
    // 0.03 % of 100,000 is 30, and 1000 shares add 0.6.
    EXPECT_EQ(Pair->GetEntrustFee(TBuySell::Buy, "1", "0", 100'000, 1000), 30.6_cur);
    // The minimum is applied to the commission alone: 3 becomes 5, then 10 of duty and 0.6 for the
    // shares are added. Applied to the total it would give 13.6.
    EXPECT_EQ(Pair->GetEntrustFee(TBuySell::Sell, "1", "0", 10'000, 1000), 15.6_cur);
    // With the type "2" neither the duty nor the charge per share is due, which leaves the
    // commission of 30. An exchange without rates, such as "9", costs 0.
    EXPECT_EQ(Pair->GetEntrustFee(TBuySell::Sell, "1", "2", 100'000, 1000), 30);
    EXPECT_EQ(Pair->GetEntrustFee(TBuySell::Sell, "9", "0", 100'000, 1000), 0);
}

TEST_F(TControllorTest, OffersTheAccountsPriceLevelsAndOrderTypes) {
    Exchange().StockAccount().SetNamedList(PriceLevelListName, {{"17", "市价"}, {"5", "卖一"}, {"0", "最新"}});
    // Both sets are bit masks in which bit n stands for the price kind numbered n in the account's
    // list.
    const auto Offered = [&](TPriceKindSet Add, TPriceKindSet Remove) {
        TStrings Texts;
        Controllor().GetQXPriceSelect(Texts, Add, Remove);
        return Texts;
    };
    EXPECT_THAT(Offered({}, 1 << 17), ElementsAre("卖一", "最新"));
    // The added kinds come in the order of their numbers, 0 before 17, and not as the account
    // lists them. Kind 6 is not in that list and is left out, and the kinds the account already
    // has do not appear twice.
    EXPECT_THAT(Offered(1 << 17 | 1 << 6 | 1 << 0, 1 << 5), ElementsAre("最新", "市价"));

    Params()->SetSHSellEntrustType("R");
    Params()->SetSZSellEntrustType("");
    EXPECT_EQ(Queries::GetEntrustTypeFlags(*Params(), Open, "1"), "U");
    EXPECT_EQ(Queries::GetEntrustTypeFlags(*Params(), Close, "1"), "R");
    // An empty setting gives "0". The sell settings act on the closing side, so the opening above
    // still gives "U".
    EXPECT_EQ(Queries::GetEntrustTypeFlags(*Params(), Close, "2"), "0");
}

TEST_F(TControllorTest, SellsNoMoreThanBothTheBookAndTheAccountAllow) {
    Exchange().GiveHolding("600001", 1000, 10);
    EXPECT_EQ(Controllor().GetFundAmountB("600001"), 1000);
    // The account has 1000 shares, but the basket has none entered, so nothing may be sold for
    // this contract.
    EXPECT_EQ(Controllor().GetSellableAmount(NearContract, "600001"), 0);

    const auto Item = Held()->AddHoldItem("600001", "", "", "1");
    Item->SetFreeAmount(800);
    Item->SetHoldAmountAccE(1000);
    EXPECT_EQ(Controllor().GetSellableAmount(NearContract, "600001"), 800);
    // The basket of another contract still has to sell 300 of the account's 1000 shares. That
    // leaves 700, which is now less than the 800 free in this basket, and the smaller figure
    // counts.
    Held("IF2406")->AddHoldItem("600001", "", "", "1")->SetEntrustAmountNeed(Close, 300);
    EXPECT_EQ(Controllor().GetSellableAmount(NearContract, "600001"), 700);
}

TEST_F(TControllorTest, FindsOpenOrdersThatAreWorthCancelling) {
    const std::string Stock = IntToStr(BuyStock("600001"));
    const std::string First = IntToStr(SellFutures(1)), Second = IntToStr(SellFutures(2));
    EXPECT_TRUE(Controllor().FindHoldBasketItem("600001", Stock, false));
    EXPECT_FALSE(Controllor().FindHoldBasketItem("600002", Stock, false));
    EXPECT_TRUE(Controllor().FindHoldBasketItem(NearContract, Second, true));
    // The number alone is not enough: an order is found when the contract matches as well.
    EXPECT_FALSE(Controllor().FindHoldBasketItem("IF2406", Second, true));

    EXPECT_FALSE(Controllor().GetHoldText(Held().Get(), Close, TLeg::Both));
    EXPECT_TRUE(Controllor().GetHoldText(Held().Get(), Open, TLeg::Spot));
    // Asking for the stock leg leaves the text of futures orders empty. Asking for both legs fills
    // it with one number per line.
    EXPECT_EQ(Held()->GetEntrustInfo(Open), "");
    EXPECT_TRUE(Controllor().GetHoldText(Held().Get(), Open, TLeg::Both));
    EXPECT_EQ(Held()->GetEntrustInfo(Open), First + "\r\n" + Second + "\r\n");

    // The stock is now bid at its upper limit of 11, and the resting purchase at 10 no longer
    // counts as worth cancelling.
    SendQuote(Quote("600001").PrevClose(10).Limits(9, 11).Last(11).Bids({{11, 500}}));
    EXPECT_FALSE(Controllor().GetHoldText(Held().Get(), Open, TLeg::Spot));
}

TEST_F(TControllorTest, SubscribesATemplatesFundsUpToTheFirstUnknownOne) {
    const auto Mode = Controllor().GetTradeModeList()->AddMode("申购");
    const int Before = Services().Quotes().RegistrationCount();
    Mode->SetOpenUseETFSS(true);
    // The unknown fund comes first in the list. The run stops there, so the known fund behind it
    // is not subscribed until the unknown one has been detached.
    const auto Unknown = Mode->GetETFList()->AddETF("999999");
    Mode->GetETFList()->AddETF(Market().ETFs().front().Code);
    Controllor().InitTemplateETFInfo(Mode.Get());
    EXPECT_EQ(Services().Quotes().RegistrationCount(), Before);
    Unknown->Detach();
    Controllor().InitTemplateETFInfo(Mode.Get());
    EXPECT_EQ(Services().Quotes().RegistrationCount(), Before + 1);
    EXPECT_THAT(LogTexts("初始化模板"),
                ElementsAre("初始化模板申购中的ETF信息失败", "初始化模板申购中的ETF信息成功"));
}

TEST_F(TControllorTest, RebuildsTheLiveBasketsAndKeepsTheSeparateListOutOfTheFile) {
    LoadLive(Open, {{"600001", 100}});
    // The second stock goes into the stored basket, and the live one shows it after
    // UpdateBasketItems(). The rebuild must also keep the futures contract.
    Baskets()->FindBasket("open")->AddItem("600002", "", 200, 0);
    Controllor().UpdateBasketItems();
    EXPECT_EQ(Live(Open)->GetCodeCount(), 2);
    EXPECT_EQ(Live(Open)->GetFutuCode(), NearContract);

    Controllor().GetXMLBasketList()->CreateBasket("下载");
    EXPECT_TRUE(Controllor().GetXMLBasketList()->BasketExists("下载"));
    EXPECT_FALSE(Baskets()->BasketExists("下载"));
}

TEST_F(TControllorTest, AnotherThreadAsksOnTheMainThreadAndHasItsOwnLastError) {
    const auto& Window = dynamic_cast<TBasisControllor&>(Controllor()).Window();
    // The answer depends on the thread that shows the box. Yes therefore proves that the worker's
    // question was passed to the main thread.
    MessageBoxes().SetPresenter(
        [](const Sim::TMessageBox&) { return IsMainThread() ? TModalResult::Yes : TModalResult::No; });
    SetLastErrorText("主线程");
    // Declared before the worker, whose destructor joins, so the variable is still there when the
    // thread writes its answer.
    std::atomic<TModalResult> Answer = TModalResult::None;
    const std::jthread Worker([&] {
        EXPECT_EQ(GetLastErrorText(), "");
        SetLastErrorText("工作线程");
        Answer = Window.AskUser(TMessageKind::YesNo, "是否继续？");
    });
    // The main thread has to go on serving messages while it waits, or the worker's question would
    // never be answered.
    ASSERT_TRUE(WaitUntil([&] { return Answer != TModalResult::None; }));
    EXPECT_EQ(Answer, TModalResult::Yes);
    EXPECT_EQ(Controllor().GetLastErrorMsg(), "主线程");
}

} // namespace
} // namespace Vantrel::Basis
