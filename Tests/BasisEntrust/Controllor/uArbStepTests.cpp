// When an arbitrage's trade counts as complete, and the ETF creation or redemption that may follow it.

#include "uNotifier.h"
#include "uOrderFlowTest.h"

#include <deque>
#include <mutex>
#include <thread>

namespace Vantrel::Basis {
namespace {

using enum TArbSide;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

const std::string Fund = "510390";
const std::string FundOrderCode = "510391";
const std::string ShenzhenFund = "159990"; // ordered under its own code

// A host that makes a manager for each caller. What a manager handed out is blanked when it ends, as the host
// would free it; the blanks themselves stay with the test.
class TManagerOfOneCaller final : public TInterfacedObject, public virtual IETFManagerIntf {
public:
    struct TRecords {
        std::mutex Guard;
        std::deque<TETFInfoRec> Handed;
    };

    TManagerOfOneCaller(IETFManagerIntf& Source, TRecords& Records) : FSource(Source), FRecords(Records) {}
    ~TManagerOfOneCaller() override {
        const std::scoped_lock Guard(FRecords.Guard);
        for (TETFInfoRec* Record : FMine)
            *Record = TETFInfoRec();
    }

    const TETFInfoRec* GetETFInfo(std::string_view Code) override {
        const TETFInfoRec* Found = FSource.GetETFInfo(Code);
        if (!Found)
            return nullptr;
        const std::scoped_lock Guard(FRecords.Guard);
        return FMine.emplace_back(&FRecords.Handed.emplace_back(*Found));
    }
    bool IsReady() override { return FSource.IsReady(); }
    void BindAccount(IAccount* Account) override { FSource.BindAccount(Account); }

private:
    IETFManagerIntf& FSource;
    TRecords& FRecords;
    std::vector<TETFInfoRec*> FMine;
};

class TArbStepTest : public TOrderFlowTest {
protected:
    TArbStepTest() { ListFunds(); }

