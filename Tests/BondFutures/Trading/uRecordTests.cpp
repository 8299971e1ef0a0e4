// The records under quotes and pushes, however and whenever those arrive.
#include "uDBModule.h"
#include "uSimRecords.h"
#include "uSystemConst.h"
#include "uTradingTest.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace Vantrel::Bond {
namespace {

class TRecordTest : public TTradingTest {};

TEST_F(TRecordTest, APairHasOneRecordUntilThatIsDeletedWithItsOrders) {
    EXPECT_FALSE(Records()->GetItemsByCode(" ", ""));
    const auto Hedge = Records()->GetItemsByCode(NearContract, "");
    const auto Record = Pair();
    EXPECT_EQ(Records()->GetItemsByCode("tf2406", BondCode), Record);
    EXPECT_EQ(Records()->GetItemByArbNo(2), Record);
    const auto [Bond, Futures] = RestPair(1000, 2);

    const TNoticeLog Notices(Records().Get());
    Records()->DeleteByArbNo(*Record);
    Records()->DeleteByArbNo(*Record);
    Exchange().Fill(Bond, 100);
    SendQuote(Quote(BondCode).Last(101));
    EXPECT_EQ(Notices.Count(TChangeKind::Deleted), 1);
    EXPECT_EQ(Notices.Count(TChangeKind::Modified) + Notices.Count(TChangeKind::Quote), 0);
    EXPECT_EQ(Records()->GetCount(), 1);
    EXPECT_EQ(GetDBModule().LoadBondArbList(1).size(), 1U);
    EXPECT_THAT(GetDBModule().LoadBondStockEntrust(2), IsEmpty());
    EXPECT_THAT(GetDBModule().LoadBondFutuEntrust(2), IsEmpty());
}

TEST_F(TRecordTest, FloatingProfitFollowsTheLastPriceWhenThereIsOne) {
    const auto [Bond, Futures] = RestPair(1000, 3);
    Exchange().Fill(Bond, 1000, 100.12_cur);
    Exchange().Fill(Futures, 3, 97.255_cur);
    Settle();
    RestartLibrary();
    const TNoticeLog Notices(Records().Get());
    Settle();

    for (const auto& [BondLast, FutuLast] : {std::pair(100.5_cur, 97.2_cur), {0, 0}}) {
        PushQuote(Quote(BondCode).Last(BondLast));
        PushQuote(Quote(NearContract).Last(FutuLast));
        EXPECT_EQ(std::tuple(Pair()->GetStockFloatProfit(), Pair()->GetFutuFloatProfit()),
                  std::tuple(380_cur, 1650_cur));
    }
    EXPECT_GE(Notices.Count(TChangeKind::Quote), 2);
}

// The floating profit is of what the record holds now, at the price at which it holds it: a position opened and
// closed leaves no profit behind, with or without a quote after, and the next one is measured against its own
// price alone, on the next day as well.
TEST_F(TRecordTest, FloatingProfitIsOfWhatIsHeldNowAtTheCostOfIt) {
    const auto Quote = [&](Currency BondPrice, Currency FutuPrice) {
        Market().SetPrice(BondCode, BondPrice);
        Market().SetPrice(NearContract, FutuPrice);
        Settle();
    };
    const auto Profits = [&] {
        return std::tuple(Pair()->GetStockFloatProfit(), Pair()->GetFutuFloatProfit());
    };
    FillPair(Open, 10'000, 1, 99.5_cur, 98.5_cur);
    Quote(99.45_cur, 98.6_cur);
    EXPECT_EQ(Profits(), std::tuple(-500_cur, -1000_cur));
    FillPair(Close, 10'000, 1, 99.45_cur, 98.6_cur);
    EXPECT_EQ(Profits(), std::tuple(0_cur, 0_cur));

    FillPair(Open, 10'000, 5, 99.347_cur, 99.02_cur);
    Quote(99.352_cur, 99.02_cur);
    EXPECT_EQ(Profits(), std::tuple(50_cur, 0_cur));
    // Half of it closed leaves the rest at the same cost.
    FillPair(Close, 5'000, 2, 99.36_cur, 99.01_cur);
    Quote(99.357_cur, 99.0_cur);
    EXPECT_EQ(Profits(), std::tuple(50_cur, 600_cur));
    // The order average stays that of every order of the side.
    EXPECT_EQ(Pair()->GetStockBuyCostPrice(), (99.5_cur + 99.347_cur) / 2);

    Restart(StartDate().AddDays(1));
    Pair();
    Settle();
    Quote(99.358_cur, 98.99_cur);
    EXPECT_EQ(Profits(), std::tuple(55_cur, 900_cur));
}

// The cost of what is held follows the fills in the order in which the exchange makes them, whatever the order
// in which their orders were placed: a close that rests while more is opened leaves the record holding at the
// average of both opens, and an open that rests while all is closed holds at its own price alone.
TEST_F(TRecordTest, TheHeldCostFollowsTheFillsInTheOrderTheyCome) {
    Exchange().SetFillMode(TFillMode::None);
    const auto Place = [&](TArbSide Side, int Bonds, int Lots) {
        EXPECT_TRUE(TradePair(Side, Bonds, Lots));
        return TResting{Exchange().Orders({.Code = BondCode}).back().No,
                        Exchange().Orders({.Code = NearContract}).back().No};
    };
    const auto Fill = [&](TResting Orders, int Bonds, int Lots, Currency BondPrice, Currency FutuPrice) {
        Exchange().Fill(Orders.Bond, Bonds, BondPrice);
        Exchange().Fill(Orders.Futures, Lots, FutuPrice);
        Settle();
    };
    const auto ProfitsAt = [&](Currency BondPrice, Currency FutuPrice) {
        Market().SetPrice(BondCode, BondPrice);
        Market().SetPrice(NearContract, FutuPrice);
        Settle();
        return std::tuple(Pair()->GetStockFloatProfit(), Pair()->GetFutuFloatProfit());
    };

    Fill(Place(Open, 10'000, 5), 10'000, 5, 100.1_cur, 97.3_cur);
    const TResting Closing = Place(Close, 10'000, 5);
    Fill(Place(Open, 5'000, 3), 5'000, 3, 100.4_cur, 97.1_cur);
    Fill(Closing, 10'000, 5, 100.2_cur, 97.2_cur);
    // Held at 100.2 and 97.225.
    EXPECT_EQ(ProfitsAt(100.3_cur, 97.2_cur), std::tuple(500_cur, 750_cur));

    const TResting Opening = Place(Open, 4'000, 2);
    Fill(Place(Close, 5'000, 3), 5'000, 3, 100.3_cur, 97.2_cur);
    Fill(Opening, 4'000, 2, 100.5_cur, 97_cur);
    EXPECT_EQ(ProfitsAt(100.6_cur, 96.9_cur), std::tuple(400_cur, 2000_cur));
}

TEST_F(TRecordTest, AHoldingReachesEveryRecordOfItsCodeButALongOneNone) {
    const auto Far = Records()->GetItemsByCode("TF2409", BondCode);
    Exchange().GiveHolding(NearContract, 7, 97);
    Pair();
    Exchange().GiveHolding(BondCode, 1000, 100);
    Exchange().GiveHolding("TF2409", 4, 97);
    Exchange().SetFillMode(TFillMode::Whole);
    ASSERT_TRUE(FutureLogicOf(*Controllor())->Entrust({"TF2409", 9, 0, TBuySell::Buy}));
    Controllor()->RefreshFunds(RefreshFutures);
    const TBondArbFigures Near = PairFigures();

    EXPECT_EQ(std::tuple(Near.StockAccountHold, Near.FutuAccountHold), std::tuple(1000, 7));
    EXPECT_EQ(std::tuple(Far->GetStockAccountHold(), Far->GetFutuAccountHold(), Far->GetFutuArbHold()),
              std::tuple(1000, 4, 0));
    EXPECT_EQ(GetDBModule().LoadBondArbList(1).at(0).FutuAccountHold, 4);
}

TEST_F(TRecordTest, APushThatOvertakesItsOrderIsApplied) {
    Exchange().SetFillMode(TFillMode::Whole);
    int Held = 0;
    for (const auto Timing : {Sim::TPushTiming::Early, Sim::TPushTiming::CallingThread}) {
        Exchange().Pushes().SetTiming(Timing);
        ASSERT_TRUE(TradePair(Open, 1000, 1));
        EXPECT_EQ(PairFigures().StockArbHold, Held += 1000);
        EXPECT_THAT(Differences(), IsEmpty());
    }
}

TEST_F(TRecordTest, RepeatedAndOvertakenPushesChangeNothing) {
    Exchange().Pushes().SetTwice(true);
    Exchange().Pushes().Hold();
    const auto [Bond, Futures] = RestPair(1000, 5);
    for (int Step = 0; Step < 2; ++Step) {
        Exchange().Fill(Bond, 300);
        Exchange().Fill(Futures, 1);
    }
    Exchange().Cancel(Bond);
    Exchange().Pushes().Release(Sim::TPushOrder::Reversed);
    EXPECT_THAT(Differences(), IsEmpty());
    EXPECT_EQ(GetDBModule().LoadBondStockEntrust(ArbNo()).at(0).EntrustStatus, '5');
    EXPECT_EQ(GetDBModule().LoadBondFutuEntrust(ArbNo()).at(0).BusinessAmount, 2);
}

// Such a record comes from a faulty host: taking it would hold more than was ever ordered, or less than
// nothing.
TEST_F(TRecordTest, AReportThatNoOrderCanHaveChangesNothing) {
    const auto [Bond, Futures] = RestPair(1000, 5);
    const struct {
        const char* Case;
        int BondFilled, BondCancelled, Lots, LotsFilled, LotsCancelled;
        Currency Balance;
    } Reports[] = {
        {"filled beyond ordered", 1200, 0, 5, 6, 0, 1},
        {"filled and cancelled beyond ordered", 600, 600, 5, 3, 3, 1},
        {"a negative cancel", 300, -100, 5, 1, -1, 1},
        {"negative money", 300, 0, 5, 1, 0, -1},
    };
    const TBondArbFigures Before = PairFigures();
    for (const auto& Report : Reports) {
        SCOPED_TRACE(Report.Case);
        Sim::TOrder BondOrder = Exchange().Order(Bond);
        Sim::TOrder FutuOrder = Exchange().Order(Futures);
        std::tie(BondOrder.Filled, BondOrder.Cancelled, BondOrder.Balance) =
            std::tuple(Report.BondFilled, Report.BondCancelled, Report.Balance * 100'000);
        std::tie(FutuOrder.Amount, FutuOrder.Filled, FutuOrder.Cancelled, FutuOrder.Balance) =
            std::tuple(Report.Lots, Report.LotsFilled, Report.LotsCancelled, Report.Balance * 970'000);
        Exchange().StockAccount().Push(TDataKind::Entrusts, TChangeKind::Modified,
                                       Sim::NewStockRecord(BondOrder).Get());
        Exchange().FuturesAccount().Push(TDataKind::Entrusts, TChangeKind::Modified,
                                         Sim::NewFuturesRecord(FutuOrder).Get());
        Settle();
        EXPECT_EQ(PairFigures(), Before);
    }
    Exchange().Fill(Bond, 300);
    Exchange().Fill(Futures, 1);
    Settle();
    EXPECT_EQ(std::tuple(PairFigures().StockArbHold, PairFigures().FutuArbHold), std::tuple(300, 1));
    EXPECT_THAT(Differences(), IsEmpty());
}

// Nothing settles in between, so cancels and fills are reported while the remainders are being placed again.
TEST_F(TRecordTest, HastyReOrdersUnderDisorderedPushesNeitherLoseNorDoubleALot) {
    Exchange().Pushes().StartChaos(7);
    for (int Round = 0; Round < 6; ++Round) {
        ASSERT_TRUE(Controllor()->DoBothEntrust(ArbNo(), BondCode, NearContract, Open, {}, 1000, 4));
        for (const Sim::TOrder& Order : Exchange().OpenOrders())
            Exchange().Fill(Order.No, Order.Terms.IsFutures() ? 1 : 100);
        Controllor()->CancelEntrust(ArbNo(), Open);
        Controllor()->ReEntrust(ArbNo(), Open, {});
    }
    Exchange().Pushes().StopChaos();
    Exchange().Pushes().Release();
    Settle();
    Controllor()->ReEntrust(ArbNo(), Open, {});
    Exchange().FillAll();
    EXPECT_THAT(Differences(), IsEmpty());
    EXPECT_EQ(std::tuple(Exchange().Held(BondCode), Exchange().HeldShort(NearContract)), std::tuple(6000, 24));
}

TEST_F(TRecordTest, WhatFilledWhileTheLibraryWasDownIsCaughtUp) {
    const auto [Bond, Futures] = RestPair(1000, 5);
    StopLibrary();
    Exchange().Fill(Bond, 300);
    Exchange().Fill(Futures, 2);
    Settle();
    StartLibrary();
    EXPECT_EQ(PairFigures().FutuArbHold, 2);
    Controllor()->RefreshFunds(RefreshStock);
    EXPECT_THAT(Differences(), IsEmpty());
}

TEST_F(TRecordTest, TheFileAsItStandsWhenAnOrderReturnsIsEnoughToCatchUp) {
    RestPair(1000, 5);
    Controllor()->CancelEntrust(ArbNo(), Open);
    Settle();
    Exchange().Pushes().Hold();
    ASSERT_TRUE(Controllor()->ReEntrust(ArbNo(), Open, {}));
    const std::string FileName = GetSystemConst().ParamPath() + "DataNew.vx";
    const std::string AtTheKill = ReadFile(FileName);
    Exchange().FillAll();

    Restart({}, [&] { WriteFile(FileName, AtTheKill); });
    EXPECT_THAT(Differences(), IsEmpty());
    EXPECT_EQ(std::tuple(Pair()->GetStockArbHold(), Pair()->GetFutuArbHold()), std::tuple(1000, 5));
    EXPECT_FALSE(Controllor()->ReEntrust(ArbNo(), Open, {}));
}

TEST_F(TRecordTest, YesterdaysOrdersLapseAndTheirNumbersMeanNewOrders) {
    const TResting Old = RestPair(1000, 5);
    Exchange().Fill(Old.Bond, 300);
    Settle();
    Restart(StartDate().AddDays(1));
    PinPair(*this);
    EXPECT_FALSE(Controllor()->CancelEntrust(ArbNo(), Open));
    EXPECT_EQ(PairFigures().StockBuyUnReissued, 700);

    const TResting New = RestPair(2000, 1);
    ASSERT_EQ(New.Bond, Old.Bond);
    Exchange().FillAll();
    EXPECT_EQ(PairFigures().StockArbHold, 2300);
    EXPECT_THAT(Differences(), IsEmpty());
}

TEST_F(TRecordTest, AListThatEndsLosesNeitherItsOwnQueuedPushesNorAnothers) {
    const auto [Bond, Futures] = RestPair(1000, 5);
    Exchange().AddAccount({.ID = "880002"});
    const auto Other = VantrelCList()->GetControllor(Sim::FuturesAccountID, "880002");
    const auto OtherPair = Other->GetArbDataList()->GetItemsByCode("TF2409", BondCode);
    ASSERT_TRUE(Other->DoBondEntrust(OtherPair->GetArbNo(), BondCode, Open, {}, 500));
    const int OtherBond = Exchange().LastOrder().No;
    Settle();

    Exchange().Pushes().SetTiming(Sim::TPushTiming::CallingThread);
    {
        TPushJam Jam(*Other->GetArbDataList());
        Exchange().Fill(OtherBond, 100);
        Jam.AwaitJam();
        Exchange().Fill(Bond, 300);
        Exchange().Fill(OtherBond, 400);
        VantrelCList()->ReleaseControllor(Controllor().Get());
    }
    Settle();
    EXPECT_EQ(OtherPair->GetStockArbHold(), 500);
    EXPECT_EQ(PairFigures().StockArbHold, 300);
}

TEST_F(TRecordTest, OrdersThatCannotBeSavedAreReportedHedgedAndSavedLater) {
    Pair();
    SQLite::Database File(GetSystemConst().ParamPath() + "DataNew.vx", SQLite::OPEN_READWRITE, 5000);
    for (const char* Table : {"BondStockEntrust", "BondFutuEntrust"})
        File.exec(Format("create trigger Full%s before insert on %s begin select raise(fail, 'disk full'); end",
                         Table, Table));

    RestPair(1000, 2);
    EXPECT_TRUE(Logged("保存国债委托失败"));
    EXPECT_TRUE(Logged("保存期货委托失败"));
    EXPECT_THAT(Differences(), IsEmpty());

    File.exec("drop trigger FullBondStockEntrust; drop trigger FullBondFutuEntrust");
    Exchange().FillAll();
    Settle();
    RestartLibrary();
    EXPECT_THAT(Differences(), IsEmpty());
}

TEST_F(TRecordTest, FiguresThatACrashLeftBehindTheirOrdersAreWorkedOutAgain) {
    ASSERT_TRUE(TradePair(Open, 8000, 5));
    const std::string FileName = GetSystemConst().ParamPath() + "DataNew.vx";
    Restart({}, [&] {
        SQLite::Database(FileName, SQLite::OPEN_READWRITE)
            .exec("update BondArbMain set StockArbHold = 0, StockCost = 0, StockAdjustTotal = 40");
    });
    EXPECT_EQ(Pair()->GetStockArbHold(), 5040);
    EXPECT_EQ(Pair()->GetStockCost(), 500'700);
}

} // namespace
} // namespace Vantrel::Bond
