/*
 * Checks how quotes reach a handler and what is worked out from them. The service tests run once
 * for each delivery mode: they send records through the simulated host and look at what the
 * handler got, on which thread, and what the log says once quotes stay away. Several of them race
 * the end of the service against running handlers, incoming records and registrations, where
 * records taken before the end must arrive and none may after it. The price tests need no host and
 * work on records built from one standard book. The last ones move the clock to see which day the
 * library takes it to be.
 */
#include "uApplication.h"
#include "uBasisCommon.h"
#include "uDayWatch.h"
#include "uHostEntries.h"
#include "uHostTest.h"
#include "uLogs.h"
#include "uRegQuota.h"
#include "uSecurityCodes.h"
#include "uSync.h"

#include <set>
#include <thread>

namespace Vantrel {
namespace {

using testing::ElementsAre;

// Codes that the simulated market does not list, so that only the test sends their quotes.
constexpr std::string_view Stock = "699001";
constexpr std::string_view Unwatched = "699002";

class TQuoteServiceTest : public THostTest, public testing::WithParamInterface<TDeliveryMode> {
protected:
    // The body may use Service, though it is declared last, because the members are initialised
    // before the body runs.
    TQuoteServiceTest() {
        Service->SetOnQuota(Delegate<&TQuoteServiceTest::OnQuote>(this));
        Service->SetLog(TBizLogEntry::Instance().GetLog("test"));
    }

    // The unary plus gives the price as its raw number in thousandths, so a price of 10 is noted
    // as 10'000.
    void OnQuote(const TQuoteRec& Rec) {
        OnHostThread = Services().Quotes().FeedThread().IsCurrent();
        Prices.push_back(+Rec.Prices.Last);
        if (InHandler)
            InHandler();
    }

