#include "uMath.h"
#include "uSuitability.h"
#include "uWindowTest.h"

#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>

namespace Vantrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Tells of every hook that runs.
class TfrmListener : public TfrmLayoutFrame {
public:
    static constexpr std::string_view ClassName = "TfrmBond_TQBZ";

    TStrings Take() { return std::exchange(FCalls, {}); }
    void Command(int Number, TLinkParam Param = 0) {
        SendMessage(Handle(), {WM_LAYOUT_COMMAND, Number, Param});
    }

    bool MayClose = true;

private:
    bool LayoutQuery() override { return MayClose; }
    void AfterShow() override { FCalls.push_back("show"); }
    void BeforeClose() override { FCalls.push_back("close"); }
    void SaveParam() override { FCalls.push_back("save"); }
    void RefreshFrame() override { FCalls.push_back("refresh"); }
    void SetActive(bool Active) override { FCalls.push_back(Active ? "active" : "inactive"); }
    void LayoutCmd11() override { FCalls.push_back("11"); }
    void LayoutCmd12(std::uint16_t Word) override { FCalls.push_back(Format("12:%x", Word)); }
    void LayoutCmd13() override { FCalls.push_back("13"); }
    void DoLayoutCommand(int Number, TLinkParam Param) override {
        FCalls.push_back(Format("%d:%d", Number, Param));
    }
    void DoLinkMessage(int MsgId, TLinkParam Param) override {
        if (MsgId == LAYOUT_SELECTFUTUCODE)
            FCalls.push_back(LinkText(Param));
        else
            TfrmLayoutFrame::DoLinkMessage(MsgId, Param);
    }

    TStrings FCalls;
};

class TfrmNeighbour : public TfrmListener {
public:
    static constexpr std::string_view ClassName = "TfrmNeighbour";
};

using TLayoutFrameTest = TWindowTest;

TEST_F(TLayoutFrameTest, TheShellClosesAndReopensAFrameThroughItsHooks) {
    auto* Frame = OpenFrame<TfrmListener>();
    EXPECT_THAT(Frame->Take(), ElementsAre("active", "show"));
    const auto* Tabs = qobject_cast<QTabWidget*>(Frame->parentWidget()->parentWidget());
    QWidget* CloseBox = Tabs->tabBar()->tabButton(0, QTabBar::RightSide);

    Frame->MayClose = false;
    Click(CloseBox);
    EXPECT_TRUE(Frame->isVisible());
    Frame->MayClose = true;
    Click(CloseBox);
    EXPECT_FALSE(Frame->isVisible());
    EXPECT_THAT(Frame->Take(), ElementsAre("close", "save", "inactive"));

    PickFromMenu(&Shell(), "套期保值");
    PickFromMenu(&Shell(), "刷新");
    EXPECT_TRUE(Frame->isVisible());
    EXPECT_THAT(Frame->Take(), ElementsAre("active", "show", "refresh"));
}

TEST_F(TLayoutFrameTest, SomeCommandsReachOnlyAFrameThatShows) {
    auto* Frame = OpenFrame<TfrmListener>();
    const auto Commands = [&] {
        Frame->Take();
        for (const int Number : {10, 11, 12, 13, 99})
            Frame->Command(Number, 0x12345);
        return Frame->Take();
    };
    EXPECT_THAT(Commands(), ElementsAre("active", "11", "12:2345", "13", "99:74565"));
    OpenFrame<TfrmNeighbour>();
    EXPECT_THAT(Commands(), ElementsAre("99:74565"));
    SetProperty(*Frame, "ForceUpdate", 1);
    EXPECT_THAT(Commands(), ElementsAre("active", "11", "12:2345", "99:74565"));
}

