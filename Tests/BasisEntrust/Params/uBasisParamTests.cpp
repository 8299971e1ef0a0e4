#include "uBasisParams.h"
#include "uBasisTest.h"
#include "uControllorTree.h"
#include "uSimExchange.h"
#include "uSimXmlParser.h"

#include <thread>

namespace Vantrel::Basis {
namespace {

using enum TBasisOtherParam;
using testing::HasSubstr;

class TParamTest : public TBasisTest {
protected:
    Ref<IBasisOtherParamList> NewList(TAccountSettings AccountSettings = {}) {
        return CreateOtherParamList(Parser, Parser->GetRootNode(), std::move(AccountSettings));
    }

    const Ref<IXMLParser> Parser = Sim::NewXMLParser();
};

TEST_F(TParamTest, AnEmptyListHoldsTheDefaultsOfTheBrokerage) {
    const auto Usual = NewList();
    EXPECT_EQ(Usual->GetWaitTime(), 1000);
    EXPECT_EQ(Usual->GetFutuHoldLimit(), 100);
    EXPECT_EQ(Usual->GetLeaveBalance(), 100'000);
    EXPECT_EQ(Usual->GetImpactExceptPoint(), 10);
    EXPECT_EQ(Usual->GetLevelRatio(), "1;1;1;1");
    EXPECT_EQ(Usual->GetSZSellEntrustType(), "U");
    EXPECT_TRUE(Usual->GetYearWarning() && Usual->GetEntrustConfirm());
    EXPECT_FALSE(Usual->GetCodeWarning() || Usual->GetPermitEntrust() || Usual->GetUseHedgeType());

    Exchange().FuturesAccount().SetValue("FutuUseSpecialSet", "1");
    const auto Special = NewList([&] { return Exchange().FuturesAccount().GetParamObj(); });
    const auto Limits = [](auto& List) {
        return std::tuple(List->GetMaxRiskRatio(), List->GetExceptRatio(), List->GetTradeMode());
    };
    EXPECT_EQ(Limits(Usual), std::tuple(30.0, 0_cur, false));
    EXPECT_EQ(Limits(Special), std::tuple(100.0, 20_cur, true));
    EXPECT_EQ(Usual->GetCount(), 0);
}

TEST_F(TParamTest, StoresEachValueInItsForm) {
    const auto List = NewList();
    List->SetCodeWarning(true);
    List->SetArbSoundOpen(true);
    List->SetQHImpactCost(12.5_cur);
    List->SetOpenBasis(12.5_cur);
    List->SetFundRate(3);
    List->SetFundRate(4.256);
    List->SetUseHedgeType(false);
    for (const auto& [Key, Text] : {std::pair{opCodeWarning, "-1"},
                                    {opArbSoundOpen, "1"},
                                    {opQHImpactCost, "12.50"},
                                    {opOpenBasis, "12.5"},
                                    {opFundRate, "4.26"},
                                    {opUseHedgeType, "0"}}) {
        EXPECT_EQ(List->FindParam(Key)->GetOther(), Text);
        EXPECT_EQ(List->FindByOther(Text)->GetParamID(), Key);
    }
    EXPECT_EQ(List->GetCount(), 6);
    EXPECT_EQ(List->GetItem(5)->GetName(), "opUseHedgeType");
    EXPECT_FALSE(List->GetItem(6));

    List->AddParam(opYearWarning)->SetOther("perhaps");
    List->AddParam(opWaitTime)->SetOther("1.5");
    List->AddParam(opSHBuyEntrustType);
    List->FindParam(opArbSoundOpen)->SetOther("-1");
    EXPECT_TRUE(List->GetYearWarning());
    EXPECT_EQ(List->GetWaitTime(), 1000);
    EXPECT_EQ(List->GetSHBuyEntrustType(), "");
    EXPECT_FALSE(List->GetArbSoundOpen());
}

TEST_F(TParamTest, FollowsWhatAnotherListDoesToTheDocument) {
    const auto Reader = NewList(), Writer = NewList();
    EXPECT_EQ(Reader->GetWaitTime(), 1000);
    Writer->SetWaitTime(700);
    EXPECT_EQ(Reader->GetWaitTime(), 700);
    EXPECT_TRUE(Writer->RemoveParam(opWaitTime));
    EXPECT_FALSE(Writer->RemoveParam(opWaitTime));
    EXPECT_EQ(Reader->GetWaitTime(), 1000);
    Writer->SetWaitTime(800);
    EXPECT_EQ(Reader->GetWaitTime(), 800);
    Writer->FindParam(opWaitTime)->SetParamID(opFutuHoldLimit);
    EXPECT_EQ(Reader->GetWaitTime(), 1000);
    EXPECT_EQ(Reader->GetFutuHoldLimit(), 800);
}

TEST_F(TParamTest, TemplatesKeepTheirSettingsAndFunds) {
    const auto Modes = Controllor().GetTradeModeList();
    const auto Mode = Modes->AddMode("快速");
    EXPECT_EQ(Mode->GetTag(), 20240514);
    EXPECT_TRUE(Mode->GetOpenEntrustOrder() && Mode->GetCloseEntrustOrder() && Mode->GetOpenETFSS());
    EXPECT_FALSE(Mode->GetOpenUseETFSS());
    Mode->SetOpenFutuPYPrice(0.4_cur);
    Mode->SetCloseSplitAmount(3);
    EXPECT_FALSE(Mode->GetETFList()->AddNode());
    EXPECT_EQ(Mode->GetETFList()->AddETF("510390")->GetETFNum(), 1);
    Modes->AddMode("快速");

    const auto Found = Modes->FindMode("快速");
    EXPECT_THAT(Found->GetXML(), HasSubstr("OpeneFutuPYPrice=\"0.4\""));
    EXPECT_EQ(Found->GetCloseSplitAmount(), 3);
    EXPECT_EQ(Found->GetOpenSplitAmount(), 0);
    EXPECT_EQ(Found->GetETFList()->GetCount(), 1);
    EXPECT_EQ(Found->GetETFList()->FindETF("510390")->GetETFCode(), "510390");
    EXPECT_EQ(Supports<INodeParent>(Found)->GetParent(), Modes);

    const auto Enumerable = Supports<IEnumerable>(Modes);
    EXPECT_EQ(Enumerable->GetCount(), 2);
    EXPECT_FALSE(Modes->DeleteItem(nullptr));
    EXPECT_TRUE(Modes->DeleteItem(Found.Get()));
    EXPECT_EQ(Enumerable->GetCount(), 1);
    EXPECT_EQ(Supports<IBasisTradeModeItem>(Enumerable->GetItem(0))->GetCloseSplitAmount(), 0);
}

TEST_F(TParamTest, ConditionsAreNamedAsTheyWereTyped) {
    const auto Set = Controllor().GetAutoArbParamList()->AddParamSet("日内");
    EXPECT_EQ(
        std::tuple(Set->GetQHAutoWRTime(), Set->GetXHAutoWRTime(), Set->GetAutoCETime(), Set->GetIgnoreRisk()),
        std::tuple(2000, 3000, 5000, true));
    Set->AddCondition("12.50", "x", "3", "1");
    EXPECT_THROW(Set->AddCondition("1", "1", "1", "2"), EAssertionFailed);

    const auto Found = Controllor().GetAutoArbParamList()->FindParamSet("日内");
    ASSERT_EQ(Found->GetCount(), 1);
    const auto Condition = Found->GetCondition(0);
    EXPECT_EQ(Condition->GetName(), "平仓12.50&x&3");
    EXPECT_EQ(std::tuple(Condition->GetBasis(), Condition->GetLevelBasis(), Condition->GetTotalHold(),
                         Condition->GetDirect()),
              std::tuple(12.5_cur, 0_cur, 3, TArbSide::Close));

    int Notices = 0;
    auto Count = [&](TChangeKind, IInterface*) { ++Notices; };
    Supports<IChangeNotify>(Found)->AddOnChange(this, TChangeHandler::Of(Count));
    Found->NotifyChange(TChangeKind::Added, Condition.Get());
    EXPECT_EQ(Notices, 1);
}

TEST_F(TParamTest, FeeClassesTakeAnyAttribute) {
    const auto List = Controllor().GetFareParamList();
    EXPECT_FALSE(List->RemoveParam(TBasisFareParam::fpFuture));
    List->AddParam(TBasisFareParam::fpFuture)->SetAttr("Rate", "it's \"low\"");
    EXPECT_EQ(List->FindByAttr("Rate", "it's \"low\"")->GetName(), "fpFuture");
    EXPECT_FALSE(List->FindParam(TBasisFareParam::fpFund));
    EXPECT_EQ(List->AddNode()->GetParamID(), TBasisFareParam::None);
}

TEST_F(TParamTest, NodesOfOneClassShareALock) {
    const auto Modes = Controllor().GetTradeModeList();
    const auto First = Supports<ILock>(Modes->AddMode("a")), Second = Supports<ILock>(Modes->AddMode("b"));
    const auto IsFree = [](const Ref<ILock>& Lock) {
        bool Taken = false;
        std::thread([&] {
            if ((Taken = Lock->TryLock()))
                Lock->Unlock();
        }).join();
        return Taken;
    };
    {
        const TLockGuard Outer(First.Get()), Inner(Second.Get());
        EXPECT_FALSE(IsFree(Second));
        EXPECT_TRUE(IsFree(Supports<ILock>(Modes)));
    }
    EXPECT_TRUE(IsFree(Second));

    Loader().SetOffered(HostExport::GetLocker, false);
    const auto Lockless = Supports<ILock>(Modes->AddMode("c"));
    const TLockGuard Guard(Lockless.Get());
    Loader().SetOffered(HostExport::GetLocker, true);
    EXPECT_FALSE(Lockless->TryLock());
}

} // namespace
} // namespace Vantrel::Basis
