#include "uControls.h"
#include "uEditHelpers.h"
#include "uGridHelpers.h"
#include "uSystemConst.h"
#include "uUIParam.h"
#include "uWindowEntries.h"
#include "uWindowTest.h"
#include "ufrmInfoPrompt.h"
#include "ufrmScrollHint.h"

#include <QLabel>
#include <QLineEdit>

#include <thread>

namespace Vantrel {
namespace {

using testing::ElementsAre;

class TfrmProbe : public TfrmMultiLang {
public:
    static constexpr std::string_view ClassName = "TfrmProbe";

    explicit TfrmProbe(std::string ID = {}) : FID(std::move(ID)) {}

    std::vector<bool> Updates;
    bool ClosesAtOnce = false;

private:
    std::string GetGUIID() override { return FID; }
    void UpdateView(bool ByHost) override { Updates.push_back(ByHost); }
    void FormShow() override {
        if (ClosesAtOnce)
            Close(TModalResult::No);
    }

    std::string FID;
};

class TFormBaseTest : public TWindowTest {
protected:
    void SetLayoutFile(const std::string& Items) {
        TSingleton::Release<TUIParam>();
        Services().ParamFiles().Close("GUI.xml", false);
        WriteFile(GetSystemConst().ParamPath() + "GUI.xml", "<root>" + Items + "</root>");
    }
};

TEST_F(TFormBaseTest, GridColumnsAreFoundByCaption) {
    TGrid Grid;
    Grid.SetColumns({"Code", "名称", "code"});
    Grid.AddRow({"019547", "国债", "x"});

    SetGridCellByCaption(&Grid, "CODE", "a", 1);
    SetGridCellByCaption(&Grid, "Code ", "lost", 1);
    SetGridColWidthByCaption(&Grid, "名称", 120);
    EXPECT_THAT(RowOf(&Grid, 1), ElementsAre("a", "国债", "x"));
    EXPECT_EQ(GetGridCellByCaption(&Grid, "none", 1), "");
    EXPECT_EQ(Grid.GetColWidth(1), 120);
    EXPECT_EQ(FindGridRowByValue(&Grid, 0, "a"), 1);
    EXPECT_EQ(FindGridRowByValue(&Grid, 0, "A"), -1);
    EXPECT_EQ(FindGridRowByValue(&Grid, 0, "Code"), 0);

    SendGridRowCodeToHost(&Grid, 0);
    EXPECT_EQ(Services().Quotes().LastShownCode(), "");
    Grid.SetRow(1);
    SendGridRowCodeToHost(&Grid, 0);
    EXPECT_EQ(Services().Quotes().LastShownCode(), "a");
}

TEST_F(TFormBaseTest, TheTailOfANumberIsSelected) {
    const struct {
        const char* Text;
        bool All;
        int Digits;
        const char* Selected;
    } Cases[] = {{"12345", false, -2, "45"},
                 {"12.45", false, -2, ".45"},
                 {"7", false, -2, "7"},
                 {"123", false, 0, "123"},
                 {"12.45", true, -2, "12.45"}};
    for (const auto& Case : Cases) {
        QLineEdit Edit(Case.Text);
        SelectEditTail(&Edit, Case.All, Case.Digits);
        EXPECT_EQ(Edit.selectedText().toStdString(), Case.Selected);
        Edit.setSelection(0, 1);
        SelectEditTail(&Edit, Case.All, Case.Digits);
        EXPECT_EQ(Edit.selectionLength(), 1);
    }
}

TEST_F(TFormBaseTest, TheLayoutFileChangesCaptionsFontsAndSizes) {
    SetLayoutFile(R"(<item Name="tfrminfoprompt">
        <p K="10" N="Caption" V="请确认"/> <p K="1" N="ClientWidth" V="400"/> <p K="2" N="Nothing" V="x"/>
        <Control Name="BTNOK"><a K="11" N="caption" V="继续"/><a K="3" N="Enabled" V="0"/><a>text</a></Control>
        <Control Name="missing"><p K="1" N="Nothing" V="1"/></Control>
        <Control Name="lblInfo"><f T="FONT" N="Font">
            <p K="1" N="Height" V="-16"/><p K="1" N="Color" V="255"/><p K="6" N="Style" V="[fsBold, fsItalic]"/>
        </f></Control></item>)");
    const auto Form = CreateWindow<TfrmInfoPrompt>("");

    EXPECT_EQ(GetText(Form.get()), "请确认");
    EXPECT_EQ(Form->width(), 400);
    EXPECT_EQ(TextOf(Form.get(), "btnOk"), "继续");
    EXPECT_FALSE(Control(Form.get(), "btnOk")->isEnabled());
    const QWidget* Label = Control(Form.get(), "lblInfo");
    EXPECT_EQ(Label->font().pixelSize(), 16);
    EXPECT_TRUE(Label->font().bold() && Label->font().italic());
    EXPECT_EQ(Label->palette().color(QPalette::WindowText), QColor(Qt::red));
}

TEST_F(TFormBaseTest, TheItemIsChosenByIDAndThenByOrder) {
    SetLayoutFile(R"(<item Name="frmprobe" ID="a&quot;'b"><p K="5" N="Caption" V="with ID"/></item>
                     <item Name="tfrmprobe"><p K="5" N="Caption" V="first"/></item>
                     <item Name="frmprobe"><p K="5" N="Caption" V="second"/></item>)");
    const std::pair<const char*, const char*> Cases[] = {
        {"", "first"}, {"a\"'b", "with ID"}, {"other", "first"}, {"x\" or \"1\"=\"1", "first"}};
    for (const auto& [ID, Caption] : Cases)
        EXPECT_EQ(GetText(CreateWindow<TfrmProbe>(ID).get()), Caption) << ID;
}

TEST_F(TFormBaseTest, AFaultyPropertyFailsTheConstruction) {
    for (const std::string Element :
         {R"(K="1" N="Nothing" V="1")", R"(K="1" N="Width" V="wide")", R"(K="4" N="Caption" V="1.5")"}) {
        SetLayoutFile("<item Name=\"frmprobe\"><p " + Element + "/></item>");
        EXPECT_THROW(CreateWindow<TfrmProbe>(), Exception) << Element;
    }
}

TEST_F(TFormBaseTest, TheDesignerSavesEachFormAndOpensOnItsKey) {
    const std::string Trace = GetSystemConst().ParamPath() + "gui_default.xml";
    CreateWindow<TfrmProbe>();
    EXPECT_FALSE(FileExists(Trace));

    WriteFile(Home() + HostLibrary::GUIDesigner,
              ReadFile(ExtractFilePath(ProgramFileName()) + HostLibrary::GUIDesigner));
    Restart();
    WhenShown<TfrmInfoPrompt>([](QWidget* Form) {
        Press(Form, "btnOk", Qt::Key_U, Qt::ControlModifier);
        Press(Form, "btnOk", Qt::Key_U, Qt::ControlModifier | Qt::AltModifier);
    });
    ShowInfoPrompt("");
    CreateWindow<TfrmScrollHint>();
    EXPECT_EQ(ReadFile(Trace), "save;design;");
}

TEST_F(TFormBaseTest, AFormIsScaledAndSkinnedWhenShown) {
    const struct {
        const char* Ratio;
        bool SkinActive;
        int Width;
        int FontSize;
    } Cases[] = {{"", true, 426, 12}, {"big", false, 426, 12}, {"150", true, 639, 18}};
    for (const auto& Case : Cases) {
        Shell().Settings().SetValue("UIRatio", Case.Ratio);
        Shell().Skin().SetActive(Case.SkinActive);
        const auto Form = CreateWindow<TfrmProbe>();
        WhenShown<TfrmProbe>([](QWidget*) {});
        Form->ShowModal();
        EXPECT_EQ(Form->width(), Case.Width);
        EXPECT_EQ(Form->font().pixelSize(), Case.FontSize);
        EXPECT_EQ(Form->GetRatio(), 100);
        EXPECT_EQ(Shell().Skin().HasSkinned(Form->Handle()), Case.SkinActive);
    }
}

TEST_F(TFormBaseTest, EveryHandleIsMadeKnownToTheHostAndTheOwner) {
    struct TOwner : TInterfacedObject, virtual IWinCtlHandler {
        void HandleCreated(TWindowHandle Window) override { Handles.push_back(Window); }
        std::vector<TWindowHandle> Handles;
    };
    const auto Owner = Make<TOwner>();
    Shell().Skin().SetActive(false);
    const auto Frame = CreateOwnedWindow<TfrmScrollHint>(Owner.Get());
    const TWindowHandle Old = Frame->Handle();
    Frame->RecreateHandle();

    EXPECT_THAT(Owner->Handles, ElementsAre(Old, Frame->Handle()));
    EXPECT_THAT(Services().LangEngin().RegisteredWindows(), ElementsAre(Frame->Handle()));
    EXPECT_TRUE(Shell().Skin().HasSkinned(Frame->Handle()));
    EXPECT_EQ(FindWinControl(Old), nullptr);
}

TEST_F(TFormBaseTest, AFormWorksWithoutAnyHostLibrary) {
    Loader().SetAllOffered(false);
    const auto Form = CreateWindow<TfrmProbe>();
    SendMessage(Form->Handle(), {WM_UPDATE_VIEW});
    EXPECT_THAT(Form->Updates, ElementsAre(false, true));
    Form->ClosesAtOnce = true;
    EXPECT_EQ(Form->ShowModal(), TModalResult::No);
}

TEST_F(TFormBaseTest, WhatIsPostedToAFreedWindowIsDropped) {
    auto Form = CreateWindow<TfrmProbe>();
    int Runs = 0;
    std::jthread([&] { Form->Post([&] { Runs += IsMainThread(); }); }).join();
    Settle();
    Form->Post([&] { ++Runs; });
    Form.reset();
    Settle();
    EXPECT_EQ(Runs, 1);
}

TEST_F(TFormBaseTest, ThePromptAnswersByHowItWasClosed) {
    const std::pair<TScript, TModalResult> Cases[] = {
        {[](QWidget* Form) { SaveScreenshot(Form), Click(Form, "btnOk"); }, TModalResult::Ok},
        {[](QWidget* Form) { Press(Form, "btnNo", Qt::Key_Return); }, TModalResult::No},
        {[](QWidget* Form) { Press(Form, "mInfo", Qt::Key_Escape); }, TModalResult::No},
        {[](QWidget* Form) { Form->close(); }, TModalResult::Cancel},
    };
    for (const auto& [Script, Result] : Cases) {
        WhenShown<TfrmInfoPrompt>(Script);
        EXPECT_EQ(ShowInfoPrompt("以下股票停牌：\r\n600173\r\n是否继续委托？"), Result);
    }
}

TEST_F(TFormBaseTest, AHintRunsOnlyWhileItIsTooWide) {
    const std::string Text = "市场有风险，投资需谨慎。";
    const auto Hint = CreateWindow<TfrmScrollHint>();
    const QWidget* Label = Control(Hint.get(), "lbHint");
    Hint->show();
    Hint->SetHint(Text);
    Pass(500);
    EXPECT_EQ(Label->x(), 0);
    SaveScreenshot(Hint.get());

    Hint->resize(100, 24);
    Pass(500);
    Hint->SetHint(Text);
    EXPECT_EQ(Label->x(), -5);
    Pass((Label->width() - 4) * 100, 100);
    EXPECT_EQ(Label->x(), 100) << "it enters again from the right";

    Hint->resize(400, 24);
    Pass(500);
    EXPECT_EQ(Label->x(), 0);
}

} // namespace
} // namespace Vantrel
