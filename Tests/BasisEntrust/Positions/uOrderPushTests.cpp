/*
 * Checks how the position book takes in what the simulated exchange reports about its orders. A
 * table of push series drives one parameterised test, which places an order, sends the series and
 * compares the booked figures, then compares them again after the book is reopened and after the
 * same series is sent a second time. The single tests cover what such a series cannot express:
 * fills that overtake their placement, orders of another day, cancels and re-orders, and holdings
 * of the whole account. Pushes are worked off while Settle or Pass runs, so the figures are read
 * after one of these.
 */
#include "uBookTest.h"

namespace Vantrel::Basis {
namespace {

using enum TEntrustState;

// One push of a series. Filled and Balance are running totals of the order, not increments: 300
// followed by 1000 means that 700 came in between. An entry such as {Reported} leaves the amounts
// at 0 and so stands for a message older than the fills before it.
struct TPushed {
    TEntrustState State;
    int Filled = 0;
    Currency Balance = 0;
    int Cancelled = 0;
};

// The figures expected after the whole series. Trailing members left out of a table row are
// expected to be 0, so {0, 0, 2} means nothing held, nothing open, two lots to order again, and no
// money moved.
struct TBooked {
    int Held = 0;
    int Open = 0;
    int ToOrder = 0;
    // Cost per unit with the fees in it. A purchase of 1000 shares for 10020 with 10 in fees costs
    // 10030 / 1000 = 10.03. For futures sold, the fees lower it: (1080000 - 27) / 300 = 3599.91
    // for one contract.
    Currency Cost = 0;
    Currency Balance = 0;
    // Fees build up with each booked step, so 300 shares and then the other 700 cost 5 + 5 = 10. A
    // push that repeats or falls behind must not add to them.
    Currency Fees = 0;
    // Profit of what was closed, after fees. In SaleThenCancel it is 4800 - 9.8 - 400 * 10.005 =
    // 788.2.
    Currency Profit = 0;
};

struct TPushCase {
    const char* Name;
    TLeg Leg;
    TArbSide Side;
    std::vector<TPushed> Pushes;
    TBooked Booked;
};

// PrintToStringParamName builds the test's name from this output, so each Name has to be unique
// and made of letters, digits and underscores.
void PrintTo(const TPushCase& Case, std::ostream* Stream) {
    *Stream << Case.Name;
}

// The order is for 1000 shares or 2 contracts. A closing one follows the purchase of 1000 shares at a cost
// of 10.005, or the sale of 2 contracts at 3599.91.
const TPushCase PushCases[] = {
    {"PartialFills",
     TLeg::Spot,
     Opening,
     {{PartFilled, 300, 3000}, {Filled, 1000, 10020}},
     {1000, 0, 0, 10.03_cur, 10020, 10}},
    {"Repeats",
     TLeg::Spot,
     Opening,
     {{PartFilled, 300, 3000}, {PartFilled, 300, 3000}, {Filled, 1000, 10020}, {Filled, 1000, 10020}},
     {1000, 0, 0, 10.03_cur, 10020, 10}},
    {"OlderFillLast",
     TLeg::Spot,
     Opening,
     {{PartFilled, 600, 6000}, {PartFilled, 300, 3000}, {Reported}},
     {600, 400, 0, 10.0083_cur, 6000, 5}},
    {"CancelWithoutItsAmount",
     TLeg::Spot,
     Opening,
     {{PartCancelled, 300, 3000}, {PartFilled, 300, 3000}},
     {300, 0, 700, 10.0167_cur, 3000, 5}},
    {"FilledBeyondOrdered",
     TLeg::Spot,
     Opening,
     {{PartFilled, 1200, 12000}, {PartFilled, -300, 3000}, {PartFilled, 300, 3000}},
     {300, 700, 0, 10.0167_cur, 3000, 5}},
    {"RejectedThenOpenAgain", TLeg::Spot, Opening, {{Rejected}, {Reported}, {Rejected}}, {0, 0, 1000}},
    {"BalanceCorrected",
     TLeg::Spot,
     Opening,
     {{PartFilled, 300, 3000}, {PartFilled, 300, 3030}},
     {300, 700, 0, 10.1167_cur, 3030, 5}},
    {"SaleThenCancel",
     TLeg::Spot,
     Closing,
     {{PartFilled, 400, 4800}, {PartCancelled, 400, 4800}},
     {600, 0, 600, 10.005_cur, 4800, 9.8_cur, 788.2_cur}},
    {"SaleAtALoss",
     TLeg::Spot,
     Closing,
     {{Filled, 1000, 9500}, {PartFilled, 400, 3800}},
     {0, 0, 0, 10.005_cur, 9500, 14.5_cur, -519.5_cur}},
    {"FuturesFills",
     TLeg::Futures,
     Opening,
     {{PartFilled, 1, 1'080'000}, {PartFilled, 1, 1'080'000}, {Filled, 2, 2'166'000}},
     {2, 0, 0, 3609.9098_cur, 2'166'000, 54.15_cur}},
    {"FuturesOutOfOrder",
     TLeg::Futures,
     Opening,
     {{PartFilled, 1, 1'080'000}, {Reported}},
     {1, 1, 0, 3599.91_cur, 1'080'000, 27}},
    {"FuturesFilledBeyondOrdered",
     TLeg::Futures,
     Opening,
     {{PartFilled, 3, 3'240'000}, {PartCancelled, 1, 1'080'000, -1}, {PartFilled, 1, 1'080'000}},
     {1, 1, 0, 3599.91_cur, 1'080'000, 27}},
    {"FuturesRejected", TLeg::Futures, Opening, {{Rejected}, {Reported}, {Rejected}}, {0, 0, 2}},
    {"FuturesCloseThenCancel",
     TLeg::Futures,
     Closing,
     {{PartCancelled, 1, 1'074'000, 1}, {PartFilled, 1, 1'074'000}},
     {1, 0, 1, 3599.91_cur, 1'074'000, 26.85_cur, 5946.15_cur}},
};

class TPushTableTest : public TBookTest, public testing::WithParamInterface<TPushCase> {
protected:
    bool IsFutures() { return GetParam().Leg == TLeg::Futures; }

