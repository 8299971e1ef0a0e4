// A program left running into a new day stands where a start on that day would: the same figures and lists,
// and the same answer from every order path.
#include "uFutureLogicIntf.h"
#include "uOrderFlowTest.h"
#include "uPositionBook.h"

#include <array>
#include <filesystem>
#include <thread>

namespace Vantrel::Basis {
namespace {

using testing::ElementsAreArray;
using testing::IsEmpty;

namespace fs = std::filesystem;

constexpr TArbSide Sides[] = {TArbSide::Open, TArbSide::Close};

struct TNewDayCase {
    std::string Name;
    TDateTime Day; // Wednesday, 15 May 2024, is the day of the open orders
};

class TNewDayTest : public TOrderFlowTest, public testing::WithParamInterface<TNewDayCase> {
protected:
    // Holdings bought the day before, then on the day itself a basket purchase and a sale in part filled, a
    // rest given up by the exchange, futures that rest or fill in part, and a roll to the next contract.
    void TradeTheDay() {
        Exchange().SetFillMode(Sim::TFillMode::Whole);
        ASSERT_TRUE(Buy({{StockA, 1000}, {StockB, 500}}).Ok);
        ASSERT_TRUE(SellFutures(3));
        Drain();
        Restart(StartDate().AddDays(1));
        Arrange();

        ASSERT_TRUE(Buy({{StockA, 400}, {StockC, 600}}).Ok);
        Exchange().Fill(NoOf(StockA), 100);
        Exchange().Fill(NoOf(StockC), 200);
        Exchange().Cancel(NoOf(StockC));
        LoadLive(TArbSide::Close, {{StockA, 300}, {StockB, 200}});
        ASSERT_TRUE(Controllor().SellStockBasket(Held().Get(), ToClose, nullptr).Ok);
        Exchange().Fill(NoOf(StockB), 50);
        ASSERT_TRUE(SellFutures(2));
        Exchange().Fill(NoOf(Near), 1);
        ASSERT_TRUE(Controllor().DoFutuEntrust(Near, ToClose, 1, TArbSide::Close));
        // The roll waits until the exchange has confirmed the close before it.
        Drain();
        ASSERT_TRUE(Controllor().EntrustFutuByBasket(Held().Get(), Next, ToClose, ToOpen, 1).Ok);
        Drain();
    }

    // What the trader sees of the book.
    TStrings Describe() {
        TStrings Lines{"trade date " + Book()->GetTradeDate()};
        TStrings Codes;
        Monitor()->GetCodes(&Codes);
        Lines.push_back("contracts " + Join(Codes, ","));
        const auto Orders = Supports<IEntrustListGet>(Book());
        Lines.push_back(Format("old open orders %d", Orders->HasOldOpenEntrusts()));
        Lines.push_back("arbitrage number " + Controllor().NewArbNo(TArbSide::Open));
        for (const auto& Basket : Book()->GetBaskets()) {
            Lines.push_back(Format("basket '%s' since %s fares %s turnover %s %s lots %d %d open %d %d",
                                   Basket->GetName(), Basket->GetCreateDate(), Basket->GetDayFares(),
                                   Basket->GetDSOpenBalance(), Basket->GetDSCloseBalance(),
                                   Basket->GetDOFutuDealAmount(), Basket->GetDCFutuDealAmount(),
                                   Basket->HasOpenEntrusts(TArbSide::Open, TLeg::Both),
                                   Basket->HasOpenEntrusts(TArbSide::Close, TLeg::Both)));
            std::vector<Ref<IHoldItem>> Items{Basket->GetFutuHold()};
            for (int Index = 0; Index < Basket->GetCount(); ++Index)
                Items.push_back(Basket->GetHoldItemAt(Index));
            for (const auto& Item : Items) {
                std::string Line = Format("  %s held %d free %d", Item->GetName(), Item->GetHoldAmount(),
                                          Item->GetFreeAmount());
                for (const TArbSide Side : Sides)
                    Line += Format(" | open %d total %d owed %d dealt %d", Item->GetHangAmount(Side),
                                   Item->GetTotalAmount(Side), Item->GetEntrustAmountNeed(Side),
                                   Item->GetDealAmount(Side));
                Lines.push_back(Line);
            }
            for (const TArbSide Side : Sides)
                if (const auto Open = Supports<IEntrustListGet>(Basket)->GetOpenEntrusts(Side))
                    Lines.push_back(Format("  open orders %d", Open->GetCount()));
        }
        return Lines;
    }

