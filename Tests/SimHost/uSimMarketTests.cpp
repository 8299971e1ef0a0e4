/*
 * Checks the simulated market at three depths: its bond arithmetic against worked figures, a bond
 * market built straight from a day and a seed, and the market of a running host. For the last, the
 * fixture reads quote records, whose prices are integers in thousandths, and the library's own
 * readers and requests must agree with them. Prices pinned or suspended by a test are read after a
 * Step. Restart moves the host to another day, so values to be compared across it are copied
 * first.
 */
#include "uBasisCommon.h"
#include "uBondHistoryIntf.h"
#include "uBondRequestIntf.h"
#include "uHostTest.h"
#include "uRequests.h"
#include "uSimBondMarket.h"

#include <cmath>

namespace Vantrel::Sim {
namespace {

using testing::AllOf;
using testing::Gt;
using testing::Lt;
using testing::SizeIs;

TEST(BondMath, AgreesWithFiguresWorkedOutByHand) {
    // Worked against a notional 3 per cent, with six months from the delivery month to the next
    // coupon and seven coupons left: (0.0228 + 0.76 + 0.24 / 1.03^6) / 1.03^0.5 - 0.0228 * 0.5 =
    // 0.95796, rounded to four places.
    const TBondTerms Annual{EncodeDate(2024, 3, 25), 7, 2.28, 1};
    EXPECT_DOUBLE_EQ(ConversionFactor(Annual, EncodeDate(2024, 9, 1)), 0.9580);

    const TBondTerms HalfYearly{EncodeDate(2013, 3, 20), 7, 3, 2};
    EXPECT_DOUBLE_EQ(ConversionFactor(HalfYearly, EncodeDate(2014, 9, 1)), 1);
    // Interest accrues by actual days: 20 March to 6 May is 47 of the 184 days that end on 20
    // September. The next line stops one day short of that coupon.
    EXPECT_DOUBLE_EQ(AccruedInterest(HalfYearly, EncodeDate(2014, 5, 6)), 1.5 * 47 / 184);
    EXPECT_DOUBLE_EQ(AccruedInterest(HalfYearly, EncodeDate(2014, 9, 19)), 1.5 * 183 / 184);

    // At par on a coupon date, with eleven coupons to come: the duration is that of an annuity.
    const TValuation AtPar = ValueAtYield(HalfYearly, EncodeDate(2014, 9, 20), 0.03);
    EXPECT_NEAR(AtPar.Clean(), 100, 1e-9);
    EXPECT_NEAR(AtPar.Duration, (1 - std::pow(1.015, -11)) / 0.03, 1e-9);

    // 90 days, with the coupon paid 30 days before delivery.
    const double Forward = 102 * (1 + 0.02 * 90 / 365) - 1.5 * (1 + 0.02 * 30 / 365) - 1.5 * 30 / 181;
    // The 102 is a full price, accrued interest included, while Forward is a clean one; hence the
    // last term, which takes off the 30 of 181 days accrued since the coupon of 20 September.
    EXPECT_NEAR(ImpliedRate(HalfYearly, EncodeDate(2014, 7, 22), 102, EncodeDate(2014, 10, 20), Forward), 0.02,
                1e-12);
}

TEST(BondMarket, IsBelievableOnAnyDay) {
    for (unsigned Seed = 0; Seed < 60; ++Seed) {
        // 397 days are 56 weeks and five days, so the weekday shifts with each seed and weekends
        // come up too, the first on Saturday 2 February 2002. The last seed reaches 2065.
        const TDateTime Day = EncodeDate(2001, 1, 1).AddDays(Seed * 397);
        SCOPED_TRACE(Day);
        const TBondMarket Market(Day, Seed);
        ASSERT_THAT(Market.Bonds(), SizeIs(30));
        const TBondContract& Near = Market.Contracts().front();
        const double Futures = Market.FuturesPrice(Near, Day);
        for (const TBond& Bond : Market.Bonds()) {
            // Addresses are compared, so FindBond has to return the element of Bonds() itself and
            // not a copy.
            EXPECT_EQ(Market.FindBond(Bond.Security.Code), &Bond);
            EXPECT_LT(Bond.Terms.ValueDate, Day);
            EXPECT_THAT(Market.Yield(Bond, Day), AllOf(Gt(0.02), Lt(0.04)));
            const double Basis =
                Market.Value(Bond, Day).Clean() - Futures * ConversionFactor(Bond.Terms, Near.Month);
            EXPECT_THAT(Basis, AllOf(Gt(-0.5), Lt(3.0)));
        }
    }
}

class TMarketTest : public THostTest {
protected:
    TQuoteRec Rec(std::string_view Code) { return Market().GetQuote(Code).value(); }
    Currency Last(std::string_view Code) { return FromThousandths(Rec(Code).Prices.Last); }
    // A stock without a last price counts at its previous close; at zero it would drag the basket
    // below the index.
    Currency Worth(std::string_view Code) {
        return Last(Code) > 0 ? Last(Code) : FromThousandths(Rec(Code).PrevClose);
    }
};

TEST_F(TMarketTest, ContractsRollTheDayAfterTheyExpire) {
    // Bond futures leave after the second Friday of their month, index futures after the third: on
    // 21 June 2013 TF1306 has gone while IF1306 is still listed. Index futures cover this month,
    // the next and the two quarter months after those, so in February 2014 March counts as the
    // next month and June and September follow.
    const struct {
        TDateTime Day;
        const char* Bond;
        const char* Index;
    } Cases[] = {
        {EncodeDate(2013, 6, 14), "TF1306 TF1309 TF1312", "IF1306 IF1307 IF1309 IF1312"},
        {EncodeDate(2013, 6, 21), "TF1309 TF1312 TF1403", "IF1306 IF1307 IF1309 IF1312"},
        {EncodeDate(2013, 6, 22), "TF1309 TF1312 TF1403", "IF1307 IF1308 IF1309 IF1312"},
        {EncodeDate(2013, 12, 23), "TF1403 TF1406 TF1409", "IF1401 IF1402 IF1403 IF1406"},
        {EncodeDate(2014, 2, 3), "TF1403 TF1406 TF1409", "IF1402 IF1403 IF1406 IF1409"},
    };
    for (const auto& Case : Cases) {
        Restart(Case.Day);
        EXPECT_EQ(Join(Market().Codes(TSecurityType::BondFutures), " "), Case.Bond);
        EXPECT_EQ(Join(Market().Codes(TSecurityType::IndexFutures), " "), Case.Index);
    }
}

TEST_F(TMarketTest, TheNextDayListsTheSameSecuritiesAtNearbyPrices) {
    const TStrings Bonds = Market().Codes(TSecurityType::Bond);
    const double Bond = Last(Bonds.front()).ToDouble();
    const double Index = Last(IndexCode).ToDouble();
    Restart(StartDate().AddDays(1));
    EXPECT_EQ(Market().Codes(TSecurityType::Bond), Bonds);
    EXPECT_NEAR(Last(Bonds.front()).ToDouble(), Bond, 0.5);
    EXPECT_NEAR(Last(IndexCode).ToDouble(), Index, Index * 0.03);
}

TEST_F(TMarketTest, EveryStockIsInTheStateThatTheLibraryReadsFromItsRecord) {
    Market().Step();
    std::size_t Stocks = 0;
    for (const auto State :
         {TQuoteState::Normal, TQuoteState::Suspended, TQuoteState::LimitUp, TQuoteState::LimitDown}) {
        EXPECT_FALSE(Market().StocksIn(State).empty());
        for (const std::string& Code : Market().StocksIn(State)) {
            EXPECT_EQ(TBasisCommon::GetQuoteStateByCode(Code), State) << Code;
            ++Stocks;
        }
    }
    // Each code has just been found in the one state it is listed under, so none is counted twice,
    // and the total shows that no stock is left out.
    EXPECT_EQ(Stocks, 300U);
}

TEST_F(TMarketTest, AStartedMarketKeepsItsFeedHealthyAtAnyHour) {
    Market().Start();
    for (const int Hour : {0, 9, 12, 14, 23}) {
        Clock::SetNow(StartDate() + EncodeTime(Hour, 58));
        const TQuoteRec Before = Rec(IndexCode);
        Pass(TMarket::StepMs, TMarket::StepMs);
        const TQuoteRec Index = Rec(IndexCode);
        // Both bounds are exclusive, so 1 to 237 pass. The minute has to stay in that range at
        // midnight and at 23:58 as well.
        EXPECT_THAT(int{Index.Minute}, AllOf(Gt(0), Lt(238)));
        EXPECT_TRUE(Index.Prices.Volume > Before.Prices.Volume);

        Currency Basket;
        for (const TETFMember& Member : Market().IndexBasket())
            Basket += Worth(Member.Code) * Member.Amount;
        EXPECT_NEAR(Last(IndexCode).ToDouble(), Basket.ToDouble() / 300, 0.006);
        EXPECT_NEAR((Last("IF2405") - Last(IndexCode)).ToDouble(), 0, 20);
        // In thousandths, this is a tick of 0.2 for index futures and, below, one of 0.005 for
        // bond futures.
        EXPECT_EQ(Rec("IF2405").Prices.Last % 200, 0);
        EXPECT_EQ(Rec("TF2406").Prices.Last % 5, 0);
        EXPECT_TRUE(Rec("IF2405").Prices.Volume > Rec("IF2406").Prices.Volume);
    }
    Market().Stop();
    const int Volume = Rec(IndexCode).Prices.Volume;
    // Long enough for two more steps, so a market that still ran would show a higher volume.
    Pass(2 * TMarket::StepMs);
    EXPECT_EQ(int{Rec(IndexCode).Prices.Volume}, Volume);
}

TEST_F(TMarketTest, APinnedPriceHoldsAndGetsLimitsOfItsOwn) {
    const Currency Before = Last("600001");
    Market().SetPrice("600001", 100);
    Market().Suspend("600002");
    Market().Step();
    // The ask is one tick of 0.01 above the pinned price, and the upper limit is ten per cent
    // above 100, not above the earlier close.
    EXPECT_EQ(TBasisCommon::GetPriceByCode("600001", TPriceKind::Ask1), 100.01_cur);
    EXPECT_EQ(TBasisCommon::GetPriceByCode("600001", TPriceKind::LimitUp), 110);
    EXPECT_EQ(TBasisCommon::GetQuoteStateByCode("600002"), TQuoteState::Suspended);

    Market().Release("600001");
    Market().Release("600002");
    Market().Step();
    EXPECT_NEAR(Last("600001").ToDouble(), Before.ToDouble(), 0.1);
    EXPECT_EQ(TBasisCommon::GetQuoteStateByCode("600002"), TQuoteState::Normal);
}

TEST_F(TMarketTest, TheCheapestBondEarnsALittleLessThanTheRepoRate) {
    const auto Request = CreateRequest<IRequestData724019_Std>();
    Request->SetBonds("1,|2,");
    Request->SetContracts("TF2409");
    const auto Rows = RowsOf<IAnsItem724019>(SendAndWait(*Request, FN_CALC_PARAMS, "test"));
    ASSERT_THAT(Rows, SizeIs(30));

    // The third weekday after the second Friday of September, the 13th.
    const TDateTime Delivery = EncodeDate(2024, 9, 18);
    double Best = -1;
    for (const auto& Row : Rows) {
        // Buys the bond at its full price and delivers it into the future: what comes back is the
        // futures price times the factor, the interest accrued by delivery and a coupon if one is
        // paid before then. An empty coupon date means none is. The coupon is added without
        // interest of its own.
        const double Paid = Last(Row->GetBondCode()).ToDouble() + StrToFloat(Row->GetAccruedInterest());
        double Received = Last("TF2409").ToDouble() * StrToFloat(Row->GetConversionFactor()) +
                          StrToFloat(Row->GetDeliveryAccruedInterest());
        if (!Row->GetCouponDate().empty())
            Received += StrToFloat(Row->GetCouponRate()) / StrToInt(Row->GetCouponFrequency());
        Best = std::max(Best, 100 * (Received / Paid - 1) * 365 / (Delivery - StartDate()));
    }
    // The highest rate marks the cheapest bond to deliver. It should lie 0.3 percentage points
    // under the seven-day repo rate, within 0.06.
    EXPECT_NEAR(Best, Last("204007").ToDouble() - 0.3, 0.06);
}

TEST_F(TMarketTest, HistoryRunsBackFromTheLastClose) {
    const TBond& Bond = Market().Bonds().Bonds().front();
    const auto Basis = CreateRequest<IRequestData724018_Std>();
    Basis->SetBeginDate("20230515");
    Basis->SetFutuCode("TF2406");
    Basis->SetBondCode(Bond.Security.Code);
    const auto Year = RowsOf<IAnsItem724018>(SendAndWait(*Basis, 724018, "test"));
    // One row for each weekday, both ends included: Monday 15 May 2023 to Monday 13 May 2024 is 52
    // weeks of five days and one day more. The newest row comes first.
    ASSERT_THAT(Year, SizeIs(261));
    EXPECT_EQ(Year.front()->GetDate(), "20240513");
    for (const auto& Row : Year)
        EXPECT_THAT(StrToFloat(Row->GetValue()), AllOf(Gt(-0.5), Lt(4.0)));

    const auto Valuation = CreateRequest<IRequestData724012_Std>();
    Valuation->SetBeginDate("20240510");
    Valuation->SetEndDate("20240514");
    Valuation->SetBond(Bond.Security.ExchangeType + "," + Bond.Security.Code);
    const auto Days = RowsOf<IAnsItem724012>(SendAndWait(*Valuation, 724012, "test"));
    // Friday the 10th and Monday the 13th; the weekend and the 14th give no row.
    ASSERT_THAT(Days, SizeIs(2));
    // The record is rounded to thousandths, so the two may differ by up to 0.0005.
    EXPECT_NEAR(StrToFloat(Days[0]->GetCleanPrice()), Rec(Bond.Security.Code).PrevClose / 1000.0, 0.0006);
}

} // namespace
} // namespace Vantrel::Sim
