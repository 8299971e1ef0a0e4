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