    // Every order path once, with the answers and what reached the exchange.
    TStrings Answer() {
        TStrings Lines;
        const auto Note = [&](std::string_view Path, bool Ok) {
            Lines.push_back(Format("%s %d %s", Path, Ok, Controllor().GetLastErrorMsg()));
        };
        const std::size_t Before = Sent().size();
        Exchange().SetFillMode(Sim::TFillMode::None);
        Note("buy", Buy({{StockB, 200}}).Ok);
        Note("futures", Controllor().DoFutuEntrust(Next, ToOpen, 1, TArbSide::Open) != nullptr);
        Drain();
        for (const std::string Name : {"", "IF2405", "IF2406"}) {
            const auto Basket = Book()->FindBasket(Name);
            for (const TArbSide Side : Sides) {
                const TPriceLevelRec& Prices = Side == TArbSide::Open ? ToOpen : ToClose;
                Note("re-order " + Name, Controllor().ReEntrustBoth(Basket.Get(), Side, Prices, TLeg::Both));
                Drain();
                Note("cancel " + Name, Controllor().CancelEntrustBoth(Basket.Get(), Side, TLeg::Both));
                Drain();
                Note("cancel and re-order " + Name,
                     Controllor().CancelAndReEntrustBoth(Basket.Get(), Side, Prices, TLeg::Both));
                Pass(2000, 200);
            }
        }
        for (std::string& Order : Sent(Before))
            Lines.push_back("sent " + Order.substr(0, Order.find('@')));
        return Lines;
    }

    // All that the day left, before and after every order path. The exchange keeps an expired contract's
    // position, which the book gives up.
    TStrings Witness() {
        Arrange();
        Drain();
        if (!Book()->FindBasket(Near))
            FBeside.Held[Near] = Exchange().HeldShort(Near);
        TStrings Lines = Describe();
        EXPECT_THAT(Differences(), IsEmpty());
        for (std::string& Line : Answer())
            Lines.push_back(std::move(Line));
        for (std::string& Line : Describe())
            Lines.push_back(std::move(Line));
        return Lines;
    }