    void ListFunds() {
        Exchange().ETFs().Add({Fund, "fund", 10'000, 50, {{StockA, 500}, {StockB, 200}}});
        Exchange().ETFs().Add({ShenzhenFund, "other", 5000, 0, {{StockB, 100}}});
    }

    void Check(IBasisArbInfoItem& Record) {
        Controllor().CheckTradeFinished(Held().Get(), Record.GetTradeDir(), &Record);
    }

    static std::array<int, 5> CountsOf(IBasisArbInfoItem& Record) {
        return {Record.GetFinishedNum(), Record.GetAllNum(), Record.GetStopNum(), Record.GetUpNum(),
                Record.GetDownNum()};
    }

    // What the stock side holds at cost, has realised, and has turned over.
    struct TSpotBook {
        Currency Cost;
        Currency Profit;
        Currency Turnover;
        Currency ProfitF;
    };
    TSpotBook SpotBook() {
        const auto Basket = Held();
        Currency Cost;
        for (int Index = 0; Index < Basket->GetCount(); ++Index)
            Cost += Basket->GetHoldItemAt(Index)->GetCostBalance();
        return {Cost, Basket->GetSpotProfit(), Basket->GetOSpotBalance() + Basket->GetCSpotBalance(),
                Basket->GetSpotProfitF()};
    }

    // An exchange of shares for fund units, or back, is no deal: what comes in carries the cost of what went
    // out and the cash paid with it (less the cash received), to a ten-thousandth of a yuan a share, so the
    // floating profit does not leap by the basket's value and nothing is realised or turned over.
    void ExpectCostCarried(IBasisArbInfoItem& Record, int SharesIn, Currency CashPaid) {
        const TSpotBook Before = SpotBook();
        ASSERT_GT(Before.Cost, 0);
        Check(Record);
        FillAll();
        ASSERT_EQ(Record.GetArbStatus(), TArbStatus::Ended);
        const TSpotBook After = SpotBook();
        EXPECT_LE((After.Cost - Before.Cost - CashPaid).Abs(), 0.0001_cur * SharesIn);
        EXPECT_EQ(After.Profit, Before.Profit);
        EXPECT_EQ(After.Turnover, Before.Turnover);
        EXPECT_LT((After.ProfitF - Before.ProfitF).Abs(), Before.Cost / 20);
    }

    // A redemption of one unit of the fund bought at the price given, whose members given are suspended by the
    // time it is made, so that it pays them in cash.
    struct TRedeemed {
        TSpotBook Before;
        TSpotBook After;
        Currency FundCost;
    };
    TRedeemed RedeemedInCash(Currency FundPrice, const TStrings& Suspended) {
        Market().SetPrice(Fund, FundPrice);
        const auto Record = BoughtFor(false, {{FundOrderCode, 1}}, {{Fund, 10'000}});
        TRedeemed Result{.Before = {}, .After = {}, .FundCost = Item(Fund)->GetCostBalance()};
        for (const std::string& Code : Suspended)
            Market().Suspend(Code);
        Exchange().ETFs().Add({Fund, "fund", 10'000, 50, {{StockA, 500}, {StockB, 200}}});
        Result.Before = SpotBook();
        Check(*Record);
        FillAll();
        EXPECT_EQ(Record->GetArbStatus(), TArbStatus::Ended);
        Result.After = SpotBook();
        return Result;
    }

    // A record whose basket has been ordered; nothing checks it until it is marked as entrusted.
    Ref<IBasisArbInfoItem> OrderedFor(bool Creation, const TMembers& Funds, const TMembers& Members,
                                      Currency Multiples = 1) {
        const auto Mode = Controllor().GetTradeModeList()->AddMode("etf");
        Mode->SetOpenUseETFSS(true);
        Mode->SetOpenETFSS(Creation);
        Mode->SetOpenLessRatio(5);
        for (const auto& [Code, Units] : Funds)
            Mode->GetETFList()->AddETF(Code)->SetETFNum(Units);

        auto Record = NewArbitrage(Open, TLeg::Spot, static_cast<int>(Members.size()));
        Record->SetModelName("etf");
        Record->SetIsEntrustEnd(false);
        LoadLive(Open, Members, Multiples);
        EXPECT_TRUE(BuyLive().Ok);
        return Record;
    }

    // A record whose basket has been bought, and which its next check finds complete.
    Ref<IBasisArbInfoItem> BoughtFor(bool Creation, const TMembers& Funds,
                                     const TMembers& Members = {{StockA, 1000}, {StockB, 500}},
                                     Currency Multiples = 1) {
        auto Record = OrderedFor(Creation, Funds, Members, Multiples);
        FillAll();
        EXPECT_FALSE(Record->GetIsFinished());
        Record->SetIsEntrustEnd(true);
        return Record;
    }
};

TEST_F(TArbStepTest, AMemberCountsOnceWhetherItIsFilledOrAtItsLimit) {
    Market().Suspend("600004");
    const auto Record = NewArbitrage(Open, TLeg::Spot, 3);
    Buy({{StockA, 100}, {StockB, 100}, {StockC, 100}, {"600004", 100}});
    Exchange().FillRest(NoOf(StockA));
    Exchange().FillRest(NoOf(StockB));
    PinAtLimitUp(StockA);
    Drain();
    EXPECT_THAT(CountsOf(*Record), ElementsAre(2, 4, 1, 1, 0));
    EXPECT_FALSE(Record->GetIsFinished());

    PinAtLimitUp(StockC);
    Check(*Record);
    EXPECT_THAT(CountsOf(*Record), ElementsAre(2, 4, 1, 2, 0));
    EXPECT_EQ(Record->GetArbStatus(), TArbStatus::Ended);
    EXPECT_TRUE(Logged("套利编号0514100000交易结束"));
}

// The stock is filled, and the contract is still open.
TEST_F(TArbStepTest, TheRecordSaysWhichLegsMustBeDone) {
    const auto Record = NewArbitrage(Open, TLeg::Both, 1);
    Buy({{StockA, 100}});
    FillAll();
    SellFutures(1);
    StoreBasket("other", {{StockB, 100}});

    struct TCase {
        bool OfHolding;
        TLeg Legs;
        const char* Comb;
        int Members;
        bool DoneBefore; // the contract is filled
        bool DoneAfter;
    };
    constexpr TCase Cases[] = {
        {false, TLeg::Spot, "open", 1, true, true},      {false, TLeg::Spot, "open", 0, false, false},
        {false, TLeg::Both, "open", 1, false, true},     {false, TLeg::Both, "open", 2, false, false},
        {false, TLeg::Both, "", 2, false, true},         {false, TLeg::Futures, "open", 2, false, true},
        {true, TLeg::Both, "持仓组合1", 1, false, true}, {true, TLeg::Both, "open", 1, false, true},
        {true, TLeg::Both, "other", 1, false, false},    {true, TLeg::Both, "", 2, false, true},
    };
    for (const bool After : {false, true}) {
        for (const TCase& Case : Cases) {
            Record->SetTradeAction(Case.Legs);
            Record->SetCombName(Case.Comb);
            Record->SetEntrustNum(Case.Members);
            if (Case.OfHolding)
                Controllor().CheckHoldTradeFinished(Held().Get(), Open, Record.Get());
            else
                Check(*Record);
            EXPECT_EQ(Record->GetIsFinished(), After ? Case.DoneAfter : Case.DoneBefore) << &Case - Cases;
        }
        FillAll();
    }

    Record->SetCombName("missing");
    Controllor().CheckHoldTradeFinished(Held().Get(), Open, Record.Get());
    EXPECT_TRUE(Record->GetIsFinished());
    EXPECT_TRUE(DebugLogged("CheckTradeFinished 异常: "));
}

// The book's figures of a stock or of the contract hold the deals of every record. A later record is done with
// its own orders, not with what an earlier one filled: here the contract it has not sold yet, and a member that
// it did not order.
TEST_F(TArbStepTest, ARecordIsDoneWithItsOwnOrders) {
    const auto Earlier = NewArbitrage(Open, TLeg::Both, 2);
    Buy({{StockA, 100}, {StockB, 100}});
    SellFutures(1);
    FillAll();
    ASSERT_TRUE(Earlier->GetIsFinished());

    Pass(1000, 1000);
    const auto Record = NewArbitrage(Open, TLeg::Both, 1);
    ASSERT_NE(Record.Get(), Earlier.Get());
    Buy({{StockA, 100}});
    LoadLive(Open, {{StockA, 100}, {StockB, 100}});
    Check(*Record);
    EXPECT_FALSE(Record->GetIsFinished());
    EXPECT_EQ(Record->GetFinishedNum(), 0);

    Exchange().FillRest(NoOf(StockA));
    Drain();
    Check(*Record);
    EXPECT_EQ(Record->GetFinishedNum(), 1);
    EXPECT_FALSE(Record->GetIsFinished());

    SellFutures(1);
    FillAll();
    EXPECT_TRUE(Record->GetIsFinished());
    EXPECT_TRUE(Earlier->GetIsFinished());
}

// An item that holds nothing, as a stock sold out long ago leaves, is no member of the position: neither looked
// at nor at its limit.
TEST_F(TArbStepTest, TheHeldPositionIsWhatItHolds) {
    const auto Record = NewArbitrage(Open, TLeg::Spot, 2);
    Record->SetCombName("持仓组合");
    Buy({{StockA, 100}, {StockB, 100}});
    FillAll();
    Held()->NotifyChange(TChangeKind::Added, Held()->AddHoldItem(StockC, "", "", "1").Get());
    PinAtLimitUp(StockC);
    ASSERT_EQ(Item(StockC)->GetSTOCKSTATUS(), TQuoteState::LimitUp);
    Controllor().CheckHoldTradeFinished(Held().Get(), Open, Record.Get());
    EXPECT_THAT(CountsOf(*Record), ElementsAre(2, 2, 0, 0, 0));
    EXPECT_TRUE(Record->GetIsFinished());
}

TEST_F(TArbStepTest, ACreationEndsWhenAllItsOrdersHaveDelivered) {
    const auto Record = BoughtFor(true, {{FundOrderCode, 2}, {"999999", 1}, {ShenzhenFund, 1}});
    Check(*Record);
    EXPECT_THAT(Record->GetETFInfoList(), ElementsAre("510391|1003", "159990|1004"));
    EXPECT_EQ(LevelOf("申赎代码999999 申购失败"), TLogLevel::Failure);
    EXPECT_EQ(Exchange().Order(1003).Amount, 20'000);

    Exchange().Pushes().SetTwice(true);
    Exchange().FillRest(1003);
    Drain();
    EXPECT_EQ(Record->GetArbStatus(), TArbStatus::Creating);
    EXPECT_EQ(Item(Fund)->GetHoldAmount(), 20'000);
    EXPECT_EQ(Item(StockB)->GetHoldAmount(), 100);

    FillAll();
    EXPECT_EQ(Record->GetArbStatus(), TArbStatus::Ended);
    EXPECT_EQ(Item(ShenzhenFund)->GetHoldAmount(), 5000);
    Check(*Record);
    EXPECT_THAT(LogTexts("申购结束"), SizeIs(1));
}

// The fund stands at the value of the members of one unit: 500 of A at 10 and 200 of B at 20 in 10,000 units,
// with 50 in cash.
TEST_F(TArbStepTest, ACreationCarriesTheCostOfTheMembersItGives) {
    Market().SetPrice(Fund, 0.905_cur);
    const auto Record = BoughtFor(true, {{FundOrderCode, 1}});
    ExpectCostCarried(*Record, 10'000, 50);
    EXPECT_EQ(Item(StockA)->GetHoldAmount(), 500);
    EXPECT_EQ(Item(StockA)->GetCost(), Item(StockA)->GetCostBalance() / 500);
}

// The basket bought 300 of the 500 shares of A that one unit takes; the other 200 come from what the account
// held besides, and go into the units at their price of 10.
TEST_F(TArbStepTest, SharesGivenFromBeyondTheBasketGoInAtTheirPrice) {
    Exchange().GiveHolding(StockA, 200, 8);
    Market().SetPrice(Fund, 0.905_cur);
    const auto Record = BoughtFor(true, {{FundOrderCode, 1}}, {{StockA, 300}, {StockB, 500}});
    ExpectCostCarried(*Record, 10'000, 50 + 200 * 10);
    EXPECT_EQ(Item(StockA)->GetHoldAmount(), 0);
    EXPECT_EQ(Item(Fund)->GetHoldAmount(), 10'000);
}

TEST_F(TArbStepTest, ARedemptionSharesTheCostOfTheFundByTheMembersValue) {
    Market().SetPrice(Fund, 0.9_cur);
    const auto Record = BoughtFor(false, {{FundOrderCode, 1}}, {{Fund, 10'000}});
    const Currency FundCost = Item(Fund)->GetCost() * 10'000 - 50;
    ExpectCostCarried(*Record, 700, -50);
    EXPECT_EQ(Item(Fund)->GetHoldAmount(), 0);
    // What is left of the fund's cost once the cash received is taken out: five ninths to A, four to B.
    EXPECT_NEAR(Item(StockA)->GetCostBalance().ToDouble(), (FundCost * 5 / 9).ToDouble(), 0.05);
    EXPECT_NEAR(Item(StockB)->GetCostBalance().ToDouble(), (FundCost * 4 / 9).ToDouble(), 0.05);
}

TEST_F(TArbStepTest, AFundIsReadWhileTheManagerThatDescribesItLasts) {
    TManagerOfOneCaller::TRecords Records;
    Loader().Provide<HostExport::ETFManagerIntf>(HostLibrary::CoreObjects, [&](auto& Result) {
        Result = Make<TManagerOfOneCaller>(Exchange().ETFs(), Records);
    });
    const auto Record = BoughtFor(true, {{FundOrderCode, 2}});
    Check(*Record);
    EXPECT_THAT(Record->GetETFInfoList(), ElementsAre("510391|1003"));
    EXPECT_EQ(Exchange().Order(1003).Amount, 20'000);

    FillAll();
    EXPECT_EQ(Record->GetArbStatus(), TArbStatus::Ended);
    EXPECT_EQ(Item(StockB)->GetHoldAmount(), 100);
}

// With its members suspended the fund pays them in cash, 5,000 for A and 4,000 for B besides its own 50: no
// security is left to carry the fund's cost, and what the cash brings beyond that cost is realised.
TEST_F(TArbStepTest, ARedemptionPaidInCashRealisesWhatItBrings) {
    const auto [Before, After, FundCost] = RedeemedInCash(0.9_cur, {StockA, StockB});
    EXPECT_EQ(After.Cost, 0);
    EXPECT_EQ(After.Profit - Before.Profit, 9050 - FundCost);
    EXPECT_EQ(After.Turnover, Before.Turnover);
}

// A fund bought for 4,000 and change pays 5,050 in cash for A and besides, and B in kind: B carries no cost, as
// the cash has brought more than all of it.
TEST_F(TArbStepTest, ARedemptionsCashBeyondTheFundsCostIsRealised) {
    const auto [Before, After, FundCost] = RedeemedInCash(0.4_cur, {StockA});
    EXPECT_EQ(Item(StockB)->GetHoldAmount(), 200);
    EXPECT_EQ(Item(StockB)->GetCost(), 0);
    EXPECT_EQ(After.Profit - Before.Profit, 5050 - FundCost);
}

// Numbers start afresh each day: a creation left open overnight is not ended by another one's order of its
// number on the next day.
TEST_F(TArbStepTest, AStepLeftOpenOvernightWaitsForItsOwnOrder) {
    const std::string Former = BoughtFor(true, {{FundOrderCode, 2}})->GetName();
    Check(*Held()->GetArbInfoList()->FindItemLocked(Former));
    Restart(StartDate().AddDays(1));
    Arrange();
    ListFunds();

    const auto Record = BoughtFor(true, {{FundOrderCode, 2}});
    Check(*Record);
    EXPECT_THAT(Record->GetETFInfoList(), ElementsAre("510391|1003"));
    FillAll();
    EXPECT_EQ(Record->GetArbStatus(), TArbStatus::Ended);

    const auto Left = Held()->GetArbInfoList()->FindItemLocked(Former);
    ASSERT_THAT(Left->GetETFInfoList(), ElementsAre("510391|1003"));
    Check(*Left);
    EXPECT_EQ(Left->GetArbStatus(), TArbStatus::Creating);
}

// A creation filled a moment before midnight, whose answer reaches the book only after it took up the next day,
// ends its step. The host lists only the new day's deals by then, so the trader is told to bring the holdings
// in line: the book keeps the members given, and lacks the fund's shares. So too when the program was closed
// before midnight and started again on the new day, while the host stayed connected, before the answer came.
class TETFAnswerAfterMidnightTest : public TArbStepTest, public testing::WithParamInterface<bool> {};

TEST_P(TETFAnswerAfterMidnightTest, ACreationFilledAtTheEveEnds) {
    const bool RestartFirst = GetParam();
    const std::string Name = BoughtFor(true, {{FundOrderCode, 1}})->GetName();
    Check(*Held()->GetArbInfoList()->FindItemLocked(Name));
    PassUntil(StartDate() + EncodeTime(23, 59, 58, 0), 60'000);
    Exchange().Pushes().Hold();
    Exchange().FillAll();
    if (RestartFirst)
        StopLibrary();
    PassUntil(StartDate().AddDays(1) + EncodeTime(0, 0, 3, 0), 500);
    if (RestartFirst) {
        StartLibrary();
        Drain();
    }
    ASSERT_EQ(Book()->GetTradeDate(), FormatDateTime("yyyymmdd", StartDate().AddDays(1)));
    Exchange().Pushes().Release();
    Drain();

    EXPECT_EQ(Held()->GetArbInfoList()->FindItemLocked(Name)->GetArbStatus(), TArbStatus::Ended);
    EXPECT_EQ(LevelOf("其成交明细已无法取得，持仓未按申赎调整"), TLogLevel::Failure);
    EXPECT_TRUE(Logged("套利编号0514100000申购结束"));
    FBeside.Held = {{Fund, 10'000}, {StockA, -500}, {StockB, -200}};
}

INSTANTIATE_TEST_SUITE_P(, TETFAnswerAfterMidnightTest, testing::Bool(),
                         [](const auto& Case) { return Case.param ? "RestartedBeforeIt" : "Running"; });

TEST_F(TArbStepTest, ARedemptionThatIsFilledAtOnceBringsTheMembers) {
    const auto Record = BoughtFor(false, {{FundOrderCode, 1}}, {{Fund, 10'000}});
    Exchange().SetFillMode(Sim::TFillMode::Whole);
    Exchange().Pushes().SetTiming(Sim::TPushTiming::Early);
    Check(*Record);
    Drain();
    EXPECT_TRUE(Logged("套利编号0514100000赎回结束"));
    EXPECT_EQ(Item(Fund)->GetHoldAmount(), 0);
    EXPECT_EQ(Item(StockA)->GetHoldAmount(), 500);
}

TEST_F(TArbStepTest, ARecordWithoutAnAcceptedOrderDoesNotEnd) {
    const auto Record = BoughtFor(true, {{FundOrderCode, 1}});
    Exchange().RefuseNext("暂停申购");
    Check(*Record);
    Check(*Record);
    EXPECT_THAT(LogTexts("申购失败"), ElementsAre("套利编号0514100000 申赎代码510391 申购失败暂停申购"));
    EXPECT_EQ(Record->GetArbStatus(), TArbStatus::Creating);
    EXPECT_FALSE(Book()->GetHoldFlag());
}

// Two baskets of 10,000 in A, 10,000 in B and 1,100 in C make 42,200 once C is at its limit of 11, and C's 200
// shares 2,200 of that: 5.21 %.
const TBasisRig::TMembers ThreeMembers{{StockA, 1000}, {StockB, 500}, {StockC, 100}};

TEST_F(TArbStepTest, ACreationWaitsWhileTooMuchOfTheBasketCannotBeBought) {
    const auto Record = OrderedFor(true, {{FundOrderCode, 1}}, ThreeMembers, 2);
    Exchange().FillRest(NoOf(StockA));
    Exchange().FillRest(NoOf(StockB));
    Drain();
    PinAtLimitUp(StockC);
    Record->SetIsEntrustEnd(true);
    Check(*Record);
    EXPECT_EQ(LevelOf("不足比例5.21超出模板设置的比例5.00，申购终止！"), TLogLevel::Abnormal);
    EXPECT_THAT(Sent(3), IsEmpty());

    // Half of C was bought before its limit, which leaves 1,100 unbought: 2.61 %.
    Exchange().Fill(NoOf(StockC), 100);
    Drain();
    Check(*Record);
    EXPECT_THAT(Sent(3), SizeIs(1));
}

// The baskets' cash is part of what the creation delivers: 1,000 in each makes 44,200, and C's 2,200 4.98 %.
TEST_F(TArbStepTest, TheBasketsCashCountsInTheShortfallRatio) {
    const auto Record = OrderedFor(true, {{FundOrderCode, 1}}, ThreeMembers, 2);
    Exchange().FillRest(NoOf(StockA));
    Exchange().FillRest(NoOf(StockB));
    Drain();
    PinAtLimitUp(StockC);
    Live(TArbSide::Open)->SetBasketBalance(1000);
    Record->SetIsEntrustEnd(true);
    Check(*Record);
    EXPECT_FALSE(Logged("不足比例"));
    EXPECT_THAT(Sent(3), SizeIs(1));
}

// Once C is bought in full, its limit takes nothing from the creation.
TEST_F(TArbStepTest, AMemberBoughtBeforeItsLimitIsNoShortfall) {
    const auto Record = BoughtFor(true, {{FundOrderCode, 1}}, ThreeMembers, 2);
    PinAtLimitUp(StockC);
    Check(*Record);
    EXPECT_FALSE(Logged("不足比例"));
    EXPECT_THAT(Sent(3), SizeIs(1));
    EXPECT_EQ(Record->GetArbStatus(), TArbStatus::Creating);
}

// Both checks are held at their notice, which is the last thing before the step.
TEST_F(TArbStepTest, TwoChecksAtOncePlaceTheOrdersOnce) {
    const auto Record = BoughtFor(true, {{FundOrderCode, 1}});
    const auto Basket = Held();
    IBasisControllor& Front = Controllor();
    std::atomic<int> Arrived = 0;
    auto Meet = [&](TChangeKind, IInterface*) {
        for (++Arrived; Arrived < 2;)
            std::this_thread::yield();
    };
    const TSubscription Subscription(Basket->GetArbInfoList().Get(), this, TChangeHandler::Of(Meet));
    const auto CheckIt = [&] { Front.CheckTradeFinished(Basket.Get(), Open, Record.Get()); };
    std::thread Other(CheckIt);
    CheckIt();
    Other.join();
    EXPECT_THAT(Sent(2), SizeIs(1));
}

TEST_F(TArbStepTest, OnlyTheBooksOwnRecordPlacesOrders) {
    const auto Earlier = BoughtFor(true, {{FundOrderCode, 1}});
    const auto EarlierBasket = Held();
    LogInAgain(Sim::FuturesAccountID, TAccountKind::Futures);
    LoadLive(Open, {{StockA, 1000}, {StockB, 500}});
    const auto Records = Held()->GetArbInfoList();
    const auto Copies = Supports<IArbInfoListGet>(Records)->GetArbInfosOfDate({});

    Check(*Records->GetArbInfoAt(0));
    Check(*Copies->GetArbInfoAt(0));
    Controllor().CheckTradeFinished(EarlierBasket.Get(), Open, Earlier.Get());
    EXPECT_THAT(Sent(2), SizeIs(1));
}

// Its first push, which comes within the call, has the other account freed.
TEST_F(TArbStepTest, ACreationOnItsWayIsRecordedThoughAnAccountIsFreed) {
    const auto Record = BoughtFor(true, {{FundOrderCode, 1}});
    Exchange().SetFillMode(Sim::TFillMode::Whole);
    Exchange().Pushes().SetTiming(Sim::TPushTiming::CallingThread);
    auto Free = [&](TChangeKind Kind, IInterface*) {
        if (Kind == TChangeKind::Added)
            LogInAgain(Sim::FuturesAccountID, TAccountKind::Futures);
    };
    Controllor().AddFundLogicNotify(TDataKind::Entrusts, this, TChangeHandler::Of(Free), 0);
    Settle();
    Check(*Record);
    Drain();
    Controllor().RemoveFundLogicNotify(TDataKind::Entrusts, this, TChangeHandler::Of(Free));
    EXPECT_EQ(Held()->GetArbInfoList()->GetArbInfoAt(0)->GetArbStatus(), TArbStatus::Ended);
}

TEST_F(TArbStepTest, ACreationGoesOnAfterACrashAndIsNotPlacedAgain) {
    Check(*BoughtFor(true, {{FundOrderCode, 1}}));
    Crash();
    ListFunds();
    LoadLive(Open, {{StockA, 1000}, {StockB, 500}});
    const auto Record = Held()->GetArbInfoList()->GetArbInfoAt(0);
    Check(*Record);
    EXPECT_THAT(Sent(2), SizeIs(1));
    FillAll();
    EXPECT_EQ(Record->GetArbStatus(), TArbStatus::Ended);
}

} // namespace
} // namespace Vantrel::Basis
