#include "uBasisTest.h"
#include "uBasketChecks.h"
#include "uBasketEdits.h"
#include "uCombDownload.h"
#include "uETFImport.h"
#include "uSubstitution.h"

namespace Vantrel::Basis {
namespace {

using Sim::TDownFault;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

class TPortfolioTest : public TBasisTest {
protected:
    TPortfolioTest() {
        Server().Portfolios = {{"Pair", "pair.csv", "600001,,1000,1.5\r\n600002,,2000,2\r\n", "", 2}};
        Market().SetPrice(SpotIndexCode, 3000);
        Market().SetPrice("600001", 10);
        Market().SetPrice("600002", 20);
        Market().SetPrice("600003", 12.34_cur);
        EXPECT_TRUE(ConnectDownServer(Account(), "上海主站"));
    }

    Sim::TDownloadService& Server() { return Exchange().Downloads(); }
    IAccount& Account() { return Exchange().StockAccount(); }
    TCombDownload Downloader() { return {&Account(), Controllor().GetXMLBasketList(), Baskets()}; }
    Ref<IDownRow> FirstRow() { return QueryCombInfo(Account()).at(0); }
    TStrings Messages() { return MessageBoxes().TakeTexts(); }
    std::string TempFolder() { return Home() + "CombTemp/"; }

    // Quoted, and worth 10,000 + 40,000.
    Ref<IBasket> QuotedPair() {
        auto Basket = StoreBasket("mine", {});
        Basket->AddItem("600001", "", 1000, 1.5_cur);
        Basket->AddItem("600002", "", 2000, 2);
        RegisterBasketQuotes(*Basket);
        Settle();
        return Basket;
    }

