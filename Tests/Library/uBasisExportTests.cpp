/*
 * Loads the plug-in on a simulated host and trades through the controllor that its exported
 * registry hands out. The first test imports the index basket, compares the contract's figures
 * with hand calculation, and looks for the stored basket and parameters after a restart. The
 * others unload during trading and leave out one host library at a time. References into the
 * plug-in are released before the TPlugIn object goes, since its destruction unloads the library.
 */
#include "uBasisControllorIntf.h"
#include "uBasisMonitorIntf.h"
#include "uBasketIntf.h"
#include "uErrors.h"
#include "uHostTest.h"
#include "uPositionIntf.h"
#include "uSimExchange.h"
#include "uSimPlugIn.h"

namespace Vantrel::Basis {
namespace {

class TBasisExportTest : public THostTest {
protected:
    TBasisExportTest() : THostTest({.StartLibrary = false}) {}

    static Ref<IBasisCList> RegistryOf(Sim::TPlugIn& PlugIn) {
        // List starts as null, so an export that writes nothing yields an empty Ref; the restart
        // test expects one after ClearSingletons.
        IBasisCList* List = nullptr;
        PlugIn.Module().Find(BasisCListExport)(&List);
        return Ref<IBasisCList>::Adopt(List);
    }

    std::string WriteIndexBasket() {
        std::string Lines;
        for (const auto& [Code, Amount] : Market().IndexBasket())
            Lines += Format("%s,,%d\r\n", Code, Amount);
        WriteFile(Home() + "basket.txt", Lines);
        return Home() + "basket.txt";
    }

    // A stock that has not traded stands at its previous close.
    Currency ValueOfIndexBasket() {
        Currency Value;
        for (const auto& [Code, Amount] : Market().IndexBasket()) {
            const TQuoteRec Rec = *Market().GetQuote(Code);
            // Unary plus makes a plain value of each field, so no reference into the record is
            // passed on.
            Value += Sim::FromThousandths(Rec.Prices.Last != 0 ? +Rec.Prices.Last : +Rec.PrevClose) * Amount;
        }
        return Value;
    }

