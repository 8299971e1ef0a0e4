#include "uBondCombin.h"
#include "uBondDrawLine.h"
#include "uBondHistoryIntf.h"
#include "uDBModule.h"
#include "uGridHelpers.h"
#include "uVantrelMonitor.h"
#include "uWindowTest.h"
#include "ufrmBondCTD_BondPrice.h"
#include "ufrmBondCTD_ZST.h"
#include "ufrmBondCTD_ZZGZ.h"
#include "ufrmBondCTD_info.h"
#include "ufrmBondMonitor_CTD.h"
#include "ufrmBond_TQBZ.h"

#include <QCheckBox>
#include <QPainter>
#include <QTabWidget>

#include <set>
#include <tuple>

namespace Vantrel::Bond {
namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

constexpr auto GridName = "ADGridBasisMonitor";

// The rectangle around the pixels of the chart's line; empty when there is no line.
QRect SeriesBounds(QWidget* Form) {
    const QImage& Bitmap = Control<TChartImage>(Form, "img1")->Bitmap;
    QRect Bounds;
    for (int Y = 0; Y < Bitmap.height(); ++Y)
        for (int X = 0; X < Bitmap.width(); ++X)
            if (Bitmap.pixel(X, Y) == qRgb(0, 128, 0))
                Bounds |= QRect(X, Y, 1, 1);
    return Bounds;
}

bool IsTicked(QWidget* Form, std::string_view Name) {
    return Control<QCheckBox>(Form, Name)->isChecked();
}

class TMonitorFrameTest : public TWindowTest {
protected:
    explicit TMonitorFrameTest(const TRigOptions& Options = {}) : TWindowTest(Options) {}

    // Opens the frame on a monitor that has its parameters, and gives it one round of quotes.
    template <class TFrame>
    void Open() {
        GetVantrelMonitor();
        Settle();
        Step();
        Frame = OpenFrame<TFrame>();
        Assert(Frame, "The frame did not open");
        Grid = GridOf(Frame, GridName);
        Step();
    }
    void Step() {
        Market().Step();
        Settle();
    }
    void Tick() { Pass(TfrmVantrelMonitor::RefreshIntervalMs, 1000); }
    std::string Cell(std::string_view Caption, int Row) { return GetGridCellByCaption(Grid, Caption, Row); }
    void PickForRow(int Row, std::string_view Entry) {
        ClickCell(Grid, 1, Row);
        PickFromMenu(Grid, Entry);
    }

    // The figures that rest on the host's parameters of today, for the bond of the first pair: the basis
    // monitor's overnight columns, the calculator's row of the bond, and the bond's data dialog. Each text is
    // empty or not as they are shown or not.
    std::vector<std::pair<std::string, bool>> HostFiguresShown(TfrmLayoutFrame* Calculator) {
        std::vector<std::pair<std::string, bool>> Shown;
        const auto Add = [&](const std::string& Name, const std::string& Text) {
            Shown.emplace_back(Name, !Text.empty());
        };
        Tick();
        for (const char* Caption : {"转换因子", "修正久期(隔夜)", "凸性(隔夜)", "修正久期(实时)", "到期收益率"})
            Add(Caption, Cell(Caption, 1));
        const TGrid* Row = GridOf(Calculator, "ADTQBZInfo");
        for (const char* Caption : {"债券全价", "修正久期(隔夜)", "凸性(隔夜)", "基点价值", "到期收益率"})
            Add(std::string("计算器") + Caption, GetGridCellByCaption(Row, Caption, 1));
        DialogVars().c_CTDCode = Cell("现货代码", 1);
        WhenShown<TfrmBondCTD_info>([&](QWidget* Form) {
            for (const char* Name : {"edt1", "edt2", "edt3", "edt4"})
                Add(Name, TextOf(Form, Name));
            SaveScreenshot(Form, Shown.front().second ? "_Today" : "_WithoutParameters");
        });
        ShowBondInfo();
        return Shown;
    }
    TfrmLayoutFrame* OpenCalculatorOnFirstBond() {
        auto* Calculator = OpenFrame<TfrmBond_TQBZ>();
        Choose(Calculator, "cbb1", "场内单只债券");
        Type(Calculator, "edtstockcode", Cell("现货代码", 1));
        EXPECT_EQ(GridOf(Calculator, "ADTQBZInfo")->GetRowCountEx(), 2);
        return Calculator;
    }

