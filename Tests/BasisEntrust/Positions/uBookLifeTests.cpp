/*
 * Each test leaves the position book in some state, ends or restarts the program through Reopen,
 * Crash or the release of the controller, and then compares the holdings, open orders and saved
 * file with what the exchange really did. Reopen can replace the file while the program is down,
 * and it can move the day forward, which makes orders lapse and contracts expire. The last part
 * runs saves, quotes and reads on their own threads against a stream of fills, and checks that
 * each saved document adds up.
 */
#include "uBookTest.h"

#include "uSimXmlParser.h"

#include <thread>

namespace Vantrel::Basis {
namespace {

using enum TEntrustState;

// The inherited constructors let the race fixture below pass its own rig options.
class TBookLifeTest : public TBookTest {
protected:
    using TBookTest::TBookTest;

    // The next start finds the file as it is now.
    void Crash(TDateTime Day = {}) {
        // This differs from Reopen only in restarting through RestartUnsaved. Arrange has to run
        // before Controllor() is asked for, so that prices and fill mode are set when the book
        // starts work.
        RestartUnsaved(Day);
        Arrange();
        Controllor();
    }

    // On the second day a sale, a purchase and a futures order are each filled in part.
    void LeaveOrdersOpen() {
        // The shares are bought a day ahead because mainland shares cannot be sold on the day of
        // purchase. The sale then has 100 of 400 filled, the purchase 300 of 500 and the futures
        // order 1 of 2, which leaves 900 and 300 shares and one contract.
        Buy(1000);
        Reopen(StartDate().AddDays(1));
        Fill(Place(Closing, 400).No, 100);
        Fill(Place(Opening, 500, OtherStock).No, 300);
        Fill(PlaceFutures(Opening, 2), 1);
    }
};

TEST_F(TBookLifeTest, ReadsAnElementThatItDidNotWrite) {
    Controllor();
    const std::string Name = BookFileName();
    Reopen({}, [&] {
        // The basket's and records' names differ from the queries below in case, the order number
        // contains a quote, some amounts carry decimals, one profit is no number and two totals
        // are negative. None of this may stop the load.
        WriteFile(Name, R"(<root><Account Future="660001" Fund="880001"><HoldBasketList TradeDate="20240514">
            <Basket Name="if2405" ExtensionList="kept" SpotProfit="x">
              <Hold Name="000001" HoldAmount="1000" EntrustS="300" DealS="100" EntrustNS="200" TotalB="-5" EntrustNB="-7">
                <item Name="A'1" Tag="20240514" Entrust="300.0" Deal="100.5"/></Hold>
              <ArbInfo><item Name="ABC" IsFinished="True" ETFInfo="a|1"/></ArbInfo>
            </Basket></HoldBasketList></Account></root>)");
    });
    EXPECT_EQ(Book()->GetCount(), 4);
    EXPECT_EQ(Held()->GetExtensionList(), "kept");
    // The 600 agrees with 1000 less the 200 still on sale (300 ordered, 100 dealt) and less the
    // 200 of EntrustNS.
    EXPECT_EQ(Item()->GetFreeAmount(), 600);
    // Negative amounts in the file read as 0, so they cannot lower later sums.
    EXPECT_EQ(Item()->GetTotalAmount(Opening), 0);
    EXPECT_EQ(Item()->GetEntrustAmountNeed(Opening), 0);
    EXPECT_EQ(Item()->GetFloatFormat(), "%.2f");
    EXPECT_EQ(Book()->SumEntrustNS(Stock), 200);
    EXPECT_EQ(Item()->GetItemsByEntrustNO("a'1")->GetEntrust(), 300);
    EXPECT_EQ(Item()->GetItemAt(0)->GetDeal(), 100);
    EXPECT_EQ(Held()->FindItemByName(Stock), Item());

    const auto Record = Held()->GetArbInfoList()->FindItemLocked("abc");
    EXPECT_TRUE(Record->GetIsFinished());
    // The element has no trade action, and a record without one counts for both legs.
    EXPECT_EQ(Record->GetTradeAction(), TLeg::Both);
    Record->AddETFInfoLine("b|2");
    EXPECT_EQ(Record->GetETFInfoList(), (TStrings{"a|1", "b|2"}));
}

// An order of an earlier day has lapsed, and its number is another order's today, so nothing cancels it.
TEST_F(TBookLifeTest, AnOrderOfAnEarlierDayIsNotOpen) {
    Controllor();
    const std::string Name = BookFileName();
    Reopen({}, [&] {
        WriteFile(Name, R"(<root><Account Future="660001" Fund="880001"><HoldBasketList TradeDate="20240514">
            <Basket Name="IF2405"><Hold Name="000001" ExchangeType="2" EntrustB="300" TotalB="300">
              <item Name="1001" Tag="20240513" DIR="0" Entrust="300" Deal="0" Status="2"/></Hold></Basket>
            </HoldBasketList></Account></root>)");
    });
    const Sim::TOrder Today = Place(Opening, 200);
    // The test means something only if today's order really shares the number of the one in the
    // file.
    ASSERT_EQ(Today.No, 1001);

    // The order from the file still has 300 unfilled, so only its Tag of the day before keeps it
    // out. The basket and the whole book must both leave it out.
    const auto Open = Supports<IEntrustListGet>(Held())->GetOpenEntrusts(Opening);
    ASSERT_EQ(Open->GetCount(), 1);
    EXPECT_EQ(Open->GetItemAt(0)->GetTag(), 20240514);
    EXPECT_EQ(Supports<IEntrustListGet>(Book())->GetOpenEntrusts(Opening)->GetCount(), 1);
}

// A late answer about yesterday's futures order names its day: what it filled before the rest lapsed counts for
// that order, and today's of the same number is left alone.
TEST_F(TBookLifeTest, AFuturesPushFindsTheOrderOfItsOwnDay) {
    // This is a copy taken before the restart, so it keeps the day and number of the old order
    // while the test changes its state below.
    Sim::TOrder Yesterday = Exchange().Order(PlaceFutures(Opening, 2));
    Reopen(StartDate().AddDays(1));
    ASSERT_EQ(PlaceFutures(Opening, 1), Yesterday.No);

    Yesterday.State = TEntrustState::Filled;
    Yesterday.Filled = 2;
    // Two contracts at 3600 points, with 300 yuan to the point.
    Yesterday.Balance = 2 * 3600 * 300;
    Exchange().FuturesAccount().Push(TDataKind::Entrusts, TChangeKind::Modified,
                                     Sim::NewFuturesRecord(Yesterday).Get());
    Settle();
    EXPECT_EQ(Leg()->GetHoldAmount(), 2);
    // Today's single contract still hangs. Matched by number alone, the push would have been
    // booked on this order instead.
    EXPECT_EQ(Leg()->GetHangAmount(Opening), 1);
    EXPECT_EQ(Leg()->GetEntrustAmountNeed(Opening), 0);
}

// A stock push tells no date. One of an order placed no later in the day than now is of today, so that today's
// order of the host's under yesterday's number, which the book does not know, fills none of yesterday's.
TEST_F(TBookLifeTest, AStockPushOfTodayIsNotTakenForTheEvesOrderOfItsNumber) {
    Sim::TOrder Pushed = Exchange().Order(Place(Opening, 500).No);
    Reopen(StartDate().AddDays(1));
    // The clock has to pass the time of day at which the copied order was placed, or the push
    // could be taken for one of the day before.
    Pass(1000);
    // From here on the local name hides the fixture's Held(), so the checks go through Item().
    const int Held = Item()->GetHoldAmount();

    Pushed.State = PartFilled;
    Pushed.Filled = 200;
    Pushed.Balance = 200 * 10;
    Exchange().StockAccount().Push(TDataKind::Entrusts, TChangeKind::Modified,
                                   Sim::NewStockRecord(Pushed).Get());
    Settle();
    EXPECT_EQ(Item()->GetHoldAmount(), Held);
    EXPECT_EQ(Item()->GetDealAmount(Opening), 0);
}

TEST_F(TBookLifeTest, TheNextDayGivesUpOpenOrdersAndKeepsEveryShare) {
    LeaveOrdersOpen();
    Held()->SetExtensionList("1001\r\n");
    Reopen(StartDate().AddDays(2));

    // Of the 1000 shares 100 were sold. The unfilled 300 of the sale are given up, so all 900 are
    // free again.
    EXPECT_EQ(Item()->GetHoldAmount(), 900);
    EXPECT_EQ(Item()->GetFreeAmount(), 900);
    EXPECT_EQ(Item()->GetHoldAmountAccE(), 900);
    EXPECT_EQ(Item(OtherStock)->GetHoldAmount(), 300);
    // The total ordered shrinks from 500 to the 300 that were filled.
    EXPECT_EQ(Item(OtherStock)->GetTotalAmount(Opening), 300);
    EXPECT_EQ(Leg()->GetHoldAmount(), 1);
    EXPECT_EQ(Leg()->GetHangAmount(Opening), 0);
    EXPECT_FALSE(Held()->HasOpenEntrusts(Opening, TLeg::Both));
    EXPECT_FALSE(Supports<IEntrustListGet>(Book())->HasOldOpenEntrusts());
    EXPECT_EQ(Held()->GetDayFares(), 0);
    // The purchases of both days remain in the turnover: 1000 and 300 shares at 10.
    EXPECT_EQ(Held()->GetOSpotBalance(), 13'000);
    EXPECT_EQ(Held()->GetCreateDate(), "20240514");
    EXPECT_EQ(SplitLines(Held()->GetExtensionList()), TStrings{"1001"});

    // The check saved its date, so a second start on the same day leaves the day's figures alone.
    EXPECT_THAT(ReadFile(BookFileName()), testing::HasSubstr(R"(TradeDate="20240516")"));
    // 0.03 % of 1000 yuan is 0.30, so the least fee of 5 is charged. It must still be there after
    // the second start.
    Buy(100);
    Reopen();
    EXPECT_EQ(Held()->GetDayFares(), 5);
}

TEST_F(TBookLifeTest, AnExpiredContractLeavesItsSharesToTheUnnamedBasket) {
    LeaveOrdersOpen();
    // IF2405 expires on the third Friday of May, the 17th, so this Monday is the first trading day
    // without it.
    Reopen(EncodeDate(2024, 5, 20));

    TStrings Names;
    Book()->FillStrings(&Names, true);
    EXPECT_THAT(Names, testing::UnorderedElementsAre("", "IF2406", "IF2407", "IF2409", "IF2412"));
    EXPECT_EQ(Held("")->GetHoldItem(Stock)->GetHoldAmount(), 900);
    // The purchase cost 10,000 and the least fee of 5, over 1000 shares. Neither the partial sale
    // nor the move to the other basket alters it.
    EXPECT_EQ(Held("")->GetHoldItem(Stock)->GetCost(), 10.005_cur);
    EXPECT_EQ(Held("")->GetHoldItem(OtherStock)->GetHoldAmount(), 300);
    EXPECT_EQ(Held("")->GetSpotValue(), 12'000);
}

// A stock sold out leaves an item that holds nothing, and the basket goes with its contract all the same.
TEST_F(TBookLifeTest, AnExpiredBasketThatHoldsNothingGoes) {
    Book()->AddBasket(NearContract)->AddHoldItem(Stock, "", "", "2");
    Reopen(EncodeDate(2024, 5, 20));
    EXPECT_FALSE(Book()->FindBasket(NearContract));
}

TEST_F(TBookLifeTest, AnExpiredBasketStaysWhileItsSharesAreOnSale) {
    // The contract is already gone here, so its basket has to be added again by hand below.
    Reopen(EncodeDate(2024, 5, 20));
    // These shares give the account something to sell today, since those bought below cannot be
    // sold before tomorrow.
    Exchange().GiveHolding(Stock, 1000, 10);
    Book()->AddBasket(NearContract);
    Buy(1000);
    const int No = Place(Closing, 400).No;
    Reopen();

    // Only the 600 free shares move. The 400 on sale stay, so that the fill of 100 finds its order
    // in the old basket and leaves 300 there.
    EXPECT_EQ(Held("")->GetHoldItem(Stock)->GetHoldAmount(), 600);
    Fill(No, 100);
    EXPECT_EQ(Item()->GetHoldAmount(), 300);
}

TEST_F(TBookLifeTest, ACrashLosesNoFill) {
    const int No = Place(Opening, 1000).No;
    const int FuturesNo = PlaceFutures(Opening, 2);
    Fill(No, 300);
    Fill(FuturesNo, 1);
    // There is no Pass between the fills and this crash, and the restart is on the same day.
    Crash();
    EXPECT_EQ(Item()->GetHoldAmount(), 300);
    EXPECT_EQ(Leg()->GetHoldAmount(), 1);

    // The host does not push yesterday's orders again, so this fill has to be in the file.
    Fill(No, 200);
    Pass(1000);
    Crash(StartDate().AddDays(1));
    EXPECT_EQ(Item()->GetHoldAmount(), 500);
}

TEST_F(TBookLifeTest, ASaveThatFailedIsTriedAgain) {
    Book();
    Pass(1000);
    // The first Pass lets any earlier save finish, so the failure hits the one that would carry
    // the new order.
    Services().ParamFiles().SetSavesFail(true);
    Place(Opening, 1000);
    Pass(1000);
    Services().ParamFiles().SetSavesFail(false);
    // The test changes nothing in the book after the failure, so only a repeated save can bring
    // the order into the file.
    for (int Tick = 0; Tick < 150; ++Tick)
        Pass(200);
    EXPECT_THAT(ReadFile(BookFileName()), testing::HasSubstr(R"(EntrustB="1000")"));
}

TEST_F(TBookLifeTest, TheEndBooksParkedPushesAndLeavesTheHost) {
    const Sim::TOrder Order = Place(Opening, 1000);
    // With the flag set the book parks pushes instead of booking them. The 300 shares can reach
    // the file only if the release books what is parked.
    Book()->SetHoldFlag(true);
    Push(Order, PartFilled, 300, 3000);
    const auto Former = Held();
    GetBasisCList()->ReleaseControllor(&Controllor());

    for (const TDataKind Kind : {TDataKind::Entrusts, TDataKind::Holdings}) {
        EXPECT_EQ(Exchange().StockAccount().SubscriberCount(Kind), 0);
        EXPECT_EQ(Exchange().FuturesAccount().SubscriberCount(Kind), 0);
    }
    EXPECT_THAT(ReadFile(BookFileName()), testing::HasSubstr(R"(HoldAmount="300")"));
    // A basket still referenced after the end must refuse a new order and log that it was not
    // recorded, rather than accept it and lose it.
    EXPECT_FALSE(Former->AddFutuEntrust(7, Opening, 1, TEntrustKind::First));
    EXPECT_TRUE(Logged("委托未能记录"));
}

TEST_F(TBookLifeTest, AnAccountFreedUnderAPlacementLosesNoOrder) {
    Fill(Place(Opening, 1000).No, 300);
    const auto Former = Held();
    const auto Package = NewStockPackage(*this, Opening, {{OtherStock, 500}});
    // This affects later orders only: the 700 left of the first order go on resting, while the 500
    // of the other stock are filled when sent.
    Exchange().SetFillMode(Sim::TFillMode::Whole);
    {
        const TPlacementScope Placing(Book());
        Controllor().GetStockLogic()->BatchEntrust(*Package);
        Exchange().FreeAccount(Sim::StockAccountID);
        // The order has already gone out, so the former basket must still record the replies
        // although its account is gone.
        EXPECT_TRUE(Former->ProcessEntrustReplies(*Package, TEntrustKind::First, false));
    }
    Settle();
    EXPECT_NE(Held(), Former);
    EXPECT_EQ(Item()->GetHoldAmount(), 300);

    Exchange().AddAccount({.ID = Sim::StockAccountID});
    Pass(200);
    EXPECT_EQ(Item(OtherStock)->GetHoldAmount(), 500);
    Exchange().FillAll();
    Settle();
    // The remaining 700 of the first order are filled and booked in the new book, on top of the
    // 300 it took over.
    EXPECT_EQ(Item()->GetHoldAmount(), 1000);
}

TEST_F(TBookLifeTest, TheNewBookCatchesUpAlsoWhileItParksForAnotherPlacement) {
    const auto Former = Held();
    const auto Package = NewStockPackage(*this, Opening, {{Stock, 500}});
    Exchange().SetFillMode(Sim::TFillMode::Whole);
    Controllor().GetStockLogic()->BatchEntrust(*Package);
    Exchange().FreeAccount(Sim::FuturesAccountID);
    Exchange().AddAccount({.ID = Sim::FuturesAccountID, .Kind = TAccountKind::Futures});
    // Asking for the book here brings up the new one before the former basket has recorded its
    // order, so the new book has to learn of it later.
    Book();
    Pass(200);
    {
        const TPlacementScope Another(Book());
        EXPECT_TRUE(Former->ProcessEntrustReplies(*Package, TEntrustKind::First, false));
    }
    Pass(200);
    EXPECT_EQ(Item()->GetHoldAmount(), 500);
}

class TBookRaceTest : public TBookLifeTest {
protected:
    TBookRaceTest() : TBookLifeTest({.DebugLog = false}) {}

    // The sums run over the whole file, not over single baskets, because merges move shares from
    // one basket to another. They hold only while the test does nothing but buy.
    static void ExpectAgreement(const std::string& Bytes) {
        const auto File = Sim::ParseXML(Bytes);
        const auto Sum = [&](std::string_view Path, std::string_view Attr) {
            const auto Nodes = File->SelectNodes(Path, nullptr);
            Currency Total;
            for (int Index = 0; Index < Nodes->GetLength(); ++Index)
                Total += StrToCurrDef(File->GetNodeValue(Attr, Nodes->GetItem(Index).Get(), ""));
            return Total;
        };
        EXPECT_EQ(Sum("//Hold/item", "@Entrust"), Sum("//Hold", "@EntrustB"));
        EXPECT_EQ(Sum("//Hold/item", "@Deal"), Sum("//Hold", "@HoldAmount"));
        EXPECT_EQ(Sum("//Hold/item", "@DealBalance"), Sum("//ArbInfo/item", "@FundBalance"));
        // Shares coming back from IF2406 count as opened in IF2405 and closed in IF2406. Taking
        // the latter off leaves the deals of the orders alone.
        EXPECT_EQ(Sum("//Hold/item", "@DealBalance"),
                  Sum("//HoldBasketList/Basket[@Name='IF2405']", "@DSOpenBalance") -
                      Sum("//HoldBasketList/Basket[@Name='IF2406']", "@DSCloseBalance"));
        EXPECT_EQ(Sum("//Hold", "@Value"), Sum("//HoldBasketList/Basket", "@SpotValue"));
    }
};

TEST_F(TBookRaceTest, EverySaveHoldsAStateThatExisted) {
    LoadLive(Opening, {{Stock, 100}, {OtherStock, 100}});
    const auto [Basket, Next, Parameters] = std::tuple(Held(), Held("IF2406"), Params());
    Controllor().InitArbNoCounter(Basket.Get(), Opening, TLeg::Both, 0);
    // Each push arrives twice, so a fill that is booked twice would upset the sums.
    Exchange().Pushes().SetTwice(true);

    // A save may read the document at any moment while it runs, so the book must stand still in it that long.
    Services().ParamFiles().InterceptSaves([Document = Services().ParamFiles().Open("Basis.xml")] {
        // The check between the two reads takes time, in which a change by another thread would
        // show as a difference.
        const std::string Seen = Document->GetXML();
        ExpectAgreement(Seen);
        EXPECT_TRUE(Document->GetXML() == Seen);
    });

    constexpr int Rounds = 20;
    constexpr int Lots = 10;
    {
        // A std::jthread asks its thread to stop and joins it when destroyed. The end of the block
        // therefore stops all three before the locals they refer to go.
        const auto Repeat = [](auto Work) {
            return std::jthread([Work](const std::stop_token& Stop) {
                for (int Turn = 0; !Stop.stop_requested(); ++Turn) {
                    Work(Turn);
                    std::this_thread::yield();
                }
            });
        };
        const auto Saver = Repeat([&](int) { Parameters->Save(nullptr); });
        // The price runs from 10.00 to 10.06 and starts again, so the spot value keeps changing
        // under the saves.
        const auto Feed = Repeat([&](int Turn) { PushQuote(Quote(Stock).Last(10 + 0.01_cur * (Turn % 7))); });
        const auto Reader = Repeat([&](int) {
            Basket->GetStatusText();
            Supports<IEntrustListGet>(Basket)->GetOpenEntrusts(Opening);
        });
        for (int Round = 0; Round < Rounds; ++Round) {
            // Nothing here waits with Settle, so the fills of 100 can overlap with saves, quotes
            // and reads.
            PlacePackage(*this, *Basket, *NewStockPackage(*this, Opening, {{Stock, Lots * 100}}));
            for (int Lot = 0; Lot < Lots; ++Lot)
                Exchange().Fill(Exchange().LastOrder().No, 100);
            // A tenth goes over and half of what is there comes back, which leaves the total of
            // the book unchanged.
            Next->MergeFrom(Basket.Get(), 0.1_cur);
            Basket->MergeFrom(Next.Get(), 0.5_cur);
            TManualClock::Advance(200);
        }
    }
    Pass(1000);
    // 20 rounds of 10 fills of 100 make 20,000 shares, however they are spread over the baskets.
    EXPECT_EQ(Book()->SumHoldAmount(Stock), Rounds * Lots * 100);
    ExpectAgreement(ReadFile(BookFileName()));
}

} // namespace
} // namespace Vantrel::Basis
