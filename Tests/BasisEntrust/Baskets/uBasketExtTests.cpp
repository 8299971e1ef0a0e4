/*
 * Checks live baskets, their members and the lot formulas by feeding quotes and positions and
 * reading back sums, notices and log lines. The fixture seeds two prices before each test. A test
 * then fills the basket of one side, from a stored basket or from a held position, pushes quotes
 * or lets time pass, and compares the figures. Live returns the same basket for a side throughout
 * a test, so what LoadLive filled can be fetched again later. The last two tests rebuild a basket
 * from several threads at once and check only what must hold whichever thread comes last.
 */
#include "uBasisProbes.h"
#include "uBasisTest.h"
#include "uBasketFormulas.h"
#include "uCodeTables.h"
#include "uHostEntries.h"

#include <thread>

namespace Vantrel::Basis {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using TNotices = TNoticeProbe::TNotices;
using enum TArbSide;

class TLiveBasketTest : public TBasisTest {
protected:
    // The expected sums below rest on these prices, 10 for 600001 and 20 for 000001, until a test
    // pushes others.
    TLiveBasketTest() {
        SendQuote(Traded("600001", 10));
        SendQuote(Traded("000001", 20));
    }

    // Puts shares that the account holds and may sell into the near contract's position.
    Ref<IHoldItem> Hold(std::string_view Code, int Amount, std::string_view FutuCode = NearContract) {
        auto Item = Book()->AddBasket(FutuCode)->AddHoldItem(Code, Code, "A1", "1");
        // All four amounts start equal, so a test that then changes one of them shows which one a
        // figure follows.
        Item->SetHoldAmount(Amount);
        Item->SetFreeAmount(Amount);
        Item->SetHoldAmountAcc(Amount);
        Item->SetHoldAmountAccE(Amount);
        Item->SaveToNode();
        return Item;
    }
};

TEST(BasketFormulas, PurchasesGoByWholeLots) {
    // Without the flag the odd part is cut off, even 99 shares. With it, more than half a lot goes
    // up: 1251 gives 1300, while 1250, exactly half, stays at 1200.
    EXPECT_EQ(BuyableAmount(1299, false), 1200);
    EXPECT_EQ(BuyableAmount(1250, true), 1200);
    EXPECT_EQ(BuyableAmount(1251, true), 1300);
    EXPECT_EQ(CoveredAmount(1250, 530), 500);
    // Using 520 of the 530 spare shares leaves 1220 - 520 = 700 to buy, which is whole lots.
    EXPECT_EQ(CoveredAmount(1220, 530), 520);
    EXPECT_EQ(CoveredAmount(1250, 5000), 1200);
}

TEST_F(TLiveBasketTest, TakesAStoredBasketWithItsCashAndSettings) {
    const auto Source = StoreBasket("a", {{"600001", 1000}, {"600002", 0}, {"000001", 550}});
    Source->SetBasketBalance(1000);
    const auto Basket = Live(Open);
    Basket->SetMultiples(2);
    Basket->SetPriceType(TPriceKind::Ask2);
    Basket->SetEntrustProp("U");
    TNoticeProbe Probe(Basket.Get());

    // The same setting in lower case brings no notice of its own, and the member read below still
    // shows "U".
    Basket->SetEntrustProp("u");
    Basket->ChangeBasket(Source.Get(), NearContract);
    EXPECT_EQ(Probe.Take(), (TNotices{{TChangeKind::Added, Basket.Get()}}));
    // The cash alone is no value of the basket against the books.
    EXPECT_EQ(Basket->GetUnitLevelBalance(), 0);
    Settle();
    EXPECT_EQ(Basket->GetName(), "a");
    // 600002 is stored with no shares and is left out, so index 1 below is already 000001.
    EXPECT_EQ(Basket->GetSelectedCount(), 2);
    // Cash, 1000 shares at 10 and 550 at 20. The multiple of 2 does not enter this sum, but it
    // does enter the member's order of 550 * 2 = 1100.
    EXPECT_EQ(Basket->GetMarketBalance(), 1000 + 10'000 + 11'000);
    EXPECT_EQ(Basket->GetValue("MarketBalance"), "22000");

    const auto Member = Basket->GetItemExtAt(1);
    EXPECT_EQ(Member->GetEntrustAmount(), 1100);
    EXPECT_EQ(Member->GetEntrustProp(), "U");
    EXPECT_EQ(Member->GetValue("Selected"), "-1");
    Basket->SetPriceType(TPriceKind::Ask3);
    // The third ask lies three steps of 0.01 above 20. The next quote has steps of 0.02, which
    // gives 20.06.
    EXPECT_EQ(Member->GetEntrustPrice(), 20.03_cur);
    PushQuote(Traded("000001", 20, 0.02_cur));
    EXPECT_EQ(Member->GetEntrustPrice(), 20.06_cur);

    Probe.Take();
    // With this contract the basket ends up empty, after a single notice for the whole of it. An
    // empty basket counts as having all its quotes.
    Basket->ChangeBasket(Source.Get(), "IF9999");
    Pass(3000, 500);
    EXPECT_EQ(Probe.Take(), (TNotices{{TChangeKind::Deleted, Basket.Get()}}));
    EXPECT_EQ(Basket->GetCount(), 0);
    EXPECT_TRUE(Basket->GetAllReceived());
}

TEST_F(TLiveBasketTest, IsValuedAgainstTheBooksEverySecond) {
    Params()->SetLevelRatio("0.5;1;1;1");
    Controllor().InitParams();
    const auto Basket = LoadLive(Open, {{"600001", 1000}, {"000001", 100}}, 2);
    // 1000 shares at 10.01 and 100 at 20.01: the value is for one basket, though the multiple is
    // 2.
    EXPECT_EQ(Basket->GetUnitLevelBalance(), 10'010 + 2001);
    TNoticeProbe Probe(Basket.Get());

    // 2000 shares take half of the first level and the rest from the second.
    PushQuote(Traded("600001", 10).Asks({{10.01_cur, 1000}, {10.05_cur, 9000}}));
    Pass(1450);
    EXPECT_THAT(Probe.Take(), IsEmpty());
    Pass(1050);
    // Round brackets make a list of two equal notices. None had come after 1450 ms, two have come
    // after 2500.
    EXPECT_EQ(Probe.Take(), TNotices(2, {TChangeKind::BookFigures, nullptr}));
    // 500 shares at 10.01 and 1500 at 10.05, halved because the multiple is 2, plus the unchanged
    // 000001.
    EXPECT_EQ(Basket->GetUnitLevelBalance(), (5005 + 15'075) / 2 + 2001);

    // One member without a value leaves the basket none: the last complete figure is of books that are gone,
    // and would pass for a price at which the whole basket can be dealt. It comes back with the member's book.
    PushQuote(Quote("000001"));
    PushQuote(Traded("600001", 11));
    Pass(1000);
    EXPECT_EQ(Probe.Take(), TNotices(1, {TChangeKind::BookFigures, nullptr}));
    EXPECT_EQ(Basket->GetUnitLevelBalance(), 0);
    EXPECT_TRUE(DebugLogged("异常代码：000001 "));
    Pass(1000);
    // The value is still 0, and a figure that stays the same brings no further notice.
    EXPECT_THAT(Probe.Take(), IsEmpty());
    PushQuote(Traded("000001", 20));
    Pass(1000);
    EXPECT_EQ(Probe.Take(), TNotices(1, {TChangeKind::BookFigures, nullptr}));
    EXPECT_EQ(Basket->GetUnitLevelBalance(), 11'010 + 2001);
}

// The monitor's impact is that of one basket per index unit, and so is the one that the daily file states.
TEST_F(TLiveBasketTest, TheDailyFileStatesTheImpactOfOneBasketPerIndexUnit) {
    const struct {
        int IndexNum;
        Currency Multiples;
    } Cases[] = {{1, 1}, {1, 2}, {2, 1}, {3, 2.5_cur}};
    for (const auto& [IndexNum, Multiples] : Cases) {
        const auto Source = StoreBasket("open", {{"600001", 50'000 * IndexNum}, {"000001", 12'500 * IndexNum}});
        Source->SetIndexNum(IndexNum);
        const auto Basket = Live(Open);
        Basket->ChangeBasket(Source.Get(), NearContract);
        Settle();
        Basket->SetMultiples(Multiples);
        // 50,000 shares at 10 and 12,500 at 20 make 750,000 for each index unit. The 3600 added
        // below are 12 points at 300 each.
        ASSERT_EQ(Basket->GetMarketBalance(), 750'000 * IndexNum);
        // 12 points above the last prices in each index unit.
        Basket->SetLevelBalance((750'000 + 3600) * IndexNum * Multiples);
        Basket->WriteCodeHQDetail(12);
    }
    TStrings Headers = SplitLines(ReadFile(SubFolder(Home(), "logs") + "20240514CodeHQDetail.log"));
    // Each round adds a header to the same file. All of them must state 12 points, whatever the
    // index units and the multiple.
    std::erase_if(Headers, [](const std::string& Line) { return !Line.starts_with("记录"); });
    ASSERT_EQ(Headers.size(), std::size(Cases));
    for (const std::string& Header : Headers)
        EXPECT_TRUE(Header.ends_with("组合冲击点位12.00")) << Header;
}

TEST_F(TLiveBasketTest, MembersKnowTheirImpactAndDeviation) {
    // The index stands 1 % above 2500. The stock below rises 3 % to 10.30, with its first ask 0.05
    // above that and its first bid 0.02 below.
    SendQuote(Traded(SpotIndexCode, 2500).Last(2525));
    for (const TArbSide Direct : {Open, Close})
        LoadLive(Direct, {{"600001", 30'000}}, 2)->GetItemAt(0)->SetWeightRate(4);
    PushQuote(Traded("600001", 10).Last(10.3_cur).Bids({{10.28_cur, 90'000}}).Asks({{10.35_cur, 90'000}}));

    const auto Bought = Live(Open)->GetItemExtAt(0);
    EXPECT_EQ(Bought->GetImpactPoint(), 10); // 60,000 * 0.05 / 300
    EXPECT_EQ(Bought->GetImpactRatio(), 250);
    EXPECT_EQ(Bought->GetDiffPoint(), 2.02_cur); // (3 % - 1 %) * 4 % * 2525
    // A sale meets the bids: 60,000 * 0.02 / 300.
    EXPECT_EQ(Live(Close)->GetItemExtAt(0)->GetImpactPoint(), 4);

    Bought->SetMultiples(1);
    // Here the multiple is set on the member itself, and the figures are asked for: 30,000 * 0.05
    // / 300 = 5.
    Bought->CalcImpact();
    EXPECT_EQ(Bought->GetImpactPoint(), 5);
}

// A quote that comes before the multiple leaves no figures; each change of multiple works them out again on
// the quote at hand, as no new price may come, and so does each quote of a book that moves.
TEST_F(TLiveBasketTest, MembersWorkTheirImpactOutAgainWhenTheMultipleChanges) {
    const auto Basket = Live(Open);
    Basket->ChangeBasket(StoreBasket("open", {{"600001", 30'000}}).Get(), NearContract);
    Basket->GetItemAt(0)->SetWeightRate(4);
    Settle();
    // The 90,000 shares on offer just cover the largest case below, 3 * 30,000.
    PushQuote(Traded("600001", 10).Last(10.3_cur).Asks({{10.35_cur, 90'000}}));
    const auto Member = Basket->GetItemExtAt(0);
    EXPECT_EQ(Member->GetImpactPoint(), 0);
    EXPECT_EQ(Member->GetEntrustAmount(), 0);

    const struct {
        Currency Multiples;
        Currency ImpactPoint;
        Currency ImpactRatio;
        int EntrustAmount;
    } Cases[] = {{2, 10, 250, 60'000}, {1, 5, 125, 30'000}, {NoMultiples, 0, 0, 0}, {3, 15, 375, 90'000}};
    for (const auto& Case : Cases) {
        Basket->SetMultiples(Case.Multiples);
        EXPECT_EQ(Member->GetImpactPoint(), Case.ImpactPoint) << Case.Multiples;
        EXPECT_EQ(Member->GetImpactRatio(), Case.ImpactRatio) << Case.Multiples;
        EXPECT_EQ(Member->GetEntrustAmount(), Case.EntrustAmount) << Case.Multiples;
    }

    // The asks move while the last price stands: 90,000 shares at 10.40.
    PushQuote(Traded("600001", 10).Last(10.3_cur).Asks({{10.4_cur, 90'000}}));
    // The multiple is still 3 from the last case, so 90,000 * 0.10 / 300.
    EXPECT_EQ(Member->GetImpactPoint(), 30);
}

TEST_F(TLiveBasketTest, WatchesItsQuotesAndLogsOnlyChanges) {
    Controllor();
    // With the feed stopped while the basket loads, no member has a quote yet, and the log states
    // 0 of 2.
    Services().Quotes().SetFeedStopped(TMarketClass::Stock, true);
    const auto Basket = LoadLive(Open, {{"600001", 100}, {"000001", 100}});
    Services().Quotes().SetFeedStopped(TMarketClass::Stock, false);
    EXPECT_TRUE(Logged("计算建仓盘口市值没有收到所有代码的行情：代码个数: 2 收到个数: 0"));
    ClearLogs();

    PushQuote(Traded("600001", 10));
    // A second quote of the same code does not count as another member received.
    PushQuote(Traded("600001", 12));
    EXPECT_FALSE(Basket->GetAllReceived());
    // A suspended stock has no book, yet it counts as received and is not abnormal.
    PushQuote(Quote("000001").PrevClose(20).Suspended());
    EXPECT_TRUE(Basket->GetAllReceived());
    EXPECT_FALSE(Basket->GetHasAbnormal());

    // From 12 to 14.41 is just over 20 % (12 * 1.2 = 14.40) and counts as abnormal; from 10 to 12
    // was exactly 20 % and did not. The repeat at the same price further down is no jump any more.
    PushQuote(Traded("600001", 14.41_cur));
    PushQuote(Quote("000001").Last(20).Volume(100));
    EXPECT_EQ(Basket->GetAbnormalCount(), 2);
    PushQuote(Traded("600001", 14.41_cur));
    EXPECT_TRUE(Basket->GetHasAbnormal());
    PushQuote(Traded("000001", 20));
    EXPECT_FALSE(Basket->GetHasAbnormal());
    // The number of abnormal codes went up to 2 and back to 0, but only the first and the last
    // step are logged.
    EXPECT_THAT(LogTexts("建仓组合"),
                ElementsAre("建仓组合收到所有代码的行情", "建仓组合存在异常代码", "建仓组合已无异常代码"));
}

TEST_F(TLiveBasketTest, SpareSharesOfTheAccountStandInForAPurchase) {
    Hold("600001", 200, "IF2406");
    const auto Member = LoadLive(Open, {{"600001", 1250}})->GetItemExtAt(0);
    Member->SetHoldAmountAcc(730);
    Member->SetUseAccountHold(true);
    // Of the account's 730 shares, 200 belong to the other contract, so 530 are spare.
    // CoveredAmount(1250, 530) gives 500, and the remaining 750 are cut to 700.
    EXPECT_EQ(Member->GetCoveredAmount(), 500);
    EXPECT_EQ(Member->GetEntrustAmount(), 700);

    Controllor().SetOpenAmountSSWR(true);
    // Lifts 1250 shares to 1251, just past half a lot, so with rounding switched on the order
    // grows by one lot to 800.
    Member->SetMultiples(1.001_cur);
    EXPECT_EQ(Member->GetEntrustAmount(), 800);
}

TEST_F(TLiveBasketTest, BuiltFromHoldingsSellsWhatIsFreeAndEndsWithThem) {
    const auto Item = Hold("600001", 1034);
    Hold("000001", 500);
    Hold("000002", 0); // sold out
    // The basket starts with an abnormal member of another origin, so the change to the holdings
    // has to clear that state as well.
    const auto Basket = LoadLive(Close, {{"600002", 100}});
    PushQuote(Quote("600002").Last(5).Volume(100));
    ASSERT_TRUE(Basket->GetHasAbnormal());

    Basket->ChangeHoldBasket(Held().Get());
    Pass(2000, 500);
    const auto Member = Basket->GetItemExtByCode("600001");
    EXPECT_EQ(Basket->GetName(), "IF2405持仓组合");
    EXPECT_EQ(Basket->GetCount(), 2);
    EXPECT_FALSE(Basket->GetHasAbnormal());
    EXPECT_EQ(Basket->GetAbnormalCount(), 0);
    EXPECT_TRUE(Basket->GetAllReceived());
    EXPECT_FALSE(Basket->GetValuationOn());
    // A sale is not cut to whole lots: all 1034 shares go.
    EXPECT_EQ(Member->GetEntrustAmount(), 1034);

    Item->SetHoldAmountAccE(600);
    // This call alone lowers what can be sold; the member's amount stays until the Modified notice
    // arrives.
    Basket->UpdateHoldAmounts(Item.Get());
    EXPECT_EQ(Member->GetAmount(), 1034);
    EXPECT_EQ(Member->GetTradableAmount(), 600);
    Held()->NotifyChange(TChangeKind::Modified, Item.Get());
    EXPECT_EQ(Member->GetAmount(), 600);
    EXPECT_EQ(Member->GetEntrustAmount(), 600);
    EXPECT_EQ(Basket->GetMarketBalance(), 6000 + 10'000);

    // The same stock under another contract is none of its business.
    Basket->GetHoldChangeHandler()(TChangeKind::Modified, Hold("600001", 100, "IF2406").Get());
    EXPECT_EQ(Member->GetAmount(), 600);

    // A jump of 30 %, so the basket has an abnormal code to lose when the position is cleared.
    PushQuote(Traded("600001", 13));
    TNoticeProbe Probe(Basket.Get());
    Held()->ClearAll();
    EXPECT_EQ(std::ranges::count(Probe.Take(), TChangeKind::Deleted, &TNoticeProbe::TNotice::Kind), 2);
    EXPECT_EQ(Basket->GetCount(), 0);
    EXPECT_EQ(Basket->GetMarketBalance(), 0);
    EXPECT_FALSE(Basket->GetHasAbnormal());
}

TEST_F(TLiveBasketTest, BuiltFromAStoredBasketKeepsItsMembersWhenThePositionGoes) {
    Hold("600001", 800)->SetDealAmount(Close, 300);
    const auto Member = LoadLive(Close, {{"600001", 1234}})->GetItemExtAt(0);
    // The stored 1234 shares are limited to the 800 held.
    EXPECT_EQ(Member->GetEntrustAmount(), 800);
    EXPECT_EQ(Member->GetDealAmount(), 300);

    Held()->ClearAll();
    EXPECT_EQ(Live(Close)->GetCount(), 1);
    EXPECT_EQ(Member->GetEntrustAmount(), 0);
    EXPECT_EQ(Member->GetDealAmount(), 0);
    // Only the position is cleared; the account's own figure of 800 stays.
    EXPECT_EQ(Member->GetHoldAmountAcc(), 800);
}

TEST_F(TLiveBasketTest, IgnoresALateNoticeOfThePositionThatItFollowedBefore) {
    Hold("600001", 800, "IF2406");
    const auto Basket = Live(Close);
    Basket->ChangeHoldBasket(Held().Get());
    // Keeps the handler of the first position, as a notice already under way would. Called after
    // the change, it must not empty the basket, which now follows IF2406.
    const TChangeHandler UnderWay = Basket->GetHoldChangeHandler();
    Basket->ChangeHoldBasket(Held("IF2406").Get());

    UnderWay(TChangeKind::Deleted, Held().Get());
    ASSERT_EQ(Basket->GetCount(), 1);
    EXPECT_EQ(Basket->GetItemExtAt(0)->GetEntrustAmount(), 800);
}

TEST_F(TLiveBasketTest, BothLearnOfSharesThatJoinThePositionWithoutAnOrder) {
    Exchange().GiveHolding("600001", 500, 10);
    for (const TArbSide Direct : {Open, Close})
        LoadLive(Direct, {{"600001", 500}});
    const auto Package = TTradingEntry::DataByIDAs<IDataList2529>();
    const auto Order = Package->NewItem();
    Order->SetStockCode("600001");
    Order->SetEntrustBs(DirectionChar(TBuySell::Buy));
    Order->SetEntrustPrice(10);
    // The order states only shares that the account has already, so nothing is bought and no code
    // is left waiting for a reply.
    Order->SetCoveredAmount(500);

    ASSERT_TRUE(Held()->ProcessEntrustReplies(*Package, TEntrustKind::TakeOver, true));
    EXPECT_EQ(Live(Open)->GetItemExtAt(0)->GetHoldAmount(), 500);
    EXPECT_EQ(Live(Close)->GetItemExtAt(0)->GetEntrustAmount(), 500);
    EXPECT_THAT(Held()->GetReplyCodeList(), IsEmpty());
}

TEST_F(TLiveBasketTest, SumsStayTrueWhileItIsRebuiltUnderQuotes) {
    const auto Item = Hold("600001", 1000);
    const auto Source = StoreBasket("a", {{"600001", 300}, {"000001", 200}});
    const auto Basket = Live(Close);
    const auto Position = Held();
    {
        // Both threads live in this inner block: at its end a jthread asks its loop to stop and
        // joins, so the checks after it see figures at rest.
        const std::jthread Quotes([&](std::stop_token Stop) {
            for (int Step = 0; !Stop.stop_requested(); ++Step)
                PushQuote(Traded(Step % 2 ? "600001" : "000001", 10 + 0.01_cur * (Step % 7)));
        });
        const std::jthread Fills([&](std::stop_token Stop) {
            for (int Step = 0; !Stop.stop_requested(); ++Step) {
                Item->SetHoldAmountAccE(100 * (1 + Step % 9));
                Position->NotifyChange(TChangeKind::Modified, Item.Get());
            }
        });
        for (int Round = 0; Round < 20; ++Round) {
            Basket->ChangeBasket(Source.Get(), NearContract);
            Basket->SetMultiples(1 + Round);
            // Each round ends on the position, so the final basket holds 600001 alone, whatever
            // the stored basket had.
            Basket->ChangeHoldBasket(Position.Get());
        }
    }
    Settle();
    const auto Member = Basket->GetItemExtAt(0);
    // How far the threads got is unknown, so the figures are compared with each other and not with
    // fixed numbers.
    EXPECT_EQ(Member->GetAmount(), Item->GetHoldAmountAccE());
    EXPECT_EQ(Basket->GetMarketBalance(), Member->GetPrice() * Member->GetAmount());
    EXPECT_TRUE(Basket->GetAllReceived());
}

TEST_F(TLiveBasketTest, EndsWithTheQuotesOfItsMembersWhenTwoThreadsRebuildIt) {
    // 600002 is in both baskets, so one thread may drop its quotes while the other asks for them.
    const auto First = StoreBasket("a", {{"600001", 100}, {"600002", 100}});
    const auto Second = StoreBasket("b", {{"600002", 100}, {"000001", 100}});
    const auto Basket = Live(Open);
    Settle();
    for (int Round = 0; Round < 50; ++Round) {
        {
            const std::jthread Other([&] { Basket->ChangeBasket(First.Get(), NearContract); });
            Basket->ChangeBasket(Second.Get(), NearContract);
        }
        for (const char* Code : {"600001", "600002", "000001"})
            ASSERT_EQ(Services().Quotes().IsCommitted(Code), Basket->GetItemByCode(Code) != nullptr) << Code;
    }
}

} // namespace
} // namespace Vantrel::Basis
