// A program that runs into a new day against one started on that day: the trader must see and be able to do
// the same, and the books must agree with the exchange's ledger.
#include "uSimRecords.h"
#include "uSystemConst.h"
#include "uTradingTest.h"
#include "uVantrelControllor.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace Vantrel::Bond {
namespace {

const TOrderPurpose Hedging{THedgeType::Hedge, "7"};

std::string Text(const TBondArbFigures& R) {
    return Format(
        "#%d %s/%s hold %d/%d %d/%d money %s %s %s %s prices %s %s %s %s profit %s %s totals %d %d %d %d "
        "owed %d %d %d %d pending %d %d %d %d",
        R.ArbNo, R.FutuCode, R.StockCode, R.FutuArbHold, R.FutuAccountHold, R.StockArbHold, R.StockAccountHold,
        CurrToStr(R.StockCost), CurrToStr(R.StockRevenue), CurrToStr(R.FutuCost), CurrToStr(R.FutuRevenue),
        CurrToStr(R.FutuOpenCostPrice), CurrToStr(R.FutuCloseCostPrice), CurrToStr(R.StockBuyCostPrice),
        CurrToStr(R.StockSellCostPrice), CurrToStr(R.FutuFloatProfit), CurrToStr(R.StockFloatProfit),
        R.FutuOpenTotal, R.FutuCloseTotal, R.StockBuyTotal, R.StockSellTotal, R.FutuOpenUnReissued,
        R.FutuCloseUnReissued, R.StockBuyUnReissued, R.StockSellUnReissued, R.FutuOpenPending,
        R.FutuClosePending, R.StockBuyPending, R.StockSellPending);
}

// What the trader can see: every record's figures and orders, and whether the ledger agrees.
TStrings Look(TBondRig& Rig) {
    TStrings Lines = Rig.Differences();
    const auto Records = TBondRig::Records();
    for (int Index = 0; Index < Records->GetCount(); ++Index) {
        const auto Record = Records->GetItem(Index);
        Lines.push_back(Text(Record->GetRow()));
        const auto Futures = Record->GetFutuEntrustList();
        for (int No = 0; No < Futures->GetCount(); ++No) {
            const TFutuEntrustRow O = Futures->GetItem(No)->GetRow();
            Lines.push_back(Format("  %s #%s %s %d/%d/%d reissued %d", O.EntrustDate, O.EntrustNo,
                                   O.ContractCode, O.EntrustAmount, O.BusinessAmount, O.CancelAmount,
                                   O.IsReissued));
        }
        const auto Bonds = Record->GetBondEntrustList();
        for (int No = 0; No < Bonds->GetCount(); ++No) {
            const TBondEntrustRow O = Bonds->GetItem(No)->GetRow();
            Lines.push_back(Format("  %s #%s %s %d/%d/%d reissued %d", O.EntrustDate, O.EntrustNo, O.StockCode,
                                   O.EntrustAmount, O.BusinessAmount, O.CancelAmount, O.IsReissued));
        }
    }
    return Lines;
}

class TNewDay : public TBondRig {
public:
    explicit TNewDay(TDateTime Eve) : TBondRig({.Day = Eve}) {}

    int PairNo() { return Pair()->GetArbNo(); }
    int HedgeNo() { return Records()->GetItemsByCode(NearContract, "")->GetArbNo(); }

    // Open pairs resting, partly filled and with cancelled remainders; a hedge opened, partly filled and being
    // closed in part. Every order that is still open at the end lapses overnight.
    void TradeTheEve() {
        Exchange().SetFillMode(TFillMode::None);
        // Cancelled in part: 700 bonds and a lot are owed.
        ASSERT_TRUE(TradePair(Open, 1000, 2));
        Exchange().Fill(LastOf(BondCode), 300);
        Exchange().Fill(LastOf(NearContract), 1);
        Settle();
        Controllor()->CancelEntrust(PairNo(), Open);
        Settle();
        // The bonds bought, the futures not.
        ASSERT_TRUE(TradePair(Open, 1000, 2));
        Exchange().Fill(LastOf(BondCode), 1000);
        // Resting.
        ASSERT_TRUE(TradePair(Open, 1000, 2));

        ASSERT_TRUE(Controllor()->DoFutuEntrust(HedgeNo(), NearContract, Open, TakingPrices(Open), 4, Hedging));
        Exchange().Fill(LastOf(NearContract), 4);
        ASSERT_TRUE(Controllor()->DoFutuEntrust(HedgeNo(), NearContract, Open, TakingPrices(Open), 3, Hedging));
        Exchange().Fill(LastOf(NearContract), 1);
        ASSERT_TRUE(
            Controllor()->DoFutuEntrust(HedgeNo(), NearContract, Close, TakingPrices(Close), 2, Hedging));
        Settle();
    }

