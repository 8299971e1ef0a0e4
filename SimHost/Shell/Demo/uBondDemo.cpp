/*
 * Plays one bond futures arbitrage through the frames' controls, as a user would, and holds the
 * screen against the exchange's ledger. ChoosePair picks contract and bond from the monitor grid
 * and keeps them in the trader, so it has to run first; Trade enters them on a tab of the order
 * frame and waits until the pair list shows the fills. TOrderTab describes what differs between
 * opening and closing, so one Trade does both. A control, entry or column that cannot be found
 * ends the run with an exception.
 */
#include "uBondDemo.h"

#include "uBookCheck.h"
#include "uControls.h"
#include "uErrors.h"
#include "uGrid.h"
#include "uQtText.h"
#include "uShell.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTabWidget>

namespace Vantrel::Sim {
namespace {

constexpr int MonitorRows = 6;
constexpr int Lots = 2;
constexpr int BondsPerContract = 10'000; // the face value of a contract, and one unit of the order frame
constexpr int HoldingMs = 5000;

// The controls of one tab of the order frame, and the prices that trade at once on that side.
struct TOrderTab {
    const char* Page;
    const char* FutuCode;
    const char* BondCode;
    const char* FutuLevel;
    const char* BondLevel;
    const char* FutuAmount;
    const char* BondAmount;
    const char* Button;
    // These two are entries of the level lists, not names of controls. Opening sells futures at
    // the best bid and buys bonds at the best ask; closing takes the opposite prices.
    const char* FutuPrice;
    const char* BondPrice;
    std::string_view CaptionPrefix; // of the side's columns in the pair list
};
constexpr TOrderTab OpenTab{
    "ts2",           "cbbFutuContract", "cbbStockCombList", "cbbFutuLevel", "cbbStockLevel", "edtFutuAmount",
    "edtFundAmount", "btnStockAndFutu", "买一价",           "卖一价",       "开仓"};
// The values go by position, whatever the names say: cbbbondcodelist lands in FutuCode and is
// given the contract, cbbstockcodelist lands in BondCode and is given the bond.
constexpr TOrderTab CloseTab{"ts3",
                             "cbbbondcodelist",
                             "cbbstockcodelist",
                             "cbbFutuLevel1",
                             "cbbFundLevel1",
                             "edtFutuAmount1",
                             "edtFundAmount1",
                             "btnStockAndFutu1",
                             "卖一价",
                             "买一价",
                             "平仓"};

// Looks the column up by its caption in row 0, so the order of the columns does not matter.
std::string CellOf(const TGrid& Grid, std::string_view Caption, int Row) {
    for (int Col = 0; Col < Grid.GetColCountEx(); ++Col)
        if (Grid.GetCellEx(Col, 0) == Caption)
            return Grid.GetCellEx(Col, Row);
    throw Exception(Format("the grid %s has no column %s", FromQString(Grid.objectName()), Caption));
}

TTextTable TableOf(const TGrid& Grid, const TStrings& Captions, int Rows) {
    TTextTable Table{Captions};
    // Row 0 holds the captions, so a grid of four rows gives three rows of data even when Rows is
    // 6.
    for (int Row = 1; Row <= Rows && Row < Grid.GetRowCountEx(); ++Row) {
        TStrings& Cells = Table.emplace_back();
        for (const std::string& Caption : Captions)
            Cells.push_back(CellOf(Grid, Caption, Row));
    }
    return Table;
}

class TBondTrader {
public:
    explicit TBondTrader(TDemoDay& Day) : FDay(Day), FReport(Day.Report()) {}

    void ChoosePair();
    void Trade(const TOrderTab& Tab, int LotsAfterwards);
    void CompareWithLedger();

private:
    template <class T>
    T& Control(std::string_view Frame, const char* Name);
    // One that a trader could reach.
    template <class T>
    T& OrderControl(const char* Name);
    const TGrid& Pairs() { return Control<TGrid>("TfrmBasisArbGroup", "ADArbInfo"); }
    const TGrid& Legs() { return Control<TGrid>("TfrmBasisArbGroup", "ADGroupInfo"); }

    void TurnTo(const TOrderTab& Tab);
    void Choose(const char* List, std::string_view Entry);
    TBookSideFigures SideOfLeg(const TOrderTab& Tab, int Row);