    std::string AddFund(const std::string& Code, Currency Cash, TMembers Members) {
        return Exchange().ETFs().Add({Code, "基金", 1000, Cash, std::move(Members)});
    }
};

TEST_F(TPortfolioTest, ImportsACopyThatIsWholeInTheDocument) {
    auto Download = Downloader();
    const auto Row = FirstRow();
    ASSERT_TRUE(Download.DownloadDetail(*Row));
    EXPECT_THAT(Server().Sent,
                ElementsAre("1052|2|0188|1|880001", "1038|0|0|pair.csv|0", "1038|0|0|pair.csv||34"));
    EXPECT_TRUE(Row->GetDownloaded());
    EXPECT_THAT(ListDirectory(TempFolder()), IsEmpty());

    RegisterBasketQuotes(*Download.FindDownloaded(*Row));
    Settle();
    const auto Basket = Download.ImportComb(*Row);
    EXPECT_THAT(MemberLines(*Basket), ElementsAre("600001 1000 1.50", "600002 2000 2.00"));
    EXPECT_EQ(Basket->GetBasketType(), TBasketType::Downloaded);
    EXPECT_EQ(Basket->GetIndexNum(), 2);
    EXPECT_EQ(Basket->GetMarketBalance(), 50'000);
    EXPECT_EQ(StoredValue(*Basket), 50'000);

    Download.ImportComb(*Row);
    EXPECT_THAT(BasketNames(*Baskets()), ElementsAre("Pair/0514100000", "Pair/0514100001"));
}

TEST_F(TPortfolioTest, ASecondDownloadReplacesTheFirstUnlessItIsBad) {
    auto Download = Downloader();
    ASSERT_TRUE(Download.DownloadDetail(*FirstRow()));
    Server().Portfolios[0].Content = "600003,,300\r\n";
    ASSERT_TRUE(Download.DownloadDetail(*FirstRow()));
    Server().Portfolios[0].Content = "600001,,100\r\n600001,,200\r\n";
    EXPECT_FALSE(Download.DownloadDetail(*FirstRow()));

    EXPECT_EQ(Controllor().GetXMLBasketList()->GetCount(), 1);
    EXPECT_THAT(MemberLines(*Download.FindDownloaded(*FirstRow())), ElementsAre("600003 300 0.00"));
}

// The file is whole only once the server sends a chunk of no bytes, however little the client knew of it.
TEST_F(TPortfolioTest, AFileComesInChunksUntilAnEmptyOneOrNotAtAllWhenItIsThere) {
    const std::string File = Server().Portfolios[0].Content;
    const TDownloadRec Expected{File.size(), LowerCase(Sim::CRC32Text(File))};
    auto Download = Downloader();
    const auto Row = FirstRow();
    Server().ChunkSize = 18; // the first line alone would make a basket
    Server().Sent.clear();
    ASSERT_TRUE(Download.DownloadDetail(*Row));
    EXPECT_THAT(MemberLines(*Download.FindDownloaded(*Row)),
                ElementsAre("600001 1000 1.50", "600002 2000 2.00"));
    EXPECT_THAT(Server().Sent,
                ElementsAre("1038|0|0|pair.csv|0", "1038|0|0|pair.csv||18", "1038|0|0|pair.csv||34"));

    Server().ChunkSize = 20;
    Server().Sent.clear();
    WriteFile(TempFolder() + "pair.csv", "left over");
    ASSERT_TRUE(Download.DownloadDetail(*Row, Expected));
    WriteFile(TempFolder() + "pair.csv", File);
    ASSERT_TRUE(Download.DownloadDetail(*Row, Expected));
    EXPECT_THAT(Server().Sent,
                ElementsAre("1038|0|0|pair.csv|0", "1038|0|0|pair.csv|" + Expected.CheckText + "|20",
                            "1038|0|0|pair.csv|" + Expected.CheckText + "|34"));
    EXPECT_EQ(Download.FindDownloaded(*Row)->GetCount(), 2);

    for (const std::size_t Size : {File.size() + 1, File.size() - 1})
        EXPECT_FALSE(Download.DownloadDetail(*Row, {Size, ""}));
    EXPECT_THAT(Messages(),
                ElementsAre("同步请求组合明细失败：数据长度无效", "同步请求组合明细失败：数据长度无效"));
}

TEST_F(TPortfolioTest, TheServerCannotChooseAPath) {
    WriteFile(Home() + "precious", "kept");
    for (const std::string& Name : TStrings{
             "../precious", Home() + "precious", "..\\precious", "C:precious", "..", ".", "", {"a\0b", 3}}) {
        SCOPED_TRACE(Name);
        Server().Portfolios[0].FileName = Name;
        EXPECT_FALSE(Downloader().DownloadDetail(*FirstRow()));
        EXPECT_THAT(Messages(), ElementsAre(StartsWith("同步请求组合明细失败：文件名无效")));
    }
    EXPECT_EQ(ReadFile(Home() + "precious"), "kept");
    EXPECT_EQ(Controllor().GetXMLBasketList()->GetCount(), 0);
}

TEST_F(TPortfolioTest, RefusesAPortfolioNameThatWouldNotBeFoundAgain) {
    for (const std::string& Name : TStrings{"", {"mine\0", 5}, "a\r\nb", "\xFF"}) {
        Server().Portfolios[0].Name = Name;
        EXPECT_FALSE(Downloader().DownloadDetail(*FirstRow()));
        EXPECT_THAT(Messages(), ElementsAre("同步请求组合明细失败：组合名称无效"));
    }
    EXPECT_EQ(Controllor().GetXMLBasketList()->GetCount(), 0);
}

TEST_F(TPortfolioTest, TheKeyPasswordGoesToTheConnectionAlone) {
    Server().Servers[0].KeyPassword = "sesame";
    Exchange().StockAccount().SetValue("CertKeyPassword", "sesamo");
    EXPECT_FALSE(ConnectDownServer(Account(), "上海主站"));
    Exchange().StockAccount().SetValue("CertKeyPassword", "sesame");
    EXPECT_TRUE(ConnectDownServer(Account(), "上海主站"));
    EXPECT_THAT(Messages(), ElementsAre("连接下载服务器上海主站失败！"));
    EXPECT_FALSE(Logged("sesam") || DebugLogged("sesam"));
}

TEST_F(TPortfolioTest, EachFailureOfTheServerIsToldAndChangesNothing) {
    const struct {
        int FunctionNo;
        TDownFault Fault;
        const char* Message;
    } Cases[] = {
        {FN_COMB_LIST, TDownFault::Missing, "获得组合下载信息的接口失败！"},
        {FN_COMB_LIST, TDownFault::SendFails, "查询组合信息失败：网络超时"},
        {FN_COMB_LIST, TDownFault::InvalidAnswer, "查询组合信息失败：应答无效"},
        {FN_COMB_LIST, TDownFault::Refused, "查询组合信息失败：没有下载权限"},
        {FN_COMB_DETAIL, TDownFault::Missing, "获得下载组合明细的接口失败！"},
        {FN_COMB_DETAIL, TDownFault::SendFails, "同步请求组合明细失败：网络超时"},
        {FN_COMB_DETAIL, TDownFault::InvalidAnswer, "同步请求组合明细失败：应答无效"},
        {FN_COMB_DETAIL, TDownFault::Refused, "同步请求组合明细失败：没有下载权限"},
        {FN_COMB_DETAIL, TDownFault::LongChunk, "同步请求组合明细失败：数据长度无效"},
        {FN_COMB_DETAIL, TDownFault::ShiftedChunk, "同步请求组合明细失败：数据偏移无效"},
        {FN_COMB_DETAIL, TDownFault::EndlessFile, "同步请求组合明细失败：数据长度无效"},
        {FN_COMB_SUBSTITUTE, TDownFault::Missing, "获得组合下载替代信息的接口失败！"},
        {FN_COMB_SUBSTITUTE, TDownFault::SendFails, "查询替代信息失败：网络超时"},
        {FN_COMB_SUBSTITUTE, TDownFault::Refused, "查询替代信息失败：没有下载权限"},
    };
    const auto Basket = QuotedPair();
    const auto Row = FirstRow();
    const std::string Before = Basket->GetXML();
    Server().ChunkSize = 1 << 20; // so that a file without end is refused after a few chunks
    for (const auto& [FunctionNo, Fault, Message] : Cases) {
        SCOPED_TRACE(Message);
        Server().Faults = {{FunctionNo, Fault}};
        if (FunctionNo == FN_COMB_LIST)
            EXPECT_THAT(QueryCombInfo(Account()), IsEmpty());
        else if (FunctionNo == FN_COMB_DETAIL)
            EXPECT_FALSE(Downloader().DownloadDetail(*Row));
        else
            EXPECT_FALSE(TSubstitution(&Account()).DoReplaceCode({"600001"}, *Basket));
        EXPECT_THAT(Messages(), ElementsAre(Message));
    }
    EXPECT_FALSE(Row->GetDownloaded());
    EXPECT_EQ(Controllor().GetXMLBasketList()->GetCount(), 0);
    EXPECT_EQ(Basket->GetXML(), Before);
}

TEST_F(TPortfolioTest, SubstitutesTheFirstCandidateThatTradesAtTheSameWeight) {
    const auto Basket = QuotedPair();
    Market().Suspend("600004");
    Server().Candidates["600001"] = "600001,,600004,999999,600003,600002";
    ASSERT_TRUE(TSubstitution(&Account()).DoReplaceCode({"600001"}, *Basket));

    // 3000 * 300 * 1.5 % / 12.34 = 1094.003
    EXPECT_THAT(MemberLines(*Basket), ElementsAre("600003 1090 1.50", "600002 2000 2.00"));
    EXPECT_EQ(Basket->GetItemByCode("600003")->GetCodeName(), Market().FindSecurity("600003")->Name);
    EXPECT_FALSE(Basket->GetItemByCode("600001"));
    EXPECT_EQ(Basket->GetMarketBalance(), 53'450.6_cur);
    EXPECT_EQ(StoredValue(*Basket), 53'450.6_cur);
    EXPECT_THAT(Messages(), IsEmpty());
}

// A substitute must be one that the basket can buy; a member that takes none is named, whatever its state.
TEST_F(TPortfolioTest, PassesOverACandidateAtItsUpperLimit) {
    const auto Basket = QuotedPair();
    Market().SetPrice("600004", 10);
    Market().SetQuote(
        Sim::Quote("600004").PrevClose(10).Limits(9, 11).Last(11).Volume(1000).Bids({{11, 1000}}));
    Server().Candidates = {{"600001", "600004,600003"}, {"600002", "600004"}};
    ASSERT_TRUE(TSubstitution(&Account()).DoReplaceCode({"600001", "600002"}, *Basket));

    // 3000 * 300 * 1.5 % / 12.34 = 1094.003, where 600004 would have taken 1220 shares at 11.00.
    EXPECT_THAT(MemberLines(*Basket), ElementsAre("600003 1090 1.50", "600002 2000 2.00"));
    EXPECT_THAT(Messages(), ElementsAre("组合mine替代结束，还有未被替代的代码600002 ，请重新执行替代操作！"));
}

TEST_F(TPortfolioTest, MergesWithAMemberAndNamesThoseLeftSuspended) {
    const auto Basket = QuotedPair();
    Basket->AddItem("600005", "", 100, 0)->SetStatus(TQuoteState::Suspended);
    Basket->AddItem("600006", "", 100, 1)->SetStatus(TQuoteState::Suspended);
    Server().Candidates = {{"600001", "600002"}, {"600005", "600003"}, {"600006", "600006"}};
    ASSERT_TRUE(TSubstitution(&Account()).DoReplaceCode({"600001", "600005", "600006"}, *Basket));

    EXPECT_EQ(Server().Sent.back(), "1053|600001,600005,600006");
    // 13,500 yuan buy 675 shares at 20.
    EXPECT_THAT(MemberLines(*Basket), ElementsAre("600002 2670 3.50", "600005 100 0.00", "600006 100 1.00"));
    EXPECT_EQ(Basket->GetMarketBalance(), 53'400);
    EXPECT_EQ(StoredValue(*Basket), 53'400);
    EXPECT_THAT(Messages(),
                ElementsAre("组合mine替代结束，还有未被替代的代码600005 600006 ，请重新执行替代操作！"));
}

TEST_F(TPortfolioTest, TheServerReplacesOnlyWhatWasAskedAndOnlyByStocks) {
    const auto Basket = QuotedPair();
    Server().Faults[FN_COMB_SUBSTITUTE] = TDownFault::UnaskedRows;
    Server().Candidates = {{"600001", Format("%s,IF2406,600003", SpotIndexCode)}, {"600002", "600001"}};
    const auto Start = Clock::Ticks();
    ASSERT_TRUE(TSubstitution(&Account()).DoReplaceCode({"600001"}, *Basket));
    EXPECT_THAT(MemberLines(*Basket), ElementsAre("600003 1090 1.50", "600002 2000 2.00"));
    EXPECT_LT(Clock::Ticks() - Start, 2 * TSubstitution::QuoteWaitMs);
}

TEST_F(TPortfolioTest, AWeightBeyondAnyAmountLeavesItsMemberAndStopsNoOther) {
    const auto Basket = QuotedPair();
    const auto Absurd = Basket->GetItemByCode("600002");
    ModifyMember(*Basket, *Absurd, {"600002", "", 90'000'000, 0});
    CompleteMember(*Basket, *Absurd);
    Server().Candidates = {{"600001", "600003"}, {"600002", "600003"}};
    ASSERT_TRUE(TSubstitution(&Account()).DoReplaceCode({"600002", "600001"}, *Basket));
    EXPECT_THAT(MemberLines(*Basket), ElementsAre("600003 1090 1.50", "600002 0 90000000.00"));
    EXPECT_EQ(Basket->GetMarketBalance(), 13'450.6_cur);
}

TEST_F(TPortfolioTest, EditsKeepTheMarketValueWhileQuotesRace) {
    const auto Basket = QuotedPair();
    for (int Round = 1; Round <= 40; ++Round) {
        Market().SetPrice("600002", 20 + 0.01_cur * Round);
        ModifyMember(*Basket, *Basket->GetItemByCode("600002"), {"600002", "", {}, 100 * Round});
        const auto Added = AddMember(*Basket, {"600003", "", 1, 300});
        // The price that the dialog saw is not the one at which the member stands.
        SubstituteMember(*Basket, *Added, {"600002", "", 0, 100, 19});
    }
    Settle();
    EXPECT_EQ(Basket->GetMarketBalance(), 93'640); // 1000 * 10 + 4100 * 20.40
    EXPECT_EQ(StoredValue(*Basket), 93'640);
}

TEST_F(TPortfolioTest, SumsFundsAndSettlesTheirCashParts) {
    const auto Basket = QuotedPair();
    Market().SetPrice("600004", 8);
    Market().Suspend("600004");
    const std::string First =
        AddFund("510390", 1250.5_cur, {{"600003", 200}, {"600004", 100}, {"600001", 100}});
    const std::string Second = AddFund("159990", 0, {{"600001", 500}});
    ASSERT_TRUE(ImportETFs(Account(), {{First, 3}, {Second, 2}}, *Basket));

    EXPECT_THAT(MemberLines(*Basket), ElementsAre("600003 600 0.00", "600001 1300 0.00"));
    EXPECT_EQ(Basket->GetItemAt(0)->GetCodeName(), Market().FindSecurity("600003")->Name);
    EXPECT_EQ(Basket->GetBasketBalance(), 6151.5_cur); // 3 * 1250.50 + 3 * 800
    EXPECT_EQ(Basket->GetMarketBalance(), 6151.5_cur);
    EXPECT_FALSE(Exchange().ETFs().IsBound());
}

TEST_F(TPortfolioTest, AFailedFundImportLeavesTheBasket) {
    const auto Basket = QuotedPair();
    const std::string Before = Basket->GetXML();
    const std::string Fund = AddFund("159990", 0, {{"600001", 1000}});
    EXPECT_FALSE(ImportETFs(Account(), {{"999999", 1}}, *Basket));
    EXPECT_FALSE(ImportETFs(Account(), {{"999998", 1}, {Fund, 3}, {"999999", 1}, {"999998", 2}}, *Basket));
    EXPECT_FALSE(ImportETFs(Account(), {{Fund, 2'000'000}, {Fund, 200'000}}, *Basket));
    EXPECT_THAT(Messages(), ElementsAre("ETF导入失败：没有ETF 999999 的成份股信息！",
                                        "ETF导入失败：没有ETF 999998、999999 的成份股信息！",
                                        StartsWith("ETF导入失败：份数太大")));
    EXPECT_EQ(Basket->GetXML(), Before);
    EXPECT_FALSE(Exchange().ETFs().IsBound());
}

} // namespace
} // namespace Vantrel::Basis