TEST_F(TLayoutFrameTest, LinkMessagesAndServicesGoThroughTheLayoutForm) {
    auto* Hidden = OpenFrame<TfrmListener>();
    auto* Sender = OpenFrame<TfrmNeighbour>();
    Hidden->Take();
    Sender->Take();
    const std::string Code = "TF2409";

    const auto Loose = CreateWindow<TfrmListener>();
    EXPECT_TRUE(Loose->IsShowing());
    EXPECT_EQ(Loose->SendLinkMessage(AllFrames, LAYOUT_SELECTFUTUCODE, LinkParam(Code)), 0);
    EXPECT_EQ(Loose->GetHostService(IAccountFollower::IID), nullptr);

    EXPECT_EQ(Sender->SendLinkMessage(AllFrames, LAYOUT_SELECTFUTUCODE, LinkParam(Code)), 2);
    EXPECT_THAT(Hidden->Take(), ElementsAre(Code));
    EXPECT_THAT(Sender->Take(), ElementsAre(Code));
    Supports<IAccountFollower>(Sender->GetHostService(IAccountFollower::IID))->FollowAccount("F1");
    EXPECT_EQ(TextOf(&Shell(), "lblAccount"), "期货账户 F1");
}

TEST_F(TLayoutFrameTest, AlignmentRestoresTheSitesWidthOrHeight) {
    auto* Frame = OpenFrame<TfrmListener>();
    const QWidget& Site = *Frame->parentWidget()->parentWidget();
    const auto Align = [&](TAlign Value) { Dock().SendLinkMessage(AllFrames, LAYOUT_ALIGN, Ord(Value)); };
    SetProperty(*Frame, "AutoAlignWidth", 333);
    SetProperty(*Frame, "AutoAlignHeight", 222);
    Align(TAlign::Left);
    EXPECT_EQ(GetAlign(Site), TAlign::None);

    SetProperty(*Frame, "AutoAlign", 1);
    const int Width = Site.width();
    Align(TAlign::Right);
    EXPECT_EQ(Site.size(), QSize(Width, 222));
    Align(TAlign::Left);
    EXPECT_EQ(Site.size(), QSize(333, 222));
    EXPECT_EQ(GetAlign(Site), TAlign::Left);
}

TEST_F(TLayoutFrameTest, AForcedEvaluationRefusesTheFrameAndHidesItsHint) {
    const auto Init = [&] {
        const auto Frame = CreateWindow<TfrmListener>();
        SetProperty(*Frame, "ScrollHint", std::string("注意风险"));
        const bool Allowed = Frame->InitFrame();
        return std::pair(Allowed, Control(Frame.get(), "lbHint")->isVisibleTo(Frame.get()));
    };
    Sim::TAccount& Account = Exchange().StockAccount();
    Account.SetEvaluation({.Status = "1",
                           .RiskClass = "5",
                           .Expired = "",
                           .DaysToExpiry = "",
                           .PreviousRiskClass = "",
                           .FunctionNo = 77,
                           .IsDue = true,
                           .Prompt = "请先测评"});
    EXPECT_EQ(Init(), std::pair(true, true));
    Account.SetValue("CheckRiskLevel", "1");
    EXPECT_EQ(Init(), std::pair(false, true));
    EXPECT_THAT(MessageBoxes().TakeTexts(), IsEmpty());

    Account.SetValue("ForcedEvaluation", "1");
    EXPECT_EQ(Init(), std::pair(false, false));
    EXPECT_THAT(MessageBoxes().TakeTexts(), ElementsAre("请先测评"));
    EXPECT_THAT(Services().BizContnr().OpenedFunctions(), ElementsAre(77));
    EXPECT_EQ(OpenFrame<TfrmListener>(), nullptr);
}

class TSuitabilityTest : public TWindowTest {
protected:
    TSuitabilityTest() { Shell().Settings().SetValue("CheckRiskLevel", "x"); }

    static TEvaluation Evaluation(const char* Status, const char* Expired = "", const char* Days = "") {
        TEvaluation Result;
        Result.Status = Status;
        Result.Expired = Expired;
        Result.DaysToExpiry = Days;
        Result.PreviousRiskClass = "B";
        return Result;
    }

