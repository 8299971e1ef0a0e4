#include "uBondCombin.h"

#include "uBondMonitorTest.h"

namespace Vantrel::Bond {
namespace {

class TBondCombinTest : public TBondMonitorTest {
protected:
    void GiveFigures(std::string_view Code, Currency Price, double Duration, double PointValue) {
        const auto Bond = Monitor->GetBondList()->FindByCode(Code);
        Bond->SetPrice(Price);
        Bond->SetRealModifiedDuration(Duration);
        Bond->SetPointValue(PointValue);
        Bond->SetRealConvexity(40);
    }
    static Ref<IBondCombinItem> Add(std::string_view Name, TDistributeKind Kind, const TStrings& Members) {
        const auto Item = TBondCombin::Instance().AddItem();
        Item->SetCombinName(Name);
        Item->SetDistributeKind(Kind);
        Item->SetMembers(Members);
        Item->SetCombinId(TBondCombin::Instance().InsertToDB(*Item));
        return Item;
    }
};

TEST_F(TBondCombinTest, WeighsByMoneyOrByQuantityAndSkipsMembersWithoutAPrice) {
    StartMonitor();
    GiveFigures(BondA, 100, 4, 0.05);
    GiveFigures(BondC, 80, 6, 0.08);
    GiveFigures(ShortBond, 0, 9, 0.09);
    const struct {
        TDistributeKind Kind;
        TStrings Members;
        Currency Duration, PointValue;
    } Cases[] = {
        {TDistributeKind::Money,
         {"900001,0.6", "900003,0.4", "900002,0.3", "900001", "7,1"},
         4.8_cur,
         0.0007_cur},
        {TDistributeKind::Quantity, {"900001,8", "900003,30", "900002,5", "900001,x"}, 5.5_cur, 2.8_cur},
        {TDistributeKind::Quantity, {"900002,5"}, 0, 0},
        {TDistributeKind{2}, {"900001,1"}, 0, 0},
    };
    for (const auto& Case : Cases) {
        const auto Item = Add("组合", Case.Kind, Case.Members);
        Item->StartCalc();
        Pass(5000, 5000);
        EXPECT_EQ(Item->GetDuration(), Case.Duration);
        EXPECT_EQ(Item->GetPointValue(), Case.PointValue);
    }
}

TEST_F(TBondCombinTest, AHoldingsPointValueKeepsWhatFourDecimalsForOneYuanWouldLose) {
    StartMonitor();
    GiveFigures(BondA, 100, 4.4, 0.044);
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
    const TSubscription Subscription(Item.Get(), this, TChangeHandler::Of(Count));

    Item->StartCalc();
    Pass(14'000, 1000);
    Item->StopCalc();
    Pass(5000, 1000);
    EXPECT_EQ(Notices, 2);
    Item->StartCalc();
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
    ASSERT_EQ(Idle->GetDuration(), 4);

    for (const auto& Item : {Followed, Idle})
        Item->SetMembers({"900003,1"});
    EXPECT_EQ(std::pair(Followed->GetDuration(), Followed->GetHoldingPointValue(1'000'000)),
              std::pair(6_cur, 1000_cur));
    EXPECT_EQ(std::pair(Idle->GetDuration(), Idle->GetHoldingPointValue(1'000'000)), std::pair(0_cur, 0_cur));
    Followed->SetMembers({"900003,1"});
    EXPECT_EQ(Notices, 2);
}

TEST_F(TBondCombinTest, ChangesOutlastARestart) {
    TBondCombin::Instance().RemoveItem(*Add("删除", TDistributeKind::Money, {"900001,1"}));
    Add("保留", TDistributeKind::Quantity, {"900001,10"})->SetMembers({"900003,20", "AB,5"});
    TBondCombin::Instance().SaveToDB(*TBondCombin::Instance().GetItem(0));
    RestartLibrary();

    ASSERT_EQ(TBondCombin::Instance().GetCount(), 1);
    const auto Item = TBondCombin::Instance().GetItem(0);
    EXPECT_EQ(Item->GetCombinName(), "保留");
    EXPECT_EQ(Item->GetDistributeKind(), TDistributeKind::Quantity);
    EXPECT_EQ(Item->GetMembers(), (TStrings{"900003,20", "AB,5"}));
    EXPECT_TRUE(Item->HasMember("ab,5"));
    EXPECT_THROW(Item->GetMember(2), EListError);
}

} // namespace
} // namespace Vantrel::Bond
