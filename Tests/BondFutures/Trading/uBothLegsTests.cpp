// Every path that sends both legs of a pair, against every reason for which the exchange would refuse one of
// them: either both legs go or neither does, and the books agree with the ledger.
#include "uLegChecks.h"
#include "uLegTiming.h"
#include "uTradingTest.h"
#include "uVantrelControllor.h"

namespace Vantrel::Bond {
namespace {

enum class TPath { Open, Close, ReOrderOpen, ReOrderClose, CancelReOrderOpen, CancelReOrderClose };

constexpr std::array AllPaths{TPath::Open,
                              TPath::Close,
                              TPath::ReOrderOpen,
                              TPath::ReOrderClose,
                              TPath::CancelReOrderOpen,
                              TPath::CancelReOrderClose};

TArbSide SideOf(TPath Path) {
    return Path == TPath::Open || Path == TPath::ReOrderOpen || Path == TPath::CancelReOrderOpen ? Open : Close;
}

bool IsPlacement(TPath Path) {
    return Path == TPath::Open || Path == TPath::Close;
}

std::string_view NameOf(TPath Path) {
    constexpr std::array Names{
        "Open", "Close", "ReOrderOpen", "ReOrderClose", "CancelReOrderOpen", "CancelReOrderClose"};
    return Names[static_cast<std::size_t>(Path)];
}

class TBothLegsTest;

// What the pair's order is: its codes, amounts and prices, made from the trader's usual choice.
struct TPairOrder {
    std::string FutuCode = NearContract;
    std::string BondCode;
    int Lots = 1;
    int Bonds = 1000;
    TPriceLevelRec Rec;
};

struct TReason {
    std::string_view Name;
    std::function<bool(TPath)> Applies;
    // Makes the market or the account refuse one leg, just before the path's call.
    std::function<void(TBothLegsTest&, TPath, TPairOrder&)> Arrange;
    // The refusal as the log has it; empty where both legs go.
    std::string Logged;
    // For a cancel and re-order: it happens between the two, as the cancel frees what it needs.
    bool DuringThePause = false;
};

class TBothLegsTest : public TTradingTest, public testing::WithParamInterface<std::tuple<TPath, std::size_t>> {
public:
    // Where each path starts from: nothing, a position held, or its legs cancelled and owed.
    void Prepare(TPath Path) {
        if (Path == TPath::Close || Path == TPath::ReOrderClose || Path == TPath::CancelReOrderClose) {
            Exchange().SetFillMode(TFillMode::Whole);
            ASSERT_TRUE(TradePair(Open, 1000, 1));
        }
        if (!IsPlacement(Path)) {
            Exchange().SetFillMode(TFillMode::None);
            ASSERT_TRUE(TradePair(SideOf(Path), 1000, 1));
        }
        if (Path == TPath::ReOrderOpen || Path == TPath::ReOrderClose) {
            ASSERT_TRUE(Controllor()->CancelEntrust(ArbNo(), SideOf(Path)));
            Settle();
        }
        Exchange().SetFillMode(TFillMode::Whole);
    }

    // The answer of the path's call; for a cancel and re-order, the answer of its cancel.
    bool Run(TPath Path, const TReason& Reason) {
        TPairOrder Order{.BondCode = BondCode, .Rec = TakingPrices(SideOf(Path))};
        const bool CancelsFirst = Path == TPath::CancelReOrderOpen || Path == TPath::CancelReOrderClose;
        bool Answer = false;
        if (CancelsFirst) {
            if (Reason.Arrange && !Reason.DuringThePause)
                Reason.Arrange(*this, Path, Order);
            ClearLogs();
            Answer = Controllor()->CancelAndReEntrust(ArbNo(), SideOf(Path), Order.Rec);
            Settle();
            if (Reason.Arrange && Reason.DuringThePause)
                Reason.Arrange(*this, Path, Order);
        } else if (Reason.Arrange) {
            Reason.Arrange(*this, Path, Order);
        }
        Before = Snapshot();
        if (!CancelsFirst)
            ClearLogs();
        if (IsPlacement(Path))
            Answer = Controllor()
                         ->DoBothEntrust(ArbNo(), Order.BondCode, Order.FutuCode, SideOf(Path), Order.Rec,
                                         Order.Bonds, Order.Lots)
                         .Accepted;
        else if (Path == TPath::ReOrderOpen || Path == TPath::ReOrderClose)
            Answer = Controllor()->ReEntrust(ArbNo(), SideOf(Path), Order.Rec);
        else
            Pass(ReEntrustDelayMs + 500);
        Settle();
        Exchange().OnBatchEntrust.Set({});
        Exchange().OnFuturesEntrust.Set({});
        return Answer;
    }