    bool Check() { return TSuitability(&Shell().Settings(), &FAccount).CheckRiskLevel(); }

    Sim::TAccount& FAccount = Exchange().StockAccount();
};

TEST_F(TSuitabilityTest, TheRiskClassDecidesBeforeAnyRule) {
    FAccount.SetRules({.Rules = {{"1", "1"}}});
    const auto CheckClass = [&](const char* Class) {
        TEvaluation Given = Evaluation("1");
        Given.RiskClass = Class;
        FAccount.SetEvaluation(Given);
        return Check();
    };
    EXPECT_TRUE(CheckClass("1") && CheckClass("4"));
    EXPECT_FALSE(CheckClass(""));
    FAccount.SetRules({});
    EXPECT_TRUE(CheckClass(""));
    EXPECT_FALSE(CheckClass("5"));
    Shell().Settings().SetValue("CheckRiskLevelNO", "1");
    EXPECT_TRUE(CheckClass("5"));

    EXPECT_FALSE(TSuitability(&Shell().Settings(), nullptr).CheckRiskLevel());
    EXPECT_TRUE(TSuitability(nullptr, nullptr).CheckRiskLevel());
}

TEST_F(TSuitabilityTest, TheEvaluationSelectsTheRule) {
    const struct {
        TEvaluation Given;
        const char* Hours;
        const char* OldClasses;
        const char* Key;
    } Cases[] = {
        {Evaluation("1"), "09:00|15:00", "", "1"},
        {Evaluation("1"), "10:00|15:00", "", "4"},
        {Evaluation("1"), "09:00|10:00", "", "4"},
        {Evaluation("2"), "11:00|15:00", "", "2"},
        {Evaluation("1", "1", "5"), "11:00|15:00", "", "10"},
        {Evaluation("4", "0", "5"), "", "", "20"},
        {Evaluation("2", "1"), "", "", "50"},
        {Evaluation("2", "0", "10"), "", "", "60"},
        {Evaluation("2", "0", "0"), "", "", "2"},
        {Evaluation("3", "1"), "", "", "30"},
        {Evaluation("1", "1"), "", "A,B", "50"},
        {Evaluation("2"), "", "AB,BC", "4"},
    };
    for (const auto& Case : Cases) {
        FAccount.SetEvaluation(Case.Given);
        FAccount.SetValue("OldRiskLevelDef", Case.OldClasses);
        FAccount.SetRules({.Rules = {{Case.Key, "1"}}, .TimeWindow = Case.Hours, .ReviewFlag = "1"});
        EXPECT_FALSE(Check()) << "case " << &Case - Cases;
    }
}

TEST_F(TSuitabilityTest, RulesAreFollowedToADecision) {
    const struct {
        Sim::TRule Rule;
        bool Allowed;
        TStrings Prompts;
    } Cases[] = {
        {{"1", "0"}, true, {}},
        {{"1", "2", "a", "1"}, false, {"a"}},
        {{"1", "7"}, true, {}},
        {{"1", "2", "a", "7", {{"7", "8"}, {"8", "2", "b", "4"}}}, false, {"a", "b"}},
        {{"1", "7", "", "", {{"7", "2", "loop", "8"}, {"8", "7"}}}, false, {"loop"}},
    };
    FAccount.SetEvaluation(Evaluation("1"));
    for (const auto& Case : Cases) {
        FAccount.SetRules({.Rules = {Case.Rule}, .FunctionNo = 42});
        EXPECT_EQ(Check(), Case.Allowed) << "case " << &Case - Cases;
        EXPECT_EQ(MessageBoxes().TakeTexts(), Case.Prompts);
    }
    EXPECT_THAT(Services().BizContnr().OpenedFunctions(), ElementsAre(42));
}

} // namespace
} // namespace Vantrel