    // What each order path answers on the new day, in turn, with what the business log says and what the
    // trader then sees.
    TStrings WorkTheDay() {
        Exchange().SetFillMode(TFillMode::None);
        PinPair(*this);
        ClearLogs();
        TStrings Lines = Look(*this);
        const auto Note = [&](std::string_view Step, bool Answer) {
            Settle();
            Lines.push_back(Format("%s: %s", Step, Answer ? "True" : "False"));
            for (const auto& Line : LogLines())
                Lines.push_back(Format("  %d %s", static_cast<int>(Line.Level), Line.Text));
            ClearLogs();
            for (const std::string& Line : Look(*this))
                Lines.push_back(Line);
        };
        const auto Plan = Controllor()->PlanReEntrust(PairNo(), Open, false, {});
        Lines.push_back(Format("plan %d lots %d bonds, %d of them earlier", Plan.Futures.Total(),
                               Plan.Bonds.Total(), Plan.Bonds.Earlier));
        Note("撤单", Controllor()->CancelEntrust(PairNo(), Open, {}));
        Note("撤单 hedge close", Controllor()->CancelEntrust(HedgeNo(), Close, {}));
        Note("补单", Controllor()->ReEntrust(PairNo(), Open, TakingPrices(Open), {}));
        Note("补单 hedge", Controllor()->ReEntrust(HedgeNo(), Open, TakingPrices(Open), Hedging));
        Exchange().Fill(LastOf(BondCode), 500);
        Note("撤补", Controllor()->CancelAndReEntrust(PairNo(), Open, TakingPrices(Open), {}));
        Pass(ReEntrustDelayMs + 100);
        Note("after the pause", true);
        Note("new pair", bool(TradePair(Open, 1000, 1)));
        Note("new hedge", bool(Controllor()->DoFutuEntrust(HedgeNo(), NearContract, Close, TakingPrices(Close),
                                                           1, Hedging)));
        return Lines;
    }

private:
    int LastOf(const std::string& Code) { return Exchange().Orders({.Code = Code}).back().No; }
};

struct TNight {
    const char* Name;
    TDateTime Eve;
    TDateTime Morning;
};

class TNewDayTest : public testing::TestWithParam<TNight> {};

// Stops the program at the end of the day and starts it again in the morning.
TStrings Restarted(const TNight& Night) {
    TNewDay Day(Night.Eve);
    Day.TradeTheEve();
    Day.Restart(Night.Morning);
    return Day.WorkTheDay();
}

// Lets the program run through each midnight and on to the morning.
TStrings RanOn(const TNight& Night) {
    TNewDay Day(Night.Eve);
    Day.TradeTheEve();
    for (TDateTime Date = Night.Eve; Date < Night.Morning; Date = Date.AddDays(1)) {
        Clock::SetNow(Date + EncodeTime(23, 59, 59));
        TBondRig::Pass(2000, 100);
    }
    Clock::SetNow(Night.Morning + THostRig::StartTime);
    TBondRig::Pass(2000, 100);
    return Day.WorkTheDay();
}

TEST_P(TNewDayTest, ARunningProgramStartsTheNewDayAsARestartWould) {
    const TStrings AfterRestart = Restarted(GetParam());
    // A start on the new day counts yesterday's open remainders as cancelled and owed.
    ASSERT_THAT(AfterRestart, testing::Contains("plan 5 lots 1700 bonds, 1700 of them earlier"));
    EXPECT_THAT(AfterRestart, testing::Not(testing::Contains(testing::HasSubstr(": the books have"))));

    const TStrings Running = RanOn(GetParam());
    for (std::size_t Line = 0; Line < std::max(Running.size(), AfterRestart.size()); ++Line) {
        const auto At = [Line](const TStrings& Lines) { return Line < Lines.size() ? Lines[Line] : "(none)"; };
        EXPECT_EQ(At(Running), At(AfterRestart)) << "line " << Line;
    }
}

INSTANTIATE_TEST_SUITE_P(Nights, TNewDayTest,
                         testing::Values(TNight{"Overnight", EncodeDate(2024, 5, 14), EncodeDate(2024, 5, 15)},
                                         TNight{"OverAWeekend", EncodeDate(2024, 5, 17),
                                                EncodeDate(2024, 5, 20)}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

class TDayChangeTest : public TTradingTest {
protected:
    static TDateTime NextMorning() { return StartDate().AddDays(1) + StartTime; }

    // Sends an order in the last second of the day, which the exchange takes on that day and answers just after
    // midnight, or takes only after midnight.
    // Fills of both legs before midnight, whose answers are applied only once the new day has started.
    void AnswerAfterMidnight(const TResting& Order, const TCall& BeforeTheyAreApplied = {}) {
        Exchange().Pushes().SetTiming(Sim::TPushTiming::CallingThread);
        TPushJam Jam(*Records());
        Exchange().Fill(Order.Futures, 1);
        Jam.AwaitJam();
        Exchange().Fill(Order.Bond, 500);
        Clock::SetNow(NextMorning());
        EXPECT_FALSE(Controllor()->CancelEntrust(ArbNo(), Open));
        if (BeforeTheyAreApplied)
            BeforeTheyAreApplied();
    }

    template <class TSend>
    void SendAtMidnight(TDateTime Day, TSend Send, bool TakenAfter = false) {
        Clock::SetNow(Day + EncodeTime(23, 59, 59));
        PinPair(*this);
        const TCall Midnight = [Day] { Clock::SetNow(Day.AddDays(1) + EncodeTime(0, 0, 1)); };
        if (TakenAfter) {
            Exchange().OnFuturesEntrust.Set(Midnight);
            Exchange().OnBatchEntrust.Set([Midnight](IDataList2529&) { Midnight(); });
        } else {
            Exchange().AfterEntrust.Set(Midnight);
        }
        EXPECT_TRUE(Send());
        Exchange().OnFuturesEntrust.Set({});
        Exchange().OnBatchEntrust.Set({});
        Exchange().AfterEntrust.Set({});
        Pass(DayCheckMs + 100);
    }
};

// Its number is that day's: on the next, the exchange gives it to another order.
TEST_F(TDayChangeTest, AnOrderSentAMomentBeforeMidnightBelongsToItsDay) {
    Exchange().SetFillMode(TFillMode::None);
    const int PairNo = ArbNo();
    SendAtMidnight(StartDate(), [&] {
        return bool(Controllor()->DoFutuEntrust(PairNo, NearContract, Open, TakingPrices(Open), 2, {}));
    });
    SendAtMidnight(StartDate().AddDays(1), [&] {
        return bool(Controllor()->DoBondEntrust(PairNo, BondCode, Open, TakingPrices(Open), 1000));
    });
    EXPECT_FALSE(Controllor()->CancelEntrust(PairNo, Open));
    const TBondArbFigures Now = PairFigures();
    EXPECT_EQ(
        std::tuple(Now.FutuOpenPending, Now.FutuOpenUnReissued, Now.StockBuyPending, Now.StockBuyUnReissued),
        std::tuple(0, 2, 0, 1000));
    EXPECT_THAT(Differences(), IsEmpty());

    // One that the exchange took only after midnight is of the next day: the host dates a futures order so,
    // and enters a bond order at a time of that morning. It rests, and can be cancelled.
    SendAtMidnight(
        StartDate().AddDays(2),
        [&] {
            return bool(
                Controllor()->DoBothEntrust(PairNo, BondCode, NearContract, Open, TakingPrices(Open), 1000, 1));
        },
        true);
    EXPECT_EQ(std::tuple(PairFigures().StockBuyPending, PairFigures().FutuOpenPending), std::tuple(1000, 1));
    Exchange().Fill(Exchange().Orders({.Code = BondCode}).back().No, 400);
    Exchange().Fill(Exchange().Orders({.Code = NearContract}).back().No, 1);
    Settle();
    EXPECT_THAT(Differences(), IsEmpty());
    ClearLogs();
    EXPECT_TRUE(Controllor()->CancelEntrust(PairNo, Open));
    EXPECT_TRUE(Logged("国债撤单结果：撤单命令已发出"));
    Settle();
    const TBondArbFigures Then = PairFigures();
    EXPECT_EQ(std::tuple(Then.StockArbHold, Then.StockBuyPending, Then.StockBuyUnReissued),
              std::tuple(400, 0, 1600));
    EXPECT_EQ(std::tuple(Then.FutuArbHold, Then.FutuOpenPending, Then.FutuOpenUnReissued), std::tuple(1, 0, 2));
    EXPECT_THAT(Differences(), IsEmpty());
}

// The orders are loaded again on the new day, and what is held stays at the cost that a start works out from
// them: the fills that the running program followed are not counted twice.
TEST_F(TDayChangeTest, WhatIsHeldKeepsTheCostOfARestartOnTheNewDay) {
    const auto ProfitsAt = [&](Currency BondPrice, Currency FutuPrice) {
        Market().SetPrice(BondCode, BondPrice);
        Market().SetPrice(NearContract, FutuPrice);
        Settle();
        return std::tuple(Pair()->GetStockFloatProfit(), Pair()->GetFutuFloatProfit());
    };
    FillPair(Open, 10'000, 1, 99.5_cur, 98.5_cur);
    FillPair(Close, 10'000, 1, 99.45_cur, 98.6_cur);
    FillPair(Open, 10'000, 5, 99.347_cur, 99.02_cur);
    FillPair(Close, 5'000, 2, 99.36_cur, 99.01_cur);

    Clock::SetNow(NextMorning());
    Pass(DayCheckMs + 100);
    const auto Running = ProfitsAt(99.358_cur, 98.99_cur);
    EXPECT_EQ(Running, std::tuple(55_cur, 900_cur));
    Restart(StartDate().AddDays(1));
    Pair();
    EXPECT_EQ(ProfitsAt(99.358_cur, 98.99_cur), Running);
}

TEST_F(TDayChangeTest, AnAnswerThatCameBeforeMidnightCountsForItsOrderAfterIt) {
    AnswerAfterMidnight(RestPair(1000, 2));
    // The fill is the bonds', and their rest lapsed with the day.
    const TBondArbFigures Now = PairFigures();
    EXPECT_EQ(std::tuple(Now.StockArbHold, Now.StockBuyPending, Now.StockBuyUnReissued),
              std::tuple(500, 0, 500));
    EXPECT_EQ(std::tuple(Now.FutuArbHold, Now.FutuOpenPending, Now.FutuOpenUnReissued), std::tuple(1, 0, 1));
    EXPECT_THAT(Differences(), IsEmpty());
}

// Its order could not be read back while the file failed; once it can, that is done before anything goes out.
TEST_F(TDayChangeTest, AnAnswerOfTheEveThatCouldNotBeSavedAfterTheNewDayStartedIsCountedOnceItIs) {
    const TResting Order = RestPair(1000, 2);
    SQLite::Database File(GetSystemConst().ParamPath() + "DataNew.vx", SQLite::OPEN_READWRITE, 5000);
    AnswerAfterMidnight(Order, [&] {
        File.exec(
            "create trigger Full before update on BondStockEntrust begin select raise(fail, 'disk full'); end");
    });
    Settle();
    ClearLogs();
    EXPECT_FALSE(Controllor()->ReEntrust(ArbNo(), Open, TakingPrices(Open)));
    EXPECT_TRUE(Logged(RestartNeeded));
    EXPECT_THAT(Exchange().Orders({.TodayOnly = true}), IsEmpty());

    File.exec("drop trigger Full");
    EXPECT_FALSE(Controllor()->CancelEntrust(ArbNo(), Open));
    const TBondArbFigures Now = PairFigures();
    EXPECT_EQ(std::tuple(Now.StockArbHold, Now.StockBuyPending, Now.StockBuyUnReissued),
              std::tuple(500, 0, 500));
    EXPECT_THAT(Differences(), IsEmpty());
}

TEST_F(TDayChangeTest, ACancelAndReOrderOfTheEveIsNotPlacedOnTheNextDay) {
    RestPair(1000, 2);
    Clock::SetNow(StartDate() + EncodeTime(23, 59, 59));
    EXPECT_TRUE(Controllor()->CancelAndReEntrust(ArbNo(), Open, TakingPrices(Open)));
    Pass(ReEntrustDelayMs + 100);
    EXPECT_THAT(Exchange().OpenOrders(), IsEmpty());
    EXPECT_TRUE(Logged("交易日已变更，上次撤补未补单，请重新补单"));
    const TBondArbFigures Now = PairFigures();
    EXPECT_EQ(std::tuple(Now.StockBuyUnReissued, Now.FutuOpenUnReissued), std::tuple(1000, 2));
    EXPECT_THAT(Differences(), IsEmpty());
}

TEST_F(TDayChangeTest, ACancelAndReOrderOfTheEveDoesNotHoldUpOneOfTheNextDay) {
    RestPair(1000, 2);
    Clock::SetNow(StartDate() + EncodeTime(23, 59, 59));
    EXPECT_TRUE(Controllor()->CancelAndReEntrust(ArbNo(), Open, TakingPrices(Open)));
    Clock::SetNow(NextMorning());
    PinPair(*this);
    EXPECT_TRUE(Controllor()->CancelAndReEntrust(ArbNo(), Open, TakingPrices(Open)));
    EXPECT_TRUE(Logged("交易日已变更，上次撤补未补单，请重新补单"));
    Pass(ReEntrustDelayMs + 100);
    const auto Placed = Exchange().Orders({.TodayOnly = true});
    ASSERT_EQ(Placed.size(), 2U);
    EXPECT_EQ(std::tuple(Placed[0].Amount, Placed[1].Amount), std::tuple(2, 1000));
    EXPECT_THAT(Differences(), IsEmpty());
}

TEST_F(TDayChangeTest, NoOrderGoesOutOnADayThatCouldNotBeStarted) {
    const auto [Bond, Futures] = RestPair(1000, 2);
    SQLite::Database File(GetSystemConst().ParamPath() + "DataNew.vx", SQLite::OPEN_READWRITE, 5000);
    File.exec(
        "create trigger Full before update on BondStockEntrust begin select raise(fail, 'disk full'); end");
    Exchange().Fill(Bond, 300);
    Settle();
    Clock::SetNow(NextMorning());
    Pass(DayCheckMs + 100);
    EXPECT_TRUE(Logged(RestartNeeded));

    ClearLogs();
    const int PairNo = ArbNo();
    EXPECT_FALSE(Controllor()->CancelEntrust(PairNo, Open));
    EXPECT_FALSE(Controllor()->ReEntrust(PairNo, Open, TakingPrices(Open)));
    EXPECT_FALSE(Controllor()->CancelAndReEntrust(PairNo, Open, TakingPrices(Open)));
    EXPECT_FALSE(
        Controllor()->DoBothEntrust(PairNo, BondCode, NearContract, Open, TakingPrices(Open), 1000, 1));
    EXPECT_FALSE(Controllor()->DoBondEntrust(PairNo, BondCode, Open, TakingPrices(Open), 1000));
    EXPECT_FALSE(Controllor()->DoFutuEntrust(PairNo, NearContract, Open, TakingPrices(Open), 1, {}));
    Pass(ReEntrustDelayMs + 100);
    EXPECT_THAT(Exchange().Orders({.TodayOnly = true}), IsEmpty());
    EXPECT_EQ(LogTexts(RestartNeeded).size(), 6U);

    // Once the file takes the owed save, the day starts.
    File.exec("drop trigger Full");
    EXPECT_FALSE(Controllor()->CancelEntrust(PairNo, Open));
    EXPECT_EQ(PairFigures().StockBuyUnReissued, 700);
    EXPECT_TRUE(Controllor()->ReEntrust(PairNo, Open, TakingPrices(Open)));
    EXPECT_THAT(Differences(), IsEmpty());
}

// Where the host names no date on a futures record, the rule of the stock pushes tells the eve's order.
TEST_F(TDayChangeTest, AnUndatedFuturesFillOfTheEvePushedAfterMidnightIsBookedOnTheEvesOrder) {
    const int EveFutures = RestPair(1000, 2).Futures;
    Clock::SetNow(StartDate() + EncodeTime(23, 59, 59));
    Exchange().Pushes().Hold();
    Exchange().Fill(EveFutures, 1);
    Sim::TOrder Filled = Exchange().Order(EveFutures);
    Exchange().Pushes().Drop();
    Clock::SetNow(StartDate().AddDays(1) + EncodeTime(0, 0, 2));
    PinPair(*this);
    ASSERT_TRUE(TradePair(Open, 1000, 2));
    ASSERT_EQ(Exchange().Orders({.Code = NearContract, .TodayOnly = true}).back().No, EveFutures);

    Filled.Date = 0;
    Exchange().FuturesAccount().Push(TDataKind::Entrusts, TChangeKind::Modified,
                                     Sim::NewFuturesRecord(Filled).Get());
    Settle();
    const TBondArbFigures Now = PairFigures();
    EXPECT_EQ(std::tuple(Now.FutuArbHold, Now.FutuOpenPending, Now.FutuOpenUnReissued), std::tuple(1, 2, 1));
    EXPECT_THAT(Differences(), IsEmpty());
}

// When the host hands on the push of a fill made in the last second before midnight.
enum class TLatePush { BeforeTheDayStarts, AfterTheDayStarted, ToAProgramStartedAfterMidnight };

struct TLateFill {
    const char* Name;
    int Bonds; // of the 1,000 resting
    TLatePush When;
};

class TLateFillTest : public TDayChangeTest, public testing::WithParamInterface<TLateFill> {};

// A stock push names no date, and the exchange numbers afresh each day: the eve's fill is booked on the eve's
// order, never on today's of the same number and terms, and a re-order places only what is truly owed.
TEST_P(TLateFillTest, AFillOfTheEveWhosePushComesAfterMidnightIsBookedOnTheEvesOrder) {
    const auto [Bonds, When] = std::pair(GetParam().Bonds, GetParam().When);
    const auto [EveBond, EveFutures] = RestPair(1000, 2);
    Clock::SetNow(StartDate() + EncodeTime(23, 59, 59));
    Exchange().Pushes().Hold();
    Exchange().Fill(EveBond, Bonds);
    Exchange().Fill(EveFutures, 1);
    Clock::SetNow(StartDate().AddDays(1) + EncodeTime(0, 0, 2));
    if (When == TLatePush::ToAProgramStartedAfterMidnight)
        RestartLibrary();

    // Today's pair, when one is placed: under the eve's numbers and filled, with its pushes still held too.
    int TodaysBonds = 0;
    int TodaysLots = 0;
    if (When == TLatePush::BeforeTheDayStarts) {
        // The worker is held at the eve's bond fill, before the main thread has looked at the date.
        TPushJam Jam(*Records());
        Exchange().Pushes().Release();
        Jam.AwaitJam();
    } else {
        PinPair(*this);
        ASSERT_TRUE(TradePair(Open, 1000, 2));
        const int TodaysBond = Exchange().Orders({.Code = BondCode, .TodayOnly = true}).back().No;
        const int TodaysFutures = Exchange().Orders({.Code = NearContract, .TodayOnly = true}).back().No;
        ASSERT_EQ(std::pair(TodaysBond, TodaysFutures), std::pair(EveBond, EveFutures));
        Exchange().Fill(TodaysBond, 1000);
        Exchange().Fill(TodaysFutures, 2);
        TodaysBonds = 1000;
        TodaysLots = 2;
        Exchange().Pushes().Release();
    }
    Pass(DayCheckMs + 100);

    const TBondArbFigures Now = PairFigures();
    EXPECT_EQ(std::tuple(Now.StockArbHold, Now.StockBuyPending, Now.StockBuyUnReissued),
              std::tuple(Bonds + TodaysBonds, 0, 1000 - Bonds));
    EXPECT_EQ(std::tuple(Now.FutuArbHold, Now.FutuOpenPending, Now.FutuOpenUnReissued),
              std::tuple(1 + TodaysLots, 0, 1));
    const TStrings Running = Look(*this);
    EXPECT_THAT(Differences(), IsEmpty());

    Restart(StartDate().AddDays(1));
    PinPair(*this);
    EXPECT_EQ(Look(*this), Running);

    Exchange().SetFillMode(TFillMode::None);
    const std::size_t Before = Exchange().Orders({.TodayOnly = true}).size();
    EXPECT_TRUE(Controllor()->ReEntrust(ArbNo(), Open, TakingPrices(Open)));
    Settle();
    std::vector<int> Placed;
    for (const Sim::TOrder& Order : Exchange().Orders({.TodayOnly = true}))
        Placed.push_back(Order.Amount);
    Placed.erase(Placed.begin(), Placed.begin() + static_cast<std::ptrdiff_t>(Before));
    if (Bonds < 1000)
        EXPECT_THAT(Placed, testing::UnorderedElementsAre(1000 - Bonds, 1));
    else
        EXPECT_THAT(Placed, ElementsAre(1));
    EXPECT_THAT(Differences(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Midnight, TLateFillTest,
    testing::Values(TLateFill{"PartlyBeforeTheDayStarts", 400, TLatePush::BeforeTheDayStarts},
                    TLateFill{"PartlyAfterTheDayStarted", 400, TLatePush::AfterTheDayStarted},
                    TLateFill{"WhollyAfterTheDayStarted", 1000, TLatePush::AfterTheDayStarted},
                    TLateFill{"PartlyAfterARestart", 400, TLatePush::ToAProgramStartedAfterMidnight}),
    [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
} // namespace Vantrel::Bond