    TDemoDay& FDay;
    TDemoReport& FReport;
    std::string FContract;
    std::string FBond;
};

template <class T>
T& TBondTrader::Control(std::string_view Frame, const char* Name) {
    TWinControl* Window = FDay.Workstation().Shell().Dock().FindFrame(Frame);
    T* Found = Window ? Window->Widget()->findChild<T*>(Name) : nullptr;
    if (!Found)
        throw Exception(Format("the shell shows no %s with a control %s", Frame, Name));
    return *Found;
}

template <class T>
T& TBondTrader::OrderControl(const char* Name) {
    T& Found = Control<T>("TfrmArbtab", Name);
    // Qt reports a control on a tab page that is not in front as not visible, so TurnTo has to
    // come before the page's controls are used.
    if (!Found.isVisible() || !Found.isEnabled())
        throw Exception(Format("the control %s is out of reach", Name));
    return Found;
}

void TBondTrader::TurnTo(const TOrderTab& Tab) {
    // The page itself is fetched with Control, because OrderControl would refuse it while another
    // page is in front.
    OrderControl<QTabWidget>("pgcContr").setCurrentWidget(&Control<QWidget>("TfrmArbtab", Tab.Page));
}

// A list runs its handlers only for the signal of a user's choice.
void TBondTrader::Choose(const char* List, std::string_view Entry) {
    auto& Box = OrderControl<QComboBox>(List);
    if (!SelectItem(&Box, Entry))
        throw Exception(Format("the list %s does not offer %s", List, Entry));
    Q_EMIT Box.activated(Box.currentIndex());
}

void TBondTrader::ChoosePair() {
    const TGrid& Grid = Control<TGrid>("TfrmVantrelMonitor", "ADGridBasisMonitor");
    FReport.Step(Format("Basis monitor: the first %d of %d pairs", MonitorRows, Grid.GetRowCountEx() - 1));
    FReport.Table(TableOf(Grid,
                          {"期货合约", "期货最新", "现货名称", "现货代码", "现货价格", "转换因子", "总基差",
                           "净基差", "隐含回购率"},
                          MonitorRows),
                  "现货代码");

    const auto NetBasis = [&](int Row) { return StrToFloat(CellOf(Grid, "净基差", Row)); };
    FContract = CellOf(Grid, "期货合约", 1);
    int Cheapest = 1;
    // Relies on the rows of one contract standing together from row 1: the walk ends at the first
    // row of another contract. The strict comparison keeps the upper row on a tie, so net bases of
    // 0.35, 0.12 and 0.12 choose row 2.
    for (int Row = 1; CellOf(Grid, "期货合约", Row) == FContract; ++Row)
        if (NetBasis(Row) < NetBasis(Cheapest))
            Cheapest = Row;
    if (StrToFloatDef(CellOf(Grid, "现货价格", Cheapest)) <= 0)
        throw Exception("the basis monitor shows no prices");
    FBond = CellOf(Grid, "现货代码", Cheapest);
    FReport.Detail(Format("The lowest net basis against %s is that of %s %s: %.4f", FContract, FBond,
                          CellOf(Grid, "现货名称", Cheapest), NetBasis(Cheapest)));
}

void TBondTrader::Trade(const TOrderTab& Tab, int LotsAfterwards) {
    TurnTo(Tab);
    Choose(Tab.FutuCode, FContract);
    Choose(Tab.BondCode, FBond);
    Choose(Tab.FutuLevel, Tab.FutuPrice);
    Choose(Tab.BondLevel, Tab.BondPrice);
    SetText(&OrderControl<QWidget>(Tab.FutuAmount), IntToStr(Lots));
    SetText(&OrderControl<QWidget>(Tab.BondAmount), IntToStr(Lots));

    auto& Button = OrderControl<QAbstractButton>(Tab.Button);
    FReport.Step(Format("%s: %d lots of %s at %s, %.0n bonds %s at %s", GetText(&Button), Lots, FContract,
                        Tab.FutuPrice, Lots * BondsPerContract, FBond, Tab.BondPrice));
    // The answer is given before the click, since click() runs the button's handlers before it
    // returns and the question may come up in there.
    FDay.Host().Services().MessageBoxes().Answer(TModalResult::Yes);
    Button.click();
    // Opening waits for 2 lots and 2 * 10,000 = 20000 bonds, closing for 0 and 0. The cells are
    // compared as text, so they have to match to the character.
    FDay.Await("the pair list to show both fills", [&] {
        return CellOf(Pairs(), "期货套利持仓", 1) == IntToStr(LotsAfterwards) &&
               CellOf(Pairs(), "现货套利持仓", 1) == IntToStr(LotsAfterwards * BondsPerContract);
    });

    const std::string Side(Tab.CaptionPrefix);
    FReport.Table(TableOf(Legs(),
                          {"名称", "套利持仓", Side + "总量", "委托均价", Side + "金额", Side + "挂单量"},
                          Legs().GetRowCountEx()),
                  "名称");
}

// The legs' grid shows the side of the order frame's tab.
TBookSideFigures TBondTrader::SideOfLeg(const TOrderTab& Tab, int Row) {
    TurnTo(Tab);
    const auto Cell = [&](const char* Caption) {
        return CellOf(Legs(), std::string(Tab.CaptionPrefix) + Caption, Row);
    };
    return {StrToCurr(Cell("金额")), StrToInt(Cell("总量")), StrToInt(Cell("挂单量"))};
}

void TBondTrader::CompareWithLedger() {
    std::vector<TLegBook> Books;
    // The legs are the two rows below the captions. SideOfLeg turns the order frame's tab, and the
    // frame is left on the closing side; Trade does not depend on that, as it turns to its own tab
    // first.
    for (const int Row : {1, 2})
        Books.push_back({CellOf(Legs(), "名称", Row), StrToInt(CellOf(Legs(), "套利持仓", Row)),
                         SideOfLeg(OpenTab, Row), SideOfLeg(CloseTab, Row)});
    FReport.Compared("The pair list", LedgerDifferences(FDay.Host().Exchange(), Books));
}

} // namespace

void TradeBondPair(TDemoDay& Day) {
    TBondTrader Trader(Day);
    Trader.ChoosePair();
    Trader.Trade(OpenTab, Lots);
    Trader.CompareWithLedger();
    Day.Pass(HoldingMs);
    // The 0 is the position that has to be left, not the amount to trade; that is Lots again.
    Trader.Trade(CloseTab, 0);
    Day.PrintLog();
    Trader.CompareWithLedger();
}

} // namespace Vantrel::Sim
