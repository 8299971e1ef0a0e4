#include "uBondMonitorTest.h"

#include "uBondEntry.h"
#include "uBondFormulas.h"
#include "uBondFutuList.h"
#include "uBondList.h"
#include "uDBModule.h"

namespace Vantrel::Bond {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::string NameOf(const Ref<IVantrelMonitorItem>& Pair) {
    return Pair ? Pair->GetFutuItem()->GetCode() + "/" + Pair->GetBondItem()->GetCode() : "none";
}

class TVantrelMonitorTest : public TBondMonitorTest {
protected:
    void Start() {
        StartMonitor();
        FSubscription = {Monitor.Get(), this, FGate.Bind<&TVantrelMonitorTest::OnChange>(this)};
    }
    TStrings TakeNotices() { return FNotices.Exchange({}); }
    TStrings PairNames() {
        TStrings Names;
        for (const auto& Pair : ItemsOf(*Monitor))
            Names.push_back(NameOf(Pair));
        return Names;
    }

private:
    void OnChange(TChangeKind Kind, IInterface* Item) {
        EXPECT_EQ(Kind, TChangeKind::Quote);
        FNotices.Update(
            [Name = NameOf(Supports<IVantrelMonitorItem>(Item))](TStrings& All) { All.push_back(Name); });
    }