    // The holdings of both legs and the number of orders that the exchange has seen.
    std::tuple<int, int, std::size_t> Snapshot() {
        return {Exchange().Held(BondCode), Exchange().HeldShort(NearContract), Exchange().Orders().size()};
    }

    // A second futures remainder of the side, of another combination of the same hedge type: fine alone, but
    // not together with the pair's own.
    void OweASecondRemainder(TPath Path) {
        Exchange().SetFillMode(TFillMode::None);
        ASSERT_TRUE(Controllor()->DoFutuEntrust(ArbNo(), NearContract, SideOf(Path), TakingPrices(SideOf(Path)),
                                                1, {THedgeType::Speculation, "8"}));
        ASSERT_TRUE(Controllor()->CancelEntrust(ArbNo(), SideOf(Path)));
        Settle();
        Exchange().SetFillMode(TFillMode::Whole);
    }

    // Another pair of the same bond, and the contract's own hedge record, trade beside this pair.
    Ref<IBondArbDataItem> OtherPair() { return Records()->GetItemsByCode("TF2409", BondCode); }

    void SendBondQuote(const Sim::TQuoteBuilder& Builder) { SendQuote(Builder.Rec()); }
    Sim::TQuoteBuilder BondQuote() { return Quote(BondCode).PrevClose(100).Last(100.12_cur).Limits(90, 110); }
    static Sim::TQuoteBuilder ContractQuote() {
        return Quote(NearContract).PrevClose(97).Last(97.255_cur).Limits(95, 99);
    }

    // What the exchange ties up for the pair's lots at the futures price the path would send.
    Currency MarginOf(const TPairOrder& Order) {
        const auto Logic = Exchange().FuturesAccount().GetFutureBizLogic();
        const auto Contract = Logic->GetContractList()->FindContract(Order.FutuCode, true);
        const Currency Price = Logic->GetLevelPrice(Order.FutuCode, Order.Rec.FutuLevel);
        return Price * Contract->GetMultiplier() * Order.Lots * Contract->GetMarginRatio();
    }