    std::vector<int> Prices;
    bool OnHostThread = false;
    TCall InHandler;
    // Declared last and so destroyed first. Its end waits for a running handler, and that handler
    // still uses the members above.
    Ref<IRegQuota> Service = CreateRegQuota(GetParam());
};

INSTANTIATE_TEST_SUITE_P(Modes, TQuoteServiceTest,
                         testing::Values(TDeliveryMode::Direct, TDeliveryMode::Worker, TDeliveryMode::Pool),
                         [](const auto& Info) { return IntToStr(Info.index); });

TEST_P(TQuoteServiceTest, DeliversRegisteredCodesOnTheChosenThread) {
    // The empty code in the list is passed over and does not make the call fail.
    EXPECT_TRUE(Service->RegList({std::string(Stock), ""}, STOCK_MARKET, true));
    // A code can be registered once; naming another market does not make it a new one.
    EXPECT_FALSE(Service->Reg(Stock, FUTURES_MARKET, true));
    SendQuote(Quote(Stock).Last(10));
    SendQuote(Quote(Unwatched).Last(11));
    EXPECT_NE(Service->UnReg(Stock), 0);
    EXPECT_EQ(Service->UnReg(Stock), 0);
    SendQuote(Quote(Stock).Last(12));

    // The price of 11 was of a code not registered, and 12 came after the code had been given up.
    EXPECT_THAT(Prices, ElementsAre(10'000));
    EXPECT_EQ(OnHostThread, GetParam() == TDeliveryMode::Direct);
}

TEST_P(TQuoteServiceTest, TakesARecordThroughItsCallBackUntilItIsClosed) {
    const auto CallBack = Supports<IRequestCallBack>(Service);
    EXPECT_EQ(CallBack->GetRequest(), TBizContnrEntry::Instance().RegIntf());
    EXPECT_EQ(Supports<IRequestArbCallBack>(Service)->GetRequestArb(),
              TBizContnrEntry::Instance().RegArbIntf());
    // The code was never registered, yet the record is delivered: the service takes what the host
    // hands it and does not check the code again.
    CallBack->OnQuote(Quote(Stock).Last(10));
    Settle();
    Service->Close();
    CallBack->OnQuote(Quote(Stock).Last(11));
    Settle();
    EXPECT_THAT(Prices, ElementsAre(10'000));
}

TEST_P(TQuoteServiceTest, SilenceTripsTheWatchdogAndAQuoteResetsIt) {
    Loader().SetOffered(HostExport::AccountMngIntf, false); // leaves the default time-outs
    Service->RegList({std::string(Stock), std::string(Unwatched)}, STOCK_MARKET, true);
    // Registering a code lets its quotes count for the market as a whole; only a watched code is
    // also reported by itself.
    Service->AddWatchCode(Stock);
    SendQuote(Quote(Unwatched).Last(10));
    Pass(4000, 1000);
    SendQuote(Quote(Stock).Last(10));
    // The quote of the watched code came at 4000 ms and started the 5 seconds anew. This ends at
    // 8999, one millisecond short, and the next step reaches the limit.
    Pass(4999, 1000);
    EXPECT_EQ(Service->GetConnState(TMarketClass::Stock), TConnState::Normal);
    Pass(1);
    EXPECT_EQ(Service->GetConnState(TMarketClass::Stock), TConnState::Abnormal);
    EXPECT_EQ(Service->GetConnState(TMarketClass::Futures), TConnState::Normal);

    // A quote of the other code is enough to bring the market back. The watched code stays silent,
    // so when the connection is lost again there is no second line about it.
    SendQuote(Quote(Unwatched).Last(10));
    Pass(20'000, 1000);
    EXPECT_THAT(LogTexts(), ElementsAre("股票连接异常", "股票代码[699001]超过5秒没有收到行情数据更新！",
                                        "股票连接正常", "股票连接异常"));
    EXPECT_EQ(LogLines("连接正常").at(0).Level, TLogLevel::Restored);
}

TEST_P(TQuoteServiceTest, TheHostsTimeOutReplacesTheDefaultOfItsMarket) {
    constexpr std::string_view Contract = "TF9912";
    // The futures market gets 3 seconds from the host, while the stock market has no figure there
    // and keeps its default of 5.
    Exchange().StockAccount().SetQuoteTimeOut(TMarketClass::Futures, 3000);
    Exchange().StockAccount().SetQuoteTimeOut(TMarketClass::Stock, 0); // no item
    Service->Reg(Contract, FUTURES_MARKET, true);
    Service->Reg(Stock, STOCK_MARKET, true);
    Service->AddWatchCode(Contract);
    // The record holds a key and no prices. It still counts as a sign of life and starts the time
    // of its market.
    TQuoteRec Rec;
    for (const auto& Key : {FillCodeRecord(Contract, FUTURES_MARKET), FillCodeRecord(Stock, STOCK_MARKET)}) {
        Rec.Key = Key;
        PushQuote(Rec);
        Settle();
    }

    Pass(2999, 1000);
    EXPECT_THAT(LogTexts(), testing::IsEmpty());
    Pass(1);
    EXPECT_THAT(LogTexts(), ElementsAre("期货连接异常", "期货代码[TF9912]超过3秒没有收到行情数据更新！"));
    // Brings the silence to 4999 ms in all, counted from the same quotes as the futures limit; the
    // last millisecond then reaches the 5 seconds.
    Pass(1999, 1000);
    EXPECT_FALSE(Logged("股票连接异常"));
    Pass(1);
    EXPECT_TRUE(Logged("股票连接异常"));
}

TEST_P(TQuoteServiceTest, ArbitrageCodesAreDeliveredWatchedAndEndedApartFromPlainOnes) {
    const std::string Spread = "SP TF2406&TF2409";
    Sim::TArbQuoteHub& Hub = Services().ArbQuotes();
    TArbQuoteRec Rec{FillCodeRecord("TF2406", FUTURES_MARKET)};
    // The host's bytes begin after the key, so the offset of the last price is reduced by the
    // key's size. Setting the lowest byte gives a raw price of 7, not 7 yuan.
    Rec.Host[offsetof(TQuoteRec, Prices.Last) - sizeof Rec.Key] = std::byte{7};
    const auto Send = [&] {
        Hub.Push(Spread, Rec);
        Settle();
    };

    EXPECT_TRUE(Service->RegArbList({Spread, "SP TF2406&TF2412"}, FUTURES_MARKET, true));
    EXPECT_FALSE(Service->RegArb(Spread, FUTURES_MARKET, true));
    // There are no plain codes to end, hence false. The spread remains registered, as the record
    // sent next arrives.
    EXPECT_FALSE(Service->UnRegAll(true));
    Send();
    EXPECT_NE(Service->UnRegArb(Spread), 0);
    Send();
    EXPECT_THAT(Prices, ElementsAre(7));
    Pass(2000, 1000);
    EXPECT_EQ(Service->GetConnState(TMarketClass::Futures), TConnState::Abnormal);

    // The second spread was not given up and is still registered; letting go of the service has to
    // end it.
    EXPECT_EQ(Hub.RegistrationCount(), 1);
    Service = nullptr;
    EXPECT_EQ(Hub.RegistrationCount(), 0);
}

TEST_P(TQuoteServiceTest, AQuoteAfterTheLibraryHasStoppedThrowsNothingAtTheHost) {
    Service->Reg(Stock, STOCK_MARKET, true);
    StopLibrary();
    std::string Caught; // the host reports what a handler throws
    SetDebugOutput([&](std::string_view Text) { Caught += Text; });
    PushQuote(Quote(Stock).Last(10));
    // Has to be reset before the test returns, since the callback refers to the local text.
    SetDebugOutput({});
    EXPECT_EQ(Caught, "");
}

TEST_P(TQuoteServiceTest, ItsEndWaitsForARunningHandler) {
    TEvent Entered;
    bool Finished = false;
    InHandler = [&] {
        Entered.SetEvent();
        // Holds the handler until the main thread serves the call. That thread does so only while
        // it waits for the service to end, so Finished can be true afterwards only if the end
        // really waited.
        Synchronize([] {}); // served only once the main thread waits for this handler
        Finished = true;
    };
    Service->Reg(Stock, STOCK_MARKET, true);
    Services().Quotes().Publish(Quote(Stock).Last(10));
    // Makes sure that the handler is running before the service is let go of; without it the
    // record might not have been started on.
    Entered.Wait();
    Service = nullptr;
    EXPECT_TRUE(Finished);
    EXPECT_EQ(Services().Quotes().RegistrationCount(), 0);
}

// Each handler holds its thread until the main thread waits in Close, so that most of the records are still
// queued when Close begins.
TEST_P(TQuoteServiceTest, ItsEndDeliversEveryRecordItTookBeforeIt) {
    if (GetParam() == TDeliveryMode::Direct)
        GTEST_SKIP() << "a direct delivery is over before the record is taken";
    std::atomic<int> Delivered = 0;
    auto Handler = [&](const TQuoteRec&) {
        Synchronize([] {});
        ++Delivered;
    };
    Service->SetOnQuota(TQuoteHandler::Of(Handler));
    Service->Reg(Stock, STOCK_MARKET, true);
    // None of these can be finished yet, as the main thread is busy sending and does not serve the
    // handlers' calls. Close then has to work through all twelve.
    for (int Price = 1; Price <= 12; ++Price)
        PushQuote(Quote(Stock).Last(Price));
    Service->Close();
    EXPECT_EQ(Delivered, 12);
    Supports<IRequestCallBack>(Service)->OnQuote(Quote(Stock).Last(13));
    Settle();
    EXPECT_EQ(Delivered, 12);
}

// The host's thread keeps sending while two threads close the service at once, and every seventh record makes
// the handler throw. What the host had handed over before Close began is delivered by the time Close returns,
// and nothing after.
TEST_P(TQuoteServiceTest, ItsEndDeliversWhatItTookWhileRecordsKeepComing) {
    // The threads meet differently each time, so one round could pass by luck.
    for (int Round = 0; Round < 20; ++Round) {
        const auto Ending = CreateRegQuota(GetParam());
        std::atomic<int> Delivered = 0;
        std::atomic<bool> Closed = false;
        std::atomic<int> Late = 0;
        std::mutex Lock;
        std::set<int> Seen;
        auto Handler = [&](const TQuoteRec& Rec) {
            Late += Closed ? 1 : 0;
            const int Last = +Rec.Prices.Last;
            // Every seventh price throws before it is counted or noted, which is why the check at
            // the end leaves those prices out. An exception must not stop the records behind it.
            if (Last % 7000 == 0)
                throw EConvertError("overflow");
            ++Delivered;
            // Handlers may run on several threads at once, and a set does not allow that by
            // itself.
            const std::scoped_lock Guard(Lock);
            Seen.insert(Last / 1000);
        };
        Ending->SetOnQuota(TQuoteHandler::Of(Handler));
        Ending->Reg(Stock, STOCK_MARKET, true);
        std::atomic<int> Sent = 0;
        std::atomic<bool> Stop = false;
        std::thread Host([&] {
            for (int Price = 1; !Stop; ++Price) {
                Services().Quotes().Push(Quote(Stock).Last(Price));
                // Counted only after Push has returned, so the number never includes a record that
                // the host has not handed over yet.
                ++Sent;
            }
        });
        while (Sent < 200)
            std::this_thread::yield();
        // Read before either thread starts to close, so the records up to this number must all be
        // delivered.
        const int Before = Sent;
        std::thread Closing([&] { Ending->Close(); });
        Ending->Close();
        Closing.join();
        // Set only once both calls have returned, since a handler may still run until then. From
        // here on each call of it counts as late.
        Closed = true;
        const int AtClose = Delivered;
        // Lets the host send 50 more, so that a service still taking records would be caught.
        for (const int AfterClose = Sent; Sent < AfterClose + 50;)
            std::this_thread::yield();
        Stop = true;
        // Both threads are joined before the first ASSERT, which leaves the function on failure;
        // destroying a thread that is still joinable ends the program. It also lets Seen be read
        // without the lock.
        Host.join();
        Settle();

        // Each record by its price, so that one more late record cannot hide an early one that was lost.
        for (int Price = 1; Price <= Before; ++Price)
            ASSERT_TRUE(Price % 7 == 0 || Seen.contains(Price)) << Round << " " << Price;
        ASSERT_EQ(Late, 0) << Round;
        ASSERT_EQ(Delivered, AtClose) << Round;
        ASSERT_EQ(Services().Quotes().RegistrationCount(), 0) << Round;
    }
}

// Another thread registers a list while the service ends.
TEST_P(TQuoteServiceTest, ItsEndLeavesNoCodeRegisteredThatWasOnItsWay) {
    TStrings Codes;
    for (int Index = 0; Index < 300; ++Index)
        Codes.push_back(Format("69%04d", Index));
    for (int Round = 0; Round < 100; ++Round) {
        const auto Ending = CreateRegQuota(GetParam());
        std::thread Registering([&] { Ending->RegList(Codes, STOCK_MARKET, true); });
        // Lets Close come in at another point in each round: at once in round 0, after at least 49
        // codes in round 49. Codes whose turn comes later must not stay registered either.
        while (Services().Quotes().RegistrationCount() < Round % 50)
            std::this_thread::yield();
        Ending->Close();
        Registering.join();
        ASSERT_EQ(Services().Quotes().RegistrationCount(), 0) << Round;
    }
}

TEST_P(TQuoteServiceTest, AHandlerMayLetGoOfIt) {
    // Drops the last reference from inside the handler, so the service ends while it is delivering
    // and must not wait for that very call.
    InHandler = [&] { Service = nullptr; };
    Service->Reg(Stock, STOCK_MARKET, true);
    SendQuote(Quote(Stock).Last(10));
    // Long enough for the time-out of a registered market. No line in the log means that the watch
    // ended with the service.
    Pass(10'000, 1000);
    EXPECT_FALSE(Service);
    EXPECT_THAT(LogTexts(), testing::IsEmpty());
}

constexpr TPriceUnit Cents{2, 0.01_cur};

// Bids run from 9.99 down to 9.95 and asks from 10.01 up to 10.05, with 100 shares at each level.
// The tests replace single parts of it, so their expected figures all depend on these.
Sim::TQuoteBuilder FullBook() {
    return Quote(Stock).PrevClose(9.9_cur).Last(10).Volume(1).Limits(9, 11).Book(9.99_cur, 10.01_cur, 0.01_cur,
                                                                                 100);
}

TEST(BasisCommon, PricesFallBackOnlyWhileTheSecurityTrades) {
    using enum TPriceKind;
    TQuoteRec Untraded = FullBook();
    Untraded.Prices.Last = 0;
    // A missing ask gives way to the last price of 10, and a missing last price to the previous
    // close of 9.9, but a suspended security gets 0 in both cases. A last price off the step,
    // 10.005, comes back as 10.
    const struct {
        TQuoteRec Rec;
        TPriceKind Kind;
        Currency Price;
    } Cases[] = {
        {FullBook(), Ask5, 10.05_cur},
        {FullBook(), Bid2, 9.98_cur},
        {FullBook(), LimitDown, 9},
        {FullBook(), Free, 10},
        {FullBook().Last(10.005_cur), Last, 10},
        {FullBook().Asks({}), Ask1, 10},
        {FullBook().Asks({}).Suspended(), Ask1, 0},
        {Untraded, Last, 9.9_cur},
        {Sim::TQuoteBuilder(Untraded).Suspended(), Last, 0},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(TBasisCommon::GetQuotePrice(&Case.Rec, Case.Kind, Cents), Case.Price) << &Case - Cases;
}

TEST(BasisCommon, ALimitNeedsThePriceAndAnEmptySide) {
    // A last price at the limit is not enough while the other side still has orders, nor is an
    // empty side with the price elsewhere. No volume and no book count as a suspension, but a
    // record with nothing in it at all counts as normal.
    const std::pair<TQuoteRec, TQuoteState> Cases[] = {
        {FullBook().Last(11).Asks({}), TQuoteState::LimitUp},
        {FullBook().Last(11), TQuoteState::Normal},
        {FullBook().Asks({}), TQuoteState::Normal},
        {FullBook().Last(9).Bids({}), TQuoteState::LimitDown},
        {FullBook().Suspended(), TQuoteState::Suspended},
        {FullBook().Volume(0).Bids({}).Asks({}), TQuoteState::Suspended},
        {TQuoteRec(), TQuoteState::Normal},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(TBasisCommon::GetQuoteState(&Case.first, Cents), Case.second) << &Case - Cases;
}

TEST(BasisCommon, WalksTheBook) {
    // Takes half of what stands at the first four levels and nothing of the fifth.
    constexpr TLevelRatios Halves{0.5_cur, 0.5_cur, 0.5_cur, 0.5_cur, 0};
    // With halves, selling 120 takes 50 at 9.99, 50 at 9.98 and 20 at 9.97, that is 499.5 + 499 +
    // 199.4, and the fill price is the last one reached. For 600 shares the first four levels make
    // 4010, and the remaining 200 are all valued at 10.07, which gives 2014, while the fill price
    // stays at 10.05.
    const struct {
        TQuoteRec Rec;
        TLevelRatios Ratios;
        bool Sell;
        int Amount;
        Currency FillPrice;
        Currency Value;
    } Cases[] = {
        {FullBook(), WholeLevels, false, 99, 10.01_cur, 990.99_cur},
        {FullBook(), WholeLevels, false, 100, 10.02_cur, 1001}, // the fill price leaves a share's margin
        {FullBook(), Halves, true, 120, 9.97_cur, 499.5_cur + 499 + 199.4_cur},
        {FullBook(), WholeLevels, false, 500, 10.05_cur, 4010 + 1005},
        {FullBook(), WholeLevels, false, 600, 10.05_cur, 4010 + 2014},   // two steps beyond the fifth level
        {FullBook().Bids({}), WholeLevels, true, 100, 10, 999},          // the best ask, two steps down
        {FullBook().Suspended(), WholeLevels, true, 100, 9.98_cur, 990}, // the previous close
    };
    for (const auto& [Rec, Ratios, Sell, Amount, FillPrice, Value] : Cases) {
        EXPECT_EQ(TBasisCommon::GetFillPrice(&Rec, TPriceKind::Fill, Ratios, Sell, Amount, Cents), FillPrice);
        EXPECT_EQ(TBasisCommon::StockBalance(&Rec, Ratios, Sell, Amount, false, Cents), Value);
    }
}

// Asks of 10.01 to 10.04 and bids of 9.99 to 9.96, 100 shares each, with no fifth level, and the last at 10.
TEST(BasisCommon, AnAmountBeyondTheBookGoesOutAtItsDeepestPrice) {
    const auto FourLevels = [] {
        return FullBook()
            .Asks({{10.01_cur, 100}, {10.02_cur, 100}, {10.03_cur, 100}, {10.04_cur, 100}})
            .Bids({{9.99_cur, 100}, {9.98_cur, 100}, {9.97_cur, 100}, {9.96_cur, 100}});
    };
    // 250 shares use up 10.01 and 10.02 and end at 10.03. A level with a price of 0 is passed over
    // even if it shows an amount, so 10.02 is the deepest there.
    const struct {
        TQuoteRec Rec;
        bool Sell;
        int Amount;
        Currency Price;
    } Cases[] = {
        {FourLevels(), false, 1000, 10.04_cur},
        {FourLevels(), true, 1000, 9.96_cur},
        {FourLevels(), false, 250, 10.03_cur},
        {FourLevels().Asks({{0, 100}, {10.02_cur, 100}, {0, 100}}), false, 1000, 10.02_cur},
        {FourLevels().Bids({}), true, 1000, 10}, // no bid at all: the last price
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(
            TBasisCommon::GetFillPrice(&Case.Rec, TPriceKind::Fill, WholeLevels, Case.Sell, Case.Amount, Cents),
            Case.Price)
            << &Case - Cases;
}

// Before the first trade there is no open, and the bids stand at 9.99 to 9.95 above a limit-down of 9.
TEST(BasisCommon, AMissingPriceIsNeverTakenFromTheLimits) {
    using enum TPriceKind;
    TQuoteRec Untraded = FullBook().PrevClose(10);
    Untraded.Prices.Last = 0;
    Untraded.Prices.Open = 0;
    // A first day's listing has no previous close either, and its open then comes from the book.
    TQuoteRec Unlisted = Untraded;
    Unlisted.PrevClose = 0;
    const TQuoteRec OnlyLimitUp = FullBook().Limits(0, 11).Last(10);
    // The last two rows differ only in side: with no asks a buy at the third ask falls back to the
    // best bid of 9.99, while a sale gets 0.
    const struct {
        TQuoteRec Rec;
        TPriceKind Kind;
        bool Sell;
        Currency Price;
    } Cases[] = {
        {Untraded, Open, true, 10},               // the previous close
        {Untraded, Open, false, 10},              //
        {Unlisted, Open, true, 9.95_cur},         // the deepest bid, not the limit-down
        {Unlisted, Open, false, 10.05_cur},       // the deepest ask, not the limit-up
        {OnlyLimitUp, LimitDown, true, 9.95_cur}, // the nearest bid, not the limit-up
        {FullBook().Asks({}), Ask3, false, 9.99_cur},
        {FullBook().Asks({}), Ask3, true, 0},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(TBasisCommon::GetFillPrice(&Case.Rec, Case.Kind, WholeLevels, Case.Sell, 100, Cents),
                  Case.Price)
            << &Case - Cases;
}

TEST(BasisCommon, RoundsToLots) {
    // A lot is 100 shares. The flag chooses rounding up, a whole number of lots stays as it is,
    // and a negative amount comes back unchanged.
    EXPECT_EQ(TBasisCommon::RoundLot(250, false), 200);
    EXPECT_EQ(TBasisCommon::RoundLot(201, true), 300);
    EXPECT_EQ(TBasisCommon::RoundLot(300, true), 300);
    EXPECT_EQ(TBasisCommon::RoundLot(-250, true), -250);
}

class TBasisCommonTest : public THostTest {};

TEST_F(TBasisCommonTest, APriceByCodeNeverFallsBackToTheLast) {
    SendQuote(Quote(Stock).Last(10).Volume(1));
    EXPECT_EQ(TBasisCommon::GetPriceByCode(Stock, TPriceKind::Last), 10);
    EXPECT_EQ(TBasisCommon::GetPriceByCode(Stock, TPriceKind::LimitUp), 0);
    // For a record in hand, Free gives the last price; by code it gives 0, as does a limit that
    // the quote lacks or a code without a quote. A caller has to take 0 as no price.
    EXPECT_EQ(TBasisCommon::GetPriceByCode(Stock, TPriceKind::Free), 0);
    EXPECT_EQ(TBasisCommon::GetPriceByCode(Unwatched, TPriceKind::Last), 0);
}

TEST_F(TBasisCommonTest, DatesFollowTheServer) {
    EXPECT_EQ(TBasisCommon::ServerDateInt(), 20240514);
    // From ten o'clock on the 14th to midnight before the 17th is 2 days and 14 hours, which
    // counts as 2.
    EXPECT_EQ(TBasisCommon::DaysToServerDate("20240517"), 2); // from ten o'clock, fractions dropped
    // "0" stands for no date and gives the current day, while a date that does not exist, such as
    // 30 February, throws.
    EXPECT_EQ(TBasisCommon::YMDToDate("0"), StartDate());
    EXPECT_THROW(TBasisCommon::YMDToDate("20240230"), EConvertError);

    Loader().SetOffered(HostExport::ServerTime, false);
    RestartLibrary();
    EXPECT_EQ(TBasisCommon::ServerDateInt(), 0);
    // Without a server time the pattern itself comes back, so the result is not always a time.
    EXPECT_EQ(TBasisCommon::FormatServerTime("hhmmss"), "hhmmss");
}

TEST_F(TBasisCommonTest, ADayWatchTellsTheFirstToAskOnceTheDateHasMovedOn) {
    TDayWatch Watch;
    EXPECT_EQ(Watch.Day(), 20240514);
    EXPECT_FALSE(Watch.HasMovedOn());
    // 0 means that there is no new day to report. TakeNewDay hands a new day out once and takes it
    // as its own, whereas HasMovedOn only looks.
    EXPECT_EQ(Watch.TakeNewDay(), 0);

    Clock::SetNow(StartDate() + EncodeTime(23, 59));
    EXPECT_EQ(Watch.TakeNewDay(), 0);
    Clock::SetNow(StartDate().AddDays(1) + EncodeTime(0, 0, 1));
    EXPECT_TRUE(Watch.HasMovedOn());
    EXPECT_EQ(Watch.TakeNewDay(), 20240515);
    EXPECT_FALSE(Watch.HasMovedOn());
    EXPECT_EQ(Watch.TakeNewDay(), 0);

    // Over a weekend the day skipped is never reported, and a clock set back reports nothing.
    Clock::SetNow(StartDate().AddDays(6) + EncodeTime(9, 0));
    EXPECT_EQ(Watch.TakeNewDay(), 20240520);
    // The watch keeps the latest day it has seen, so going back to the 19th leaves it at the 20th
    // and that day is not reported again.
    Clock::SetNow(StartDate().AddDays(5));
    EXPECT_FALSE(Watch.HasMovedOn());
    EXPECT_EQ(Watch.TakeNewDay(), 0);
    EXPECT_EQ(Watch.Day(), 20240520);
}

TEST_F(TBasisCommonTest, ADayWatchWithoutAServerTimeFollowsTheLocalDate) {
    Loader().SetOffered(HostExport::ServerTime, false);
    RestartLibrary();
    TDayWatch Watch;
    EXPECT_EQ(Watch.Day(), 20240514);
    Clock::SetNow(StartDate().AddDays(1));
    EXPECT_EQ(Watch.TakeNewDay(), 20240515);

    // A source that knows no date yet only learns the first one it tells.
    static int Told = 0;
    TDayWatch Unknown([] { return Told; });
    EXPECT_EQ(Unknown.Day(), 0);
    EXPECT_FALSE(Unknown.HasMovedOn());
    Told = 20240515;
    // Going from no date to a first one is not a change of day, so it is taken in silently; the
    // step to the 16th is the first one reported.
    EXPECT_EQ(Unknown.TakeNewDay(), 0);
    EXPECT_EQ(Unknown.Day(), 20240515);
    Told = 20240516;
    EXPECT_EQ(Unknown.TakeNewDay(), 20240516);
}

} // namespace
} // namespace Vantrel