    // A closing order needs a position to close, so that one is opened and filled first. Its cost
    // is what the Closing rows of the table build on.
    Sim::TOrder PlaceTheOrder() {
        const TArbSide Side = GetParam().Side;
        if (Side == Closing && IsFutures()) {
            Fill(PlaceFutures(Opening, 2), 2);
        } else if (Side == Closing) {
            Exchange().GiveHolding(Stock, 1000, 10);
            Buy(1000);
        }
        return IsFutures() ? Exchange().Order(PlaceFutures(Side, 2)) : Place(Side, 1000);
    }

    // Takes the order by value: the caller's copy stays as it was placed, and the second run of
    // the series starts from the same order as the first.
    void PushAll(Sim::TOrder Order) {
        for (const TPushed& Pushed : GetParam().Pushes) {
            Order.State = Pushed.State;
            Order.Filled = Pushed.Filled;
            Order.Balance = Pushed.Balance;
            Order.Cancelled = Pushed.Cancelled;
            if (IsFutures())
                Exchange().FuturesAccount().Push(TDataKind::Entrusts, TChangeKind::Modified,
                                                 Sim::NewFuturesRecord(Order).Get());
            else
                Push(Order, Pushed.State, Pushed.Filled, Pushed.Balance);
        }
        // Settles once, after the last push, so the figures show what the series as a whole has
        // left and not its single steps.
        Settle();
    }

