/*
 * Checks the arithmetic between weight and amount, then a basket's value and fees as quotes, edits
 * and removals change them, and last the lookup, renaming and saving of members and baskets.
 * Quotes are sent first, and Follow then registers the basket's codes so that its members receive
 * them. The value is kept as a running sum, so many expectations guard against counting a member
 * twice or leaving a removed one in.
 */
#include "uBasisCommon.h"
#include "uBasisProbes.h"
#include "uBasisTest.h"
#include "uBasketFormulas.h"
#include "uBasketWeights.h"
#include "uRegQuota.h"
#include "uSimFees.h"

namespace Vantrel::Basis {
namespace {

class TBasketTest : public TBasisTest {
protected:
    // As the set-up dialog does for the basket that it shows.
    void Follow(IBasket& Basket) {
        TStrings Codes;
        Basket.FillStrings(&Codes, true);
        Basket.GetRegQuota()->RegList(Codes, STOCK_MARKET, true);
        // The registered quotes have to be worked off before a test reads the sums.
        Settle();
    }
};

TEST(BasketFormulas, WeightAndAmountDeriveEachOther) {
    // One percent of 300 times the index is 2500 * 300 / 100 = 7,500, which buys 750 shares at 10.
    // Amounts are cut down to tens: a weight of 1.01 gives 757.5 and so 750. A price or an index
    // of zero gives 0 instead of a division by zero.
    EXPECT_EQ(AmountOfWeightRate(1, 10, 2500), 750);
    EXPECT_EQ(AmountOfWeightRate(1.01_cur, 10, 2500), 750);
    EXPECT_EQ(AmountOfWeightRate(1.5_cur, 12.34_cur, 3000), 1090);
    EXPECT_EQ(AmountOfWeightRate(0.07_cur, 6.3_cur, 3000), 100); // exactly, where floating point falls short
    EXPECT_EQ(AmountOfWeightRate(1, 0, 2500), 0);
    // The way back uses the amount after cutting: 1090 * 12.34 = 13,450.6 of 900,000 is 1.4945
    // percent, not the 1.5 it came from.
    EXPECT_EQ(WeightRateOfAmount(1090, 12.34_cur, 3000), 1.4945_cur);
    EXPECT_EQ(WeightRateOfAmount(1000, 10, 0), 0);
}

TEST(BasketFormulas, PriceFormatShowsTheDecimalsOfTheStep) {
    EXPECT_EQ(FloatFormatOfStep(0.001_cur), "%.3f");
    // Steps of one or more need no decimals, however large they are.
    EXPECT_EQ(FloatFormatOfStep(1), "%.0f");
    EXPECT_EQ(FloatFormatOfStep(100), "%.0f");
}

TEST_F(TBasketTest, KeepsValueAndFeesByRunningSums) {
    SendQuote(Traded("600001", 10).Last(9.8_cur));
    SendQuote(Quote("000001").PrevClose(12.34_cur).Suspended());
    const auto Basket = StoreBasket("a", {{"600001", 1000}, {"000001", 2000}});
    Follow(*Basket);

    const auto Shanghai = Basket->GetItemByCode("600001");
    // The suspended stock counts at its previous close: 2000 * 12.34 = 24,680.
    EXPECT_EQ(Basket->GetMarketBalance(), 9800 + 24'680);
    EXPECT_EQ(Shanghai->GetCodeRange(), -2);
    EXPECT_EQ(Shanghai->GetFloatFormat(), "%.2f");
    EXPECT_EQ(Basket->GetItemAt(1)->GetStatus(), TQuoteState::Suspended);
    // The first pays the least commission and 0.0006 a share of transfer fee; a sale adds a thousandth of stamp
    // duty.
    EXPECT_EQ(Basket->GetFeeTotal(TBuySell::Buy), 5.6_cur + 7.404_cur);
    EXPECT_EQ(Basket->GetFeeTotal(TBuySell::Sell), 5.6_cur + 7.404_cur + 34.48_cur);

    PushQuote(Traded("600001", 10).Last(10.5_cur));
    // A quote without a state must change nothing, so the value stays at the 10.5 of the quote
    // before it and does not go to 11.
    TQuoteRec Stateless = Traded("600001", 11);
    Stateless.HasState = 0;
    PushQuote(Stateless);
    EXPECT_EQ(Basket->GetMarketBalance(), 10'500 + 24'680);

    Shanghai->SetAmount(10'000);
    // SetAmount leaves the sums to the caller, who adds the 9,000 extra shares at 10.5. That makes
    // 105,000, and the fall to 10 then takes off 0.5 * 10,000, leaving 100,000.
    Basket->CaclMarketBalance(9000, 10.5_cur, 10.5_cur);
    PushQuote(Traded("600001", 10));
    EXPECT_EQ(Basket->GetMarketBalance(), 100'000 + 24'680);
    // At 100,000 the commission of 30 is above the minimum, and the transfer fee adds 6.
    EXPECT_EQ(Basket->GetFeeTotal(TBuySell::Buy), 36 + 7.404_cur);

    Basket->CalcPreMarketBalance();
    EXPECT_EQ(Basket->GetPreMarketBalance(), 124'680);
    Basket->RemoveItem(Shanghai.Get());
    // The second removal must do nothing; subtracting the member again would spoil the sum. The
    // quote that follows must not bring it back either.
    Basket->RemoveItem(Shanghai.Get());
    PushQuote(Traded("600001", 10.2_cur));
    EXPECT_EQ(Basket->GetMarketBalance(), 24'680);
    EXPECT_EQ(Basket->GetCount(), 1);
}

TEST_F(TBasketTest, AMemberTakesTheFeesOfItsMarketOnceTheHostHasThem) {
    // Looks empty until Loaded is set, and finds nothing through FindEntry, so a member can get
    // its fees only by going through the entries.
    struct TLateFees final : TInterfacedObject, virtual IFeeList {
        int GetCount() override { return Loaded ? All->GetCount() : 0; }
        Ref<IFeeEntry> GetItem(int Index) override { return All->GetItem(Index); }
        Ref<IFeeEntry> FindEntry(TBuySell, int, int, int) override { return nullptr; }

        const Ref<IFeeList> All =
            Sim::NewFeeLists({.Commission = {0.001, 0}, .TransferFee = {0.0005, 0}}).Stocks;
        bool Loaded = false;
    };
    const auto Fees = Make<TLateFees>();
    const auto Member = StoreBasket("a", {{"600001", 4000}})->GetItemAt(0);
    // Hands over the same list object each time, so a member that took the empty list as final
    // would go on charging 0.
    const auto Fee = [&] {
        Member->SetFeeParams(Fees.Get());
        Member->SetQuoteRec(Traded("600001", 10));
        return Member->GetFee(TBuySell::Buy);
    };
    EXPECT_EQ(Fee(), 0);
    Fees->Loaded = true;
    // 4,000 shares at 10 are 40,000: a thousandth of that is 40, and 0.0005 a share is 2.
    EXPECT_EQ(Fee(), 40 + 2);
    Member->SetExchangeType("2"); // Shenzhen has no transfer fee
    EXPECT_EQ(Fee(), 40);
}

// 50,000 Shanghai shares at 10: 150 of commission and 30 of transfer fee, whether estimated or filled.
TEST_F(TBasketTest, EstimatesAMembersFeeAsTheFillIsCharged) {
    SendQuote(Traded("600001", 10));
    const auto Basket = StoreBasket("a", {{"600001", 50'000}});
    Follow(*Basket);
    EXPECT_EQ(Basket->GetFeeTotal(TBuySell::Buy), 180);
    EXPECT_EQ(Controllor().GetEntrustFee(TBuySell::Buy, "1", "0", 500'000, 50'000), 180);
}

TEST_F(TBasketTest, FindsAMemberByTheCodeThatItHasNow) {
    const auto Basket = StoreBasket("a", {{"600001", 100}, {"1B0300", 100}});
    const auto First = Basket->GetItemAt(0);
    // Codes are matched without regard to case.
    EXPECT_EQ(Basket->GetItemByCode("1b0300"), Basket->GetItemAt(1));
    EXPECT_NE(Basket->Items(0), First);
    EXPECT_EQ(First->GetTag(), 20240514);

    First->SetCode("000002");
    // RenameItem takes the code under which the member was known so far. A wrong one changes
    // nothing, so the member cannot be found by its new code until the call with 600001.
    Basket->RenameItem("600009", First.Get());
    EXPECT_FALSE(Basket->GetItemByCode("000002"));
    Basket->RenameItem("600001", First.Get());
    EXPECT_EQ(Basket->GetItemByCode("000002"), First);
    EXPECT_FALSE(Basket->GetItemByCode("600001"));

    const auto Added = Basket->NewItem();
    Added->SetCode("600003");
    Added->SaveToNode();
    // Takes out 1B0300, which moves the added member from index 2 to 1; the lookup by code must
    // still reach it.
    Basket->Items(1)->Detach();
    EXPECT_EQ(Basket->GetItemByCode("600003"), Added);

    TStrings Codes;
    for (const auto Members = Basket->GetItemEnumerator(); Members->MoveNext();)
        Codes.push_back(Members->GetCurrentItem()->GetCode());
    EXPECT_EQ(Codes, (TStrings{"000002", "600003"}));
    EXPECT_FALSE(Basket->GetItemAt(2));
}

TEST_F(TBasketTest, CountsADerivedAmountOnceWhetherOrNotItHadAQuote) {
    SendQuote(Traded(SpotIndexCode, 2500));
    SendQuote(Traded("600001", 12.34_cur));
    const auto Basket = StoreBasket("a", {{"600001", 0}});
    // 7,500 at 12.34 buys 607 shares, cut to 600, which are worth 7,404. Following the basket
    // afterwards brings the same price, and must not add that value a second time.
    EXPECT_EQ(CalWeightAmount(*Basket, "600001", 1), 600);
    EXPECT_EQ(Basket->GetMarketBalance(), 7404);
    Follow(*Basket);
    EXPECT_EQ(Basket->GetMarketBalance(), 7404);
    EXPECT_EQ(CalWeightRate("600001", 600), 0.9872_cur);
}

TEST_F(TBasketTest, ListHandsOutOneObjectForEachBasket) {
    const auto Basket = Baskets()->CreateBasket("Abc");
    EXPECT_EQ(Basket->GetIndexNum(), 1);
    EXPECT_EQ(Baskets()->FindBasket("aBC"), Basket);
    EXPECT_EQ(Baskets()->GetBasketAt(0), Basket);
    EXPECT_FALSE(Baskets()->GetBasketAt(1));

    // A name with both kinds of quotation mark must survive being stored and looked up.
    const std::string Odd = "it's \"new\"";
    Basket->SetName(Odd);
    // As with members, the object gets its new name first, and the list is then told the old one.
    Baskets()->RenameBasket("Abc", Basket.Get());
    EXPECT_EQ(Baskets()->FindBasket(Odd), Basket);
    EXPECT_FALSE(Baskets()->BasketExists("Abc"));

    const auto Twin = Baskets()->CreateBasket(Odd);
    Twin->SetIndexNum(2);
    // Both baskets now have the same name, so removal has to go by the object; index number 2
    // shows that the twin is the one left.
    Baskets()->RemoveBasket(Basket.Get());
    const auto All = Baskets()->GetBasketEnumerator();
    ASSERT_TRUE(All->MoveNext());
    EXPECT_EQ(All->GetCurrentBasket()->GetIndexNum(), 2);
    EXPECT_EQ(All->GetCurrentBasket(), Baskets()->FindBasket(Odd));
    EXPECT_FALSE(All->MoveNext());
}

TEST_F(TBasketTest, IsAsItWasAfterARestartAndCountsNoMemberTwice) {
    SendQuote(Traded("600001", 8).Last(10));
    {
        const auto Basket = Baskets()->CreateBasket("kept");
        Basket->AddItem("600001", "甲", 1000, 12.3456_cur);
        Basket->SetBasketType(TBasketType::Downloaded);
        Follow(*Basket);
        ASSERT_EQ(Baskets()->Save(nullptr), XMLSaved);
    }
    Restart();

    const auto Basket = Baskets()->FindBasket("kept");
    ASSERT_TRUE(Basket);
    EXPECT_EQ(Basket->GetBasketType(), TBasketType::Downloaded);
    // The saved value is there before any quote is registered.
    EXPECT_EQ(Basket->GetMarketBalance(), 10'000);
    EXPECT_EQ(Basket->GetItemAt(0)->GetCodeName(), "甲");
    EXPECT_EQ(Basket->GetItemAt(0)->GetCodeRange(), 25);
    // Weights are saved to two decimals, so 12.3456 comes back as 12.35.
    EXPECT_EQ(Basket->GetItemAt(0)->GetWeightRate(), 12.35_cur);

    SendQuote(Traded("600001", 10.1_cur));
    Follow(*Basket);
    // The first quote after the restart replaces the saved 10,000; added to it, the value would be
    // 20,100.
    EXPECT_EQ(Basket->GetMarketBalance(), 10'100);
}

} // namespace
} // namespace Vantrel::Basis
