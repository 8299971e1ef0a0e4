#include "uBookTest.h"

#include "uHoldFormulas.h"
#include "uNotifier.h"

namespace Vantrel::Basis {
namespace {

using testing::ElementsAre;

TEST(THoldFormulasTest, Boundaries) {
    EXPECT_EQ(CostAfterOpening({.Amount = 0, .Cost = 10}, {.Amount = 0, .Balance = 30}), 10);
    // Two of the three contracts were held: 0.6667 of (3 x 3600 x 300 - 3,222,000 - 90).
    EXPECT_EQ(ClosingProfit({2, 3600, 300, true}, {3, 3'222'000, 90}), 11940.597_cur);
    // Likewise 100 of 150 shares sold at 11 that cost 10, by the same ratio of 0.6667: the other 50 were not
    // held.
    EXPECT_EQ(ClosingProfit({100, 10, 1, false}, {150, 1650, 0}), 100.005_cur);
    EXPECT_EQ(ClosingProfit({0, 10, 1, false}, {50, 550, 5}), 0);
    EXPECT_EQ(CalcDealRate(600, 400), 100);
    EXPECT_EQ(CalcDealRate(1, 3), 33.33_cur);
    EXPECT_EQ(CalcDealRate(5, 0), 0);
    // (1,080,000 x 0.12 + 1,000,000) x 3.6 % x 10 / 360.
    EXPECT_EQ(CapitalCost(1'000'000, 1'080'000, 0.12_cur, 3.6, 10), 1129.6_cur);
}

class THoldBasketTest : public TBookTest {
protected:
    // 100,000 shares at a cost of 10.003 against one contract sold at 3599.91.
    void OpenPosition() {
        Controllor().InitArbNoCounter(Held().Get(), Opening, TLeg::Both, 0);
        Buy(100'000);
        Fill(PlaceFutures(Opening, 1), 1);
    }

    void SetMarket(Currency StockPrice, Currency FutuPrice, Currency Index) {
        SendQuote(Quote(Stock)
                      .Last(StockPrice)
                      .Bids({{StockPrice - 0.01_cur, 60'000}, {StockPrice - 0.02_cur, 90'000}}));
        SendQuote(
            Quote(NearContract).Last(FutuPrice).Book(FutuPrice - 0.2_cur, FutuPrice + 0.2_cur, 0.2_cur, 10));
        SendQuote(Quote(SpotIndexCode).Last(Index));
    }
};

TEST_F(THoldBasketTest, ValuesBothLegsAgainstTheirBooksAndAnnouncesOnlyTheFutures) {
    OpenPosition();
    std::vector<IInterface*> Quoted;
    auto OnChange = [&](TChangeKind Kind, IInterface* Source) {
        if (Kind == TChangeKind::Quote)
            Quoted.push_back(Source);
    };
    const TSubscription Subscription(Held().Get(), this, TChangeHandler::Of(OnChange));
    SetMarket(10.5_cur, 3650, 3640);

    EXPECT_THAT(Quoted, ElementsAre(static_cast<IInterface*>(Leg().Get())));
    EXPECT_EQ(Held()->GetSpotValue(), 1'050'000);
    EXPECT_EQ(Held()->GetFutuValue(), 1'095'000);
    // 60,000 x 10.49 + 40,000 x 10.48 - 1,000,300, and (3599.91 - 3650.2) x 300.
    EXPECT_EQ(Held()->GetSpotProfitF(), 48'300);
    EXPECT_EQ(Held()->GetFutuProfitF(), -15'087);
    EXPECT_EQ(Held()->GetSpotExposure(), -140);
    EXPECT_EQ(Held()->GetSpotLots(), 0.9615_cur);
    EXPECT_EQ(Held()->GetOpenPoints(), 266.6667_cur);
    EXPECT_EQ(Held()->GetDayFares(), 327);
    // The ten points of premium are still to come.
    EXPECT_EQ(Held()->GetExpiryReturn(), 48'300 - 15'087 + 3000);

    SendQuote(Quote(Stock).PrevClose(9).Suspended());
    EXPECT_EQ(Held()->GetSpotValue(), 900'000);
    EXPECT_EQ(Item()->GetSTOCKSTATUS(), TQuoteState::Suspended);

    Fill(PlaceFutures(Closing, 1), 1);
    EXPECT_EQ(Held()->GetFutuValue(), 0);
    EXPECT_EQ(Held()->GetFutuProfitF(), 0);
}

TEST_F(THoldBasketTest, LearnsThePriceStepOfASecurityThatIsListedLater) {
    Sim::TSecurity Fund = *Market().FindSecurity("510390");
    Fund.Code = "510880";
    const auto Hold = Held()->AddHoldItem(Fund.Code, "", "", "1");
    Market().AddSecurity(Fund, 2.345_cur);
    Held()->NotifyChange(TChangeKind::Added, Hold.Get());
    Settle();
    EXPECT_EQ(Hold->GetLPrice(), 2.345_cur);
}

TEST_F(THoldBasketTest, TellsTheStateOfThePosition) {
    EXPECT_EQ(Held()->GetStatusText(), "双边空仓 ");
    SetMarket(10, 3600, 3590);
    Fill(PlaceFutures(Opening, 1), 1);
    EXPECT_EQ(Held()->GetStatusText(), "单边持仓，只有期货！ ");
    Buy(100'000);
    EXPECT_EQ(Held()->GetStatusText(), "持仓监控中 ");

    Params()->SetMaxExposure(200);
    Params()->SetCodeWarning(true);
    Params()->SetCloseBasis(2);
    Controllor().InitParams();
    EXPECT_EQ(Held()->GetStatusText(), "现货风险敞口过大 ");
    SetMarket(10.8_cur, 3600, 3605);
    EXPECT_EQ(Held()->GetStatusText(), "总盈亏 > 到期收益，建议提前平仓 基差小于平仓基差 ");

    Fill(PlaceFutures(Closing, 1), 1);
    EXPECT_THAT(Held()->GetStatusText(), testing::StartsWith("单边持仓，只有现货！ "));
}

// Shares bought before their first quote have no value yet, and no floating profit: not a loss of their cost.
TEST_F(THoldBasketTest, AHoldingWithoutAPriceHasNoFloatingProfit) {
    Services().Quotes().SetFeedStopped(TMarketClass::Stock, true);
    Services().Quotes().SetFeedStopped(TMarketClass::Futures, true);
    OpenPosition();
    ASSERT_EQ(Item()->GetLPrice(), 0);
    ASSERT_EQ(Leg()->GetLPrice(), 0);
    EXPECT_EQ(Item()->GetProfitF(), 0);
    EXPECT_EQ(Held()->GetFloatProfit(), 0);

    Services().Quotes().SetFeedStopped(TMarketClass::Stock, false);
    Services().Quotes().SetFeedStopped(TMarketClass::Futures, false);
    SetMarket(10.5_cur, 3650, 3640);
    EXPECT_EQ(Held()->GetSpotProfitF(), 48'300);
    EXPECT_EQ(Held()->GetFutuProfitF(), -15'087);
}

// Until the index and the contract are quoted, neither the exposure nor the basis is known.
TEST_F(THoldBasketTest, NoWarningRestsOnAMissingPrice) {
    Params()->SetMaxExposure(200);
    Params()->SetCodeWarning(true);
    Params()->SetCloseBasis(2);
    Controllor().InitParams();
    OpenPosition();
    SendQuote(Quote(SpotIndexCode).Last(0));
    ASSERT_EQ(Contract()->GetIndexPrice(), 0);
    Held()->SetCreateDate("20240414");
    EXPECT_EQ(Held()->GetStatusText(), "持仓监控中 ");
    SetMarket(10, 3600, 3605);
    EXPECT_EQ(Held()->GetStatusText(), "现货风险敞口过大 总盈亏 > 到期收益，建议提前平仓 基差小于平仓基差 ");
}

// Nor is the exposure known while a stock held has had no price, and the stocks are worth nothing yet; they are
// held all the same.
TEST_F(THoldBasketTest, NoExposureRestsOnAStockWithoutAPrice) {
    Params()->SetMaxExposure(200);
    Controllor().InitParams();
    Services().Quotes().SetFeedStopped(TMarketClass::Stock, true);
    Controllor().InitArbNoCounter(Held().Get(), Opening, TLeg::Both, 0);
    Buy(100'000);
    ASSERT_EQ(Held()->GetSpotValue(), 0);
    EXPECT_EQ(Held()->GetStatusText(), "单边持仓，只有现货！ ");
    Fill(PlaceFutures(Opening, 1), 1);
    SetMarket(10, 3600, 3605);
    ASSERT_EQ(Item()->GetLPrice(), 0);
    ASSERT_NE(Contract()->GetIndexPrice(), 0);
    EXPECT_THAT(Held()->GetStatusText(), testing::Not(testing::HasSubstr("现货风险敞口过大")));
    Services().Quotes().SetFeedStopped(TMarketClass::Stock, false);
    SetMarket(10, 3600, 3605);
    EXPECT_THAT(Held()->GetStatusText(), testing::StartsWith("现货风险敞口过大 "));
}

// Stocks sold out keep their items, which hold nothing: the basket then holds the contract only, then nothing,
// and its next trade begins a new holding period.
TEST_F(THoldBasketTest, AnItemThatHoldsNothingIsNoHolding) {
    OpenPosition();
    Reopen(StartDate().AddDays(1));
    SetMarket(10, 3600, 3590);
    Fill(Place(Closing, 100'000).No, 100'000);
    ASSERT_EQ(Held()->GetCount(), 1);
    EXPECT_EQ(Held()->GetStatusText(), "单边持仓，只有期货！ ");
    Fill(PlaceFutures(Closing, 1), 1);
    EXPECT_TRUE(Held()->IsEmpty());
    EXPECT_EQ(Held()->GetStatusText(), "双边空仓 ");
    ASSERT_NE(Held()->GetClosedProfit(), 0);
    const Currency DayCloseTurnover = Held()->GetDSCloseBalance();
    ASSERT_GT(DayCloseTurnover, 0);
    Fill(PlaceFutures(Opening, 1), 1);
    EXPECT_EQ(Held()->GetCreateDate(), "20240515");
    // Profits, turnovers and points are those of the contract now held, not of the position given up before.
    EXPECT_EQ(Held()->GetClosedProfit(), 0);
    EXPECT_EQ(Item()->GetProfit(), 0);
    EXPECT_EQ(Leg()->GetProfit(), 0);
    EXPECT_THAT((std::vector{Held()->GetOSpotBalance(), Held()->GetCSpotBalance(), Held()->GetCFutuBalance()}),
                ElementsAre(0, 0, 0));
    EXPECT_EQ(Held()->GetOFutuDealAmount(), 1);
    EXPECT_EQ(Held()->GetCFutuDealAmount(), 0);
    EXPECT_EQ(Held()->GetOpenPoints(), Held()->GetOFutuBalance() / 300);
    EXPECT_EQ(Held()->GetClosePoints(), 0);
    // What was turned over today stays today's.
    EXPECT_EQ(Held()->GetDSCloseBalance(), DayCloseTurnover);
    Reopen(StartDate().AddDays(2));
    EXPECT_EQ(Held()->GetClosedProfit(), 0);
    EXPECT_EQ(Item()->GetProfit(), 0);
    EXPECT_EQ(Held()->GetCSpotBalance(), 0);
}

// 1,000,000 yuan of stocks and a contract of 1,080,000 at a margin of 12 % tie up 1,129,600 yuan, which cost
// 112.96 a day at 3.6 %: 3,388.80 for the thirty days since the opening, and 451.84 for the four to expiry.
TEST_F(THoldBasketTest, ChargesTheInterestOfEachDayOnce) {
    OpenPosition();
    SetMarket(10, 3600, 3590);
    Held()->SetCreateDate("20240414");
    Params()->SetFundRate(3.6);
    ASSERT_EQ(Contract()->GetDaysToExpiry(), 4);

    const Currency Gone = Held()->GetFloatProfit() + Held()->GetClosedProfit() - 3388.8_cur;
    // Ten points of premium are still to come.
    EXPECT_EQ(Held()->GetExpiryReturn(), Gone + 3000 - 451.84_cur);
    EXPECT_EQ(Held()->GetStatusText(), "持仓监控中 ");
}

TEST_F(THoldBasketTest, SumsDealsInTheirArbitrageRecord) {
    OpenPosition();
    {
        const auto Record = Held()->GetArbInfoList()->FindItemLocked("0514100000");
        ASSERT_TRUE(Record);
        Record->SetStopPoint(6);
        Record->SetFundPoint(0.5_cur);
        Record->SetTradeAction(TLeg::Futures);
        Record->AddETFInfoLine("510391|1007");
    }
    Buy(100);
    EXPECT_TRUE(Logged("股票：000001 交易编号:0514100000 成交金额--更新前: 1000000.00 更新后1001000.00"));

    Reopen();
    const auto Record = Held()->GetArbInfoList()->GetArbInfoAt(0);
    EXPECT_EQ(Record->GetFundBalance(), 1'001'000);
    EXPECT_EQ(Record->GetFinishBasis(), 263.3333_cur);
    EXPECT_EQ(Record->GetReferBasis(), 256.8333_cur);
    EXPECT_EQ(Record->GetTradeAction(), TLeg::Futures);
    EXPECT_EQ(Record->GetETFInfoList(), TStrings{"510391|1007"});

    const auto Query = Supports<IArbInfoListGet>(Held()->GetArbInfoList());
    EXPECT_EQ(Query->GetArbInfosOfDate("")->GetArbInfoAt(0)->GetFutuBalance(), 1'080'000);
    EXPECT_EQ(Query->GetArbInfosOfDate("20240513")->GetCount(), 0);
    EXPECT_FALSE(Query->GetArbInfosOfDate("1 or 1=1"));

    Buy(100);
    EXPECT_TRUE(Logged("交易对象为空"));
    EXPECT_EQ(Record->GetFundBalance(), 1'001'000);
}

TEST_F(THoldBasketTest, ChecksForCompletionOnceTheDealsOfASidePause) {
    OpenPosition();
    Pass(150);
    Buy(100);
    Pass(150);
    EXPECT_FALSE(Logged("检查交易编号"));
    Pass(1000);
    EXPECT_EQ(LogLines("检查交易编号").size(), 1U);
}

TEST_F(THoldBasketTest, MergesAShareOfWhatIsFreeAtCost) {
    Exchange().GiveHolding(Stock, 1000, 10);
    Buy(1000);
    Buy(100, OtherStock);
    Place(Closing, 400);

    EXPECT_TRUE(Held("IF2406")->MergeFrom(Held().Get(), 0.3333_cur));
    EXPECT_EQ(Held("IF2406")->GetHoldItem(Stock)->GetHoldAmount(), 200);
    EXPECT_EQ(Held("IF2406")->GetHoldItem(OtherStock)->GetHoldAmount(), 33);
    EXPECT_EQ(Held("IF2406")->GetHoldItem(OtherStock)->GetCost(), 10.05_cur);
    EXPECT_EQ(Held()->GetClosedProfit(), 0);
    EXPECT_EQ(Book()->SumHoldAmount(Stock), 1000);

    EXPECT_TRUE(Held("IF2406")->MergeFrom(Held().Get(), 1));
    Settle();
    EXPECT_EQ(Item()->GetHoldAmount(), 400);
    EXPECT_FALSE(Item(OtherStock));
    EXPECT_EQ(Held()->GetSpotValue(), 4000);
    EXPECT_EQ(Held("IF2406")->GetSpotValue(), 7000);

    Held()->MergeFrom(Held("IF2406").Get(), 2);
    EXPECT_EQ(Book()->SumHoldAmount(Stock), 1000);
}

TEST_F(THoldBasketTest, TakesOverSharesThatTheAccountHoldsAtTheLastPrice) {
    Buy(1000);
    Book()->AddBasket("")->MergeFrom(Held().Get(), 1);
    EXPECT_EQ(Book()->SumHoldAmount(Stock), 0);
    const Currency LeftCost = Held("")->GetHoldItem(Stock)->GetCost();
    Market().SetPrice(Stock, 12);
    // A stock suspended all day has no last price, and comes in at its close.
    Market().SetQuote(Quote(OtherStock).PrevClose(10).Last(0).Suspended());
    Settle();

    const auto Package =
        NewStockPackage(*this, Opening, {{Stock, 500, 10, 300}, {OtherStock, 0, 10, 200}, {"000003", 100}});
    EXPECT_TRUE(Held()->ProcessEntrustReplies(*Package, TEntrustKind::TakeOver, true));
    EXPECT_EQ(Package->GetCount(), 2);
    EXPECT_EQ(Item()->GetHoldAmount(), 300);
    EXPECT_EQ(Held("")->GetHoldItem(Stock)->GetHoldAmount(), 700);
    // The shares come in at the market, and leave what stays behind at its own cost.
    EXPECT_EQ(Item()->GetCost(), 12);
    EXPECT_EQ(Held("")->GetHoldItem(Stock)->GetCost(), LeftCost);
    EXPECT_EQ(Item(OtherStock)->GetHoldAmount(), 200);
    EXPECT_EQ(Item(OtherStock)->GetCost(), 10);
    EXPECT_FALSE(Item("000003"));
}

TEST_F(THoldBasketTest, WhatIsRemovedLeavesTheSumsTheQuotesAndTheFile) {
    Controllor();
    const int Registrations = Services().Quotes().RegistrationCount();
    OpenPosition();
    Buy(100, OtherStock);
    Held()->AddHoldItem("000003", "", "", "2");
    Held()->RemoveEmptyItems();
    EXPECT_EQ(Held()->GetCount(), 2);

    EXPECT_TRUE(Item()->Detach());
    EXPECT_EQ(Held()->GetSpotValue(), 1000);
    EXPECT_EQ(Held()->GetSpotProfitF(), Item(OtherStock)->GetProfitF());

    Held()->ClearAll();
    EXPECT_TRUE(Held()->IsEmpty());
    EXPECT_EQ(Leg()->GetHoldAmount(), 0);
    EXPECT_EQ(Services().Quotes().RegistrationCount(), Registrations);
    Reopen();
    EXPECT_TRUE(Held()->IsEmpty());
    EXPECT_EQ(Held()->GetOSpotBalance(), 0);
    EXPECT_EQ(Held()->GetArbInfoList()->GetCount(), 0);
}

} // namespace
} // namespace Vantrel::Basis
