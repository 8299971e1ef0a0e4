#include "uBasisParams.h"
#include "uBasisProbes.h"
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

// A parameter window and the automatic-trading form that fetch one set each their own way meet in one object,
// so that a notice reaches every subscriber. A deleted element's object is not handed out again.
TEST_F(TParamTest, AllCallersOfAnElementShareItsObject) {
    const auto Sets = Controllor().GetAutoArbParamList();
    Sets->AddParamSet("开盘");
    const auto Set = Sets->AddParamSet("日内");
    EXPECT_EQ(Sets->FindParamSet("日内"), Sets->GetItem(1));
    EXPECT_EQ(Sets->FindParamSet("日内"), Set);

    TNoticeProbe Form(Sets->FindParamSet("日内").Get());
    const auto Condition = Sets->GetItem(1)->AddCondition("12", "10", "3", "0");
    Sets->GetItem(1)->NotifyChange(TChangeKind::Added, Condition.Get());
    EXPECT_EQ(Form.Take(), (TNoticeProbe::TNotices{{TChangeKind::Added, Condition.Get()}}));
    EXPECT_EQ(Set->GetCondition(0), Condition);

    const auto Modes = Controllor().GetTradeModeList();
    const auto Mode = Modes->AddMode("快速");
    const auto Funds = Mode->GetETFList();
    const auto Fund = Funds->AddETF("510300");
    const auto Params = Controllor().GetOtherParamList();
    Params->SetWaitTime(700);
    const auto Fees = Controllor().GetFareParamList();
    const auto Fee = Fees->AddParam(TBasisFareParam::fpFund);
    const auto SameObject = [](const auto& A, const auto& B) {
        return A && Supports<INodeData>(A) == Supports<INodeData>(B);
    };
    EXPECT_TRUE(SameObject(Modes->FindMode("快速"), Modes->GetItem(0)) && SameObject(Mode, Modes->GetItem(0)));
    EXPECT_TRUE(SameObject(Funds->FindETF("510300"), Funds->GetItem(0)) && SameObject(Fund, Funds->GetItem(0)));
    EXPECT_TRUE(SameObject(Params->FindParam(opWaitTime), Params->GetItem(0)));
    EXPECT_TRUE(SameObject(Fees->FindParam(TBasisFareParam::fpFund), Fees->GetItem(0)) &&
                SameObject(Fee, Fees->GetItem(0)));

    // A new element under the old name is another object.
    EXPECT_TRUE(Sets->DeleteItem(Set.Get()));
    EXPECT_NE(Sets->AddParamSet("日内"), Set);
    EXPECT_TRUE(Set->DeleteItem(Condition.Get()));
    EXPECT_NE(Set->AddCondition("12", "10", "3", "0"), Condition);
    EXPECT_TRUE(Funds->DeleteItem(Fund.Get()));
    EXPECT_FALSE(SameObject(Funds->AddETF("510300"), Fund));
    EXPECT_TRUE(Fees->RemoveParam(TBasisFareParam::fpFund));
    EXPECT_FALSE(SameObject(Fees->AddParam(TBasisFareParam::fpFund), Fee));
    const auto Wait = Params->FindParam(opWaitTime);
    EXPECT_TRUE(Params->RemoveParam(opWaitTime));
    Params->SetWaitTime(700);
    EXPECT_FALSE(SameObject(Params->FindParam(opWaitTime), Wait));
}

// A set that copies another's values stands on a new element from then on. It stays the one object of that
// element, and the element that it left passes to no set that is added later.
TEST_F(TParamTest, ASetThatCopiesAnotherStaysTheObjectOfItsElement) {
    const auto Sets = Controllor().GetAutoArbParamList();
    const auto Model = Sets->AddParamSet("模板");
    Model->SetMaxHold(5);
    const auto Set = Sets->AddParamSet("日内");
    TNoticeProbe Form(Set.Get());
    Supports<IPropAssign>(Set)->Assign(Model.Get());
    Set->SetName("日内");
    EXPECT_EQ(Sets->FindParamSet("日内"), Set);
    EXPECT_EQ(Sets->GetItem(1), Set);

    for (int Added = 0; Added < 20; ++Added) {
        const std::string Name = Format("新%d", Added);
        const auto Fresh = Sets->AddParamSet(Name);
        ASSERT_NE(Fresh, Set);
        EXPECT_EQ(Sets->FindParamSet(Name)->GetMaxHold(), 0);
    }
    EXPECT_EQ(Sets->FindParamSet("日内")->GetMaxHold(), 5);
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
