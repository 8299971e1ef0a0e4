#include "uBasisProbes.h"
#include "uBasisTest.h"
#include "uIndexContracts.h"

namespace Vantrel::Basis {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class TBasisMonitorTest : public TBasisTest {};

TEST(IndexContracts, ExpireOnTheThirdFriday) {
    const TDateTime Today = EncodeDate(2013, 1, 7);
    EXPECT_EQ(ExpiryOfCode("IF1306", Today), EncodeDate(2013, 6, 21)); // the month begins on a Saturday
    EXPECT_EQ(ExpiryOfCode("IF1303", Today), EncodeDate(2013, 3, 15)); // on a Friday
    EXPECT_EQ(ExpiryOfCode("IF1309", Today), EncodeDate(2013, 9, 20)); // on a Sunday
    for (const char* Code : {"IF130", "IF1313", "IFxx06", ""})
        EXPECT_TRUE(ExpiryOfCode(Code, Today).IsEmpty()) << Code;
}

TEST_F(TBasisMonitorTest, RollsItsContractsOnceTheHostListsTheNewOne) {
    const auto CodesAt = [](int Month, int Day, int Minute) {
        std::string Codes;
        for (const auto& [Code, Kind] : GetContractCodes(EncodeDate(2013, Month, Day) + EncodeTime(9, Minute)))
            Codes += Format("%s:%d ", Code, Ord(Kind));
        return Codes;
    };
    EXPECT_EQ(CodesAt(1, 7, 30), "IF1301:0 IF1302:1 IF1303:2 IF1306:3 ");
    EXPECT_EQ(CodesAt(2, 4, 30), "IF1302:0 IF1303:1 IF1306:2 IF1309:3 ");
    EXPECT_EQ(CodesAt(6, 21, 5), "IF1306:0 IF1307:1 IF1309:2 IF1312:3 ");
    EXPECT_EQ(CodesAt(6, 22, 10), "IF1307:0 IF1308:1 IF1309:2 IF1312:3 ");
    // The expired month has no book any more, and the new one is not listed yet.
    EXPECT_EQ(CodesAt(6, 22, 11), "IF1307:0 IF1309:2 IF1312:3 ");
    EXPECT_EQ(CodesAt(12, 23, 5), "IF1401:0 IF1402:1 IF1403:2 IF1406:3 ");
    EXPECT_EQ(CodesAt(12, 23, 30), "IF1401:0 IF1403:2 IF1406:3 ");

    Market().AddSecurity(
        Sim::TSecurity::Of(Sim::TSecurityType::IndexFutures, Sim::TExchangeId::Futures, "IF1308", "IF1308"),
        2500);
    EXPECT_EQ(CodesAt(6, 22, 11), "IF1307:0 IF1308:1 IF1309:2 IF1312:3 ");
}

TEST_F(TBasisMonitorTest, ListsTheContractsOfTheDay) {
    TStrings Codes{"stale"};
    EXPECT_EQ(Monitor()->GetCodes(&Codes), 4);
    EXPECT_THAT(Codes, ElementsAre("IF2405", "IF2406", "IF2409", "IF2412"));
    EXPECT_EQ(Monitor()->FindItem("if2409"), Supports<IEnumerable>(Monitor())->GetItem(2));
    EXPECT_FALSE(Monitor()->FindItem("IF2407"));
    EXPECT_FALSE(Monitor()->GetItem(4));
}

TEST_F(TBasisMonitorTest, TellsOfChangedPricesOnly) {
    TNoticeProbe Probe(Monitor().Get());
    PushQuote(Traded(SpotIndexCode, 2500).Last(2525.004_cur));
    PushQuote(Traded(SpotIndexCode, 2500).Last(2525.001_cur));
    EXPECT_EQ(Probe.Take(), (TNoticeProbe::TNotices{{TChangeKind::Quote, Monitor().Get()}}));
    EXPECT_EQ(Contract("IF2412")->GetIndexPrice(), 2525);
    EXPECT_EQ(Contract("IF2412")->GetIndexChange(), 1);

    auto Rec = Traded(NearContract, 2550, 0.2_cur);
    PushQuote(Rec);
    Probe.Take();
    PushQuote(Rec);
    EXPECT_THAT(Probe.Take(), IsEmpty());
    PushQuote(Rec.Asks({{2551, 3}}));
    EXPECT_EQ(Probe.Take(), (TNoticeProbe::TNotices{{TChangeKind::Quote, Contract().Get()}}));
    EXPECT_EQ(Contract()->GetFutuSellPrice(), 2551);

    EXPECT_TRUE(Contract()->SetFutuPrice(2550, -1, 2551, 2500));
    EXPECT_FALSE(Contract()->SetFutuPrice(2550, -2, 2551, 2500));
    EXPECT_EQ(Contract()->GetFutuBuyPrice(), 0);
    EXPECT_EQ(Contract()->GetFutuChange(), 2);
}

TEST_F(TBasisMonitorTest, ChoosesTheMostTradedContractThatHasABook) {
    std::string Mains;
    const auto Send = [&](TQuoteRec Rec) {
        SendQuote(Rec);
        Mains += Monitor()->GetMainCode() + " ";
    };
    const auto Book = [](const char* Code, int Volume) { return Traded(Code, 2500, 0.2_cur).Volume(Volume); };
    for (const char* Code : {"IF2405", "IF2406", "IF2409", "IF2412"})
        SendQuote(Book(Code, 0).Bids({}));
    EXPECT_EQ(Monitor()->GetMainQuoteSeconds(), 65535);
    Send(Book("IF2405", 0));
    Send(Book("IF2405", 100));
    Send(Book("IF2406", 500));
    Send(Book("IF2409", 500));
    Send(Book("IF2412", 900).Bids({}));
    // Once all have a book the choice stays.
    Send(Book("IF2412", 20));
    Send(Book("IF2405", 900));
    EXPECT_EQ(Mains, " IF2405 IF2406 IF2406 IF2406 IF2406 IF2406 ");
    EXPECT_TRUE(Contract("IF2406")->IsMainContract());
    EXPECT_FALSE(Contract("IF2405")->IsMainContract());

    SendQuote(Traded("IF2406", 2500, 0.2_cur).Stamp(46, 7));
    EXPECT_EQ(Monitor()->GetMainQuoteSeconds(), 30 * 60 + 7);
}

// On the days when one of the contracts never shows a book, the feed is watched all the same.
TEST(BasisMonitorMainContract, IsChosenAndWatchedWhenAContractHasNoBook) {
    struct TCase {
        const char* Day;
        TDateTime Listed; // the host's list of securities is that day's
        TDateTime Now;
        const char* Codes;
        const char* Bookless; // a far month locked at its limit, or one that the host does not list
    };
    const TDateTime Friday = EncodeDate(2024, 5, 17), Monday = EncodeDate(2024, 5, 20);
    const TCase Cases[] = {
        {"locked far month", THostRig::StartDate(), THostRig::StartDate() + EncodeTime(10, 0),
         "IF2405 IF2406 IF2409 IF2412", "IF2412"},
        {"after an expiry, early", Friday, Monday + EncodeTime(9, 5), "IF2406 IF2407 IF2409 IF2412", "IF2407"},
        {"after an expiry", Friday, Monday + EncodeTime(10, 0), "IF2406 IF2409 IF2412", ""},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Day);
        TBasisRig Rig({.Day = Case.Listed});
        Clock::SetNow(Case.Now);
        Rig.Exchange().FuturesAccount().SetValue("FutuCodeCount", "2");
        // The most traded is the one without a book.
        const TStrings Codes = Split(Case.Codes, ' ');
        int Volume = 1000;
        for (const auto& Code : Codes)
            if (Code == Case.Bookless && Rig.Market().FindSecurity(Code))
                Rig.SendQuote(Traded(Code, 2500, 0.2_cur).Volume(9000).Bids({}));
            else if (Code != Case.Bookless)
                Rig.SendQuote(Traded(Code, 2500, 0.2_cur).Volume(Volume += 100));

        TStrings Listed;
        Rig.Monitor()->GetCodes(&Listed);
        EXPECT_EQ(Listed, Codes);
        const std::string Main = Rig.Monitor()->GetMainCode();
        EXPECT_EQ(Main, Codes.back() == Case.Bookless ? Codes[Codes.size() - 2] : Codes.back());

        std::string Verdicts;
        for (int Repeat = 0; Repeat < 3; ++Repeat) {
            Rig.PushQuote(Traded(Main, 2510, 0.2_cur));
            Verdicts += Rig.Monitor()->IsFutuFeedStale() ? "1" : "0";
        }
        EXPECT_EQ(Verdicts, "001");
        EXPECT_TRUE(Rig.Logged("期货主力合约" + Main + "行情状态连续2次没发生变化"));
    }
}

