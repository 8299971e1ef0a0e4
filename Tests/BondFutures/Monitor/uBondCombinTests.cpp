/*
 * Checks the duration and point value of bond combinations, their notices and their storage. Most
 * tests give single bonds round figures by hand, add a combination to the shared TBondCombin
 * instance, start its calculation and let five seconds pass, after which the figures can be read.
 * Members are texts of the form "code,weight", where the weight is a share of money or a number of
 * bonds, depending on the kind. The last test takes its figures from the simulated market instead.
 */
#include "uBondCombin.h"

#include "uBondMonitorTest.h"

namespace Vantrel::Bond {
namespace {

class TBondCombinTest : public TBondMonitorTest {
protected:
    // Needs StartMonitor first and a code that is in the bond list, as the bond is used without a
    // check.
    void GiveFigures(std::string_view Code, Currency Price, double Duration, double PointValue) {
        const auto Bond = Monitor->GetBondList()->FindByCode(Code);
        Bond->SetPrice(Price);
        Bond->SetRealModifiedDuration(Duration);
        Bond->SetPointValue(PointValue);
        Bond->SetRealConvexity(40);
    }
    // The members are set before InsertToDB so that the stored record has them, and the id it
    // returns is put on the item. The combination also stays in the shared instance after the
    // returned reference is gone.
    static Ref<IBondCombinItem> Add(std::string_view Name, TDistributeKind Kind, const TStrings& Members) {
        const auto Item = TBondCombin::Instance().AddItem();
        Item->SetCombinName(Name);
        Item->SetDistributeKind(Kind);
        Item->SetMembers(Members);
        Item->SetCombinId(TBondCombin::Instance().InsertToDB(*Item));
        return Item;
    }
};

// A member that has not traded today counts at its last close; one that cannot be valued at all leaves the
// combination without figures, rather than the figures of the others passing for the whole.
TEST_F(TBondCombinTest, WeighsByMoneyOrByQuantityAndValuesAnUntradedMemberAtItsClose) {
    Unusual[ShortBond] = {{"ModifiedDuration", "9"}, {"PointValue", "0.08"}, {"Convexity", "50"}};
    StartMonitor();
    GiveFigures(BondA, 100, 4, 0.05);
    GiveFigures(BondC, 80, 6, 0.08);
    // What the host sends before the bond's first trade of the day.
    PushQuote(Quote(ShortBond).Last(0).PrevClose(80));
    const auto Short = Monitor->GetBondList()->FindByCode(ShortBond);
    // Makes sure the bond really has no price and no real duration. The 9 expected from it below
    // can then only come from the ModifiedDuration given above.
    ASSERT_EQ(std::tuple(Short->GetPrice(), Short->GetPrevClose(), Short->GetRealModifiedDuration()),
              std::tuple(0_cur, 80_cur, 0.0));
    // A member without a usable weight ("900001" or "900001,x") adds nothing. The first case gives
    // 0.6 x 4 + 0.4 x 6 = 4.8; the second weighs 800 against 2,400 yuan, so 4 x 0.25 + 6 x 0.75 =
    // 5.5. Rounding each part shows in 1.5385 + 5.5385 = 7.077, where rounding the sum once would
    // give 7.0769. An unlisted code or an unknown kind gives zeros.
    const struct {
        TDistributeKind Kind;
        TStrings Members;
        Currency Duration, PointValue;
    } Cases[] = {
        {TDistributeKind::Money, {"900001,0.6", "900003,0.4", "900001"}, 4.8_cur, 0.0007_cur},
        {TDistributeKind::Quantity, {"900001,8", "900003,30", "900001,x"}, 5.5_cur, 2.8_cur},
        // 0.6 x 4 + 0.4 x 9, and 0.05 x 0.6 / 100 + 0.08 x 0.4 / 80.
        {TDistributeKind::Money, {"900001,0.6", "900002,0.4"}, 6_cur, 0.0007_cur},
        // 4 x 1,000 / 2,600 + 9 x 1,600 / 2,600, each rounded; and 10 x 0.05 + 20 x 0.08.
        {TDistributeKind::Quantity, {"900001,10", "900002,20"}, 7.077_cur, 2.1_cur},
        {TDistributeKind::Money, {"900001,0.6", "7,0.4"}, 0, 0},
        {TDistributeKind{2}, {"900001,1"}, 0, 0},
    };
    // Uses a new combination for each case, so that no figures of an earlier one can be mistaken
    // for a result.
    const auto Figures = [&](TDistributeKind Kind, const TStrings& Members) {
        const auto Item = Add("组合", Kind, Members);
        Item->StartCalc();
        Pass(5000, 5000);
        return std::tuple(Item->GetDuration(), Item->GetPointValue());
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(Figures(Case.Kind, Case.Members), std::tuple(Case.Duration, Case.PointValue))
            << Join(Case.Members, " ");

    // Neither a price nor a close: no figures, whichever the kind.
    PushQuote(Quote(ShortBond).Last(0).PrevClose(0));
    for (const TDistributeKind Kind : {TDistributeKind::Money, TDistributeKind::Quantity})
        EXPECT_EQ(Figures(Kind, {"900001,1", "900002,1"}), std::tuple(0_cur, 0_cur));
    EXPECT_TRUE(DebugLogged("组合国债代码:900002无价格"));
}

TEST_F(TBondCombinTest, AHoldingsPointValueKeepsWhatFourDecimalsForOneYuanWouldLose) {
    StartMonitor();
    GiveFigures(BondA, 100, 4.4, 0.044);
    // One yuan is worth 0.044 / 100 = 0.00044, shown as 0.0004; a million times the rounded value
    // would be 400 instead of 440. Ten shares of 0.1 are 0.000044 each and would all round to 0 if
    // rounded before summing. By quantity the holding is fixed, 500 x 0.044 = 22, so the amount
    // passed in does not scale it.
    const struct {
        TDistributeKind Kind;
        TStrings Members;
        Currency PointValue, OfAMillion;
    } Cases[] = {
        {TDistributeKind::Money, {"900001,1"}, 0.0004_cur, 440},
        {TDistributeKind::Money, TStrings(10, "900001,0.1"), 0.0004_cur, 440},
        {TDistributeKind::Quantity, {"900001,500"}, 22, 22},
    };
    for (const auto& Case : Cases) {
        const auto Item = Add("组合", Case.Kind, Case.Members);
        Item->StartCalc();
        Pass(5000, 5000);
        EXPECT_EQ(Item->GetHoldingPointValue(1'000'000), Case.OfAMillion);
        EXPECT_EQ(Item->GetPointValue(), Case.PointValue);
    }
}

TEST_F(TBondCombinTest, NotifiesEveryFiveSecondsUntilStoppedOrRemoved) {
    const auto Item = Add("组合", TDistributeKind::Money, {"900001,1"});
    int Notices = 0;
    auto Count = [&](TChangeKind Kind, IInterface*) { Notices += Kind == TChangeKind::Refresh; };
    // Declared after Count and Notices, so it is destroyed before them.
    const TSubscription Subscription(Item.Get(), this, TChangeHandler::Of(Count));

    Item->StartCalc();
    // Fourteen seconds contain two full periods, at 5 and 10 seconds. The third would fall due one
    // second after the stop, well within the next wait.
    Pass(14'000, 1000);
    Item->StopCalc();
    Pass(5000, 1000);
    EXPECT_EQ(Notices, 2);
    Item->StartCalc();
    // Removal has to end the notices by itself, as StopCalc is not called. Item still holds a
    // reference, so the object outlives its removal from the list.
    TBondCombin::Instance().RemoveItem(*Item);
    Pass(5000, 1000);
    EXPECT_EQ(Notices, 2);
}

// New members make the figures of the former ones void: they are worked out at once while a window follows the
// combination, and are none until then otherwise.
TEST_F(TBondCombinTest, NewMembersAreWorkedOutAtOnceOrLeaveNoFigures) {
    StartMonitor();
    GiveFigures(BondA, 100, 4, 0.05);
    GiveFigures(BondC, 80, 6, 0.08);
    const auto Followed = Add("甲", TDistributeKind::Money, {"900001,1"});
    const auto Idle = Add("乙", TDistributeKind::Money, {"900001,1"});
    int Notices = 0;
    auto Count = [&](TChangeKind, IInterface*) { ++Notices; };
    const TSubscription Subscription(Followed.Get(), this, TChangeHandler::Of(Count));
    Followed->StartCalc();
    Idle->StartCalc();
    Pass(5000, 5000);
    Idle->StopCalc();
    // Stopping alone keeps the last figures; it is the change of members below that clears them.
    ASSERT_EQ(Idle->GetDuration(), 4);

    for (const auto& Item : {Followed, Idle})
        Item->SetMembers({"900003,1"});
    // 0.08 / 80 is 0.001 for one yuan, hence 1,000 for a million. No time passes between the
    // change and this check.
    EXPECT_EQ(std::pair(Followed->GetDuration(), Followed->GetHoldingPointValue(1'000'000)),
              std::pair(6_cur, 1000_cur));
    EXPECT_EQ(std::pair(Idle->GetDuration(), Idle->GetHoldingPointValue(1'000'000)), std::pair(0_cur, 0_cur));
    // Setting the same members again must stay silent: the two notices are the one after five
    // seconds and the one from the change.
    Followed->SetMembers({"900003,1"});
    EXPECT_EQ(Notices, 2);
}

TEST_F(TBondCombinTest, ChangesOutlastARestart) {
    // Removed before the next one is added, so the combination that is kept has index 0.
    TBondCombin::Instance().RemoveItem(*Add("删除", TDistributeKind::Money, {"900001,1"}));
    Add("保留", TDistributeKind::Quantity, {"900001,10"})->SetMembers({"900003,20", "AB,5"});
    // Add stored the combination with its first members, so the new ones have to be saved before
    // the restart.
    TBondCombin::Instance().SaveToDB(*TBondCombin::Instance().GetItem(0));
    RestartLibrary();

    ASSERT_EQ(TBondCombin::Instance().GetCount(), 1);
    const auto Item = TBondCombin::Instance().GetItem(0);
    EXPECT_EQ(Item->GetCombinName(), "保留");
    EXPECT_EQ(Item->GetDistributeKind(), TDistributeKind::Quantity);
    EXPECT_EQ(Item->GetMembers(), (TStrings{"900003,20", "AB,5"}));
    // Members are matched without regard to case, although the stored text keeps its capitals.
    EXPECT_TRUE(Item->HasMember("ab,5"));
    EXPECT_THROW(Item->GetMember(2), EListError);
}

class TBondCombinMarketTest : public THostTest {};

// Before one member's first trade of the day, a half and half combination keeps about the duration it had, not
// the half of the other member's.
TEST_F(TBondCombinMarketTest, AMemberWithoutATradeTodayCountsAtItsClose) {
    const Ref<IVantrelMonitor> Monitor = GetVantrelMonitor();
    Market().Step();
    Settle();
    const auto First = Monitor->GetBondList()->GetItem(0);
    const auto Second = Monitor->GetBondList()->GetItem(1);
    const auto Item = TBondCombin::Instance().AddItem();
    Item->SetMembers({First->GetCode() + ",0.5", Second->GetCode() + ",0.5"});
    Item->StartCalc();
    Pass(5000, 5000);
    const Currency Traded = Item->GetDuration();
    // Without figures both durations would be 0 and the final comparison would pass while proving
    // nothing.
    ASSERT_GT(Traded, 1);

    // Works on a copy of the quote with only the last price cleared, so the previous close remains
    // to value the bond. Step and Settle then bring it to the monitor, which the check on the
    // price confirms.
    TQuoteRec Untraded = *Market().GetQuote(Second->GetCode());
    Untraded.Prices.Last = 0;
    Market().SetQuote(Untraded);
    Market().Step();
    Settle();
    ASSERT_EQ(Second->GetPrice(), 0);
    Pass(5000, 5000);
    // The close differs a little from the last trade, so the duration may shift slightly; losing a
    // member's half would go far beyond 0.02.
    EXPECT_NEAR(Item->GetDuration().ToDouble(), Traded.ToDouble(), 0.02);
}

} // namespace
} // namespace Vantrel::Bond