    TGuarded<TStrings> FNotices;
    // A notice on the quote thread may still be on its way when the subscription ends.
    TCallGate FGate;
    TSubscription FSubscription;
};

TEST_F(TVantrelMonitorTest, PairsEachContractWithTheBondsAliveAtItsDelivery) {
    Start();
    EXPECT_THAT(PairNames(), ElementsAre("TF2406/900001", "TF2406/900002", "TF2406/900003", "TF2409/900001",
                                         "TF2409/900002", "TF2409/900003", "TF2412/900001", "TF2412/900003"));
    EXPECT_EQ(NameOf(Monitor->FindItem(BondC, "tf2409")), "TF2409/900003");
    EXPECT_FALSE(Monitor->FindItem(ShortBond, "TF2412"));
    EXPECT_FALSE(Monitor->GetItem(8));

    const auto Sent = Requests().Sent(FN_CALC_PARAMS);
    ASSERT_EQ(Sent.size(), 1u);
    EXPECT_EQ(Sent[0].Params, (Sim::TFields{{"Bonds", "1,900001|2,900002|1,900003"},
                                            {"QueryKey", "keyTF2412"},
                                            {"Contracts", "TF2406,TF2409,TF2412"}}));
    EXPECT_EQ(Services().Quotes().RegistrationCount(), 7);
}

TEST_F(TVantrelMonitorTest, WorksOutTheBasisWithAndWithoutACouponOnTheWay) {
    Unusual[BondC] = {{"CouponDate", "20240713"}};
    Unusual[ShortBond] = {{"CouponFrequency", "0"}};
    Start();
    Price("204007", 2.468_cur);
    EXPECT_EQ(Monitor->GetRepoRate(), 0.0247_cur);
    Price("204007", 2.5_cur);
    Price("TF2406", 100);
    Price(BondA, 101);
    Price(BondC, 101);

    const auto Plain = Monitor->FindItem(BondA, "TF2406");
    const double Carry = 1.75 * 90 / 182 - 102 * 0.025 * 90 / 365;
    EXPECT_DOUBLE_EQ(Plain->GetGrossBasis(), 1);
    EXPECT_NEAR(Plain->GetImpliedRepoRate(), (101.5 - 102) / 102 * 365 / 90, 1e-12);
    EXPECT_NEAR(Plain->GetCarry(), Carry, 1e-12);
    EXPECT_NEAR(Plain->GetNetBasis(), 1 - Carry, 1e-12);

    const auto WithCoupon = Monitor->FindItem(BondC, "TF2406");
    EXPECT_NEAR(WithCoupon->GetImpliedRepoRate(), 365 * 1.25 / (102 * 90 - 1.75 * 30), 1e-12);
    EXPECT_NEAR(WithCoupon->GetCarry(), Carry, 1e-12);

    // Without coupons a year there is no carry, but the rate needs none.
    Price(ShortBond, 101);
    const auto Unsplit = Monitor->FindItem(ShortBond, "TF2406");
    EXPECT_NEAR(Unsplit->GetImpliedRepoRate(), (101.5 - 102) / 102 * 365 / 90, 1e-12);
    EXPECT_EQ(std::pair(Unsplit->GetCarry(), Unsplit->GetNetBasis()), std::pair(0.0, 0.0));
    EXPECT_TRUE(DebugLogged("无利息支付： 期货最新价：100.0000 转换因子：1.0000 持有期应计利息: 1.5000"));
    EXPECT_TRUE(DebugLogged("有利息支付：期货代码：TF2406国债代码：900003"));
}

// The carry is financed at the repo rate, so a new rate reaches every pair without a quote of its own.
TEST_F(TVantrelMonitorTest, ANewRepoRateWorksOutEveryPairsCarryAgain) {
    Start();
    Price("TF2406", 100);
    Price(BondA, 101);
    Price("204007", 2.5_cur);
    Settle();
    const auto Pair = Monitor->FindItem(BondA, "TF2406");
    const auto CarryAt = [](double Rate) { return 1.75 * 90 / 182 - 102 * Rate * 90 / 365; };
    EXPECT_NEAR(Pair->GetCarry(), CarryAt(0.025), 1e-12);
    TakeNotices();

    Price("204007", 3_cur);
    Settle();
    EXPECT_NEAR(Pair->GetCarry(), CarryAt(0.03), 1e-12);
    EXPECT_NEAR(Pair->GetNetBasis(), 1 - CarryAt(0.03), 1e-12);
    EXPECT_EQ(TakeNotices(), PairNames());
    Price("204007", 3_cur);
    Settle();
    EXPECT_THAT(TakeNotices(), IsEmpty());

    // The next morning, before the repo's first trade, the carry is financed at the repo's close, not free of
    // charge; a quote with neither price leaves the rate.
    for (const Currency Close : {3.2_cur, 0_cur}) {
        PushQuote(Quote("204007").Last(0).PrevClose(Close));
        Settle();
        EXPECT_EQ(Monitor->GetRepoRate(), 0.032_cur) << Close;
        EXPECT_NEAR(Pair->GetCarry(), CarryAt(0.032), 1e-12) << Close;
    }
}

TEST_F(TVantrelMonitorTest, CountsEveryCouponPaidBeforeDelivery) {
    // Half-yearly on 20 March and 20 September; the host names the first coupon on the way.
    LastDelivery["TF2412"] = "20250415";
    Unusual[BondC] = {{"CouponDate", "20240920"}};
    // A date from before the trade date was the seller's coupon, and the walk goes on from it.
    Unusual[BondA] = {{"CouponDate", "20240320"}};
    Start();
    Price("TF2412", 100);
    Price(BondC, 101);
    Price(BondA, 101);

    // 336 days held; the coupons of 1.75 are paid 207 and 26 days before delivery.
    const auto Pair = Monitor->FindItem(BondC, "TF2412");
    EXPECT_NEAR(Pair->GetImpliedRepoRate(), 365 * (101.5 + 2 * 1.75 - 102) / (102 * 336 - 1.75 * (207 + 26)),
                1e-12);
    EXPECT_NEAR(Pair->GetCarry(), 1.75 * 336 / 182, 1e-12);
    EXPECT_EQ(Monitor->FindItem(BondA, "TF2412")->GetImpliedRepoRate(), Pair->GetImpliedRepoRate());

    // On a schedule that ends first, or with a coupon date of the host's that lies off the schedule.
    const TCouponSchedule Schedule{EncodeDate(2022, 3, 20), EncodeDate(2025, 3, 20), 2};
    const auto Dates = [&](TDateTime First, TDateTime Last) { return CouponDatesFrom(Schedule, First, Last); };
    EXPECT_THAT(Dates(EncodeDate(2024, 9, 20), EncodeDate(2025, 9, 1)),
                ElementsAre(EncodeDate(2024, 9, 20), EncodeDate(2025, 3, 20)));
    EXPECT_THAT(Dates(EncodeDate(2024, 7, 13), EncodeDate(2025, 3, 19)),
                ElementsAre(EncodeDate(2024, 7, 13), EncodeDate(2024, 9, 20)));
    EXPECT_THAT(CouponDatesFrom({Schedule.ValueDate, Schedule.Maturity, 0}, EncodeDate(2024, 9, 20),
                                EncodeDate(2025, 9, 1)),
                ElementsAre(EncodeDate(2024, 9, 20)));
}

TEST_F(TVantrelMonitorTest, NotifiesOfThePairsThatAQuoteTouches) {
    Unusual[BondC] = {{"ConversionFactor", ""}};
    Start();
    Price(ShortBond, 100);
    EXPECT_THAT(TakeNotices(), ElementsAre("TF2406/900002", "TF2409/900002"));
    EXPECT_EQ(Monitor->FindItem(ShortBond, "TF2406")->GetGrossBasis(), 0);

    Price("TF2409", 99);
    EXPECT_THAT(TakeNotices(), ElementsAre("TF2409/900001", "TF2409/900002"));
    Price("TF2409", 99);
    Price("TF2409", 0);
    Price(BondC, 100);
    EXPECT_THAT(TakeNotices(), IsEmpty());

    // A bond that loses its price loses its yield but keeps its basis.
    const auto Pair = Monitor->FindItem(ShortBond, "TF2409");
    EXPECT_NEAR(Pair->GetBondItem()->GetMaturityYield(), 0.75 / 101 * 365 / 127, 1e-12);
    Price(ShortBond, 0);
    EXPECT_EQ(TakeNotices().size(), 2u);
    EXPECT_EQ(Pair->GetBondItem()->GetMaturityYield(), 0);
    EXPECT_DOUBLE_EQ(Pair->GetGrossBasis(), 1);
}

TEST_F(TVantrelMonitorTest, KeepsTheGrossBasisAloneWithoutAHoldingPeriod) {
    LastDelivery["TF2406"] = "20240514";
    LastDelivery["TF2409"] = "";
    Start();
    Price("TF2406", 100);
    Price("TF2409", 99);
    TakeNotices();
    Price(BondA, 101);

    EXPECT_THAT(TakeNotices(), ElementsAre("TF2409/900001", "TF2412/900001"));
    for (const auto& [Contract, Basis] : {std::pair("TF2406", 1.0), std::pair("TF2409", 2.0)}) {
        const auto Pair = Monitor->FindItem(BondA, Contract);
        EXPECT_EQ(std::tuple(Pair->GetGrossBasis(), Pair->GetImpliedRepoRate(), Pair->GetCarry(),
                             Pair->GetNetBasis()),
                  std::tuple(Basis, 0.0, 0.0, 0.0));
    }
}

TEST_F(TVantrelMonitorTest, AppliesLateParametersToThePriceItHasAndSurvivesABadRow) {
    Unusual[BondA] = {{"TradeDate", "2024-05-14"}};
    Unusual[BondC] = {{"ModifiedDuration", "5.123456"}, {"PointValue", "0.05"}, {"Convexity", "30.5"}};
    Unusual[ShortBond] = {{"CouponFrequency", "x"}};
    Requests().SetFault(FN_CALC_PARAMS, {.DelayMs = 1000});
    Start();
    Price(BondC, 100);
    const auto Bond = Monitor->GetBondList()->FindByCode(BondC);
    EXPECT_EQ(Bond->GetMaturityYield(), 0);

    Pass(1000);
    EXPECT_NEAR(Bond->GetMaturityYield(), 0.034, 0.001);
    EXPECT_EQ(std::tuple(Bond->GetModifiedDuration(), Bond->GetPointValue(), Bond->GetConvexity(),
                         Bond->GetAccruedInterest(), Bond->GetRemainCoupons()),
              std::tuple(5.1235, 0.05, 30.5, 1.0, 10));
    EXPECT_EQ(Monitor->FindItem(ShortBond, "TF2406")->GetCouponFrequency(), 1);
    const auto Broken = Monitor->FindItem(BondA, "TF2406");
    EXPECT_EQ(std::tuple(Broken->GetDeliveryAccruedInterest(), Broken->GetPeriodDays()), std::tuple(1.5, 0));
    EXPECT_TRUE(DebugLogged("BaseAsyncCallBack接收到查询异常"));
    // Every pair that the reply reached is worked out again and told of, in the order of the rows.
    EXPECT_EQ(TakeNotices(), PairNames());
}

// The host may answer a request that the library sent before it stopped.
TEST_F(TVantrelMonitorTest, ParametersThatArriveAfterTheEndReachNothing) {
    Requests().SetFault(FN_CALC_PARAMS, {.DelayMs = 1000});
    StartMonitor();
    Price(BondC, 100);
    const auto Bond = Monitor->GetBondList()->FindByCode(BondC);
    Monitor = nullptr;
    StopLibrary();
    Pass(1000);
    EXPECT_EQ(Bond->GetMaturityYield(), 0);
    EXPECT_EQ(Services().Quotes().RegistrationCount(), 0);
}

TEST_F(TVantrelMonitorTest, RunsOnWhenTheHostRefusesItsRequests) {
    for (const int Function : {FN_BOND_ELEMENTS, FN_FUTU_CONTRACT_INFO, FN_CALC_PARAMS})
        Requests().SetFault(Function, {.ResultCode = 1});
    Start();
    Price("TF2406", 100);
    EXPECT_EQ(Monitor->GetCount(), 0);
    EXPECT_EQ(Monitor->GetBondFutuList()->FindByCode("tf2412")->GetLastDeliveryDateText(), "");
    EXPECT_FALSE(Monitor->GetCTDItem("TF2406"));
    EXPECT_EQ(Services().Quotes().RegistrationCount(), 4);
}

TEST_F(TVantrelMonitorTest, ChoosesTheGreatestFigureUnlessABondIsFixed) {
    Start();
    Price("204007", 2.5_cur);
    Price("TF2406", 100);
    for (const char* Bond : {BondA, ShortBond, BondC})
        Price(Bond, 101);
    Settle();
    const struct {
        TCTDMode Mode;
        void (IVantrelMonitorItem::*Set)(double);
        std::array<double, 3> Figures;
        const char* Expected;
    } Cases[] = {
        {TCTDMode::ImpliedRepoRate,
         &IVantrelMonitorItem::SetImpliedRepoRate,
         {0.033333, 0.033331, 0},
         "TF2406/900001"},
        {TCTDMode::ImpliedRepoRate,
         &IVantrelMonitorItem::SetImpliedRepoRate,
         {-0.02, -0.005, -0.01},
         "TF2406/900002"},
        {TCTDMode::GrossBasis, &IVantrelMonitorItem::SetGrossBasis, {0.5, 0.8, 0.8}, "TF2406/900002"},
        {TCTDMode::NetBasis, &IVantrelMonitorItem::SetNetBasis, {-0.1, 0, -0.3}, "none"},
        {TCTDMode{3}, &IVantrelMonitorItem::SetNetBasis, {1, 2, 3}, "none"},
        {TCTDMode::NetBasis, &IVantrelMonitorItem::SetNetBasis, {1, 2, 3}, "TF2406/900003"},
    };
    for (const auto& Case : Cases) {
        Monitor->SetCTDMode(Case.Mode);
        for (int Index = 0; const double Figure : Case.Figures)
            ((*Monitor->GetItem(Index++)).*Case.Set)(Figure);
        EXPECT_EQ(NameOf(Monitor->GetCTDItem("tf2406")), Case.Expected);
    }

    GetDBModule().SetCTD("TF2406", BondA);
    EXPECT_EQ(NameOf(Monitor->GetCTDItem("TF2406")), "TF2406/900001");
    Monitor->DeleteBond(BondA);
    // The quotes come again with the new subscription, and recalculate the pairs that are left.
    Settle();
    Monitor->FindItem(ShortBond, "TF2406")->SetNetBasis(2);
    Monitor->FindItem(BondC, "TF2406")->SetNetBasis(3);
    EXPECT_EQ(NameOf(Monitor->GetCTDItem("TF2406")), "TF2406/900003");

    // A bond without a price has no rate, and its pair's 0 does not beat the others' negative rates.
    Price(BondC, 0);
    Monitor->SetCTDMode(TCTDMode::ImpliedRepoRate);
    Monitor->FindItem(ShortBond, "TF2406")->SetImpliedRepoRate(-0.01);
    Monitor->FindItem(BondC, "TF2406")->SetImpliedRepoRate(0);
    EXPECT_EQ(NameOf(Monitor->GetCTDItem("TF2406")), "TF2406/900002");
    // Nor does a basis that it kept from the price it had.
    Monitor->SetCTDMode(TCTDMode::GrossBasis);
    Monitor->FindItem(ShortBond, "TF2406")->SetGrossBasis(0.5);
    Monitor->FindItem(BondC, "TF2406")->SetGrossBasis(0.9);
    EXPECT_EQ(NameOf(Monitor->GetCTDItem("TF2406")), "TF2406/900002");
}

// After the close no quote follows the parameters, so the figures and the CTD come from the prices at hand.
TEST_F(TVantrelMonitorTest, LateParametersWorkOutThePricedPairsAndTheirCTDWithoutAQuote) {
    Requests().SetFault(FN_CALC_PARAMS, {.DelayMs = 1000});
    Start();
    Price("TF2406", 100);
    Price(BondA, 101.2_cur);
    Price(ShortBond, 100.8_cur);
    Price(BondC, 101);
    Settle();
    EXPECT_FALSE(Monitor->GetCTDItem("TF2406"));
    EXPECT_THAT(TakeNotices(), IsEmpty());

    Pass(1000);
    // Invoice price 100 x 1 + 1.5 against the dirty price B + 1, over the 90 days to delivery.
    const auto Rate = [](double Clean) { return (101.5 - (Clean + 1)) / (Clean + 1) * 365 / 90; };
    for (const auto& [Bond, Clean] : {std::pair{BondA, 101.2}, {ShortBond, 100.8}, {BondC, 101.0}}) {
        const auto Pair = Monitor->FindItem(Bond, "TF2406");
        EXPECT_NEAR(Pair->GetImpliedRepoRate(), Rate(Clean), 1e-9) << Bond;
        EXPECT_NEAR(Pair->GetGrossBasis(), Clean - 100, 1e-9) << Bond;
    }
    EXPECT_EQ(NameOf(Monitor->GetCTDItem("TF2406")), "TF2406/900002");
    // The other contracts have no price yet, and so no figures and no CTD.
    EXPECT_EQ(Monitor->FindItem(BondA, "TF2409")->GetImpliedRepoRate(), 0);
    EXPECT_FALSE(Monitor->GetCTDItem("TF2409"));
    EXPECT_EQ(TakeNotices(), PairNames());

    Price(BondC, 100.5_cur);
    EXPECT_EQ(NameOf(Monitor->GetCTDItem("TF2406")), "TF2406/900003");
}

// A program left running overnight works the pairs out from the new trade date's parameters, with no restart
// and no quote after midnight.
TEST_F(TVantrelMonitorTest, AsksForTheParametersAgainOnTheNextDay) {
    Start();
    Price("TF2406", 100);
    Price(BondA, 101.2_cur);
    Settle();
    const auto Pair = Monitor->FindItem(BondA, "TF2406");
    EXPECT_NEAR(Pair->GetImpliedRepoRate(), (101.5 - 102.2) / 102.2 * 365 / 90, 1e-9);
    // To the last trading day, 14 June.
    const auto DaysLeft = [&] { return Monitor->GetBondFutuList()->FindByCode("TF2406")->GetRemainDays(); };
    EXPECT_EQ(DaysLeft(), 31);

    // The host's reply for the next day: a day's more interest, and a day less to delivery.
    for (const char* Code : {BondA, ShortBond, BondC})
        Unusual[Code] = {{"TradeDate", "20240515"}, {"AccruedInterest", "1.02"}};
    Requests().SetFault(FN_CALC_PARAMS, {.DelayMs = 20'000});
    Pass(12 * 3600'000, 60'000); // 22:00, the same day
    EXPECT_EQ(Pair->GetTradeDate(), StartDate());
    EXPECT_EQ(Requests().Sent(FN_CALC_PARAMS).size(), 1);
    TakeNotices();

    // Past midnight, and before the reply: yesterday's figures are no longer shown as current.
    Pass(2 * 3600'000 + 5'000, 60'000);
    EXPECT_EQ(Requests().Sent(FN_CALC_PARAMS).size(), 2);
    EXPECT_FALSE(TVantrelMonitor::HasCalcParams(*Pair));
    EXPECT_FALSE(TVantrelMonitor::HasImpliedRepoRate(*Pair));
    EXPECT_FALSE(Monitor->GetCTDItem("TF2406"));
    EXPECT_EQ(TakeNotices(), PairNames());
    EXPECT_EQ(DaysLeft(), 30);

    Pass(60'000);
    EXPECT_EQ(Pair->GetTradeDate(), StartDate().AddDays(1));
    EXPECT_EQ(
        std::tuple(Pair->GetAccruedInterest(), Monitor->GetBondList()->FindByCode(BondA)->GetAccruedInterest()),
        std::tuple(1.02, 1.02));
    EXPECT_NEAR(Pair->GetImpliedRepoRate(), (101.5 - 102.22) / 102.22 * 365 / 89, 1e-9);
    EXPECT_EQ(NameOf(Monitor->GetCTDItem("TF2406")), "TF2406/900001");
    // Asked once for the new day, and every pair told of its new figures.
    EXPECT_EQ(Requests().Sent(FN_CALC_PARAMS).size(), 2);
    EXPECT_EQ(TakeNotices(), PairNames());
}

TEST_F(TVantrelMonitorTest, BondsEnteredByHandTakePartInTheFigures) {
    Services().Securities().Add(
        Sim::TSecurity::Of(Sim::TSecurityType::Bond, Sim::TExchangeId::Shenzhen, "900009", "国债09"));
    Unusual["900009"] = {{"AccruedInterest", "0"}};
    Start();
    const TDateTime Today = StartDate();
    TBondEntry Entry{"900009", "国债09", 100, 3, 0.03_cur, Today, Today, Today.AddMonths(60), 2};
    const auto Added = EnterBond(*Monitor, Entry);
    Settle();
    EXPECT_EQ(Requests().Sent(FN_CALC_PARAMS).back().Params.at("Bonds"), "2,900009");
    EXPECT_EQ(Added->GetTerm(), "5");
    Price("TF2412", 98);
    Price("900009", 100);
    EXPECT_NEAR(Added->GetMaturityYield(), 0.03, 1e-8);
    EXPECT_DOUBLE_EQ(Monitor->FindItem("900009", "TF2412")->GetGrossBasis(), 2);

    // A changed bond moves to the end and keeps what the host knew of it.
    Entry.Code = ShortBond;
    const auto Changed = EnterBond(*Monitor, Entry);
    EXPECT_EQ(Monitor->GetBondList()->GetItem(3), Changed);
    EXPECT_EQ(std::tuple(Changed->GetMarket(), Changed->GetBondType(), Changed->GetTerm()),
              std::tuple("2", "4", "5"));
    EXPECT_EQ(Monitor->GetCount(), 12);

    Monitor->DeleteBond("900009");
    Settle();
    EXPECT_EQ(Monitor->GetCount(), 9);
    EXPECT_FALSE(Monitor->GetBondList()->FindByCode("900009"));
    EXPECT_FALSE(Services().Quotes().IsCommitted("900009"));
    EXPECT_TRUE(Services().Quotes().IsCommitted(BondA));
}

class TBondMarketTest : public THostTest {};

TEST_F(TBondMarketTest, BondsComeAndGoWhileTheMarketMovesAndTheLibraryStops) {
    Ref<IVantrelMonitor> Monitor = GetVantrelMonitor();
    for (int Round = 0; Round < 20; ++Round) {
        Market().Step();
        const auto Bond = Monitor->GetBondList()->GetItem(0);
        EnterBond(*Monitor, {Bond->GetCode(),
                             Bond->GetName(),
                             Bond->GetFaceValue(),
                             Bond->GetCouponRate(),
                             0,
                             {},
                             *TryYMDToDate(Bond->GetValueDate()),
                             Bond->GetMaturity(),
                             Bond->GetCouponFrequency()});
        Monitor->GetCTDItem("TF2406");
    }
    Settle();
    ASSERT_GT(Monitor->GetBondList()->GetCount(), 20);
    for (const auto& Bond : ItemsOf(*Monitor->GetBondList()))
        EXPECT_NEAR(Bond->GetMaturityYield(), 0.03, 0.012) << Bond->GetCode();

    Monitor = nullptr;
    Market().Step();
    StopLibrary();
    EXPECT_EQ(Services().Quotes().RegistrationCount(), 0);
}

TEST_F(TBondMarketTest, AContractIsListedThroughItsLastTradingDay) {
    const struct {
        TDateTime Today;
        const char* Codes;
        int RemainDays;
    } Cases[] = {{EncodeDate(2014, 3, 14), "TF1403 TF1406 TF1409 ", 0},
                 {EncodeDate(2014, 3, 15), "TF1406 TF1409 TF1412 ", 90},
                 {EncodeDate(2014, 11, 5), "TF1412 TF1503 TF1506 ", 37},
                 {EncodeDate(2014, 12, 20), "TF1503 TF1506 TF1509 ", 83}};
    for (const auto& Case : Cases) {
        Clock::SetNow(Case.Today + StartTime);
        const Ref<IBondFutuList> List = Make<TBondFutuList>();
        std::string Codes;
        for (const auto& Contract : ItemsOf(*List))
            Codes += Contract->GetCode() + " ";
        EXPECT_EQ(Codes, Case.Codes);
        EXPECT_EQ(List->GetItem(0)->GetRemainDays(), Case.RemainDays);
    }
}

TEST_F(TBondMarketTest, CountsTheCouponsPaidUpToToday) {
    const struct {
        const char* ValueDate;
        int Frequency, Paid, LastDate, Total;
    } Cases[] = {{"20230514", 1, 1, 20240514, 7},  {"20230515", 1, 0, 20230515, 7},
                 {"20220831", 2, 3, 20240228, 16}, {"2023", 1, 0, 20240514, 7},
                 {"20200101", 0, 0, 20200101, 0},  {"20200101", 13, 0, 20200101, 130}};
    for (const auto& Case : Cases) {
        const Ref<IBondItem> Bond = Make<TBondItem>();
        Bond->SetValueDate(Case.ValueDate);
        Bond->SetMaturityDate("20300514");
        Bond->SetCouponFrequency(Case.Frequency);
        EXPECT_EQ(
            std::tuple(Bond->GetPaidCoupons(), Bond->GetLastCouponDate().ToYMD(), Bond->GetUnpaidCoupons()),
            std::tuple(Case.Paid, Case.LastDate, Case.Total - Case.Paid))
            << Case.ValueDate;
    }
}

} // namespace
} // namespace Vantrel::Bond