    std::tuple<int, int, std::size_t> Before;
};

// A book with nothing on the side that the leg trades against: a buyer finds only bids at the upper limit, a
// seller only asks at the lower one.
Sim::TQuoteBuilder OneSided(Sim::TQuoteBuilder Builder, bool Buys, Currency Down, Currency Up, int Volume) {
    return Buys ? Builder.Last(Up).Bids({{Up, Volume}}) : Builder.Last(Down).Asks({{Down, Volume}});
}

bool Always(TPath) {
    return true;
}
bool Opening(TPath Path) {
    return SideOf(Path) == Open;
}
bool Closing(TPath Path) {
    return SideOf(Path) == Close;
}
bool ReOrdering(TPath Path) {
    return Path == TPath::ReOrderOpen || Path == TPath::ReOrderClose;
}

const std::vector<TReason>& Reasons() {
    using T = TBothLegsTest;
    static const std::vector<TReason> List{
        {"NothingWrong", Always, {}, ""},
        {"FuturesSuspended", Always,
         [](T& Test, TPath, TPairOrder& Order) {
             Order.Rec.FutuLevel = TPriceKind::Last;
             Test.SendQuote(T::ContractQuote().Book(97.25_cur, 97.26_cur, 0.005_cur, 2).Suspended());
         },
         "委托失败！失败原因：该证券已停牌"},
        {"FuturesNotListed", IsPlacement, [](T&, TPath, TPairOrder& Order) { Order.FutuCode = "TF9912"; },
         "委托失败！失败原因：合约不存在"},
        {"FuturesLevelWithoutPrice", Always,
         [](T& Test, TPath, TPairOrder&) { Test.SendQuote(T::ContractQuote()); },
         "TF2406 取不到委托价格，终止委托！"},
        {"FuturesLevelBeyondLimits", Always,
         [](T& Test, TPath, TPairOrder&) {
             Test.SendQuote(T::ContractQuote().Book(99.5_cur, 99.51_cur, 0.005_cur, 2));
         },
         "委托失败！失败原因：委托价格超过涨跌停范围"},
        {"FuturesTypedOffTheTick", Always,
         [](T&, TPath, TPairOrder& Order) {
             Order.Rec.FutuLevel = TPriceKind::Free;
             Order.Rec.FutuPrice = 97.253_cur;
         },
         "委托失败！失败原因：委托价格不是最小变动价位的整数倍"},
        {"FuturesTypedBeyondLimits", Always,
         [](T&, TPath, TPairOrder& Order) {
             Order.Rec.FutuLevel = TPriceKind::Free;
             Order.Rec.FutuPrice = 99.5_cur;
         },
         "委托失败！失败原因：委托价格超过涨跌停范围"},
        {"FuturesAtMarketIntoAnEmptySide", Always,
         [](T& Test, TPath Path, TPairOrder& Order) {
             Order.Rec.FutuLevel = TPriceKind::Market;
             Test.SendQuote(OneSided(T::ContractQuote(), SideOf(Path) == Close, 95, 99, 2));
         },
         "委托失败！失败原因：" + std::string(NoCounterpartText)},
        {"FuturesMarginBeyondFunds", Opening,
         [](T& Test, TPath, TPairOrder&) { Test.Exchange().SetCash(Sim::FuturesAccountID, 5000); },
         "委托失败！失败原因：可用资金不足"},
        {"FuturesMoreToCloseThanFree", Closing,
         [](T& Test, TPath Path, TPairOrder& Order) {
             if (IsPlacement(Path)) {
                 Order.Lots = 2;
                 return;
             }
             // The held lot is tied up by a close of the contract's hedge record.
             Test.Exchange().SetFillMode(TFillMode::None);
             const auto Hedge = Test.Records()->GetItemsByCode(NearContract, "");
             ASSERT_TRUE(Test.Controllor()->DoFutuEntrust(Hedge->GetArbNo(), NearContract, Close, {}, 1));
             Test.Exchange().SetFillMode(TFillMode::Whole);
         },
         "委托失败！失败原因：可平仓位不足", true},
        // The account's last lot of the contract is closed by its hedge record, and the host lists none.
        {"FuturesClosedElsewhere", Closing,
         [](T& Test, TPath, TPairOrder&) {
             const auto Hedge = Test.Records()->GetItemsByCode(NearContract, "");
             ASSERT_TRUE(Test.Controllor()->DoFutuEntrust(Hedge->GetArbNo(), NearContract, Close, {}, 1));
             Test.Settle();
         },
         "委托失败！失败原因：可平仓位不足", true},
        {"BondNotListed", IsPlacement, [](T&, TPath, TPairOrder& Order) { Order.BondCode = "999999"; },
         "失败原因：证券代码不存在"},
        {"BondSuspended", Always,
         [](T& Test, TPath, TPairOrder&) {
             Test.SendBondQuote(Test.BondQuote().Book(100.10_cur, 100.14_cur, 0.01_cur, 5000).Suspended());
         },
         "失败原因：该证券已停牌"},
        {"BondLevelWithoutPrice", Always,
         [](T& Test, TPath Path, TPairOrder&) {
             Test.SendBondQuote(OneSided(Test.BondQuote(), SideOf(Path) == Open, 90, 110, 5000));
         },
         "失败原因：委托价格不合法"},
        {"BondLevelBeyondLimits", Always,
         [](T& Test, TPath, TPairOrder&) {
             Test.SendBondQuote(Test.BondQuote().Book(110.5_cur, 110.6_cur, 0.01_cur, 5000));
         },
         "失败原因：委托价格超过涨跌停范围"},
        {"BondAtMarketIntoAnEmptySide", Always,
         [](T& Test, TPath Path, TPairOrder& Order) {
             Order.Rec.BondLevel = TPriceKind::Market;
             Test.SendBondQuote(OneSided(Test.BondQuote(), SideOf(Path) == Open, 90, 110, 5000));
         },
         "失败原因：" + std::string(NoCounterpartText)},
        {"BondsBeyondTheCash", Opening,
         [](T& Test, TPath, TPairOrder&) { Test.Exchange().SetCash(Sim::StockAccountID, 50'000); },
         "失败原因：可用资金不足"},
        {"BondsSoldElsewhere", Closing,
         [](T& Test, TPath Path, TPairOrder& Order) {
             if (IsPlacement(Path)) {
                 Order.Bonds = 2000;
                 return;
             }
             ASSERT_TRUE(Test.Controllor()->DoBondEntrust(Test.OtherPair()->GetArbNo(), Test.BondCode, Close,
                                                          TakingPrices(Close), 1000));
             Test.Settle();
         },
         "失败原因：证券可用数量不足", true},
        // One lot's margin is some 19,500 yuan.
        {"FuturesRemaindersTogetherBeyondFunds", [](TPath Path) { return ReOrdering(Path) && Opening(Path); },
         [](T& Test, TPath Path, TPairOrder&) {
             Test.OweASecondRemainder(Path);
             Test.Exchange().SetCash(Sim::FuturesAccountID, 30'000);
         },
         "委托失败！失败原因：可用资金不足"},
        {"FuturesRemaindersTogetherBeyondHolding", [](TPath Path) { return ReOrdering(Path) && Closing(Path); },
         [](T& Test, TPath Path, TPairOrder&) { Test.OweASecondRemainder(Path); },
         "委托失败！失败原因：可平仓位不足"},
        // The free funds cover the margin of the lot, or the price of the bonds, but not with the fee.
        {"FuturesMarginCoveredButNotTheFee", Opening,
         [](T& Test, TPath, TPairOrder& Order) {
             Test.Exchange().SetCash(Sim::FuturesAccountID, Test.MarginOf(Order) + 1);
         },
         "委托失败！失败原因：可用资金不足"},
        {"BondsCoveredButNotTheFee", Opening,
         [](T& Test, TPath, TPairOrder&) {
             Test.Exchange().SetCash(Sim::StockAccountID, 1000 * 100.14_cur + 1);
         },
         "失败原因：可用资金不足"},
        // The quote moves while the first leg goes: the second goes at the price it was checked at, which the
        // exchange takes, not at one beyond the day's limits.
        {"QuoteMovesBetweenTheLegs", Always,
         [](T& Test, TPath Path, TPairOrder&) {
             const auto Move = [&Test, Path] {
                 if (IsPlacement(Path))
                     Test.Market().SetQuote(T::ContractQuote().Book(99.5_cur, 99.51_cur, 0.005_cur, 2).Rec());
                 else
                     Test.Market().SetQuote(Test.BondQuote().Book(110.5_cur, 110.6_cur, 0.01_cur, 5000).Rec());
             };
             if (IsPlacement(Path))
                 Test.Exchange().OnBatchEntrust.Set([Move](IDataList2529&) { Move(); });
             else
                 Test.Exchange().OnFuturesEntrust.Set(Move);
         },
         ""},
    };
    return List;
}

TEST_P(TBothLegsTest, SendsBothLegsOrNeither) {
    const auto [Path, Index] = GetParam();
    const TReason& Reason = Reasons()[Index];
    Prepare(Path);
    const bool Answer = Run(Path, Reason);
    const auto [Bonds, Lots, Orders] = Snapshot();
    const auto [BondsBefore, LotsBefore, OrdersBefore] = Before;

    if (Reason.Logged.empty()) {
        const int Step = SideOf(Path) == Open ? 1 : -1;
        EXPECT_EQ(std::tuple(Bonds - BondsBefore, Lots - LotsBefore), std::tuple(1000 * Step, Step));
        EXPECT_TRUE(Answer);
    } else {
        EXPECT_EQ(std::tuple(Bonds, Lots, Orders), Before) << "a leg went out";
        EXPECT_TRUE(Logged(Reason.Logged)) << testing::PrintToString(LogTexts());
        // A cancel and re-order answers for its cancel, which went out.
        EXPECT_EQ(Answer, Path == TPath::CancelReOrderOpen || Path == TPath::CancelReOrderClose);
    }
    EXPECT_THAT(Differences(), IsEmpty());
}

std::vector<std::tuple<TPath, std::size_t>> Cases() {
    std::vector<std::tuple<TPath, std::size_t>> List;
    for (const TPath Path : AllPaths)
        for (std::size_t Index = 0; Index < Reasons().size(); ++Index)
            if (Reasons()[Index].Applies(Path))
                List.emplace_back(Path, Index);
    return List;
}

std::string CaseName(const testing::TestParamInfo<std::tuple<TPath, std::size_t>>& Info) {
    return std::string(NameOf(std::get<0>(Info.param))) + "_" +
           std::string(Reasons()[std::get<1>(Info.param)].Name);
}

INSTANTIATE_TEST_SUITE_P(PathsAndReasons, TBothLegsTest, testing::ValuesIn(Cases()), CaseName);

// The same paths with an exchange that answers when it does: the cancel of one leg, or of both, is confirmed
// late, its order may fill in part meanwhile, and a cancel and re-order may see the answer within its wait or
// not at all. Both legs go once every answer is in, and neither goes before.
enum class TLag { Futures, Bond, Both };
enum class TAnswer { WithinTheWait, Never };
// The bonds' cancel was refused within its batch before, so that the bond orders show 撤废, and is sent again;
// the host shows nothing of the new cancel until its answer: the orders cancelled, or one refused again.
enum class TRefusedBefore { No, ThenCancelled, ThenRefusedAgain };

struct TTiming {
    TPath Path;
    TLag Lag;
    bool FillsMeanwhile;
    TAnswer Answer;
    // The program starts again while the cancels wait, knowing of them only what the host shows.
    bool Restarts = false;
    TRefusedBefore Refused = TRefusedBefore::No;
};

class TBothLegsTimingTest : public TTradingTest, public testing::WithParamInterface<TTiming> {
public:
    static constexpr int Bonds = 1000;
    static constexpr int Lots = 2;

    int HeldLots() { return Exchange().HeldShort(NearContract); }
    int HeldBonds() { return Exchange().Held(BondCode); }
    std::size_t OrderCount() { return Exchange().Orders().size(); }

    // The side's orders rest, and the lagging leg's cancels are held.
    TResting Prepare(const TTiming& Case) {
        if (SideOf(Case.Path) == Close) {
            Exchange().SetFillMode(TFillMode::Whole);
            EXPECT_TRUE(TradePair(Open, Bonds, Lots));
            Settle();
        }
        Base = {HeldBonds(), HeldLots()};
        Exchange().SetFillMode(TFillMode::None);
        if (Case.Refused != TRefusedBefore::No)
            return RefuseTheBondCancels(Case);
        EXPECT_TRUE(TradePair(SideOf(Case.Path), Bonds, Lots));
        Settle();
        const TResting Resting{Exchange().Orders({.Code = BondCode}).back().No,
                               Exchange().Orders({.Code = NearContract}).back().No};
        if (Case.Lag != TLag::Bond)
            Exchange().HoldCancels(NearContract);
        if (Case.Lag != TLag::Futures)
            Exchange().HoldCancels(BondCode);
        return Resting;
    }

    // The side's orders rest as two pairs of half the size. Their first cancel is taken for the futures and
    // refused for both bond orders, and the host keeps back from then on what it would show.
    TResting RefuseTheBondCancels(const TTiming& Case) {
        const TArbSide Side = SideOf(Case.Path);
        std::vector<int> BondOrders;
        for (int Half = 0; Half < 2; ++Half) {
            EXPECT_TRUE(TradePair(Side, Bonds / 2, Lots / 2));
            BondOrders.push_back(Exchange().Orders({.Code = BondCode}).back().No);
        }
        Settle();
        for (const int No : BondOrders)
            Exchange().RefuseCancel(No, "已过撤单时间");
        EXPECT_TRUE(Controllor()->CancelEntrust(ArbNo(), Side));
        Settle();
        Exchange().ClearFaults();
        if (Case.Refused == TRefusedBefore::ThenRefusedAgain)
            Exchange().RefuseCancel(BondOrders.back(), "已过撤单时间");
        Exchange().Pushes().Hold();
        return {BondOrders.back(), Exchange().Orders({.Code = NearContract}).back().No};
    }

    // The exchange answers the cancels that it holds, and the host shows what it kept back.
    void AnswerCancels() {
        Exchange().ReleaseCancels();
        Exchange().Pushes().Release();
        Settle();
    }

    // The lagging leg's order fills in part while its cancel waits.
    void FillMeanwhile(const TTiming& Case, const TResting& Resting) {
        if (!Case.FillsMeanwhile)
            return;
        if (Case.Lag == TLag::Bond)
            Exchange().Fill(Resting.Bond, 400);
        else
            Exchange().Fill(Resting.Futures, 1);
        Settle();
    }

    std::string WaitingLine(const TTiming& Case) {
        return Case.Lag == TLag::Bond ? LegNotOrderedText("国债", BondCode, CancelsOpenText)
                                      : LegNotOrderedText("期货", NearContract, CancelsOpenText);
    }

    // What both legs held before the side's orders.
    std::tuple<int, int> Base;
};

TEST_P(TBothLegsTimingTest, ReOrdersBothLegsOnlyOnceEveryCancelIsAnswered) {
    const TTiming Case = GetParam();
    const TArbSide Side = SideOf(Case.Path);
    const int Step = Side == Open ? 1 : -1;
    const TResting Resting = Prepare(Case);
    const auto [BondsBefore, LotsBefore] = Base;
    const TPriceLevelRec Rec = TakingPrices(Side);

    const bool CancelsAndReOrders = !ReOrdering(Case.Path);
    if (CancelsAndReOrders) {
        ASSERT_TRUE(Controllor()->CancelAndReEntrust(ArbNo(), Side, Rec));
        Settle();
    } else {
        ASSERT_TRUE(Controllor()->CancelEntrust(ArbNo(), Side));
        Settle();
    }
    if (Case.Restarts)
        RestartLibrary();
    FillMeanwhile(Case, Resting);
    Exchange().SetFillMode(TFillMode::Whole);
    const std::size_t OrdersBefore = OrderCount();
    const std::tuple Waiting{HeldBonds(), HeldLots()};
    ClearLogs();

    if (CancelsAndReOrders) {
        Pass(ReEntrustDelayMs + 500);
        EXPECT_EQ(OrderCount(), OrdersBefore) << "a leg went out before its cancels were answered";
        EXPECT_FALSE(Controllor()->CancelAndReEntrust(ArbNo(), Side, Rec));
        EXPECT_TRUE(Logged("上次撤补操作未完成！"));
        if (Case.Answer == TAnswer::Never) {
            Pass((ReEntrustRounds + 1) * ReEntrustDelayMs);
            EXPECT_EQ(OrderCount(), OrdersBefore) << "a leg went out before its cancels were answered";
            EXPECT_TRUE(Logged("撤补未能补单：")) << testing::PrintToString(LogTexts());
            EXPECT_TRUE(Logged(WaitingLine(Case))) << testing::PrintToString(LogTexts());
        }
        AnswerCancels();
        if (Case.Answer == TAnswer::WithinTheWait)
            Pass(ReEntrustDelayMs + 500);
        else
            EXPECT_TRUE(Controllor()->ReEntrust(ArbNo(), Side, Rec));
    } else {
        EXPECT_FALSE(Controllor()->ReEntrust(ArbNo(), Side, Rec));
        EXPECT_EQ(OrderCount(), OrdersBefore) << "a leg went out before its cancels were answered";
        EXPECT_EQ(std::tuple(HeldBonds(), HeldLots()), Waiting);
        EXPECT_TRUE(Logged(WaitingLine(Case))) << testing::PrintToString(LogTexts());
        AnswerCancels();
        EXPECT_TRUE(Controllor()->ReEntrust(ArbNo(), Side, Rec));
    }
    Settle();
    // The bond order refused twice rests as it did, and fills in the end.
    if (Case.Refused == TRefusedBefore::ThenRefusedAgain) {
        Exchange().FillRest(Resting.Bond);
        Settle();
    }
    EXPECT_EQ(std::tuple(HeldBonds() - BondsBefore, HeldLots() - LotsBefore),
              std::tuple(Bonds * Step, Lots * Step));
    EXPECT_THAT(Exchange().OpenOrders(), IsEmpty());
    EXPECT_THAT(Differences(), IsEmpty());
}

std::vector<TTiming> Timings() {
    std::vector<TTiming> List;
    for (const TPath Path :
         {TPath::ReOrderOpen, TPath::ReOrderClose, TPath::CancelReOrderOpen, TPath::CancelReOrderClose})
        for (const TLag Lag : {TLag::Futures, TLag::Bond, TLag::Both})
            for (const bool Fills : {false, true})
                for (const TAnswer Answer : {TAnswer::WithinTheWait, TAnswer::Never})
                    if (!ReOrdering(Path) || Answer == TAnswer::WithinTheWait)
                        List.push_back({Path, Lag, Fills, Answer});
    for (const TPath Path : {TPath::ReOrderOpen, TPath::ReOrderClose})
        for (const TLag Lag : {TLag::Futures, TLag::Bond})
            List.push_back({Path, Lag, true, TAnswer::WithinTheWait, true});
    for (const TPath Path : {TPath::ReOrderOpen, TPath::ReOrderClose, TPath::CancelReOrderOpen})
        for (const TRefusedBefore Refused : {TRefusedBefore::ThenCancelled, TRefusedBefore::ThenRefusedAgain})
            List.push_back({Path, TLag::Bond, false, TAnswer::WithinTheWait, false, Refused});
    return List;
}

std::string TimingName(const testing::TestParamInfo<TTiming>& Info) {
    constexpr std::array LagNames{"FuturesLate", "BondLate", "BothLate"};
    constexpr std::array RefusedNames{"", "_RefusedThenCancelled", "_RefusedThenRefusedAgain"};
    const TTiming& Case = Info.param;
    return Format("%s_%s%s%s%s%s", NameOf(Case.Path), LagNames[static_cast<std::size_t>(Case.Lag)],
                  Case.FillsMeanwhile ? "_FillsMeanwhile" : "",
                  Case.Answer == TAnswer::Never ? "_NeverInTheWait" : "", Case.Restarts ? "_Restarts" : "",
                  RefusedNames[static_cast<std::size_t>(Case.Refused)]);
}

INSTANTIATE_TEST_SUITE_P(PathsAndTimings, TBothLegsTimingTest, testing::ValuesIn(Timings()), TimingName);

// The program is left running over the close while the bond cancel waits, and the exchange lets the bond order
// lapse then: the next morning's re-order owes the bonds as well as the futures, rather than the futures alone.
TEST_F(TBothLegsTimingTest, ARestThatLapsedOvernightIsOwedWithItsHedge) {
    RestPair(Bonds, Lots);
    Settle();
    Exchange().HoldCancels(BondCode);
    ASSERT_TRUE(Controllor()->CancelEntrust(ArbNo(), Open));
    Settle();
    Pass(std::int64_t{23} * 3600'000 + 1800'000, 600'000); // 09:30 of the next day
    Exchange().SetFillMode(TFillMode::Whole);
    const int BondsBefore = HeldBonds();
    const int LotsBefore = HeldLots();

    EXPECT_TRUE(Controllor()->ReEntrust(ArbNo(), Open, TakingPrices(Open)));
    Settle();
    EXPECT_EQ(std::tuple(HeldBonds() - BondsBefore, HeldLots() - LotsBefore), std::tuple(Bonds, Lots));
    EXPECT_THAT(Exchange().OpenOrders(), IsEmpty());
    EXPECT_THAT(Differences(), IsEmpty());
}

// A cancel of two bond orders that the exchange takes for one and refuses for the other: the refused one rests
// as it did, and fills in part afterwards, so it keeps nothing waiting, and both legs' cancelled remainders are
// placed again together.
TEST_F(TBothLegsTimingTest, ABondCancelRefusedWithinItsBatchKeepsNothingWaiting) {
    RestPair(Bonds, Lots);
    const TResting Second = RestPair(Bonds, Lots);
    Settle();
    Exchange().RefuseCancel(Second.Bond, "已过撤单时间");
    ASSERT_TRUE(Controllor()->CancelEntrust(ArbNo(), Open));
    Settle();
    Exchange().ClearFaults();
    Exchange().Fill(Second.Bond, 400);
    Settle();
    ASSERT_TRUE(Exchange().Order(Second.Bond).IsOpen());
    Exchange().SetFillMode(TFillMode::Whole);
    const int BondsBefore = HeldBonds();
    const int LotsBefore = HeldLots();

    EXPECT_TRUE(Controllor()->ReEntrust(ArbNo(), Open, TakingPrices(Open)));
    Settle();
    EXPECT_EQ(std::tuple(HeldBonds() - BondsBefore, HeldLots() - LotsBefore), std::tuple(Bonds, 2 * Lots));
    EXPECT_THAT(Exchange().OpenOrders(), ElementsAre(testing::Field(&Sim::TOrder::No, Second.Bond)));
    EXPECT_THAT(Differences(), IsEmpty());
}

} // namespace
} // namespace Vantrel::Bond