    void ExpectBooked(const char* When) {
        SCOPED_TRACE(When);
        // The binding has to name each member of TPushCase in its order; a new member there needs
        // a name here too.
        const auto& [Name, Leg, Side, Pushes, Booked] = GetParam();
        const auto Hold = Item(IsFutures() ? NearContract : Stock);
        EXPECT_EQ(Hold->GetHoldAmount(), Booked.Held);
        EXPECT_EQ(Hold->GetHangAmount(Side), Booked.Open);
        EXPECT_EQ(Hold->GetEntrustAmountNeed(Side), Booked.ToOrder);
        EXPECT_EQ(Hold->GetCost(), Booked.Cost);
        EXPECT_EQ(Hold->GetProfit(), Booked.Profit);
        // Only one item of the basket has closed anything in these cases, so the basket's closed
        // profit has to equal that item's profit.
        EXPECT_EQ(Held()->GetClosedProfit(), Booked.Profit);

        // Builds the name under which the basket keeps the day's sums. A spot sale reads
        // DSCloseBalance and DSCloseFare, a futures opening DFOpenBalance and DFOpenFare. The
        // purchase made before a sale is therefore not in the compared figures.
        const std::string Figure = Format("D%s%s", IsFutures() ? "F" : "S", Side == Opening ? "Open" : "Close");
        EXPECT_EQ(StrToCurr(Held()->GetValue(Figure + "Balance")), Booked.Balance);
        EXPECT_EQ(StrToCurr(Held()->GetValue(Figure + "Fare")), Booked.Fees);
    }
};

// The second run replays early pushes against a book that already knows the late ones. In
// PartialFills the push of 300 arrives when 1000 are booked, and must neither lower the holding
// nor charge fees again.
TEST_P(TPushTableTest, BooksEachFillOnceAlsoOverARestart) {
    const Sim::TOrder Order = PlaceTheOrder();
    PushAll(Order);
    ExpectBooked("as pushed");
    Reopen();
    ExpectBooked("after a restart");
    PushAll(Order);
    ExpectBooked("pushed again");
}

INSTANTIATE_TEST_SUITE_P(, TPushTableTest, testing::ValuesIn(PushCases), testing::PrintToStringParamName());

using TOrderPushTest = TBookTest;

// Stored as it came, such a text would leave a file that cannot be read again, and the book would start empty.
TEST_F(TOrderPushTest, AHostTextInNoEncodingLeavesABookThatLoads) {
    Sim::TOrder Order = Place(Opening, 1000);
    // The byte 0xff occurs in no valid UTF-8 text, so the account's name cannot be written as it
    // stands.
    Order.AccountID += "\xb9\xc9\xff";
    Push(Order, PartFilled, 300, 3000);
    Settle();
    Reopen();
    // Stops here if the book came back empty, since the next line goes through the item.
    ASSERT_TRUE(Item());
    EXPECT_EQ(Item()->GetHoldAmount(), 300);
}

TEST_F(TOrderPushTest, IgnoresOrdersThatItDidNotPlaceToday) {
    const Sim::TOrder Yesterdays = Place(Opening, 1000);
    Sim::TOrder Foreign = Yesterdays;
    // A number that the book has never recorded. Its fill of 1000 must neither make an entry nor
    // reach the holding.
    Foreign.No += 50;
    Push(Foreign, Filled, 1000, 10000);
    Settle();
    EXPECT_EQ(Item()->GetCount(), 1);
    EXPECT_EQ(Item()->GetHoldAmount(), 0);

    Reopen(StartDate().AddDays(1));
    const Sim::TOrder Todays = Place(Opening, 500);
    // The exchange starts its numbers afresh each day, so number and date together tell two orders
    // apart. Without equal numbers the lookups below would prove nothing.
    ASSERT_EQ(Todays.No, Yesterdays.No);
    Fill(Todays.No, 500);
    EXPECT_EQ(Item()->GetItemsByEntrustNO(IntToStr(Todays.No))->GetDeal(), 500);
    // With a date the lookup finds yesterday's order, which had no fill; without one it finds
    // today's with 500.
    EXPECT_EQ(Item()->GetItemsByEntrustNO(IntToStr(Todays.No), "20240514")->GetDeal(), 0);
    EXPECT_EQ(Item()->SumDealOfDate("")->DealB, 500);
    EXPECT_EQ(Item()->SumDealOfDate("20240514")->DealB, 0);
    // Seven digits are no date, and the answer is no sum at all rather than a sum of 0.
    EXPECT_FALSE(Item()->SumDealOfDate("2024051"));
}

TEST_F(TOrderPushTest, KeepsFillsThatOvertakeTheirPlacement) {
    Exchange().SetFillMode(Sim::TFillMode::Whole);
    Exchange().Pushes().SetTiming(Sim::TPushTiming::Early);
    Place(Opening, 1000);
    Pass(200);
    EXPECT_EQ(Item()->GetHoldAmount(), 1000);
    EXPECT_EQ(Item()->GetHoldAmountAcc(), 1000) << "the account's figure held the fill before the book did";

    // The order is only sent here, and its fill arrives during Settle, before AddFutuEntrust tells
    // the book that the order exists. The fill has to be kept until then.
    const int No = SendFutures(Opening, 2);
    Settle();
    Held()->AddFutuEntrust(No, Opening, 2, TEntrustKind::First);
    Settle();
    EXPECT_EQ(Leg()->GetHoldAmount(), 2);
    EXPECT_EQ(Leg()->GetHoldAmountAcc(), 2);
    EXPECT_EQ(Leg()->GetHoldAmountAccE(), 2);
    EXPECT_EQ(Leg()->GetEntrustAmountNeed(Opening), 0);
    EXPECT_EQ(Leg()->GetItemAt(0)->GetDealPrice(), 3600);
}

TEST_F(TOrderPushTest, KeepsSuchFillsAlsoWhenTheHostHasNoQueueToParkThem) {
    // Takes away the export for the queue, so the fill has to survive without it while the
    // placement is still open. The replies are handed over by hand only after Settle has let the
    // fill arrive.
    Services().Loader().SetOffered(HostExport::NewChangeActionList, false);
    Exchange().SetFillMode(Sim::TFillMode::Whole);
    const auto Package = NewStockPackage(*this, Opening, {{Stock, 1000}});
    const TPlacementScope Placing(Book());
    Controllor().GetStockLogic()->BatchEntrust(*Package);
    Settle();
    Held()->ProcessEntrustReplies(*Package, TEntrustKind::First, false);
    Settle();
    EXPECT_EQ(Item()->GetHoldAmount(), 1000);
}

TEST_F(TOrderPushTest, AFillInABasketWithoutAFuturesLegIsStoredWhole) {
    Held()->ClearAll();
    // The basket is set up for the spot leg alone. The fill must still be stored with its price,
    // which the reopened book of the next day shows.
    Controllor().InitArbNoCounter(Held().Get(), Opening, TLeg::Spot, 0);
    Buy(1000);
    Reopen(StartDate().AddDays(1));
    EXPECT_EQ(Item()->GetItemAt(0)->GetStatus(), "8");
    EXPECT_EQ(Item()->GetItemAt(0)->GetDealPrice(), 10);
}

TEST_F(TOrderPushTest, AFirstPurchaseCountsWhatElseTheAccountHolds) {
    Controllor().GetStockLogic()->RefreshData(DataKinds(TDataKind::Holdings));
    Settle();
    // The shares arrive after the refresh, so the book has to learn of them with its own first
    // purchase: 5000 + 1000 = 6000.
    Exchange().GiveHolding(Stock, 5000, 10);
    Buy(1000);
    EXPECT_EQ(Item()->GetHoldAmountAcc(), 6000);
}

TEST_F(TOrderPushTest, ParksUntilTheLastPlacementEndsAndThenDrainsInPortions) {
    const Sim::TOrder Order = Place(Opening, 1000);
    Pass(200);
    // Starts the count afresh, so that it holds only the 250 pushes sent below.
    Book()->SetPushCount(0);
    std::optional<TPlacementScope> Outer(Book());
    {
        // This scope ends while Outer is still open. Pushes must stay parked until the last scope
        // is gone, not the first.
        const TPlacementScope Inner(Book());
        for (int Shares = 1; Shares <= 250; ++Shares)
            Push(Order, PartFilled, Shares, Shares * 10);
    }
    Pass(400);
    // Pushes are counted when they arrive, although none of them is booked yet.
    EXPECT_EQ(Book()->GetPushCount(), 250);
    EXPECT_EQ(Item()->GetHoldAmount(), 0);

    Outer.reset();
    // Push number n reports n shares filled, so the holding tells how many were worked off. Each
    // pass takes 101 of them, and the third the 48 that are left.
    for (const int Shares : {101, 202, 250}) {
        Pass(200);
        EXPECT_EQ(Item()->GetHoldAmount(), Shares);
    }
}

TEST_F(TOrderPushTest, AQueriedOrderIsOver) {
    Sim::TOrder Order = Place(Opening, 1000);
    Order.State = PartCancelled;
    Order.Filled = 300;
    Order.Balance = 3030;
    // The answer to a query goes straight into the basket, without a push. With 300 of 1000 filled
    // and the order over, the other 700 are to be ordered again.
    EXPECT_TRUE(
        Held()->DoEntrustUpdate(Stock, IntToStr(Order.No), 0, Sim::NewAnswerRecord(Order).Get(), false));
    EXPECT_EQ(Item()->GetHoldAmount(), 300);
    EXPECT_EQ(Held()->GetOSpotBalance(), 3030);
    EXPECT_EQ(Item()->GetEntrustAmountNeed(Opening), 700);
}

TEST_F(TOrderPushTest, AFillLearnedFromATradeIsNotBookedAgainByItsPush) {
    const int No = PlaceFutures(Opening, 2);
    // Two contracts at 3600 come to 2 * 3600 * 300 = 2160000. The push that follows reports the
    // same two and must change nothing.
    Leg()->DoDealUpdate(IntToStr(No), "", 2, 2'160'000);
    EXPECT_EQ(Leg()->GetHoldAmount(), 2);
    Fill(No, 2);
    EXPECT_EQ(Leg()->GetHoldAmount(), 2);
    EXPECT_EQ(Held()->GetOFutuBalance(), 2'160'000);

    // A trade figure that the push has overtaken.
    Leg()->DoDealUpdate(IntToStr(No), "", 1, 1'080'000);
    EXPECT_EQ(Leg()->GetHoldAmount(), 2);
    EXPECT_EQ(Held()->GetOFutuBalance(), 2'160'000);
    // The lower count is ignored altogether; it is not taken for a lot that was cancelled.
    EXPECT_EQ(Leg()->GetItemAt(0)->GetWithdraw(), 0);
}

TEST_F(TOrderPushTest, AFundCreationMovesNoAmounts) {
    Sim::TOrder Order = Place(Opening, 1000);
    Order.EntrustProp = ETFEntrustProp;
    Push(Order, PartFilled, 500, 5000);
    Settle();
    // The order itself records the 500, while the holding and the day's balance stay at 0.
    EXPECT_EQ(Item()->GetItemAt(0)->GetDeal(), 500);
    EXPECT_EQ(Item()->GetHoldAmount(), 0);
    EXPECT_EQ(Held()->GetOSpotBalance(), 0);
}

TEST_F(TOrderPushTest, ARedemptionLeftOpenFreesNoSharesTheNextDay) {
    const auto Package = NewStockPackage(*this, Closing, {{"510391", 1}});
    const auto Reply = Package->GetItem(0);
    Reply->SetEntrustProp(ETFEntrustProp);
    Supports<IHoldItemUpdate>(Held()->AddHoldItem("510391", "", "", "1"))
        ->DoEntrustUpdate("7", "", Reply.Get(), true);
    // On the next day the open redemption has lapsed with status 6, and its end must not leave
    // shares that look free to sell.
    Reopen(StartDate().AddDays(1));
    EXPECT_EQ(Item("510391")->GetItemAt(0)->GetStatus(), "6");
    EXPECT_EQ(Item("510391")->GetFreeAmount(), 0);
}

TEST_F(TOrderPushTest, RefusedAndCancelledSharesStayWantedUntilAReorderIsAccepted) {
    Exchange().Refuse(OtherStock);
    PlacePackage(*this, *Held(), *NewStockPackage(*this, Opening, {{Stock, 1000}, {OtherStock, 600}}));
    Exchange().Cancel(Exchange().Orders({.Code = Stock}).front().No);
    Pass(200);
    // A refused order leaves no entry. Its code is kept in the reply list, and its shares still
    // count as open for the spot leg.
    EXPECT_EQ(Item(OtherStock)->GetCount(), 0);
    EXPECT_EQ(Held()->TakeReplyCodeList(), TStrings{OtherStock});
    EXPECT_TRUE(Held()->HasOpenEntrusts(Opening, TLeg::Both));
    EXPECT_FALSE(Held()->HasOpenEntrusts(Opening, TLeg::Futures));

    PlacePackage(*this, *Held(), *NewStockPackage(*this, Opening, {{Stock, 1000}, {OtherStock, 600}}),
                 TEntrustKind::ReEntrust);
    EXPECT_EQ(Item()->GetEntrustAmountNeed(Opening), 0);
    EXPECT_EQ(Item()->GetHangAmount(Opening), 1000);
    EXPECT_EQ(Item()->GetTotalAmount(Opening), 1000);
    // The second refusal leaves the 600 wanted as they were, and the total does not grow to 1200.
    EXPECT_EQ(Item(OtherStock)->GetEntrustAmountNeed(Opening), 600);
    EXPECT_EQ(Item(OtherStock)->GetTotalAmount(Opening), 600);
}

TEST_F(TOrderPushTest, ACancelThatArrivesAfterAReOrderWasSizedIsStillWanted) {
    const int First = Place(Opening, 1000).No;
    const int Second = Place(Opening, 300).No;
    Exchange().Cancel(First);
    Pass(200);
    const auto Package = NewStockPackage(*this, Opening, {{Stock, Item()->GetEntrustAmountNeed(Opening)}});
    // The package was sized at 1000 before this cancel. Placing it may use up only its own 1000,
    // so that of 1000 + 300 cancelled shares 300 stay wanted.
    Exchange().Cancel(Second);
    Settle();

    PlacePackage(*this, *Held(), *Package, TEntrustKind::ReEntrust);
    EXPECT_EQ(Item()->GetHangAmount(Opening), 1000);
    EXPECT_EQ(Item()->GetEntrustAmountNeed(Opening), 300);
}

TEST_F(TOrderPushTest, GivingUpTheRestCountsACancelOnce) {
    Sim::TOrder Order = Place(Opening, 1000);
    // The order already reports 200 cancelled while its cancel is pending. The unfilled rest is
    // 1000 - 300 = 700 with those 200 in it; counting them apart would make 900.
    Order.Cancelled = 200;
    Push(Order, PartFilledCancelPending, 300, 3000);
    Settle();
    EXPECT_TRUE(Supports<IEntrustItemUpdate>(Item()->GetItemAt(0))
                    ->CancelRest(Supports<IHoldItemAmount>(Item()).Get()));
    EXPECT_EQ(Item()->GetCancelAmount(Opening), 700);
    EXPECT_EQ(Item()->GetHangAmount(Opening), 0);
    EXPECT_EQ(Item()->GetItemAt(0)->GetValue("Status"), "6");
}

TEST_F(TOrderPushTest, FindsTheOpenOrdersOfSelectedItems) {
    Buy(100);
    const int OpenNo = Place(Opening, 200).No;
    Exchange().Reject(Place(Opening, 300).No);
    Settle();
    Place(Opening, 400, OtherStock);
    PlaceFutures(Opening, 1);
    // Taking the item out of the selection hides its order from the lists of book and basket, but
    // not from the item's own list.
    Item(OtherStock)->SetSelected(false);
    Item(OtherStock)->SaveToNode();

    const auto OpenOf = [](IInterface* Owner, TArbSide Side) {
        return Supports<IEntrustListGet>(Owner)->GetOpenEntrusts(Side)->GetEntrusts();
    };
    ASSERT_EQ(OpenOf(Book().Get(), Opening).size(), 1U);
    EXPECT_EQ(OpenOf(Held().Get(), Opening).at(0)->GetEntrustNo(), IntToStr(OpenNo));
    EXPECT_EQ(OpenOf(Item(OtherStock).Get(), Opening).size(), 1U);
    EXPECT_EQ(OpenOf(Leg().Get(), Opening).size(), 1U);
    EXPECT_TRUE(OpenOf(Held().Get(), Closing).empty());
    EXPECT_EQ(Held()->GetSelectedCount(), 1);

    const auto Query = Supports<IEntrustListGet>(Book());
    EXPECT_FALSE(Query->HasOldOpenEntrusts());
    Clock::SetNow(Clock::Now().AddDays(1));
    // Only the clock has moved, and the open orders of 200 and 400 are now old. This list includes
    // the item that is not selected, and the futures order has a list of its own.
    EXPECT_EQ(Query->GetOldOpenEntrusts()->GetCount(), 2);
    EXPECT_EQ(Query->GetOldOpenFutuEntrusts()->GetCount(), 1);
}

TEST_F(TOrderPushTest, HoldingsReachEveryBasketOfTheirAccountUntilAFullRefresh) {
    Place(Opening, 100);
    const auto Next = Held("IF2406")->AddHoldItem(Stock, "", Item()->GetStockAccount(), "2");
    // The same stock under another holder must not take over this account's figures.
    const auto Foreign = Held("IF2409")->AddHoldItem(Stock, "", "another holder", "2");
    Sim::THolding Holding{.AccountID = Sim::StockAccountID,
                          .Terms = Exchange().LastOrder().Terms,
                          .Amount = 900,
                          .BoughtToday = 200,
                          .Cost = 0};
    const auto PushHolding = [&] {
        Exchange().StockAccount().Push(TDataKind::Holdings, TChangeKind::Modified,
                                       Sim::NewStockRecord(Holding).Get());
        Settle();
    };
    PushHolding();
    EXPECT_EQ(Item()->GetHoldAmountAcc(), 900);
    // This figure leaves out what was bought today: 900 - 200 = 700.
    EXPECT_EQ(Next->GetHoldAmountAccE(), 700);
    EXPECT_EQ(Foreign->GetHoldAmountAcc(), 0);

    Controllor().GetStockLogic()->RefreshData(DataKinds(TDataKind::Holdings));
    Settle();
    Holding.Amount = 1500;
    PushHolding();
    // After a full refresh a push is ignored until the handler is added again, hence still 900 and
    // not 1500.
    EXPECT_EQ(Item()->GetHoldAmountAcc(), 900);
    Book()->AddFundPushHandler();
    PushHolding();
    EXPECT_EQ(Item()->GetHoldAmountAcc(), 1500);
}

} // namespace
} // namespace Vantrel::Basis