    void CopyHome(const std::string& From, const std::string& To) {
        fs::remove_all(To);
        fs::copy(From, To, fs::copy_options::recursive);
    }
};

TEST_P(TNewDayTest, IsAStartOnThatDay) {
    TradeTheDay();
    // The files of the day as a restart finds them.
    StopLibrary();
    const TTempFolder Kept;
    CopyHome(Home(), Kept.Path() + "/home");
    StartLibrary();
    Arrange();
    Controllor();
    Drain();

    PassUntil(GetParam().Day + StartTime, 600'000);
    ASSERT_EQ(Clock::Today(), GetParam().Day);
    const TStrings Running = Witness();

    Restart(GetParam().Day, [&] { CopyHome(Kept.Path() + "/home", Home()); });
    const TStrings Restarted = Witness();
    EXPECT_THAT(Running, ElementsAreArray(Restarted));
}

class TMidnightTest : public TOrderFlowTest {};

// The rest that a cancel-and-re-order of the eve was to order lapsed at midnight, as with a restart.
TEST_F(TMidnightTest, ACancelAndReOrderWhosePauseEndsAfterMidnightOrdersNothing) {
    Pass(300); // so that the pause ends before the controller first looks at the date
    ASSERT_TRUE(Buy({{StockA, 500}}).Ok);
    Params()->SetWaitTime(500);
    PassUntil(StartDate() + EncodeTime(23, 59, 59, 600), 60'000);
    EXPECT_TRUE(Controllor().CancelAndReEntrustBoth(Held().Get(), TArbSide::Open, ToOpen, TLeg::Spot));

    Pass(2000, 100);
    EXPECT_THAT(Sent(), IsEmpty());
    EXPECT_TRUE(Logged("撤补未能补单：交易日已变更"));
    EXPECT_EQ(Item(StockA)->GetEntrustAmountNeed(TArbSide::Open), 0);
}

// Fills made a moment before midnight whose pushes reach the book after it took up the next day count for the
// orders of the eve, on both legs, and not for today's orders that the exchange has given the same numbers.
TEST_F(TMidnightTest, AFillOfTheEvePushedAfterTheDayWasTakenUpIsBooked) {
    ASSERT_TRUE(Buy({{StockA, 500}}).Ok);
    ASSERT_TRUE(SellFutures(2));
    Drain();
    const int EveStock = NoOf(StockA);
    const int EveFutures = NoOf(Near);
    PassUntil(StartDate() + EncodeTime(23, 59, 58, 0), 60'000);
    Exchange().Pushes().Hold();
    Exchange().Fill(EveStock, 200);
    Exchange().Fill(EveFutures, 1);
    PassUntil(StartDate().AddDays(1) + EncodeTime(0, 0, 3, 0), 500);
    ASSERT_EQ(Book()->GetTradeDate(), FormatDateTime("yyyymmdd", StartDate().AddDays(1)));

    // Today's first orders, under the numbers of the eve's.
    ASSERT_TRUE(Buy({{StockA, 300}}).Ok);
    ASSERT_TRUE(SellFutures(1));
    ASSERT_EQ(NoOf(StockA), EveStock);
    ASSERT_EQ(NoOf(Near), EveFutures);
    Exchange().Pushes().Release();
    Drain();

    const auto Stock = Item(StockA);
    EXPECT_EQ(Stock->GetHoldAmount(), 200);
    EXPECT_EQ(Stock->GetDealAmount(TArbSide::Open), 200);
    EXPECT_EQ(Stock->GetHangAmount(TArbSide::Open), 300);
    EXPECT_EQ(Stock->GetEntrustAmountNeed(TArbSide::Open), 0);
    EXPECT_EQ(Stock->GetTotalAmount(TArbSide::Open), 500);
    const auto Futures = Held()->GetFutuHold();
    EXPECT_EQ(Futures->GetHoldAmount(), 1);
    EXPECT_EQ(Futures->GetHangAmount(TArbSide::Open), 1);
    EXPECT_EQ(Futures->GetEntrustAmountNeed(TArbSide::Open), 0);
}

// A fill's push that the host is still handing round as the day changes, and whose turn comes once the eve's
// book has ended, is booked by the new day's book: on both legs.
TEST_F(TMidnightTest, AFillOfTheEveOnItsWayThroughTheHostAsTheDayChangesIsBooked) {
    TEvent TakenUp;
    Services().BusinessLog().Listen([&](const Sim::TLogLine& Line) {
        if (Line.Text.find("交易日已变更为") != std::string::npos)
            TakenUp.SetEvent();
    });
    std::atomic<int> SlowStock = 0;
    std::atomic<int> SlowFutures = 0;
    auto OnStock = [&](TChangeKind, IInterface* Item) {
        const auto Order = Supports<IFundEntrustRecord>(Item);
        if (Order && StrToInt(Order->GetEntrustNo()) == SlowStock && Order->GetBusinessAmount() > 0)
            TakenUp.WaitFor(5000);
    };
    auto OnFutures = [&](TChangeKind, IInterface* Item) {
        const auto Order = Supports<IFutureEntrustRecord>(Item);
        if (Order && Order->GetEntrustNo() == SlowFutures && Order->GetBusinessAmount() > 0)
            TakenUp.WaitFor(5000);
    };
    const auto StockHandler = TChangeHandler::Of(OnStock);
    const auto FuturesHandler = TChangeHandler::Of(OnFutures);
    const auto Stocks = Exchange().StockAccount().GetBizLogic();
    const auto FuturesList = PushingList(*Exchange().FuturesAccount().GetFutureBizLogic(), TDataKind::Entrusts);
    Stocks->AddPushHandler(TDataKind::Entrusts, this, StockHandler, 0);
    FuturesList->AddOnChange(this, FuturesHandler);
    const TFinally Unsubscribe([&] {
        Stocks->RemovePushHandler(TDataKind::Entrusts, this, StockHandler);
        FuturesList->RemoveOnChange(this, FuturesHandler);
    });
    RestartLibrary(); // the book now hears each push after the handlers above

    ASSERT_TRUE(Buy({{StockA, 500}}).Ok);
    ASSERT_TRUE(SellFutures(2));
    Drain();
    PassUntil(StartDate() + EncodeTime(23, 59, 59, 500), 60'000);
    Exchange().Pushes().SetTiming(Sim::TPushTiming::Racing);
    SlowStock = NoOf(StockA);
    SlowFutures = NoOf(Near);
    Exchange().Fill(SlowStock, 200);
    Exchange().Fill(SlowFutures, 1);
    TManualClock::Advance(1500);
    ASSERT_TRUE(WaitUntil([&] { return TakenUp.IsSet(); }));
    Drain();

    EXPECT_EQ(Item(StockA)->GetHoldAmount(), 200);
    EXPECT_EQ(Item(StockA)->GetDealAmount(TArbSide::Open), 200);
    const auto Leg = Held()->GetFutuHold();
    EXPECT_EQ(Leg->GetHoldAmount(), 1);
    EXPECT_EQ(Leg->GetDealAmount(TArbSide::Open), 1);
}

// Fills of either side and either leg, made in the last second of the day and pushed after the next day was
// taken up, count on the eve's orders as a start on that day would count the shares they leave: what the
// sale took is no longer held nor sellable, and nothing of them is open or owed, then or after a restart.
struct TLateFillCase {
    std::string Name;
    bool Futures;
    TArbSide Side;
    int Filled; // of 300 shares or 3 contracts
};

class TLateFillTest : public TOrderFlowTest, public testing::WithParamInterface<TLateFillCase> {
protected:
    // RestartFirst: the program is closed before midnight and started again on the new day, while the host
    // stays connected, before the push comes.
    void FillLate(bool RestartFirst);
};

TEST_P(TLateFillTest, CountsOnTheEvesOrder) {
    FillLate(false);
}

TEST_P(TLateFillTest, CountsOnTheEvesOrderAfterARestartBeforeItsPush) {
    FillLate(true);
}

void TLateFillTest::FillLate(bool RestartFirst) {
    const TLateFillCase& Case = GetParam();
    Exchange().SetFillMode(Sim::TFillMode::Whole);
    ASSERT_TRUE(Buy({{StockA, 1000}}).Ok);
    ASSERT_TRUE(SellFutures(5));
    Drain();
    const TDateTime Eve = StartDate().AddDays(1);
    Restart(Eve);
    Arrange();
    Pass(300);
    if (Case.Futures) {
        ASSERT_TRUE(
            Controllor().DoFutuEntrust(Near, Case.Side == TArbSide::Open ? ToOpen : ToClose, 3, Case.Side));
    } else if (Case.Side == TArbSide::Open) {
        ASSERT_TRUE(Buy({{StockA, 300}}).Ok);
    } else {
        LoadLive(TArbSide::Close, {{StockA, 300}});
        ASSERT_TRUE(Controllor().SellStockBasket(Held().Get(), ToClose, nullptr).Ok);
    }
    Drain();
    const std::string& Code = Case.Futures ? Near : StockA;
    const int EveOrder = NoOf(Code);
    const auto Leg = [&] { return Case.Futures ? Held()->GetFutuHold() : Item(StockA); };
    const int HeldBefore = Leg()->GetHoldAmount();
    PassUntil(Eve + EncodeTime(23, 59, 59, 0), 60'000);
    Exchange().Pushes().Hold();
    Exchange().Fill(EveOrder, Case.Filled);
    if (RestartFirst)
        StopLibrary();
    PassUntil(Eve.AddDays(1) + EncodeTime(0, 0, 3, 0), 500);
    if (RestartFirst) {
        StartLibrary();
        Drain();
    }
    ASSERT_EQ(Book()->GetTradeDate(), FormatDateTime("yyyymmdd", Eve.AddDays(1)));
    Exchange().Pushes().Release();
    Drain();

    const int Expected = HeldBefore + (Case.Side == TArbSide::Open ? Case.Filled : -Case.Filled);
    const auto Check = [&](std::string_view When) {
        SCOPED_TRACE(When);
        const auto Now = Leg();
        EXPECT_EQ(Now->GetHoldAmount(), Expected);
        if (!Case.Futures) {
            EXPECT_EQ(Now->GetFreeAmount(), Expected);
        }
        for (const TArbSide Side : Sides) {
            EXPECT_EQ(Now->GetHangAmount(Side), 0);
            EXPECT_EQ(Now->GetEntrustAmountNeed(Side), 0);
        }
        EXPECT_FALSE(Held()->HasOpenEntrusts(Case.Side, TLeg::Both));
        EXPECT_THAT(Differences(), IsEmpty());
    };
    Check("running");
    Restart(Eve.AddDays(1));
    Arrange();
    Drain();
    Check("restarted");
}

INSTANTIATE_TEST_SUITE_P(, TLateFillTest,
                         testing::Values(TLateFillCase{"AStockSaleInPart", false, TArbSide::Close, 100},
                                         TLateFillCase{"AStockSaleWholly", false, TArbSide::Close, 300},
                                         TLateFillCase{"AStockPurchaseWholly", false, TArbSide::Open, 300},
                                         TLateFillCase{"AFuturesCloseInPart", true, TArbSide::Close, 1},
                                         TLateFillCase{"AFuturesCloseWholly", true, TArbSide::Close, 3},
                                         TLateFillCase{"AFuturesOpenWholly", true, TArbSide::Open, 3}),
                         [](const auto& Case) { return Case.param.Name; });

// A window that looks for a basket while the book is being made anew waits for the new day's, rather than be
// handed the old book, which has let go of its baskets.
TEST_F(TMidnightTest, ALookUpWhileTheBookIsMadeAnewFindsTheNewDaysBasket) {
    Pass(300);
    ASSERT_TRUE(Buy({{StockA, 500}}).Ok);
    PassUntil(StartDate() + EncodeTime(23, 59, 59, 900), 60'000);
    // A listener of the quotes holds up the old monitor's end, which comes after the old book's, until the main
    // thread serves it.
    const auto Old = Book();
    std::atomic<bool> Armed = false;
    TEvent Entered;
    TEvent Go;
    auto OnChange = [&](TChangeKind Kind, IInterface*) {
        if (Kind != TChangeKind::Quote || !Armed.exchange(false))
            return;
        Entered.SetEvent();
        Go.Wait();
        Synchronize([] {});
    };
    const auto Handler = TChangeHandler::Of(OnChange);
    ASSERT_TRUE(Controllor().AddChangeNotify(TChangeSource::Monitor, this, Handler));
    Armed = true;
    std::thread Feed([&] { PushQuote(Sim::TQuoteBuilder(*Market().GetQuote(Near)).Last(3610)); });
    ASSERT_TRUE(WaitUntil([&] { return Entered.IsSet(); }));
    TManualClock::Advance(500);
    ASSERT_TRUE(WaitUntil([&] { return Old->GetCount() == 0; }));
    Go.SetEvent();

    const auto Found = Book()->FindBasket(Near);
    Settle();
    Feed.join();
    ASSERT_TRUE(Found);
    EXPECT_EQ(Found, Held());
    EXPECT_EQ(Item(StockA)->GetHangAmount(TArbSide::Open), 0);
    EXPECT_TRUE(Controllor().RemoveChangeNotify(TChangeSource::Monitor, this, Handler));
}

// A futures order that the exchange takes a moment before midnight, and that is still being recorded when the
// controller takes up the next day, is recorded as the eve's. The new day's book then gives up its rest, as a
// start on that day would, and its answers find it.
TEST_F(TMidnightTest, AFuturesOrderOnItsWayAtMidnightIsRecordedOnItsDay) {
    Pass(300);
    Controllor();
    PassUntil(StartDate() + EncodeTime(23, 59, 59, 900), 60'000);
    const auto Old = Book();
    // Its answers reach the book before it is recorded, and the host has turned to the new day when it is.
    Exchange().AfterEntrust.Set([&] {
        TManualClock::Advance(500);
        Exchange().OpenOrders();
        Exchange().Pushes().AwaitDelivery();
        Supports<IPositionBook>(Old)->AwaitStartupCheck();
        WaitUntil([&] {
            return Old->GetCount() == 0 || DebugLogged("TakeUpNewDay: waits for the orders on their way");
        });
    });
    ASSERT_TRUE(SellFutures(2));
    Exchange().AfterEntrust.Set({});
    Drain();

    ASSERT_EQ(Book()->GetTradeDate(), "20240515");
    const auto Leg = Held()->GetFutuHold();
    EXPECT_EQ(Leg->GetHangAmount(TArbSide::Open), 0);
    EXPECT_EQ(Leg->GetEntrustAmountNeed(TArbSide::Open), 0);
    const auto Order = Leg->GetItemsByEntrustNO(IntToStr(NoOf(Near)), "20240514");
    ASSERT_TRUE(Order);
    EXPECT_EQ(Order->GetEntrust(), 2);
}

// The exchange takes a futures order sent in the last moment of the day only after midnight, numbered as the
// new day's first, which an order of the eve also is. The host dates it, and it is today's.
TEST_F(TMidnightTest, AFuturesOrderTakenAfterMidnightIsOfTheNewDay) {
    Pass(300);
    ASSERT_TRUE(SellFutures(1));
    const int Eve = NoOf(Near);
    PassUntil(StartDate() + EncodeTime(23, 59, 59, 900), 60'000);
    Exchange().OnFuturesEntrust.Set([] { TManualClock::Advance(500); });
    ASSERT_TRUE(SellFutures(2));
    Exchange().OnFuturesEntrust.Set({});
    Drain();
    ASSERT_EQ(NoOf(Near), Eve);

    const auto Leg = Held()->GetFutuHold();
    EXPECT_EQ(Leg->GetHangAmount(TArbSide::Open), 2);
    EXPECT_EQ(Leg->GetItemsByEntrustNO(IntToStr(Eve), "20240514")->GetEntrust(), 1);
    Exchange().Fill(Eve, 2);
    Drain();
    EXPECT_EQ(Leg->GetHoldAmount(), 2);
    EXPECT_EQ(Leg->GetHangAmount(TArbSide::Open), 0);
}

// A basket purchase of 500 sent in the last moment of the day, after an order of the eve; the exchange takes it
// before midnight or, numbered as the new day's first as the eve's order also is, after it. Either way the
// host answers only after midnight. What the running program shows must be what a restart on that day shows.
class TMidnightStockTest : public TMidnightTest {
protected:
    void BuyAtMidnight(bool TakenAfter) {
        Pass(300);
        ASSERT_TRUE(Buy({{StockB, 100}}).Ok);
        FEve = NoOf(StockB);
        PassUntil(StartDate() + EncodeTime(23, 59, 59, 900), 60'000);
        if (TakenAfter)
            Exchange().OnBatchEntrust.Set([](IDataList2529&) { TManualClock::Advance(500); });
        else
            Exchange().AfterEntrust.Set([] { TManualClock::Advance(500); });
        ASSERT_TRUE(Buy({{StockA, 500}}).Ok);
        Exchange().OnBatchEntrust.Set({});
        Exchange().AfterEntrust.Set({});
        Drain();
        ASSERT_EQ(Book()->GetTradeDate(), "20240515");
    }

    // The purchase's rest, what is owed of it, the eve's rest, and the orders that 撤单 would cancel.
    std::array<int, 4> Rests() {
        const auto Open = Supports<IEntrustListGet>(Held())->GetOpenEntrusts(TArbSide::Open);
        return {Item(StockA)->GetHangAmount(TArbSide::Open), Item(StockA)->GetEntrustAmountNeed(TArbSide::Open),
                Item(StockB)->GetHangAmount(TArbSide::Open), Open ? Open->GetCount() : -1};
    }

    void ExpectARestartAgrees() {
        const auto Running = Rests();
        Restart(Clock::Today());
        Arrange();
        Drain();
        EXPECT_EQ(Rests(), Running);
    }

    int FEve = 0;
};

// Taken after midnight, the purchase rests on the new day: it is neither given up nor owed, 补单 orders it no
// second time, its fills count, and 撤单 finds it.
TEST_F(TMidnightStockTest, AStockOrderTakenAfterMidnightIsOfTheNewDay) {
    BuyAtMidnight(true);
    ASSERT_EQ(NoOf(StockA), FEve);
    EXPECT_EQ(Rests(), (std::array{500, 0, 0, 1}));
    ExpectARestartAgrees();

    Controllor().ReEntrustBoth(Held().Get(), TArbSide::Open, ToOpen, TLeg::Spot);
    Drain();
    EXPECT_EQ(Exchange().Orders({.TodayOnly = true}).size(), 1U);
    Exchange().Fill(FEve, 200);
    Drain();
    EXPECT_EQ(Item(StockA)->GetHoldAmount(), 200);
    EXPECT_EQ(Item(StockA)->GetHangAmount(TArbSide::Open), 300);
    EXPECT_TRUE(Controllor().CancelEntrustBoth(Held().Get(), TArbSide::Open, TLeg::Spot));
    Drain();
    EXPECT_EQ(Item(StockA)->GetHangAmount(TArbSide::Open), 0);
    EXPECT_EQ(Exchange().Orders({.Code = StockA}).back().Cancelled, 300);
}

// Taken before midnight, it is the eve's and lapses with it, however late the host's answer comes.
TEST_F(TMidnightStockTest, AStockOrderTakenBeforeMidnightAndAnsweredAfterItIsOfTheEve) {
    BuyAtMidnight(false);
    EXPECT_EQ(Rests(), (std::array{0, 0, 0, 0}));
    ExpectARestartAgrees();
}

// The new day's live baskets are chosen again, as after a restart, and one of the eve orders nothing.
TEST_F(TMidnightTest, ALiveBasketOfTheEveOrdersNothingOnTheNextDay) {
    const auto Eve = LoadLive(TArbSide::Open, {{StockA, 100}});
    PassUntil(StartDate().AddDays(1) + StartTime, 600'000);
    EXPECT_FALSE(Controllor().DoEntrust0(Held().Get(), Eve.Get(), TArbSide::Open, ToOpen, nullptr));
    EXPECT_EQ(Controllor().GetLastErrorMsg(), "无选中的建仓股票！");
    EXPECT_THAT(Sent(), IsEmpty());
}

// A window that kept the eve's basket and orders through it on the next day orders into that day's book: the
// eve's has ended, and what it took would be lost to the new day's, fills and all.
TEST_F(TMidnightTest, AnOrderThroughTheEvesBasketIsBookedInTheNewDaysBook) {
    Exchange().SetFillMode(Sim::TFillMode::Whole);
    ASSERT_TRUE(Buy({{StockA, 1000}}).Ok);
    Drain();
    Exchange().SetFillMode(Sim::TFillMode::None);
    const auto Eve = Held();
    PassUntil(StartDate().AddDays(1) + StartTime, 600'000);
    ASSERT_NE(Held(), Eve);

    LoadLive(TArbSide::Open, {{StockB, 100}});
    ASSERT_TRUE(Controllor().BuyStockBasket(Eve.Get(), ToOpen, nullptr).Ok);
    LoadLive(TArbSide::Close, {{StockA, 300}});
    ASSERT_TRUE(Controllor().SellStockBasket(Eve.Get(), ToClose, nullptr).Ok);
    ASSERT_TRUE(Controllor().DoEntrustList(Eve.Get(), StockC, "C", 5, 200, TArbSide::Open, "0"));
    Drain();
    FillAll();
    EXPECT_EQ(Item(StockB)->GetHoldAmount(), 100);
    EXPECT_EQ(Item(StockA)->GetHoldAmount(), 700);
    EXPECT_EQ(Item(StockC)->GetHoldAmount(), 200);
}

// A program left running over two nights starts each day afresh, the second as the first.
TEST_F(TMidnightTest, TwoNightsInOneRunAreTwoStarts) {
    for (const int Day : {1, 2}) {
        SCOPED_TRACE(Day);
        ASSERT_TRUE(Buy({{StockA, 500}}).Ok);
        ASSERT_TRUE(SellFutures(2));
        Exchange().Fill(NoOf(StockA), 200);
        Exchange().Fill(NoOf(Near), 1);
        Drain();
        ASSERT_GT(Held()->GetDayFares(), 0);
        const TDateTime Next = StartDate().AddDays(Day);
        PassUntil(Next + StartTime, 600'000);
        const std::string Date = FormatDateTime("yyyymmdd", Next);
        EXPECT_EQ(Book()->GetTradeDate(), Date);
        EXPECT_TRUE(Logged("交易日已变更为" + Date));
        EXPECT_EQ(Held()->GetDayFares(), 0);
        EXPECT_EQ(Controllor().NewArbNo(TArbSide::Open), Date.substr(4) + "000000");
        EXPECT_EQ(Item(StockA)->GetHangAmount(TArbSide::Open), 0);
        EXPECT_EQ(Held()->GetFutuHold()->GetHangAmount(TArbSide::Open), 0);
        EXPECT_EQ(Item(StockA)->GetHoldAmount(), 200 * Day);
        EXPECT_EQ(Item(StockA)->GetFreeAmount(), 200 * Day);
        EXPECT_THAT(Differences(), IsEmpty());
    }
}

// A cancel sent on the eve and answered after midnight is of the eve's order: today's order of that number
// rests, and is cancelled and re-ordered as any other.
TEST_F(TMidnightTest, ACancelOfTheEveAnsweredAfterMidnightLeavesTodaysOrderOfItsNumberAlone) {
    ASSERT_TRUE(Buy({{StockA, 500}}).Ok);
    Drain();
    const int Eve = NoOf(StockA);
    PassUntil(StartDate() + EncodeTime(23, 59, 59, 0), 60'000);
    Exchange().HoldCancels();
    ASSERT_TRUE(Controllor().CancelEntrustBoth(Held().Get(), TArbSide::Open, TLeg::Spot));
    PassUntil(StartDate().AddDays(1) + StartTime, 600'000);
    ASSERT_TRUE(Buy({{StockA, 300}}).Ok);
    ASSERT_EQ(NoOf(StockA), Eve);
    Exchange().ReleaseCancels();
    Drain();

    const auto Stock = Item(StockA);
    EXPECT_EQ(Stock->GetHangAmount(TArbSide::Open), 300);
    Exchange().Fill(Eve, 100);
    Drain();
    ASSERT_TRUE(Controllor().CancelEntrustBoth(Held().Get(), TArbSide::Open, TLeg::Spot));
    Drain();
    EXPECT_EQ(Stock->GetEntrustAmountNeed(TArbSide::Open), 200);
    ASSERT_TRUE(Controllor().ReEntrustBoth(Held().Get(), TArbSide::Open, ToOpen, TLeg::Spot));
    Drain();
    EXPECT_EQ(Stock->GetHangAmount(TArbSide::Open), 200);
    EXPECT_EQ(Stock->GetHoldAmount(), 100);
}

// A window that listens to the positions and the monitor hears those of the new day.
TEST_F(TMidnightTest, AListenerHearsTheMembersOfTheNewDay) {
    std::vector<std::pair<TChangeKind, IInterface*>> Heard;
    auto OnChange = [&](TChangeKind Kind, IInterface* Source) { Heard.emplace_back(Kind, Source); };
    const auto Handler = TChangeHandler::Of(OnChange);
    ASSERT_TRUE(Controllor().AddChangeNotify(TChangeSource::HoldBaskets, this, Handler));
    ASSERT_TRUE(Controllor().AddChangeNotify(TChangeSource::Monitor, this, Handler));
    PassUntil(StartDate().AddDays(1) + StartTime, 600'000);

    const std::pair<TChangeKind, IInterface*> Refreshed(TChangeKind::Refresh, Held().Get());
    EXPECT_THAT(Heard, testing::Contains(Refreshed));
    Heard.clear();
    Market().SetPrice(Near, 3610);
    Settle();
    const std::pair<TChangeKind, IInterface*> Quoted(TChangeKind::Quote, Contract(Near).Get());
    EXPECT_THAT(Heard, testing::Contains(Quoted));

    EXPECT_TRUE(Controllor().RemoveChangeNotify(TChangeSource::HoldBaskets, this, Handler));
    EXPECT_TRUE(Controllor().RemoveChangeNotify(TChangeSource::Monitor, this, Handler));
    PassUntil(StartDate().AddDays(2) + StartTime, 600'000);
    Heard.clear();
    Market().SetPrice(Near, 3620);
    Settle();
    EXPECT_THAT(Heard, IsEmpty());
}

// Before the controller has looked at the date again, what a window or the host reads first through it is
// already of the new day, as after a restart on that day.
enum class TFirstRead { TradeDate, DayFares, Rests, ArbNo, OrderCount };

class TFirstReadAfterMidnightTest : public TOrderFlowTest, public testing::WithParamInterface<TFirstRead> {};

TEST_P(TFirstReadAfterMidnightTest, IsOfTheNewDay) {
    Pass(300); // the controller looks at the date 300 ms into each second
    ASSERT_TRUE(Buy({{StockA, 500}}).Ok);
    Exchange().Fill(NoOf(StockA), 200);
    Drain();
    ASSERT_GT(Held()->GetDayFares(), 0);
    PassUntil(StartDate() + EncodeTime(23, 59, 59, 900), 60'000);
    PassUntil(StartDate().AddDays(1) + EncodeTime(0, 0, 0, 100), 50);

    switch (GetParam()) {
    case TFirstRead::TradeDate: EXPECT_EQ(Book()->GetTradeDate(), "20240515"); break;
    case TFirstRead::DayFares: EXPECT_EQ(Held()->GetDayFares(), 0); break;
    case TFirstRead::Rests: EXPECT_EQ(Item(StockA)->GetHangAmount(TArbSide::Open), 0); break;
    case TFirstRead::ArbNo: EXPECT_EQ(Controllor().NewArbNo(TArbSide::Open), "0515000000"); break;
    case TFirstRead::OrderCount: EXPECT_EQ(Controllor().GetDirCount(TArbSide::Open), 0); break;
    }
}

std::string NameOf(const testing::TestParamInfo<TFirstRead>& Case) {
    constexpr std::array Names{"TradeDate", "DayFares", "Rests", "ArbNo", "OrderCount"};
    return Names.at(static_cast<std::size_t>(Case.param));
}

INSTANTIATE_TEST_SUITE_P(, TFirstReadAfterMidnightTest,
                         testing::Values(TFirstRead::TradeDate, TFirstRead::DayFares, TFirstRead::Rests,
                                         TFirstRead::ArbNo, TFirstRead::OrderCount),
                         NameOf);

INSTANTIATE_TEST_SUITE_P(, TNewDayTest,
                         testing::Values(TNewDayCase{"TheNextDay", EncodeDate(2024, 5, 16)},
                                         TNewDayCase{"AfterAWeekendWithAnExpiry", EncodeDate(2024, 5, 20)}),
                         [](const auto& Case) { return Case.param.Name; });

} // namespace
} // namespace Vantrel::Basis
