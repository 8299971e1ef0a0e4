// Every call that sends two legs sends both or neither, when the program can tell beforehand that one of them
// would be refused.

#include "uBasisCommon.h"
#include "uLegTiming.h"
#include "uOrderFlowTest.h"

namespace Vantrel::Basis {
namespace {

using enum TArbSide;
using testing::IsEmpty;

enum class TPath {
    Roll,            // closes the old contract, then opens the new one
    ReOrder,         // the rest of the stocks, then of the futures
    ReOrderClose,    // the same for a close: the stocks sold, the futures bought back
    CancelAndReOrder // the same, once the cancels of both legs have had their wait
};

class TBasisBothLegsTest;

struct TLegCase {
    const char* Name;
    TPath Path;
    void (*Arrange)(TBasisBothLegsTest&);
    // What the business log says of the leg that cannot go; empty when both go.
    std::string_view Reason;
    TBasisRig::TMembers Stocks = {{StockA, 1000}};
};

void PrintTo(const TLegCase& Case, std::ostream* Stream) {
    *Stream << Case.Name;
}

// What the exchange holds for the accounts: the shares of the basket, and the contracts sold of either month.
struct THoldings {
    int Shares = 0;
    int NearShort = 0;
    int NextShort = 0;

    bool operator==(const THoldings&) const = default;
};

class TBasisBothLegsTest : public TOrderFlowTest, public testing::WithParamInterface<TLegCase> {
public:
    // A side of the contract's book taken away, the rest of it as it was.
    void EmptySide(const std::string& Code, bool Bids) {
        Sim::TQuoteBuilder Book(*Market().GetQuote(Code));
        Market().SetQuote(Bids ? Book.Bids({}) : Book.Asks({}));
    }

    using TOrderFlowTest::Drain;
    using TOrderFlowTest::FillAll;
    using TOrderFlowTest::NoOf;
    using TOrderFlowTest::SellFutures;

    TPriceLevelRec FClose = ToClose;
    TPriceLevelRec FOpen = ToOpen;
    std::string FNewCode = Next;
    int FContracts = 1;

    // Leaves the futures account free funds of what the opening of the lots binds at the level, and a yuan:
    // the margin is covered, its fee is not.
    void FreeTheMarginOnly(const std::string& Code, TPriceKind Level, int Lots) {
        const auto Logic = Exchange().FuturesAccount().GetFutureBizLogic();
        const auto Contract = Logic->GetContractList()->FindContract(Code, true);
        const Currency Margin =
            Logic->GetLevelPrice(Code, Level) * Contract->GetMultiplier() * Lots * Contract->GetMarginRatio();
        // The free funds move with the cash, less what the position binds.
        constexpr Currency Cash = 1'000'000;
        Exchange().SetCash(Sim::FuturesAccountID, Cash);
        const Currency Bound = Cash - Exchange().Funds(Sim::FuturesAccountID).Available;
        Exchange().SetCash(Sim::FuturesAccountID, Bound + Margin + 1);
    }

protected:
    // A hedged position for the roll; for a re-order, rests of both legs, which a cancel-and-replace leaves
    // open so that it cancels them itself.
    void TakePosition() {
        const TLegCase& Case = GetParam();
        if (Case.Path == TPath::Roll) {
            Buy({{StockA, 3000}});
            SellFutures(1);
            FillAll();
            return;
        }
        Buy(Case.Stocks);
        SellFutures(2);
        Drain();
        if (Case.Path == TPath::ReOrderClose) {
            // Shares bought today are sold tomorrow.
            FillAll();
            Restart(StartDate().AddDays(1));
            Arrange();
            LoadLive(Close, Case.Stocks);
            Controllor().SellStockBasket(Held().Get(), ToClose, nullptr);
            Controllor().DoFutuEntrust(Near, ToClose, 2, Close);
            Drain();
        }
        if (Case.Path != TPath::CancelAndReOrder) {
            for (const Sim::TOrder& Order : Exchange().OpenOrders())
                Exchange().Cancel(Order.No);
            Drain();
        }
    }