    TfrmLayoutFrame* Frame = nullptr;
    TGrid* Grid = nullptr;
};

MATCHER_P(AllShownAre, Shown, "") {
    bool All = true;
    for (const auto& [Name, IsShown] : arg)
        if (IsShown != Shown) {
            *result_listener << Name << (IsShown ? " shown " : " empty ");
            All = false;
        }
    return All;
}

TEST_F(TMonitorFrameTest, BasisMonitorShowsThePairsOfTheTickedContractsEveryTenSeconds) {
    Open<TfrmVantrelMonitor>();
    const int PairCount = GetVantrelMonitor()->GetCount();
    ASSERT_EQ(Grid->GetRowCountEx(), PairCount + 1);
    SaveScreenshot(Frame);

    const auto Pair = GetVantrelMonitor()->GetItem(0);
    const auto Bond = Pair->GetBondItem();
    Market().SetPrice("TF2406", 100);
    Market().SetPrice(Bond->GetCode(), 101.25_cur);
    Settle();
    EXPECT_NE(Cell("现货价格", 1), "101.25");
    Tick();
    const auto Text = [](double Figure) { return Format("%.4f", Figure); };
    EXPECT_THAT(RowOf(Grid, 1),
                ElementsAre("1", "TF2406", "100.000", Bond->GetName(), Bond->GetCode(), "101.25",
                            Text(Pair->GetConversionFactor()), Text(101.25 - 100 * Pair->GetConversionFactor()),
                            Text(Pair->GetNetBasis()), Text(Pair->GetImpliedRepoRate()), Text(Pair->GetCarry()),
                            Text(Bond->GetMaturityYield()), Text(Bond->GetModifiedDuration()),
                            Text(Bond->GetRealModifiedDuration()), Text(Bond->GetConvexity()),
                            Text(Bond->GetRealConvexity()), "可交割", GetMarketName(Bond->GetMarket())));

    Click(Frame, "chk3");
    Tick();
    EXPECT_THAT(ColumnOf(Grid, "期货合约"), testing::AllOf(Not(Contains("TF2409")), Contains("TF2412")));
    EXPECT_EQ(ColumnOf(Grid, "序号").back(), IntToStr(Grid->GetRowCountEx() - 1));

    GetVantrelMonitor()->DeleteBond(Bond->GetCode());
    Dock().SendLinkMessage(AllFrames, LAYOUT_BONDPARAMCHANGED, 0);
    EXPECT_EQ(Grid->GetRowCountEx(), PairCount - 3 + 1);
}

// A cell shows a figure of the prices and parameters that the pair has now, or nothing.
TEST_F(TMonitorFrameTest, BasisMonitorLeavesEmptyWhatHasNoInputs) {
    const TStrings Live{"现货价格", "总基差",     "净基差",         "隐含回购率",
                        "持有收益", "到期收益率", "修正久期(实时)", "凸性(实时)"};
    const auto Cells = [&](const TStrings& Captions, int Row) {
        TStrings Texts;
        for (const std::string& Caption : Captions)
            Texts.push_back(Cell(Caption, Row));
        return Texts;
    };
    Open<TfrmVantrelMonitor>();
    const auto Pair = GetVantrelMonitor()->GetItem(0);
    ASSERT_THAT(Cells(Live, 1), Each(Not(IsEmpty())));
    // Before the bond's first trade of the day the host sends it without a price.
    SendQuote(Quote(Pair->GetBondItem()->GetCode()).Last(0).PrevClose(100));
    Tick();
    EXPECT_THAT(Cells(Live, 1), Each(IsEmpty()));
    EXPECT_EQ(Cells({"转换因子", "修正久期(隔夜)"}, 1),
              (TStrings{Format("%.4f", Pair->GetConversionFactor()),
                        Format("%.4f", Pair->GetBondItem()->GetModifiedDuration())}));
    EXPECT_THAT(Cells(Live, 2), Each(Not(IsEmpty())));
}

// Where the host refuses the parameters, every figure that rests on them is empty, the overnight ones among
// them, and nothing counts a combination's member.
TEST_F(TMonitorFrameTest, BasisMonitorShowsNoFiguresOfPairsWithoutParameters) {
    Requests().SetFault(FN_CALC_PARAMS, {.ResultCode = 1});
    Open<TfrmVantrelMonitor>();
    for (const char* Caption : {"转换因子", "总基差", "净基差", "隐含回购率", "持有收益", "到期收益率",
                                "修正久期(隔夜)", "修正久期(实时)", "凸性(隔夜)", "凸性(实时)"})
        EXPECT_THAT(ColumnOf(Grid, Caption), Each(IsEmpty())) << Caption;
    EXPECT_THAT(ColumnOf(Grid, "现货价格"), Each(Not(IsEmpty())));
    SaveScreenshot(Frame, "_WithoutParameters");
    EXPECT_THAT(HostFiguresShown(OpenCalculatorOnFirstBond()), AllShownAre(false));
}

// After midnight, with the new day's parameters on their way, yesterday's figures of them show nowhere; they
// come back with the new day's.
TEST_F(TMonitorFrameTest, NoFigureOfYesterdaysParametersShowsOnTheNextDay) {
    Open<TfrmVantrelMonitor>();
    // A CTD fixed by hand stays the contract's whatever its figures.
    GetDBModule().SetCTD("TF2406", Cell("现货代码", 1));
    auto* CTDFrame = OpenFrame<TfrmBondMonitor_CTD>();
    const auto CTDFigures = [&] { return TextOf(CTDFrame, "edtJSDate") + "|" + TextOf(CTDFrame, "edtFt"); };
    ASSERT_EQ(CTDFigures(), Format("2024-05-14|%s", CostOfCarryText(*GetVantrelMonitor()->GetCTDItem("TF2406"),
                                                                    GetVantrelMonitor()->GetRepoRate())));
    auto* Calculator = OpenCalculatorOnFirstBond();
    const auto Combin = TBondCombin::Instance().AddItem();
    Combin->SetDistributeKind(TDistributeKind::Money);
    Combin->SetMembers({Cell("现货代码", 1) + ",1"});
    Combin->StartCalc();
    ASSERT_THAT(HostFiguresShown(Calculator), AllShownAre(true));
    ASSERT_GT(Combin->GetDuration(), 0);
    // The reply comes just before the request's time-out, the combination is worked out every five seconds, and
    // the figures are looked at ten seconds after a refresh of the grid.
    Requests().SetFault(FN_CALC_PARAMS, {.DelayMs = 29'000});
    Pass(14 * 3600'000 + 5'000, 60'000);
    ASSERT_EQ(Requests().Sent(FN_CALC_PARAMS).size(), 2);
    Pass(5'000, 1'000);
    EXPECT_EQ(Combin->GetDuration(), 0);
    EXPECT_THAT(HostFiguresShown(Calculator), AllShownAre(false));
    EXPECT_EQ(CTDFigures(), "|");
    SaveScreenshot(Calculator, "_NextDay");
    Pass(60'000, 10'000);
    Step();
    EXPECT_THAT(HostFiguresShown(Calculator), AllShownAre(true));
    EXPECT_GT(Combin->GetDuration(), 0);
    EXPECT_NE(TextOf(CTDFrame, "edtJSDate"), "");
    EXPECT_NE(TextOf(CTDFrame, "edtFt"), "");
    Combin->StopCalc();
}

// A refresh in the second after midnight, before the timers have looked at the date, already shows none of the
// old day's parameters, as a start at that moment would not: in the grid, the CTD monitor, the calculator and a
// combination's figures.
TEST_F(TMonitorFrameTest, ARefreshBeforeTheTimersHaveSeenMidnightShowsNoFigureOfTheOldDay) {
    Open<TfrmVantrelMonitor>();
    auto* CTDFrame = OpenFrame<TfrmBondMonitor_CTD>();
    auto* Calculator = OpenCalculatorOnFirstBond();
    const auto Combin = TBondCombin::Instance().AddItem();
    Combin->SetDistributeKind(TDistributeKind::Money);
    Combin->SetMembers({Cell("现货代码", 1) + ",1"});
    Combin->StartCalc();
    Pass(TBondCombinItem::CalcIntervalMs + 100, 1'000);
    const auto CombinFigures = [&] {
        return std::tuple(Combin->GetDuration(), Combin->GetHoldingPointValue(1'000'000));
    };
    ASSERT_GT(std::get<0>(CombinFigures()), 0);
    ASSERT_GT(std::get<1>(CombinFigures()), 0);
    const auto Shown = [&] {
        TStrings Texts{TextOf(CTDFrame, "edtJSDate"), TextOf(CTDFrame, "edtFt")};
        for (const char* Caption : {"修正久期(隔夜)", "凸性(隔夜)", "基点价值"})
            Texts.push_back(GetGridCellByCaption(GridOf(Calculator, "ADTQBZInfo"), Caption, 1));
        for (const char* Caption : {"转换因子", "总基差", "修正久期(隔夜)", "凸性(隔夜)"})
            Texts.push_back(Cell(Caption, 1));
        return Texts;
    };
    ASSERT_THAT(Shown(), Each(Not(IsEmpty())));
    Requests().SetFault(FN_CALC_PARAMS, {.DelayMs = 5'000});
    Clock::SetNow(Clock::Today().AddDays(1) + EncodeTime(0, 0, 0, 200));
    Dock().SendLinkMessage(AllFrames, LAYOUT_BONDPARAMCHANGED, 0);
    EXPECT_THAT(Shown(), Each(IsEmpty()));
    EXPECT_EQ(CombinFigures(), std::tuple(0_cur, 0_cur));
    EXPECT_EQ(Requests().Sent(FN_CALC_PARAMS).size(), 2U);
    Combin->StopCalc();
}

// The last trading day of TF2406.
class TMonitorExpiryTest : public TMonitorFrameTest {
protected:
    TMonitorExpiryTest() : TMonitorFrameTest({.Day = EncodeDate(2024, 6, 14)}) {}

    // The stand-in host knows the contracts listed on the day that it started, so one that has run on has no
    // parameters of a contract listed after its start.
    static constexpr std::string_view ListedLater = "TF2503";

    // The boxes, and each row's pair with its conversion factor, which the host's parameters of the day give;
    // those of the rows of that contract are left out.
    TStrings Shown(std::string_view Unknown) {
        TStrings Lines;
        for (const char* Box : {"chk2", "chk3", "chk4"})
            Lines.push_back(TextOf(Frame, Box) + (IsTicked(Frame, Box) ? " ticked" : ""));
        for (int Row = 1; Row < Grid->GetRowCountEx(); ++Row) {
            const std::string Contract = Cell("期货合约", Row);
            Lines.push_back(Contract + " " + Cell("现货代码", Row) +
                            (Contract == Unknown ? std::string() : " " + Cell("转换因子", Row)));
        }
        return Lines;
    }
};

// Trading waits for a restart, but the monitor lists and pairs the contracts of the day as a start does.
TEST_F(TMonitorExpiryTest, AfterAnExpiryWhileRunningTheMonitorShowsWhatAStartOnTheDayShows) {
    Open<TfrmVantrelMonitor>();
    auto* CTDFrame = OpenFrame<TfrmBondMonitor_CTD>();
    ASSERT_EQ(TextOf(CTDFrame, "cbbFutuCode"), "TF2406");
    ASSERT_GT(GridOf(CTDFrame, GridName)->GetRowCountEx(), 1);
    ASSERT_THAT(ColumnOf(Grid, "期货合约"), Contains("TF2406"));

    Clock::SetNow(EncodeDate(2024, 6, 17) + StartTime);
    Pass(2'000, 1'000);
    Tick();
    const TStrings Running = Shown(ListedLater);
    EXPECT_THAT(ColumnOf(Grid, "期货合约"), testing::AllOf(Not(Contains("TF2406")), Contains("TF2503")));
    // The CTD monitor still names the contract that was chosen, and shows nothing of it.
    EXPECT_EQ(GridOf(CTDFrame, GridName)->GetRowCountEx(), 1);
    EXPECT_EQ(TextOf(CTDFrame, "edtFutuNewPrice") + TextOf(CTDFrame, "edtCTDYHHGL"), "");

    Restart(EncodeDate(2024, 6, 17));
    Open<TfrmVantrelMonitor>();
    Tick();
    EXPECT_EQ(Shown(ListedLater), Running);
}

// The carry is financed at the repo rate: with none quoted yet, neither the carry, the net basis, a CTD by the
// net basis nor the cost-of-carry price is shown, while what needs no rate still is.
TEST_F(TMonitorFrameTest, NoRepoRateShowsNoFigureOfTheCarry) {
    Open<TfrmBondMonitor_CTD>();
    const auto Monitor = GetVantrelMonitor();
    ASSERT_GT(Monitor->GetRepoRate(), 0);
    Tick();
    for (const char* Caption : {"净基差", "持有收益", "隐含回购率"})
        ASSERT_THAT(ColumnOf(Grid, Caption), Contains(Not(IsEmpty()))) << Caption;
    ASSERT_NE(TextOf(Frame, "edtFt"), "");

    Monitor->SetRepoRate(0);
    Monitor->SetCTDMode(TCTDMode::NetBasis);
    EXPECT_FALSE(Monitor->SelectCTD("TF2406"));
    Monitor->SetCTDMode(TCTDMode::ImpliedRepoRate);
    Tick();
    EXPECT_EQ(TextOf(Frame, "edtFt"), "");
    for (const char* Caption : {"净基差", "持有收益"})
        EXPECT_THAT(ColumnOf(Grid, Caption), Each(IsEmpty())) << Caption;
    EXPECT_THAT(ColumnOf(Grid, "隐含回购率"), Contains(Not(IsEmpty())));
    EXPECT_NE(TextOf(Frame, "edtCTDYHHGL"), "");
}

TEST_F(TMonitorFrameTest, CTDMonitorPricesTheContractFromItsCheapestBond) {
    Open<TfrmBondMonitor_CTD>();
    EXPECT_THAT(ColumnOf(Grid, "期货合约"), Each("TF2406"));
    SaveScreenshot(Frame);

    // At the cost-of-carry price the bond earns just the repo rate, whatever the coupons on the way.
    std::set<std::size_t> CouponCases;
    for (const auto& Pair : ItemsOf(*GetVantrelMonitor())) {
        const std::string Contract = Pair->GetFutuItem()->GetCode();
        if (!CouponCases.insert(CouponsBeforeDelivery(*Pair).size()).second)
            continue;
        const std::string Code = Pair->GetBondItem()->GetCode();
        GetDBModule().SetCTD(Contract, Code);
        Choose(Frame, "cbbFutuCode", Contract);
        Market().SetPrice(Code, 100);
        Settle();
        EXPECT_EQ(TextOf(Frame, "edtCTDCode"), Code);
        const Currency Fair = StrToCurr(TextOf(Frame, "edtFt")).RoundTo(-3);
        SendQuote(Quote(Contract).Last(Fair));
        EXPECT_EQ(TextOf(Frame, "edtFutuNewPrice"), CurrToStr(Fair));
        EXPECT_NEAR(StrToFloat(TextOf(Frame, "edtCTDYHHGL")), GetVantrelMonitor()->GetRepoRate().ToDouble(),
                    2e-4)
            << Contract << "/" << Code << " with coupons " << CouponsBeforeDelivery(*Pair).size();
    }
    EXPECT_EQ(CouponCases, (std::set<std::size_t>{0, 1, 2}));
    Choose(Frame, "cbbFutuCode", "TF2406");

    GetVantrelMonitor()->GetBondFutuList()->FindByCode("TF2409")->SetLastDeliveryDateText("");
    Choose(Frame, "cbbFutuCode", "TF2409");
    EXPECT_THAT(ColumnOf(Grid, "期货合约"), Each("TF2409"));
    EXPECT_EQ(TextOf(Frame, "edtFt"), "");
    PickForRow(1, "设置为当前CTD代码");
    Step();
    EXPECT_EQ(TextOf(Frame, "edtFt"), "");
    // New bonds do not bring the other contracts' pairs into the frame.
    Dock().SendLinkMessage(AllFrames, LAYOUT_BONDPARAMCHANGED, 0);
    EXPECT_THAT(ColumnOf(Grid, "期货合约"), Each("TF2409"));
}

// Every field above the grid belongs to the contract that the box names and to its CTD pair of this moment, or
// is empty; no quote need follow a switch for them to be right.
TEST_F(TMonitorFrameTest, TheCTDMonitorFollowsEverySwitchAtOnce) {
    Open<TfrmBondMonitor_CTD>();
    const Ref<IVantrelMonitor> Monitor = GetVantrelMonitor();
    const auto Header = [&] {
        TStrings Texts;
        for (const char* Name :
             {"edtFutuNewPrice", "edtJYDate", "edtJGDate", "edtJSDate", "edtCTDCode", "edtCTDYHHGL", "edtFt"})
            Texts.push_back(TextOf(Frame, Name));
        return Texts;
    };
    // On a switch the rate is in its shortest form, after a notice or a tick with at most four decimals.
    const auto Expected = [&](const std::string& Code, bool Switched) {
        const auto Contract = Monitor->GetBondFutuList()->FindByCode(Code);
        const auto CTD = Monitor->GetCTDItem(Code);
        TStrings Texts{CurrToStr(Contract->GetPrice()), Contract->GetTradeDateText(),
                       Contract->GetDeliveryDateText()};
        if (!CTD)
            return Texts.insert(Texts.end(), 4, ""), Texts;
        const double Rate = CTD->GetImpliedRepoRate();
        Texts.insert(Texts.end(),
                     {FormatDateTime("yyyy-mm-dd", CTD->GetTradeDate()), CTD->GetBondItem()->GetCode(),
                      Switched ? FloatToStr(Rate) : FormatFloat("0.00##", Rate),
                      CostOfCarryText(*CTD, Monitor->GetRepoRate())});
        return Texts;
    };
    ASSERT_NE(TextOf(Frame, "edtFt"), "");

    // Another contract with a CTD: its own price, dates and cost-of-carry price, also 30 s later.
    Choose(Frame, "cbbFutuCode", "TF2409");
    EXPECT_EQ(Header(), Expected("TF2409", true));
    EXPECT_THAT(ColumnOf(Grid, "期货合约"), Each("TF2409"));
    for (int Round = 0; Round < 3; ++Round)
        Tick();
    EXPECT_EQ(Header(), Expected("TF2409", false));
    // The pricing dialog gets that price.
    WhenShown<TfrmBondCTD_BondPrice>(
        [&](QWidget* Form) { EXPECT_EQ(TextOf(Form, "edtCOCPrice"), Expected("TF2409", false).back()); });
    Click(Frame, "btn2");

    // A contract without a CTD shows its own price and dates and no CTD figures, through further quotes.
    Monitor->SetCTDMode(TCTDMode::GrossBasis);
    SendQuote(Quote("TF2412").Last(200));
    ASSERT_FALSE(Monitor->GetCTDItem("TF2412"));
    Choose(Frame, "cbbFutuCode", "TF2412");
    EXPECT_EQ(Header(), Expected("TF2412", true));
    EXPECT_EQ(TextOf(Frame, "edtFutuNewPrice"), "200");
    Step();
    EXPECT_EQ(Header(), Expected("TF2412", false));

    // The criterion and a bond fixed in another window reach the header with the next tick, quote or none.
    Monitor->SetCTDMode(TCTDMode::ImpliedRepoRate);
    Tick();
    ASSERT_TRUE(Monitor->GetCTDItem("TF2412"));
    EXPECT_EQ(Header(), Expected("TF2412", false));
    const std::string Other =
        Cell("现货代码", 1) == TextOf(Frame, "edtCTDCode") ? Cell("现货代码", 2) : Cell("现货代码", 1);
    GetDBModule().SetCTD("TF2412", Other);
    Tick();
    EXPECT_EQ(TextOf(Frame, "edtCTDCode"), Other);
    EXPECT_EQ(Header(), Expected("TF2412", false));
    // Fixing another bond here moves the header over to it at once.
    const int Third = Cell("现货代码", 1) == Other ? 2 : 1;
    PickForRow(Third, "设置为当前CTD代码");
    EXPECT_EQ(TextOf(Frame, "edtCTDCode"), Cell("现货代码", Third));
    EXPECT_EQ(Header(), Expected("TF2412", false));
    GetDBModule().SetCTD("TF2412", Other);
    Tick();

    // A deleted CTD bond gives way at once to the next cheapest.
    Monitor->DeleteBond(Other);
    Dock().SendLinkMessage(AllFrames, LAYOUT_BONDPARAMCHANGED, 0);
    EXPECT_NE(TextOf(Frame, "edtCTDCode"), Other);
    EXPECT_EQ(Header(), Expected("TF2412", false));
    EXPECT_THAT(ColumnOf(Grid, "现货代码"), Not(Contains(Other)));

    // A code that the box completes is followed as it stands completed.
    Type(Frame, "cbbFutuCode", "TF240");
    ASSERT_EQ(TextOf(Frame, "cbbFutuCode"), "TF2406");
    EXPECT_EQ(Header(), Expected("TF2406", true));
    EXPECT_THAT(ColumnOf(Grid, "期货合约"), Each("TF2406"));

    // A text on the way to another contract names none: nothing of the one before stays.
    Type(Frame, "cbbFutuCode", "TF25");
    EXPECT_EQ(Header(), TStrings(7, ""));
    EXPECT_EQ(Grid->GetRowCountEx(), 1);
    Step();
    Tick();
    EXPECT_EQ(Header(), TStrings(7, ""));
}

// Before its first trade of the day a bond has a close and no price, and so no live figures to show.
TEST_F(TMonitorFrameTest, ABondWithoutATradeTodayShowsNoLiveFigures) {
    Open<TfrmBondMonitor_CTD>();
    const std::string Code = Cell("现货代码", 2);
    const auto Bond = GetVantrelMonitor()->GetBondList()->FindByCode(Code);
    SendQuote(Quote(Code).Last(0).PrevClose(100));
    GetDBModule().SetCTD("TF2406", Code);
    Tick();
    EXPECT_EQ(TextOf(Frame, "edtCTDCode"), Code);
    EXPECT_EQ(TextOf(Frame, "edtCTDYHHGL") + TextOf(Frame, "edtFt"), "");
    EXPECT_NE(TextOf(Frame, "edtFutuNewPrice"), "");

    WhenShown<TfrmBondCTD_info>([&](QWidget* Form) {
        EXPECT_EQ(TextOf(Form, "edt1") + TextOf(Form, "edt2") + TextOf(Form, "edt3"), "");
        EXPECT_EQ(TextOf(Form, "edt4"), FloatToStr(Bond->GetPointValue()));
        EXPECT_EQ(TextOf(Form, "lblStockcode"), Code);
    });
    PickForRow(2, "查看债券基本资料");
}

TEST_F(TMonitorFrameTest, ACTDBondIsFixedOnlyOnPurposeAndLetGoByAnEmptyBox) {
    Open<TfrmBondMonitor_CTD>();
    const auto Fixed = [&] { return !Control(Frame, "lblCTDFixed")->isHidden(); };
    const std::string Computed = TextOf(Frame, "edtCTDCode");
    const std::string Picked = Cell("现货代码", 2);
    const std::string Typed = Cell("现货代码", 3);
    ASSERT_THAT((TStrings{Picked, Typed}), Not(Contains(Computed)));
    // Neither a stray key nor the computed bond fixes anything.
    Press(Frame, "edtCTDCode", Qt::Key_Backspace);
    Type(Frame, "edtCTDCode", Computed);
    Press(Frame, Qt::Key_Return);
    EXPECT_EQ(GetDBModule().GetCTD("TF2406"), "");
    EXPECT_FALSE(Fixed());

    PickForRow(2, "设置为当前CTD代码");
    Step();
    EXPECT_EQ(TextOf(Frame, "edtCTDCode"), Picked);
    EXPECT_TRUE(Fixed());
    Type(Frame, "edtCTDCode", "019999");
    Press(Frame, Qt::Key_Return);
    EXPECT_THAT(MessageBoxes().TakeTexts(), ElementsAre("019999不是TF2406的可交割债券，不能设为当前CTD代码!"));
    Type(Frame, "edtCTDCode", Typed.substr(0, 3) + "x");
    Step();
    TypeOn(Frame, Typed.substr(3));
    EXPECT_EQ(GetDBModule().GetCTD("TF2406"), Picked);
    Press(Frame, Qt::Key_Return);

    Restart();
    Open<TfrmBondMonitor_CTD>();
    EXPECT_EQ(TextOf(Frame, "edtCTDCode"), Typed);
    EXPECT_TRUE(Fixed());
    SaveScreenshot(Frame, "_Fixed");
    Type(Frame, "edtCTDCode", "");
    Press(Frame, Qt::Key_Return);
    EXPECT_EQ(GetDBModule().GetCTD("TF2406"), "");
    EXPECT_EQ(TextOf(Frame, "edtCTDCode"), Computed);
    EXPECT_FALSE(Fixed());
}

TEST_F(TMonitorFrameTest, ASortedGridKeepsItsOrderUntilTheContractIsChosenAgain) {
    Open<TfrmBondMonitor_CTD>();
    const TStrings MonitorOrder = ColumnOf(Grid, "现货代码");
    Choose(Frame, "cbb2", "隐含回购率");
    Choose(Frame, "cbb3", "降序");
    EXPECT_EQ(ColumnOf(Grid, "现货代码"), MonitorOrder);
    Click(Frame, "chk1");
    const TStrings Rates = ColumnOf(Grid, "隐含回购率");
    EXPECT_TRUE(std::is_sorted(Rates.rbegin(), Rates.rend(),
                               [](const auto& A, const auto& B) { return StrToFloat(A) < StrToFloat(B); }));

    const TStrings Sorted = ColumnOf(Grid, "现货代码");
    Market().SetPrice(Sorted[0], 150);
    Tick();
    EXPECT_EQ(ColumnOf(Grid, "现货代码"), Sorted);
    EXPECT_EQ(Cell("现货价格", 1), "150");
    Choose(Frame, "cbbFutuCode", "TF2406");
    EXPECT_EQ(ColumnOf(Grid, "现货代码"), MonitorOrder);
}

TEST_F(TMonitorFrameTest, NoNoticeReachesAClosedOrFreedFrame) {
    Open<TfrmBondMonitor_CTD>();
    Dock().CloseFrame(TfrmBondMonitor_CTD::ClassName);
    ClearLogs();
    Step();
    Tick();
    EXPECT_FALSE(DebugLogged("收到基差监控数据") || DebugLogged("监控过滤"));

    for (int Round = 0; Round < 3; ++Round) {
        ASSERT_TRUE(OpenFrame<TfrmBondMonitor_CTD>());
        Market().Step();
        Dock().FreeFrame(TfrmBondMonitor_CTD::ClassName);
    }
    Settle();
    ClearLogs();
    Step();
    EXPECT_FALSE(DebugLogged("收到基差监控数据"));
}

TEST_F(TMonitorFrameTest, ChartDrawsEitherHistoryOfTheCTDBond) {
    Open<TfrmBondMonitor_CTD>();
    const auto CTD = GetVantrelMonitor()->GetCTDItem("TF2406");
    WhenShown<TfrmBondCTD_info>([](QWidget*) {});
    PickForRow(2, "查看债券基本资料");

    WhenShown<TfrmBondCTD_ZST>([&](QWidget* Form) {
        Click(Form, "chk_IR");
        EXPECT_GT(SeriesBounds(Form).width(), 500);
        SaveScreenshot(Form, "-implied-repo");
        Click(Form, "chk_GB");
        EXPECT_FALSE(IsTicked(Form, "chk_IR"));
        EXPECT_GT(SeriesBounds(Form).width(), 500);
        SaveScreenshot(Form);
        Click(Form, "chk_GB");
        EXPECT_TRUE(SeriesBounds(Form).isEmpty());
    });
    // A code on its way into the box is not the CTD bond whose history the chart draws.
    Type(Frame, "edtCTDCode", "01");
    Click(Frame, "btn1");

    ASSERT_EQ(Requests().Sent(724018).size(), 1u);
    const Sim::TSentRequest Sent = Requests().Sent(724018)[0];
    EXPECT_EQ(Sent.Mode, 300);
    EXPECT_EQ(Sent.Params, (Sim::TFields{{"BeginDate", "20230515"},
                                         {"QueryKey", UpperCase(CTD->GetFutuItem()->GetFutuQueryKey())},
                                         {"FutuCode", "TF2406"},
                                         {"BondMarket", CTD->GetBondItem()->GetMarket()},
                                         {"BondCode", CTD->GetBondItem()->GetCode()}}));
}

TEST_F(TMonitorFrameTest, ChartCopesWithWhateverTheHostAnswers) {
    // The plot is 545 by 299 pixels from (40, 50).
    const struct {
        TStrings Values;
        Sim::TRequestFault Fault;
        QRect Line;
    } Cases[] = {
        {{"2", "1"}, {.Missing = true}, {}},
        {{"2", "1"}, {.ResultCode = 1}, {}},
        {{"2", "1"}, {.DelayMs = 30'000}, {}},
        {{"2"}, {}, {}},
        {{"x", "", "0"}, {}, QRect(QPoint(40, 200), QPoint(403, 200))},
        {{"3", "x", "-1", "1", "1"}, {}, QRect(QPoint(40, 50), QPoint(476, 349))},
    };
    Open<TfrmBondMonitor_CTD>();
    WhenShown<TfrmBondCTD_ZST>([&](QWidget* Form) {
        for (const auto& Case : Cases) {
            Sim::TRows Rows;
            for (const std::string& Value : Case.Values)
                Rows.push_back({{"Value", Value}});
            Requests().SetRows(724018, Rows);
            Requests().SetFault(724018, Case.Fault);
            Click(Form, "chk_GB");
            EXPECT_EQ(SeriesBounds(Form), Case.Line) << Join(Case.Values, " ");
            Click(Form, "chk_GB");
        }
    });
    Click(Frame, "btn1");
}

TEST_F(TMonitorFrameTest, ValuationsOfTwoBondsGetATabEach) {
    Open<TfrmBondMonitor_CTD>();
    PickFromMenu(Grid, "查看中债估值");
    EXPECT_THAT(MessageBoxes().TakeTexts(), ElementsAre("请先选择您要查看的国债期货记录!"));

    const std::string First = Cell("现货代码", 1);
    // A bond of the other exchange is asked for on its own.
    int Other = 2;
    while (Other + 1 < Grid->GetRowCountEx() && Cell("市场", Other) == Cell("市场", 1))
        ++Other;
    const std::string Second = Cell("现货代码", Other);
    ASSERT_NE(Cell("市场", Other), Cell("市场", 1));
    WhenShown<TfrmBondCTD_ZZGZ>([&](QWidget* Form) {
        Click(Form, "btnFind");
        const Sim::TFields Asked = Requests().Sent(724012).at(0).Params;
        EXPECT_EQ(Asked.at("BeginDate") + "-" + Asked.at("EndDate"), "20240214-20240514");

        Type(Form, "edtstockcode", "a" + Second);
        Press(Form, Qt::Key_Return);
        Press(Form, Qt::Key_Return);
        EXPECT_EQ(Requests().Sent(724012).at(1).Params.at("Bond"),
                  GetVantrelMonitor()->GetBondList()->FindByCode(Second)->GetMarket() + "," + Second);
        const TGrid* Added = GridOf(Form, "Ad" + Second);
        const TStrings Codes = ColumnOf(Added, "债券代码");
        EXPECT_THAT(Codes, testing::AllOf(testing::SizeIs(testing::Gt(50u)), Each(Second)));
        SaveScreenshot(Form);

        Requests().SetFault(724012, {.DelayMs = 30'000});
        Click(Form, "btnFind");
        EXPECT_THAT(ColumnOf(Added, "债券代码"), IsEmpty());
        Requests().SetFault(724012, {});
        Click(Form, "btnFind");
        EXPECT_EQ(ColumnOf(Added, "债券代码"), Codes);
        EXPECT_EQ(Control<QTabWidget>(Form, "pgcCTDinfo")->count(), 2);
        Click(Form, "ts1");
        EXPECT_EQ(ColumnOf(GridOf(Form, GridName), "债券代码"), TStrings(Codes.size(), First));
    });
    PickForRow(1, "查看中债估值");
}

TEST_F(TMonitorFrameTest, PricingNeedsAContractAndLeadsToTheBondsData) {
    Open<TfrmBondMonitor_CTD>();
    const auto CTD = GetVantrelMonitor()->GetCTDItem("TF2406");
    const auto Bond = CTD->GetBondItem();
    WhenShown<TfrmBondCTD_BondPrice>([&](QWidget* Form) {
        EXPECT_EQ(TextOf(Form, "edtCOCPrice"), TextOf(Frame, "edtFt"));
        Click(Form, "chk_GB");
        EXPECT_THAT(MessageBoxes().TakeTexts(), ElementsAre("请选择期货合约代码!"));
        EXPECT_FALSE(IsTicked(Form, "chk_GB"));

        Choose(Form, "cbbfutucode", "TF2406");
        EXPECT_EQ(StrToCurr(TextOf(Form, "edtFutuPrice")), CTD->GetFutuItem()->GetPrice());
        EXPECT_EQ(StrToCurr(TextOf(Form, "edtCTDPrice")), Bond->GetPrice());
        Click(Form, "chk_GB");
        const QRect Drawn = SeriesBounds(Form);
        EXPECT_FALSE(Drawn.isEmpty());
        SaveScreenshot(Form);

        // A code that names no contract shows no contract's prices or history, and refuses a history.
        Type(Form, "cbbfutucode", "TF25");
        EXPECT_EQ(TextOf(Form, "edtFutuPrice") + TextOf(Form, "edtCTDPrice") + TextOf(Form, "edtCOCPrice"), "");
        EXPECT_FALSE(IsTicked(Form, "chk_GB"));
        EXPECT_TRUE(SeriesBounds(Form).isEmpty());
        Click(Form, "chk_IR");
        EXPECT_THAT(MessageBoxes().TakeTexts(), ElementsAre("请选择期货合约代码!"));
        EXPECT_FALSE(IsTicked(Form, "chk_IR"));
        Type(Form, "cbbfutucode", "TF240");
        EXPECT_EQ(StrToCurr(TextOf(Form, "edtFutuPrice")), CTD->GetFutuItem()->GetPrice());
        Click(Form, "chk_GB");
        EXPECT_EQ(SeriesBounds(Form), Drawn);
        Click(Form, "btn1");
    });
    WhenShown<TfrmBondCTD_info>([&](QWidget* Form) {
        EXPECT_EQ(TextOf(Form, "lblStockcode"), Bond->GetCode());
        EXPECT_EQ(TextOf(Form, "lbl16"), Bond->GetValueDate() + "-" + Bond->GetMaturityDate());
        EXPECT_EQ(TextOf(Form, "lbl26"), "国债现货");
        EXPECT_NEAR(StrToFloat(TextOf(Form, "edt3")), Bond->GetRealConvexity(), 1e-9);
        EXPECT_NEAR(StrToFloat(TextOf(Form, "edt4")), Bond->GetPointValue(), 1e-9);
        SaveScreenshot(Form);
    });
    Click(Frame, "btn2");
}

// The dialog's contract brings its own CTD bond: its price, its cost-of-carry price, its history and its data.
TEST_F(TMonitorFrameTest, PricingShowsTheChosenContractsOwnFigures) {
    Open<TfrmBondMonitor_CTD>();
    const std::string NearBond = TextOf(Frame, "edtCTDCode");
    const std::string NextBond = Cell("现货代码", 1) == NearBond ? Cell("现货代码", 2) : Cell("现货代码", 1);
    GetDBModule().SetCTD("TF2409", NextBond);
    const auto Next = GetVantrelMonitor()->GetCTDItem("TF2409");
    ASSERT_EQ(Next->GetBondItem()->GetCode(), NextBond);
    WhenShown<TfrmBondCTD_BondPrice>([&](QWidget* Form) {
        // A history already shown follows the contract chosen next.
        Choose(Form, "cbbfutucode", "TF2406");
        Click(Form, "chk_GB");
        Choose(Form, "cbbfutucode", "TF2409");
        EXPECT_TRUE(IsTicked(Form, "chk_GB"));
        EXPECT_EQ(StrToCurr(TextOf(Form, "edtCTDPrice")), Next->GetBondItem()->GetPrice());
        EXPECT_NE(TextOf(Form, "edtCOCPrice"), TextOf(Frame, "edtFt"));
        // At its cost-of-carry price the contract's CTD bond earns just the repo rate.
        SendQuote(Quote("TF2409").Last(StrToCurr(TextOf(Form, "edtCOCPrice")).RoundTo(-3)));
        EXPECT_NEAR(Next->GetImpliedRepoRate(), GetVantrelMonitor()->GetRepoRate().ToDouble(), 2e-4);
        Click(Form, "btn1");
    });
    WhenShown<TfrmBondCTD_info>([&](QWidget* Form) { EXPECT_EQ(TextOf(Form, "lblStockcode"), NextBond); });
    Click(Frame, "btn2");
    const auto Queries = Requests().Sent(724018);
    ASSERT_EQ(Queries.size(), 2u);
    EXPECT_EQ(std::pair(Queries[1].Params.at("FutuCode"), Queries[1].Params.at("BondCode")),
              std::pair(std::string("TF2409"), NextBond));
    EXPECT_EQ(DialogVars().c_CTDCode, NearBond);
}

// A contract without a CTD must not lend the bond of the contract looked at before to the chart or the bond's
// data.
TEST_F(TMonitorFrameTest, PricingAContractWithoutACTDKeepsNoOtherContractsBond) {
    Open<TfrmBondMonitor_CTD>();
    GetVantrelMonitor()->SetCTDMode(TCTDMode::GrossBasis);
    // Far above its bonds, the contract leaves every gross basis below 0.
    SendQuote(Quote("TF2412").Last(200));
    ASSERT_FALSE(GetVantrelMonitor()->GetCTDItem("TF2412"));
    const auto Near = GetVantrelMonitor()->GetCTDItem("TF2406");
    ASSERT_TRUE(Near);
    Type(Frame, "edtCTDCode", "01");
    WhenShown<TfrmBondCTD_BondPrice>([&](QWidget* Form) {
        // Until a contract is chosen here, the bond's data are those of the frame's CTD bond.
        EXPECT_EQ(DialogVars().c_CTDCode, Near->GetBondItem()->GetCode());
        Choose(Form, "cbbfutucode", "TF2406");
        EXPECT_EQ(DialogVars().c_CTDCode, Near->GetBondItem()->GetCode());
        Choose(Form, "cbbfutucode", "TF2412");
        EXPECT_EQ(TextOf(Form, "edtCTDPrice"), "");
        EXPECT_EQ(TextOf(Form, "edtCOCPrice"), "");
        EXPECT_EQ(DialogVars().c_CTDCode, "");
        Choose(Form, "cbbfutucode", "TF2406");
        EXPECT_EQ(DialogVars().c_CTDCode, Near->GetBondItem()->GetCode());
    });
    Click(Frame, "btn2");
}

// Only the first segment is labelled when there are two days, and it starts at the older one.
TEST_F(TMonitorFrameTest, ADateStandsUnderItsOwnPoint) {
    Open<TfrmBondMonitor_CTD>();
    const auto Chart = [&](const char* Latest, const char* Older) {
        Requests().SetRows(724018, {{{"Date", Latest}, {"Value", "2"}}, {{"Date", Older}, {"Value", "1"}}});
        QImage Drawn;
        WhenShown<TfrmBondCTD_ZST>([&](QWidget* Form) {
            Click(Form, "chk_GB");
            Drawn = Control<TChartImage>(Form, "img1")->Bitmap;
        });
        Click(Frame, "btn1");
        return Drawn;
    };
    const QImage Shown = Chart("20240514", "20240513");
    EXPECT_EQ(Chart("20240510", "20240513"), Shown);
    EXPECT_NE(Chart("20240514", "20240510"), Shown);
}

TEST(BondDrawLine, NamesCodesAndSplitsTexts) {
    EXPECT_EQ(GetMarketName("2"), "深交所");
    EXPECT_EQ(GetBondTypeName("23"), "政府支持债券");
    for (const char* Code : {"", "x", "-1", "0", "10", "12", "15", "24"})
        EXPECT_EQ(std::pair(GetMarketName(Code), GetBondTypeName(Code)),
                  (std::pair<std::string_view, std::string_view>("未知", "未知")));
    EXPECT_EQ(SplitStr("A12,0.25,1", ",", TTextSide::Left), "A12");
    EXPECT_EQ(SplitStr("A12,0.25,1", ",", TTextSide::Right), "0.25,1");
    EXPECT_EQ(SplitStr("A12", ",", TTextSide::Right), "A12");
    EXPECT_EQ(SplitStr("A12::5", "::", TTextSide::Right), ":5");
}

TEST(BondDrawLine, AnArrowHeadIsTenPixelsLongAndFourToEachSide) {
    QImage Image(100, 400, QImage::Format_RGB32);
    Image.fill(Qt::white);
    {
        QPainter Canvas(&Image);
        DrawArrowLine(Canvas, {40, 300}, {40, 40});
        DrawArrowLine(Canvas, {70, 40}, {70, 300});
    }
    // The ink beside the shaft. The toolkit may leave out a filled shape's right edge.
    const auto HeadAround = [&](int Shaft) {
        QRect Head;
        for (int Y = 0; Y < Image.height(); ++Y)
            for (int X = Shaft - 10; X <= Shaft + 10; ++X)
                if (X != Shaft && Image.pixel(X, Y) == qRgb(0, 0, 0))
                    Head |= QRect(X, Y, 1, 1);
        return Head;
    };
    for (const auto& [Shaft, Top, Bottom] : {std::tuple(40, 41, 50), std::tuple(70, 290, 299)}) {
        const QRect Head = HeadAround(Shaft);
        EXPECT_EQ(std::tuple(Head.left(), Head.top(), Head.bottom()), std::tuple(Shaft - 4, Top, Bottom));
        EXPECT_NEAR(Head.right(), Shaft + 4, 1);
    }
}

} // namespace
} // namespace Vantrel::Bond
