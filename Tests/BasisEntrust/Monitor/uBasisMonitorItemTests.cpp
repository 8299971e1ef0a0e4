#include "uBasisProbes.h"
#include "uBasisTest.h"
#include "uFutuFees.h"

namespace Vantrel::Basis {
namespace {

using testing::ElementsAre;
using enum TArbSide;

constexpr std::string_view June = "IF2406";

class TAutoTradeForm final : public TInterfacedObject, public virtual IBasisAutoTradeFrm {
public:
    bool IsRunning() override { return true; }
    void Stop() override { ++Stops; }

    int Stops = 0;
};

// The index stands at 2500, and so do both live baskets: 500,000 yuan in Shanghai and 250,000 in Shenzhen.
// June is the main contract, at 2560.
class TContractFiguresTest : public TBasisTest {
protected:
    void LoadBaskets() {
        SendQuote(Traded(SpotIndexCode, 2500).Stamp(30, 0));
        SendQuote(Traded(June, 2560, 0.2_cur).Volume(100'000'000));
        SendQuote(Traded("600001", 10));
        SendQuote(Traded("000001", 20, 0.02_cur));
        for (const TArbSide Direct : {Open, Close})
            LoadLive(Direct, {{"600001", 50'000}, {"000001", 12'500}}, 1, June);
        ClearLogs();
    }
};

TEST_F(TContractFiguresTest, AreThoseWorkedOutByHand) {
    LoadBaskets();
    Params()->SetFundRate(5);
    Params()->SetXHImpactCost(0.1_cur);
    Params()->SetQHImpactCost(0.05_cur);
    Params()->SetTrackingError(0.2);
    Controllor().InitParams();

    const auto Item = Contract(June);
    EXPECT_EQ(Item->GetBasis(), -60);
    EXPECT_EQ(Item->GetDaysToExpiry(), 39);
    // 255 / 300 (commissions of 150 and 75, 30 of transfer fee) + 19.20 / 300 to open, and 750 yuan of stamp
    // duty more to close.
    EXPECT_EQ(Item->GetTotalCost(), 4.328_cur);
    EXPECT_EQ(Item->GetRequiredCapital(), 1'057'474.2_cur); // (0.12 * 2560 / 0.3 + 2500 + 0.914) * 300
    EXPECT_EQ(Item->GetCapitalCost(), 19.0933_cur);         // 39 days at 5 %
    EXPECT_EQ(Item->GetImpactCost(), 7.56_cur);
    EXPECT_EQ(Item->GetTrackingCost(), 5);
    EXPECT_EQ(Item->GetArbProfit(), 24.0187_cur);
    EXPECT_EQ(Item->GetReturnRatio(), 0.6814_cur);
    EXPECT_EQ(Item->GetYieldYearRatio(), 6.2898_cur);
    EXPECT_EQ(Item->GetUpperBound(), 2535.9813_cur);
    EXPECT_EQ(Item->GetLowerBound(), 2464.0187_cur);

    // Through the books the baskets stand at 2502.50 and 2497.50.
    EXPECT_EQ(Item->GetLevelBasis(Open), 57.3_cur);
    EXPECT_EQ(Item->GetLevelBasis(Close), 62.7_cur);
    EXPECT_EQ(Item->GetImpactPoint(Open), 2.5_cur);
    EXPECT_EQ(Item->GetImpactPoint(Close), 2.5_cur);

    PushQuote(Traded("600001", 10.06_cur));
    EXPECT_EQ(Item->GetCombBasis(Open), 50);
    EXPECT_EQ(Item->GetTrackBasis(Close), 10);
    Live(Open)->SetIndexNum(0);
    EXPECT_EQ(Item->GetCombBasis(Open), 0);
}

// A host left running overnight counts the days from the new date, and the capital cost with them.
TEST_F(TContractFiguresTest, CountTheDaysToExpiryAgainOnTheNextDay) {
    LoadBaskets();
    Params()->SetFundRate(5);
    Controllor().InitParams();
    const auto Item = Contract(June);
    ASSERT_EQ(Item->GetDaysToExpiry(), 39);
    ASSERT_EQ(Item->GetCapitalCost(), 19.0933_cur);

    // The new day has its own monitor and live baskets, as after a restart.
    Pass(24 * 3'600'000, 3'600'000);
    LoadBaskets();
    const auto Again = Contract(June);
    EXPECT_EQ(Again->GetDaysToExpiry(), 38);
    EXPECT_EQ(Again->GetCapitalCost(), 18.6037_cur); // 38 days at 5 % of the same capital
}

// The same stocks for one contract, stored as one index unit or as two of double the amounts.
TEST_F(TContractFiguresTest, CostAContractTheSameHoweverTheBasketCountsItsUnits) {
    SendQuote(Traded(SpotIndexCode, 2500).Stamp(30, 0));
    SendQuote(Traded(June, 2560, 0.2_cur).Volume(100'000'000));
    SendQuote(Traded("600001", 10));
    SendQuote(Traded("000001", 20, 0.02_cur));
    for (const int Units : {1, 2}) {
        for (const TArbSide Direct : {Open, Close}) {
            LoadLive(Direct, {{"600001", 50'000 * Units}, {"000001", 12'500 * Units}}, 1, June);
            Live(Direct)->SetIndexNum(Units);
        }
        Monitor()->LoadParams();
        const auto Item = Contract(June);
        EXPECT_EQ(Item->GetCombBasis(Open), 60) << Units;
        EXPECT_EQ(Item->GetTotalCost(), 4.328_cur) << Units;
        EXPECT_EQ(Item->GetArbProfit(), 55.672_cur) << Units;
    }
}

// Three contracts sold against three index units of stocks: each contract costs what the stocks of one cost
// (4.328 points), worked out at once from the basket as it is rebuilt, sold off and bought back, and nothing
// while no contract is held.
TEST_F(TContractFiguresTest, CountTheCostsOfAHeldBasketPerContractHeld) {
    LoadBaskets();
    const auto Position = Book()->AddBasket(June);
    const struct {
        const char* Code;
        int Amount;
        const char* Exchange;
    } Holdings[] = {{"600001", 150'000, "1"}, {"000001", 37'500, "2"}};
    std::vector<Ref<IHoldItem>> Items;
    for (const auto& [Code, Amount, Exchange] : Holdings) {
        const auto Item = Items.emplace_back(Position->AddHoldItem(Code, Code, "A1", Exchange));
        Item->SetHoldAmount(Amount);
        Item->SetFreeAmount(Amount);
        Item->SetHoldAmountAcc(Amount);
        Item->SetHoldAmountAccE(Amount);
        Item->SaveToNode();
    }
    const auto Leg = Position->GetFutuHold();
    Leg->SetHoldAmount(3);
    const auto Item = Contract(June);
    ASSERT_EQ(Item->GetTotalCost(), 4.328_cur);

    Live(Close)->ChangeHoldBasket(Position.Get());
    Settle();
    ASSERT_EQ(Live(Close)->GetMarketBalance(), 2'250'000);
    EXPECT_EQ(Item->GetTotalCost(), 4.328_cur);
    EXPECT_EQ(Item->GetArbProfit(), 55.672_cur);
    EXPECT_EQ(Item->GetUpperBound(), 2504.328_cur);

    // The Shenzhen stock sold: 2040 yuan of fees left to sell the rest, on three contracts and then on one.
    Items[1]->SetFreeAmount(0);
    Position->NotifyChange(TChangeKind::Modified, Items[1].Get());
    EXPECT_EQ(Item->GetTotalCost(), 0.914_cur + 2.2667_cur + 0.064_cur);
    Leg->SetHoldAmount(1);
    Position->NotifyChange(TChangeKind::Modified, Leg.Get());
    EXPECT_EQ(Item->GetTotalCost(), 0.914_cur + 6.8_cur + 0.064_cur);

    // No contract left to count the selling fees on: what the opening and the rates alone decide stays.
    Params()->SetXHImpactCost(0.1_cur);
    Monitor()->LoadParams();
    const Currency Capital = Item->GetRequiredCapital();
    ASSERT_NE(Capital, 0);
    Leg->SetHoldAmount(0);
    Position->NotifyChange(TChangeKind::Modified, Leg.Get());
    EXPECT_EQ(Item->GetTotalCost(), 0);
    EXPECT_EQ(Item->GetArbProfit(), 0);
    EXPECT_EQ(Item->GetUpperBound(), 0);
    EXPECT_EQ(Item->GetOpportunityText(), "无机会");
    EXPECT_EQ(Item->GetRequiredCapital(), Capital);
    EXPECT_EQ(Item->GetImpactCost(), 5); // 2 x 2500 x 0.1 %

    // With the position gone nothing is left to sell.
    Position->ClearAll();
    ASSERT_EQ(Live(Close)->GetCount(), 0);
    EXPECT_EQ(Item->GetTotalCost(), 0.914_cur + 0.064_cur);
}

// 50,000 yuan of cash and a member without a quote: the books give the basket no value, neither before its
// multiple is set nor after, so the level basis reports the book and no premium is seen.
TEST_F(TContractFiguresTest, GiveNoBookFiguresWhileAMemberCannotBeValued) {
    SendQuote(Traded(SpotIndexCode, 2500).Stamp(30, 0));
    SendQuote(Traded(June, 2560, 0.2_cur).Volume(100'000'000));
    SendQuote(Traded("600001", 10));
    SendQuote(Quote("000001"));
    Params()->SetCodeWarning(true);
    Params()->SetWarnBasis(true);
    Params()->SetTwoOBasis(50);
    Controllor().InitParams();
    const auto Source = StoreBasket("cash", {{"600001", 50'000}, {"000001", 12'500}});
    Source->SetBasketBalance(50'000);
    const auto Basket = Live(Open);
    const auto Item = Contract(June);

    Basket->ChangeBasket(Source.Get(), June);
    Pass(2000);
    EXPECT_EQ(Basket->GetUnitLevelBalance(), 0);
    Basket->SetMultiples(1);
    Pass(2000);
    EXPECT_EQ(Basket->GetUnitLevelBalance(), 0);
    EXPECT_EQ(Item->GetLevelBasis(Open), -9'999'999);
    EXPECT_EQ(Item->GetImpactPoint(Open), 0);
    EXPECT_EQ(Item->GetOpportunityText(), "无机会");
    EXPECT_THAT(LogTexts("盘口点位"), ElementsAre("建仓盘口点位异常"));

    // Quoted, it is valued with its cash: 50,000 + 500,500 + 250,250 against 800,000 at the last prices.
    PushQuote(Traded("000001", 20, 0.02_cur));
    Pass(1000);
    EXPECT_EQ(Basket->GetUnitLevelBalance(), 800'750);
    EXPECT_EQ(Item->GetImpactPoint(Open), 2.5_cur);
    EXPECT_EQ(Item->GetLevelBasis(Open), 2559.8_cur - 2669.17_cur);
}

// A member that has had no quote is missing from the market value, so there is no basket point until it has.
TEST_F(TContractFiguresTest, ShowNoBasketPointBeforeEveryMemberIsQuoted) {
    LoadBaskets();
    LoadLive(Open, {{"600001", 50'000}, {"000001", 12'500}, {"609999", 100}}, 1, June);
    ASSERT_FALSE(Live(Open)->GetAllReceived());
    EXPECT_EQ(Contract(June)->GetCombBasis(Open), 0);
    EXPECT_EQ(Contract(June)->GetImpactPoint(Open), 0);

    Live(Open)->RemoveItem(Live(Open)->GetItemByCode("609999").Get());
    EXPECT_EQ(Contract(June)->GetCombBasis(Open), 60);
}

TEST_F(TContractFiguresTest, ShowNoOpportunityWhileTheIndexIsMissing) {
    Services().Quotes().SetFeedStopped(TMarketClass::Stock, true);
    Params()->SetCodeWarning(true);
    Controllor().InitParams();

    EXPECT_GT(Contract()->GetFutuPrice(), 0);
    EXPECT_EQ(Contract()->GetBasis(), 0);
    EXPECT_EQ(Contract()->GetRequiredCapital(), 0);
    EXPECT_EQ(Contract()->GetOpportunityText(), "无机会");
}

TEST_F(TContractFiguresTest, JudgeTheOpportunityByTheTradersSettings) {
    LoadBaskets();
    struct TCase {
        bool CodeWarning;
        bool WarnBasis;
        Currency OpenBasis;
        double MinYield;
        std::string_view Text;
        Currency Futures = 2560;
    };
    // At 2560 the yield is 14.58 % (55.672 points on 1,057,474.20 yuan for 39 days). At 2440, below the lower
    // bound of 2495.678, selling the stocks and buying the contract yields 14.78 % (55.678 points, costs of
    // 4.322 at this price, on 1,043,073.30 yuan).
    const TCase Cases[] = {
        {false, false, 0, 0, "无机会"},
        {false, false, 0, 14, "正向机会"},
        {false, false, 0, 15, "无机会"},
        {false, false, 0, 14.7, "反向机会", 2440},
        {false, false, 0, 14.8, "无机会", 2440},
        {false, false, 0, 0, "无机会", 2440},
        {true, false, 59, 0, "基差大于建仓基差"},
        {true, false, 60, 14, "无机会"},
        {true, true, 59, 0, "无机会"},
        {true, true, 57, 0, "基差大于建仓基差"},
    };
    for (const TCase& Case : Cases) {
        Contract(June)->SetFutuPrice(Case.Futures, Case.Futures - 0.2_cur, Case.Futures + 0.2_cur, 2560);
        Params()->SetCodeWarning(Case.CodeWarning);
        Params()->SetWarnBasis(Case.WarnBasis);
        Params()->SetTwoOBasis(Case.OpenBasis);
        Params()->SetMinYieldYearRatiot(Case.MinYield);
        Monitor()->LoadParams();
        EXPECT_EQ(Contract(June)->GetOpportunityText(), Case.Text) << &Case - Cases;
    }
}

TEST_F(TContractFiguresTest, ReportABookWithoutPriceOnce) {
    LoadBaskets();
    auto Rec = Traded(June, 2560, 0.2_cur);
    EXPECT_EQ(Contract(June)->GetLevelBasis(Close), 62.7_cur);
    ClearLogs();

    Contract(June)->SetFutuPrice(2560, 2559.8_cur, 0, 2560);
    EXPECT_EQ(Contract(June)->GetLevelBasis(Close), 9'999'999);
    EXPECT_EQ(Contract(June)->GetLevelBasis(Close), 9'999'999);
    EXPECT_EQ(Contract(June)->GetLevelBasis(Open), 57.3_cur);

    PushQuote(Rec);
    EXPECT_EQ(Contract(June)->GetLevelBasis(Close), 62.7_cur);
    EXPECT_THAT(LogTexts("盘口点位"), ElementsAre("平仓盘口点位异常", "平仓盘口点位恢复正常"));
}

TEST_F(TContractFiguresTest, StopAutomaticTradingOnceForEachAbnormalImpact) {
    Exchange().FuturesAccount().SetValue("FutuLogExcept", "1");
    LoadBaskets();
    const auto Form = Make<TAutoTradeForm>();
    Controllor().SetAutoTradeFrm(Form);
    const auto ImpactAt = [&](Currency LevelPoint, std::string_view Code = June) {
        Live(Open)->SetLevelBalance(LevelPoint * 300);
        return Contract(Code)->GetImpactPoint(Open);
    };

    EXPECT_EQ(ImpactAt(2510), 10);
    EXPECT_EQ(ImpactAt(2512, NearContract), 12);
    EXPECT_EQ(Form->Stops, 0);
    ImpactAt(2512);
    ImpactAt(2513);
    EXPECT_TRUE(Contract(June)->GetDirState(Open));
    EXPECT_FALSE(Contract(June)->GetDirState(Close));
    EXPECT_THAT(LogTexts("冲击点位"),
                ElementsAre("建冲击点位12.00大于设定的冲击异常点位10.00, 自动套利将自动停止"));

    ImpactAt(2501);
    ImpactAt(2480);
    EXPECT_EQ(Form->Stops, 2);

    const TStrings Lines = SplitLines(ReadFile(SubFolder(Home(), "logs") + "20240514CodeHQDetail.log"));
    ASSERT_EQ(Lines.size(), 8U);
    EXPECT_EQ(Lines[0], "记录建仓组合open中的代码行情 "
                        "基差监控异常冲击点位12.00当前组合市值750000.00盘口市值753600.00组合冲击点位12.00");
    EXPECT_EQ(Lines[1], "code: 600001 np: 10000 pp: 10000 bp1: 9990 bp2: 9980 bp3: 9970 bp4: 9960 bp5: 9950 "
                        "ba1: 100000 ba2: 100000 ba3: 100000 ba4: 100000 ba5: 100000 "
                        "sp1: 10010 sp2: 10020 sp3: 10030 sp4: 10040 sp5: 10050 "
                        "sa1: 100000 sa2: 100000 sa3: 100000 sa4: 100000 sa5: 100000 ");
    EXPECT_EQ(Lines[3], "");

    LoadLive(Open, {{"600001", 100}}, 1, June);
    EXPECT_FALSE(Contract(June)->GetDirState(Open));
}

// While a far month shows no book the role of main contract may pass to another contract and come back. The
// contract that takes it back has its impact judged anew, so that automatic trading, started again meanwhile,
// stops again.
TEST_F(TContractFiguresTest, JudgeTheImpactAnewWhenTheMainContractComesBack) {
    SendQuote(Traded("IF2412", 2500).Bids({}));
    LoadBaskets();
    const auto Form = Make<TAutoTradeForm>();
    Controllor().SetAutoTradeFrm(Form);
    Live(Open)->SetLevelBalance(2512 * 300);
    Contract(June)->GetImpactPoint(Open);
    EXPECT_EQ(Form->Stops, 1);

    SendQuote(Traded(June, 2560).Volume(100'000'100).Bids({})); // locked at its limit
    SendQuote(Traded(NearContract, 2555, 0.2_cur).Volume(1000));
    ASSERT_EQ(Monitor()->GetMainCode(), NearContract);
    EXPECT_FALSE(Contract(June)->GetDirState(Open));
    SendQuote(Traded(June, 2560, 0.2_cur).Volume(100'000'200));
    ASSERT_EQ(Monitor()->GetMainCode(), June);
    EXPECT_FALSE(Contract(NearContract)->IsMainContract());

    Contract(June)->GetImpactPoint(Open);
    EXPECT_EQ(Form->Stops, 2);
    EXPECT_TRUE(Contract(June)->GetDirState(Open));
}

TEST(FuturesFee, StaysWithinItsBoundsAndKeepsTheSignOfTheValue) {
    Sim::TFeeSchedule Schedule;
    Schedule.IndexFutures = {.Rate = 0.0001, .PerLot = 1, .Minimum = 5, .Maximum = 100};
    const auto List = Sim::NewFeeLists(Schedule).Futures;
    const auto Fee = [&](Currency Value, int Count, const char* Code = "IF2406") {
        return CalcFee(List.Get(), TFutuFeeKind::Open, Code, Value, Count);
    };
    EXPECT_EQ(Fee(300'000, 2), 32);
    EXPECT_EQ(Fee(-300'000, 2), -32);
    EXPECT_EQ(Fee(10'000, 1), 5);
    EXPECT_EQ(Fee(-10'000, 1), -5);
    EXPECT_EQ(Fee(3'000'000, 4), 100);
    EXPECT_EQ(Fee(0, 1), 0);
    EXPECT_EQ(Fee(10'000, 1, "XX2406"), 0);
}

} // namespace
} // namespace Vantrel::Basis