    bool Run() {
        switch (GetParam().Path) {
        case TPath::Roll:
            return Controllor().EntrustFutuByBasket(Held().Get(), FNewCode, FClose, FOpen, FContracts).Ok;
        case TPath::ReOrder: return Controllor().ReEntrustBoth(Held().Get(), Open, FOpen, TLeg::Both);
        case TPath::ReOrderClose: return Controllor().ReEntrustBoth(Held().Get(), Close, FClose, TLeg::Both);
        case TPath::CancelAndReOrder: {
            const bool Cancelled = Controllor().CancelAndReEntrustBoth(Held().Get(), Open, FOpen, TLeg::Both);
            Pass(1000, 100);
            return Cancelled;
        }
        }
        return false;
    }

    THoldings Holdings() {
        return {Exchange().Held(StockA) + Exchange().Held(StockB), Exchange().HeldShort(Near),
                Exchange().HeldShort(Next)};
    }
};

// At a level of the book a suspended contract has no price; its last price stays.
void SuspendNearAtLast(TBasisBothLegsTest& T) {
    T.Market().Suspend(Near);
    T.FOpen.FutuLevel = TPriceKind::Last;
}

// The position sells one contract of IF2405 at 3599.8 and buys 3000 shares for the roll, or leaves 1000 shares
// and 2 contracts to re-order. The contracts trade in steps of 0.2 within about 10 % of their previous close;
// one contract of IF2406 binds some 130,000 yuan of margin.
const TLegCase LegCases[] = {
    {"RollAsAsked", TPath::Roll, [](TBasisBothLegsTest&) {}, ""},
    {"RollIntoASuspendedContract", TPath::Roll,
     [](TBasisBothLegsTest& T) {
         T.Market().Suspend(Next);
         T.FOpen.FutuLevel = TPriceKind::Last;
     },
     "该证券已停牌"},
    {"RollIntoAnUnlistedContract", TPath::Roll,
     [](TBasisBothLegsTest& T) {
         T.FNewCode = "IF9999";
         T.FOpen = {.FutuPrice = 3620, .FutuLevel = TPriceKind::Free};
     },
     "合约不存在"},
    {"RollWithoutTheMargin", TPath::Roll,
     [](TBasisBothLegsTest& T) { T.Exchange().SetCash(Sim::FuturesAccountID, 200'000); }, "可用资金不足"},
    {"RollAtATypedPriceOffTheTick", TPath::Roll,
     [](TBasisBothLegsTest& T) { T.FOpen = {.FutuPrice = 3620.1_cur, .FutuLevel = TPriceKind::Free}; },
     "委托价格不是最小变动价位的整数倍"},
    {"RollAtATypedPriceBeyondTheLimit", TPath::Roll,
     [](TBasisBothLegsTest& T) { T.FOpen = {.FutuPrice = 9000, .FutuLevel = TPriceKind::Free}; },
     "委托价格超过涨跌停范围"},
    {"RollAtMarketIntoNoBid", TPath::Roll,
     [](TBasisBothLegsTest& T) {
         T.EmptySide(Next, true);
         T.FOpen = {.FutuPrice = 0, .FutuLevel = TPriceKind::Market};
     },
     "市价委托无对手方报价"},
    {"RollCloseAtMarketIntoNoAsk", TPath::Roll,
     [](TBasisBothLegsTest& T) {
         T.EmptySide(Near, false);
         T.FClose = {.FutuPrice = 0, .FutuLevel = TPriceKind::Market};
     },
     "市价委托无对手方报价"},
    {"RollCloseOfASuspendedContract", TPath::Roll,
     [](TBasisBothLegsTest& T) {
         T.Market().Suspend(Near);
         T.FClose.FutuLevel = TPriceKind::Last;
     },
     "该证券已停牌"},
    {"RollOfMoreThanIsHeld", TPath::Roll, [](TBasisBothLegsTest& T) { T.FContracts = 2; }, "可平仓位不足"},
    // An earlier close of the contract is being cancelled: what it frees is not known until the answer comes.
    {"RollWhileAnEarlierCloseCancelWaits", TPath::Roll,
     [](TBasisBothLegsTest& T) {
         T.SellFutures(1);
         T.FillAll();
         ASSERT_NE(T.Controllor().DoFutuEntrust(Near, ToClose, 1, Close), nullptr);
         T.Drain();
         T.Exchange().HoldCancels(Near);
         ASSERT_TRUE(T.Controllor().CancelFutuEntrust(T.Held()->GetFutuHold().Get(), Close));
     },
     "撤单尚未完成"},

    {"ReOrderAsAsked", TPath::ReOrder, [](TBasisBothLegsTest&) {}, ""},
    {"ReOrderFuturesWithNoBid", TPath::ReOrder, [](TBasisBothLegsTest& T) { T.EmptySide(Near, true); },
     "取不到委托价格"},
    {"ReOrderFuturesSuspended", TPath::ReOrder, &SuspendNearAtLast, "该证券已停牌"},
    {"ReOrderFuturesOffTheTick", TPath::ReOrder,
     [](TBasisBothLegsTest& T) { T.FOpen.FutuLevel = TPriceKind::Free, T.FOpen.FutuPrice = 3599.9_cur; },
     "委托价格不是最小变动价位的整数倍"},
    {"ReOrderFuturesAtMarketIntoNoBid", TPath::ReOrder,
     [](TBasisBothLegsTest& T) {
         T.EmptySide(Near, true);
         T.FOpen.FutuLevel = TPriceKind::Market;
     },
     "市价委托无对手方报价"},
    {"ReOrderFuturesWithoutTheMargin", TPath::ReOrder,
     [](TBasisBothLegsTest& T) { T.Exchange().SetCash(Sim::FuturesAccountID, 100'000); }, "可用资金不足"},
    {"ReOrderFuturesWithTheMarginButNotTheFee", TPath::ReOrder,
     [](TBasisBothLegsTest& T) { T.FreeTheMarginOnly(Near, T.FOpen.FutuLevel, 2); }, "可用资金不足"},
    {"ReOrderStocksWithoutTheCash", TPath::ReOrder,
     [](TBasisBothLegsTest& T) { T.Exchange().SetCash(Sim::StockAccountID, 5'000); }, "可用资金不足"},
    {"ReOrderStocksWithTheCashButNotTheFee", TPath::ReOrder,
     [](TBasisBothLegsTest& T) {
         T.Exchange().SetCash(Sim::StockAccountID,
                              TBasisCommon::GetPriceByCode(StockA, TPriceKind::Ask1) * 1000 + 1);
     },
     "可用资金不足"},
    {"ReOrderOfASuspendedStock", TPath::ReOrder, [](TBasisBothLegsTest& T) { T.Market().Suspend(StockA); },
     "该证券已停牌"},
    {"ReOrderWithTheStockAccountAway", TPath::ReOrder,
     [](TBasisBothLegsTest& T) { T.Exchange().FreeAccount(Sim::StockAccountID); }, "股票账户未登录"},
    // One member goes, so the basket goes as it is and the futures follow.
    {"ReOrderOfABasketWithOneSuspendedStock",
     TPath::ReOrder,
     [](TBasisBothLegsTest& T) { T.Market().Suspend(StockA); },
     "",
     {{StockA, 1000}, {StockB, 500}}},

    // The bid leaves the contract while the stocks go: the futures go at the bid they were checked at.
    {"ReOrderWhileTheBidLeaves", TPath::ReOrder,
     [](TBasisBothLegsTest& T) {
         T.Exchange().OnBatchEntrust.Set([&T](IDataList2529&) { T.EmptySide(Near, true); });
     },
     ""},

    {"ReOrderCloseAsAsked", TPath::ReOrderClose, [](TBasisBothLegsTest&) {}, ""},
    // The contracts are bought back by a single order, and the host lists none; their rest is still owed.
    {"ReOrderCloseOfContractsClosedAlready", TPath::ReOrderClose,
     [](TBasisBothLegsTest& T) {
         ASSERT_TRUE(T.Controllor().DoFutuEntrustAtPrice(Near, TPriceKind::Ask1, 2, Close));
         T.FillAll();
     },
     "可平仓位不足"},
    {"ReOrderCloseStocksAtMarketIntoNoBid", TPath::ReOrderClose,
     [](TBasisBothLegsTest& T) {
         T.EmptySide(StockA, true);
         T.FClose.BondLevel = TPriceKind::Market;
     },
     "市价委托无对手方报价"},
    {"ReOrderCloseFuturesAtMarketIntoNoAsk", TPath::ReOrderClose,
     [](TBasisBothLegsTest& T) {
         T.EmptySide(Near, false);
         T.FClose.FutuLevel = TPriceKind::Market;
     },
     "市价委托无对手方报价"},

    {"CancelAndReOrderAsAsked", TPath::CancelAndReOrder, [](TBasisBothLegsTest&) {}, ""},
    {"CancelAndReOrderFuturesSuspended", TPath::CancelAndReOrder, &SuspendNearAtLast, "该证券已停牌"},
    {"CancelAndReOrderFuturesWithoutTheMargin", TPath::CancelAndReOrder,
     [](TBasisBothLegsTest& T) { T.Exchange().SetCash(Sim::FuturesAccountID, 100'000); }, "可用资金不足"},
    {"CancelAndReOrderStocksWithoutTheCash", TPath::CancelAndReOrder,
     [](TBasisBothLegsTest& T) { T.Exchange().SetCash(Sim::StockAccountID, 5'000); }, "可用资金不足"},
    // The first contracts are owed, the one ordered after them refuses to be cancelled: the futures cannot be
    // ordered again yet, so the stocks wait with them.
    {"CancelAndReOrderWhileAFuturesCancelWaits", TPath::CancelAndReOrder,
     [](TBasisBothLegsTest& T) {
         T.Exchange().Cancel(T.NoOf(Near));
         T.Settle();
         T.SellFutures(1);
         T.Exchange().RefuseCancel(T.NoOf(Near));
     },
     "撤单尚未完成"},
};

TEST_P(TBasisBothLegsTest, SendsBothLegsOrNeither) {
    const TLegCase& Case = GetParam();
    TakePosition();
    Case.Arrange(*this);
    Settle();
    Exchange().SetFillMode(Sim::TFillMode::Whole);
    const THoldings Before = Holdings();
    const std::size_t Orders = Sent().size();
    ClearLogs();

    const bool Answer = Run();
    Drain();
    const THoldings After = Holdings();
    if (Case.Reason.empty()) {
        EXPECT_TRUE(Answer);
        if (Case.Path == TPath::Roll)
            EXPECT_NE(After.NextShort, Before.NextShort);
        else
            EXPECT_NE(After.Shares, Before.Shares);
        EXPECT_NE(After.NearShort, Before.NearShort);
    } else {
        // A cancel-and-replace answers for its cancels, which went.
        EXPECT_EQ(Answer, Case.Path == TPath::CancelAndReOrder);
        EXPECT_EQ(After, Before);
        EXPECT_THAT(Sent(Orders), IsEmpty());
        EXPECT_THAT(LogLines(Case.Reason), testing::Not(IsEmpty()));
        if (Case.Path != TPath::CancelAndReOrder) {
            EXPECT_THAT(Controllor().GetLastErrorMsg(), testing::HasSubstr(Case.Reason));
        }
    }
    EXPECT_THAT(Differences(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(, TBasisBothLegsTest, testing::ValuesIn(LegCases), testing::PrintToStringParamName());

// The re-order of both legs after their cancels, with an exchange that answers when it does: the cancel of one
// leg, or of both, is confirmed late, its order may fill in part meanwhile, and a cancel-and-replace may see
// the answer within its wait or not at all. Both legs go once every answer is in, and neither goes before.
enum class TLag { Futures, Stocks, Both };
enum class TAnswer { WithinTheWait, Never };
// The stocks' cancel was refused within its batch before, so that the stock orders show 撤废, and is sent
// again; the host shows nothing of the new cancel until its answer: the orders cancelled, or one refused again.
enum class TRefusedBefore { No, ThenCancelled, ThenRefusedAgain };

struct TTiming {
    bool CancelsAndReOrders;
    TLag Lag;
    bool FillsMeanwhile;
    TAnswer Answer;
    // The program starts again while the cancels wait, knowing of them only what the host shows.
    bool Restarts = false;
    TRefusedBefore Refused = TRefusedBefore::No;
};

class TBasisBothLegsTimingTest : public TOrderFlowTest, public testing::WithParamInterface<TTiming> {
protected:
    static constexpr int Shares = 1000;
    static constexpr int Lots = 2;
    // The wait of a cancel-and-replace, and a step beyond it.
    static constexpr int WaitMs = 1100;

    THoldings Holdings() { return {Exchange().Held(StockA), Exchange().HeldShort(Near), 0}; }

    // A re-order of both legs goes, and each leg moves by what the pair ordered since Before.
    void ReOrdersBothLegs(const THoldings& Before) {
        EXPECT_TRUE(Controllor().ReEntrustBoth(Held().Get(), Open, ToOpen, TLeg::Both))
            << Controllor().GetLastErrorMsg();
        Drain();
        const THoldings After = Holdings();
        EXPECT_EQ(std::tuple(After.Shares - Before.Shares, After.NearShort - Before.NearShort),
                  std::tuple(Shares, Lots));
    }

    std::string WaitingLine(TLag Lag) {
        return Lag == TLag::Stocks ? LegNotOrderedText("现货", StockA, CancelsOpenText)
                                   : LegNotOrderedText("期货", Near, CancelsOpenText);
    }

    // The shares rest as two orders of half the amount, beside the lots. Their first cancel is taken for the
    // futures and refused for both stock orders, and the host keeps back from then on what it would show.
    void RefuseTheStockCancels(TRefusedBefore Refused) {
        Buy({{StockA, Shares / 2}});
        const int First = NoOf(StockA);
        Buy({{StockA, Shares / 2}});
        SellFutures(Lots);
        Drain();
        for (const int No : {First, NoOf(StockA)})
            Exchange().RefuseCancel(No, "已过撤单时间");
        EXPECT_TRUE(Controllor().CancelEntrustBoth(Held().Get(), Open, TLeg::Both));
        Drain();
        Exchange().ClearFaults();
        if (Refused == TRefusedBefore::ThenRefusedAgain)
            Exchange().RefuseCancel(NoOf(StockA), "已过撤单时间");
        Exchange().Pushes().Hold();
    }

    // The exchange answers the cancels that it holds, and the host shows what it kept back.
    void AnswerCancels() {
        Exchange().ReleaseCancels();
        Exchange().Pushes().Release();
        Drain();
    }
};

TEST_P(TBasisBothLegsTimingTest, ReOrdersBothLegsOnlyOnceEveryCancelIsAnswered) {
    const TTiming Case = GetParam();
    const THoldings Before = Holdings();
    if (Case.Refused == TRefusedBefore::No) {
        Buy({{StockA, Shares}});
        SellFutures(Lots);
        Drain();
    } else
        RefuseTheStockCancels(Case.Refused);
    const int StockOrder = NoOf(StockA);
    const int FuturesOrder = NoOf(Near);
    if (Case.Lag != TLag::Stocks && Case.Refused == TRefusedBefore::No)
        Exchange().HoldCancels(Near);
    if (Case.Lag != TLag::Futures && Case.Refused == TRefusedBefore::No)
        Exchange().HoldCancels(StockA);

    if (Case.CancelsAndReOrders)
        ASSERT_TRUE(Controllor().CancelAndReEntrustBoth(Held().Get(), Open, ToOpen, TLeg::Both));
    else
        ASSERT_TRUE(Controllor().CancelEntrustBoth(Held().Get(), Open, TLeg::Both));
    Drain();
    if (Case.Restarts) {
        RestartLibrary();
        Drain();
    }
    if (Case.FillsMeanwhile) {
        if (Case.Lag == TLag::Stocks)
            Exchange().Fill(StockOrder, 400);
        else
            Exchange().Fill(FuturesOrder, 1);
        Drain();
    }
    Exchange().SetFillMode(Sim::TFillMode::Whole);
    const std::size_t Orders = Sent().size();
    const THoldings Waiting = Holdings();
    ClearLogs();

    if (Case.CancelsAndReOrders) {
        Pass(WaitMs, 100);
        EXPECT_THAT(Sent(Orders), IsEmpty()) << "a leg went out before its cancels were answered";
        // A second cancel-and-replace while the first waits: neither orders a leg alone, nor the rest twice.
        Controllor().CancelAndReEntrustBoth(Held().Get(), Open, ToOpen, TLeg::Both);
        Pass(WaitMs, 100);
        EXPECT_THAT(Sent(Orders), IsEmpty()) << "a leg went out before its cancels were answered";
        if (Case.Answer == TAnswer::Never) {
            Pass(6 * WaitMs, 100);
            EXPECT_THAT(Sent(Orders), IsEmpty()) << "a leg went out before its cancels were answered";
            EXPECT_THAT(LogLines("撤补未能补单："), testing::Not(IsEmpty()))
                << testing::PrintToString(LogTexts());
        }
        AnswerCancels();
        if (Case.Answer == TAnswer::WithinTheWait)
            Pass(WaitMs, 100);
        else
            EXPECT_TRUE(Controllor().ReEntrustBoth(Held().Get(), Open, ToOpen, TLeg::Both));
    } else {
        EXPECT_FALSE(Controllor().ReEntrustBoth(Held().Get(), Open, ToOpen, TLeg::Both));
        EXPECT_THAT(Sent(Orders), IsEmpty()) << "a leg went out before its cancels were answered";
        EXPECT_EQ(Holdings(), Waiting);
        EXPECT_THAT(LogLines(WaitingLine(Case.Lag)), testing::Not(IsEmpty()))
            << testing::PrintToString(LogTexts());
        EXPECT_THAT(Controllor().GetLastErrorMsg(), testing::HasSubstr(CancelsOpenText));
        AnswerCancels();
        EXPECT_TRUE(Controllor().ReEntrustBoth(Held().Get(), Open, ToOpen, TLeg::Both));
    }
    Drain();
    // The stock order refused twice rests as it did, and fills in the end.
    if (Case.Refused == TRefusedBefore::ThenRefusedAgain) {
        Exchange().FillRest(StockOrder);
        Drain();
    }
    const THoldings After = Holdings();
    EXPECT_EQ(std::tuple(After.Shares - Before.Shares, After.NearShort - Before.NearShort),
              std::tuple(Shares, Lots));
    EXPECT_THAT(Exchange().OpenOrders(), IsEmpty());
}

std::vector<TTiming> Timings() {
    std::vector<TTiming> List;
    for (const bool CancelsAndReOrders : {false, true})
        for (const TLag Lag : {TLag::Futures, TLag::Stocks, TLag::Both})
            for (const bool Fills : {false, true})
                for (const TAnswer Answer : {TAnswer::WithinTheWait, TAnswer::Never})
                    if (CancelsAndReOrders || Answer == TAnswer::WithinTheWait)
                        List.push_back({CancelsAndReOrders, Lag, Fills, Answer});
    for (const TLag Lag : {TLag::Futures, TLag::Stocks})
        List.push_back({false, Lag, true, TAnswer::WithinTheWait, true});
    for (const bool CancelsAndReOrders : {false, true})
        for (const TRefusedBefore Refused : {TRefusedBefore::ThenCancelled, TRefusedBefore::ThenRefusedAgain})
            List.push_back({CancelsAndReOrders, TLag::Stocks, false, TAnswer::WithinTheWait, false, Refused});
    return List;
}

std::string TimingName(const testing::TestParamInfo<TTiming>& Info) {
    constexpr std::array LagNames{"FuturesLate", "StocksLate", "BothLate"};
    constexpr std::array RefusedNames{"", "_RefusedThenCancelled", "_RefusedThenRefusedAgain"};
    const TTiming& Case = Info.param;
    return Format("%s_%s%s%s%s%s", Case.CancelsAndReOrders ? "CancelAndReOrder" : "ReOrderAfterCancel",
                  LagNames[static_cast<std::size_t>(Case.Lag)], Case.FillsMeanwhile ? "_FillsMeanwhile" : "",
                  Case.Answer == TAnswer::Never ? "_NeverInTheWait" : "", Case.Restarts ? "_Restarts" : "",
                  RefusedNames[static_cast<std::size_t>(Case.Refused)]);
}

INSTANTIATE_TEST_SUITE_P(Timings, TBasisBothLegsTimingTest, testing::ValuesIn(Timings()), TimingName);

// The exchange gives up at its close what the eve's orders left open, the stock cancel still unanswered. The
// program left running takes up the new day as a start on it does, which owes nothing of the eve: neither leg
// is ordered again, not the one whose cancel was answered.
TEST_F(TBasisBothLegsTimingTest, ARestThatLapsedOvernightIsOwedByNeitherLeg) {
    const THoldings Before = Holdings();
    Buy({{StockA, Shares}});
    SellFutures(Lots);
    Drain();
    Exchange().HoldCancels(StockA);
    ASSERT_TRUE(Controllor().CancelEntrustBoth(Held().Get(), Open, TLeg::Both));
    Drain();
    Pass(std::int64_t{23} * 3600'000 + 1800'000, 600'000); // 09:30 of the next day
    Exchange().SetFillMode(Sim::TFillMode::Whole);

    EXPECT_FALSE(Controllor().ReEntrustBoth(Held().Get(), Open, ToOpen, TLeg::Both));
    Drain();
    const THoldings After = Holdings();
    EXPECT_EQ(std::tuple(After.Shares - Before.Shares, After.NearShort - Before.NearShort), std::tuple(0, 0));
    EXPECT_THAT(Exchange().OpenOrders(), IsEmpty());
}

// A stock cancel that the exchange takes for one order of the batch and refuses for the other: the refused one
// rests as it did, and fills in part afterwards, so it keeps nothing waiting, and both legs' cancelled rests
// are ordered again together.
TEST_F(TBasisBothLegsTimingTest, AStockCancelRefusedWithinItsBatchKeepsNothingWaiting) {
    const THoldings Before = Holdings();
    Buy({{StockA, Shares}, {StockB, Shares}});
    SellFutures(Lots);
    Drain();
    Exchange().RefuseCancel(NoOf(StockB), "已过撤单时间");
    ASSERT_TRUE(Controllor().CancelEntrustBoth(Held().Get(), Open, TLeg::Both));
    Drain();
    Exchange().ClearFaults();
    Exchange().Fill(NoOf(StockB), 400);
    Drain();
    Exchange().SetFillMode(Sim::TFillMode::Whole);

    ReOrdersBothLegs(Before);
    EXPECT_THAT(Exchange().OpenOrders(), ElementsAre(testing::Field(&Sim::TOrder::No, NoOf(StockB))));
}

// The lots rest as two orders, and one of them fills whole while the cancels wait. The cancel and re-order
// finds every order of its cancel list ended, the filled one too, and orders both legs' rests.
TEST_F(TBasisBothLegsTimingTest, AListedFuturesOrderThatFilledMeanwhileKeepsNothingWaiting) {
    const THoldings Before = Holdings();
    Buy({{StockA, Shares}});
    SellFutures(Lots / 2);
    const int Filled = NoOf(Near);
    SellFutures(Lots / 2);
    Drain();
    Exchange().HoldCancels(Near);
    ASSERT_TRUE(Controllor().CancelAndReEntrustBoth(Held().Get(), Open, ToOpen, TLeg::Both));
    Drain();
    Exchange().FillRest(Filled);
    Exchange().ReleaseCancels();
    Exchange().SetFillMode(Sim::TFillMode::Whole);
    ClearLogs();

    Pass(WaitMs, 100);
    Drain();
    const THoldings After = Holdings();
    EXPECT_EQ(std::tuple(After.Shares - Before.Shares, After.NearShort - Before.NearShort),
              std::tuple(Shares, Lots))
        << testing::PrintToString(LogTexts());
    EXPECT_THAT(LogLines("撤补未能补单："), IsEmpty());
    EXPECT_THAT(Exchange().OpenOrders(), IsEmpty());
}

} // namespace
} // namespace Vantrel::Basis