    void TradeADay(IBasisControllor& Controllor);
};

void TBasisExportTest::TradeADay(IBasisControllor& Controllor) {
    const auto Params = Controllor.GetOtherParamList();
    // These rates are in percent: the impact costs come to 3520 * 0.01 % = 0.352 and 3500 * 0.05 %
    // = 1.75 points, the tracking error to 3500 * 0.1 % = 3.5.
    Params->SetFundRate(3.6);
    Params->SetQHImpactCost(0.01_cur);
    Params->SetXHImpactCost(0.05_cur);
    Params->SetTrackingError(0.1);
    Controllor.InitParams();

    std::string Error;
    const auto Stored = Controllor.GetBasketList()->CreateBasket("沪深300");
    ASSERT_TRUE(Stored->ImportFromFile(WriteIndexBasket(), Error, false)) << Error;
    Stored->SetIndexNum(1);
    const auto Live = Controllor.GetBasketList()->GetBasketExt(TArbSide::Open);
    Settle();
    Live->ChangeBasket(Stored.Get(), "IF2405");
    for (int Step = 0; Step < 5; ++Step)
        Market().Step();
    // The steps move the market; fixing index and contract afterwards makes the figures below
    // predictable. Stock prices stay where the steps left them, so the basket is compared through
    // ValueOfIndexBasket.
    Market().SetPrice(SpotIndexCode, 3500);
    Market().SetPrice("IF2405", 3520);
    Settle();
    EXPECT_EQ(Live->GetCodeCount(), 300);
    EXPECT_EQ(Live->GetMarketBalance(), ValueOfIndexBasket());

    // The only fee is 30 yuan a contract, or 0.1 points each way. The margin is 12 %, the risk limit 30 %, and
    // the contract has four days to run.
    const auto Contract = Controllor.GetMonitor()->FindItem("IF2405");
    EXPECT_EQ(Contract->GetBasis(), -20);
    // The 1408 is the margin, 3520 * 12 % = 422.4, divided by the risk limit of 0.3.
    EXPECT_EQ(Contract->GetRequiredCapital(), 1'472'430); // (1408 + 3500 + 0.1) * 300
    EXPECT_EQ(Contract->GetCapitalCost(), 1.9632_cur);    // 4908.1 * 3.6 % * 4 / 360
    EXPECT_EQ(Contract->GetImpactCost(), 4.204_cur);      // 2 * (1.75 + 0.352)
    EXPECT_EQ(Contract->GetArbProfit(), 10.1328_cur);     // 20 - 0.2 - 1.9632 - 4.204 - 3.5
    // At this price the profit would be used up: 3520 - 10.1328, which equals 3500 plus the costs
    // of 9.8672.
    EXPECT_EQ(Contract->GetUpperBound(), 3509.8672_cur);
    // Contract minus spot, the opposite sign to GetBasis, with the basket's value divided by 300
    // to get index points.
    EXPECT_EQ(Contract->GetCombBasis(TArbSide::Open), 3520 - (ValueOfIndexBasket() / 300).RoundTo(-2));
}

TEST_F(TBasisExportTest, FollowsTheIndexBasketAndFindsItAgainAfterARestart) {
    Exchange().SetFees(Sim::NewFeeLists({.IndexFutures = {.PerLot = 30}}));
    {
        Sim::TPlugIn PlugIn(Host());
        const auto Controllor = RegistryOf(PlugIn)->GetCurControllor();
        ASSERT_TRUE(Controllor);
        TradeADay(*Controllor);
    }
    EXPECT_FALSE(FindLoadedLibrary(Sim::TPlugIn::DefaultFileName()));
    EXPECT_EQ(Services().Quotes().RegistrationCount(), 0);

    Restart();
    Sim::TPlugIn PlugIn(Host());
    {
        const auto Controllor = RegistryOf(PlugIn)->GetControllor(Sim::FuturesAccountID, Sim::StockAccountID);
        EXPECT_EQ(Controllor->GetOtherParamList()->GetXHImpactCost(), 0.05_cur);
        const auto Stored = Controllor->GetBasketList()->FindBasket("沪深300");
        ASSERT_TRUE(Stored);
        EXPECT_EQ(Stored->GetCount(), 300);
        const auto& Last = Market().IndexBasket().back();
        EXPECT_EQ(Stored->GetItemByCode(Last.Code)->GetAmount(), Last.Amount);
    }
    PlugIn.Module().Find(TExport<void()>{"ClearSingletons"})();
    EXPECT_FALSE(RegistryOf(PlugIn));
}

// The library is unloaded while the market's feed runs, a live basket follows it, and fills are pushed.
TEST_F(TBasisExportTest, LeavesNothingBehindWhenUnloadedInTheMidstOfTrading) {
    Exchange().SetFillMode(Sim::TFillMode::Whole);
    Exchange().Pushes().SetTiming(Sim::TPushTiming::Racing);
    const int Threads = ProcessThreadCount();
    for (int Round = 0; Round < 3; ++Round) {
        {
            Sim::TPlugIn PlugIn(Host());
            auto Controllor = RegistryOf(PlugIn)->GetControllor(Sim::FuturesAccountID, Sim::StockAccountID);
            std::string Error;
            auto Stored = Controllor->GetBasketList()->CreateBasket(Format("basket%d", Round));
            ASSERT_TRUE(Stored->ImportFromFile(WriteIndexBasket(), Error, false)) << Error;
            Controllor->GetBasketList()->GetBasketExt(TArbSide::Open)->ChangeBasket(Stored.Get(), "IF2405");
            Market().Start();
            for (int Step = 0; Step < 5; ++Step) {
                ASSERT_TRUE(Controllor->DoFutuEntrustAtPrice("IF2405", TPriceKind::Bid1, 1, TArbSide::Open));
                // The rounds advance by 200, 400 and 600 a step, so the unloading meets a
                // different point in time.
                TManualClock::Advance(200 * (Round + 1));
            }
            // The references go first; the closing brace then unloads the plug-in while the market
            // still runs, as Stop comes after it.
            Stored = nullptr;
            Controllor = nullptr;
        }
        Market().Stop();
        EXPECT_FALSE(FindLoadedLibrary(Sim::TPlugIn::DefaultFileName()));
        // Waited for, as the thread count may lag behind the unloading.
        EXPECT_TRUE(WaitUntil([&] { return ProcessThreadCount() == Threads; }));
        EXPECT_EQ(Services().Quotes().RegistrationCount(), 0);
    }

    Sim::TPlugIn PlugIn(Host());
    const auto Controllor = RegistryOf(PlugIn)->GetControllor(Sim::FuturesAccountID, Sim::StockAccountID);
    Settle();
    // Three rounds of five one-lot orders make 15, counted by a plug-in that placed none of them.
    EXPECT_EQ(Controllor->GetHeldAmount("IF2405", true), 15);
}

TEST_F(TBasisExportTest, SurvivesTheLackOfAnyHostLibrary) {
    using namespace HostLibrary;
    for (const char* Library :
         {Resources, Debug, HostLibrary::Params, Security, BizContnr, CoreObjects, SysAPIs, Futures}) {
        SCOPED_TRACE(Library);
        Loader().SetOffered(Library, false);
        {
            Sim::TPlugIn PlugIn(Host());
            const auto Check = [&] {
                const auto Controllor =
                    RegistryOf(PlugIn)->GetControllor(Sim::FuturesAccountID, Sim::StockAccountID);
                Market().Step();
                Settle();
                return Controllor->CheckOpenInfo("IF2405", {}, 1, TLeg::Both);
            };
            // Without either of these two, Check throws. In the other cases it runs through and
            // gives the warning that no spot codes are chosen, so the rest of the plug-in still
            // works.
            if (Library == HostLibrary::Params || Library == CoreObjects)
                EXPECT_THROW(Check(), Exception);
            else
                EXPECT_THAT(Check().Warnings, testing::HasSubstr("没有选中现货代码"));
        }
        Loader().SetOffered(Library, true);
    }
}

} // namespace
} // namespace Vantrel::Basis