TEST_F(TBasisMonitorTest, ReportsAFeedThatRepeatsItselfOnce) {
    Exchange().FuturesAccount().SetValue("FutuBasisCount", "3");
    Exchange().FuturesAccount().SetValue("FutuCodeCount", "2");
    const std::string Main = Monitor()->GetMainCode();
    auto Index = Traded(SpotIndexCode, 2500).Volume(77).Stamp(30, 0);
    auto Futures = Traded(Main, 2510, 0.2_cur);
    ClearLogs();

    std::string Verdicts;
    for (int Round = 0; Round < 5; ++Round) {
        PushQuote(Index);
        PushQuote(Futures);
        PushQuote(Traded(Main == "IF2412" ? "IF2409" : "IF2412", 2500 + Round)); // says nothing of the main one
        Verdicts += Format("%d%d ", Monitor()->IsIndexFeedStale(), Monitor()->IsFutuFeedStale());
        Pass(100);
    }
    EXPECT_EQ(Verdicts, "00 00 01 11 11 ");
    EXPECT_EQ(Monitor()->GetIndexStaleText(), "成交量：77 次：4");
    EXPECT_EQ(Monitor()->GetIndexStaleTime(), 400);

    PushQuote(Index.Volume(78));
    PushQuote(Futures.Bids({{2509.8_cur, 100'000}, {2509.6_cur, 1}}));
    EXPECT_THAT(LogTexts(), ElementsAre("期货主力合约" + Main + "行情状态连续2次没发生变化 ",
                                        "沪深300指数成交量连续3次没发生变化 ", "沪深300指数正常",
                                        "期货主力合约行情状态正常"));
}

TEST_F(TBasisMonitorTest, FollowsTheSessionByTheIndexQuotes) {
    Monitor();
    std::string States;
    for (const int Minute : {0, 1, 237, 238, 239, 240}) {
        PushQuote(Traded(SpotIndexCode, 2500).Volume(Minute).Stamp(Minute, 0));
        States += Format("%d%d ", Monitor()->GetInTrading(), Monitor()->GetCallAuctionMsg());
    }
    EXPECT_EQ(States, "00 10 10 11 11 00 ");
    EXPECT_THAT(LogTexts("集合竞价"), ElementsAre("进入集合竞价阶段 ", "集合竞价阶段结束 "));
}

} // namespace
} // namespace Vantrel::Basis
