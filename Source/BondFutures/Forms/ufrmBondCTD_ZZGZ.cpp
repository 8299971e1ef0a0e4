/*
 * Searches the valuations of a bond over a range of days and shows each code's rows in a tab of
 * its own. btnFindClick drives a search: it settles the market, brings up the tab, sends request
 * 724012 and fills the grid from the reply. The starting code is copied from DialogVars when the
 * dialog is built, so a later change there does not reach an open dialog.
 */
#include "ufrmBondCTD_ZZGZ.h"

#include "uBondChoices.h"
#include "uBondDrawLine.h"
#include "uBondHistoryIntf.h"
#include "uClock.h"
#include "uControls.h"
#include "uGridHelpers.h"
#include "uLogs.h"
#include "uQtText.h"
#include "uRequests.h"
#include "ui_ufrmBondCTD_ZZGZ.h"

namespace Vantrel::Bond {
namespace {

constexpr std::string_view LogSource = "frmBondCTD_ZZGZ";
constexpr int DefaultDays = 90;
constexpr int CodeColumnWidth = 90;

void SetUpGrid(TGrid* Grid) {
    Grid->SetColumns({"债券代码", "债券简称", "发布日期", "实际代偿期(年)", "应计利息", "估价全价", "估价净价",
                      "估价收益率(%)", "估价修正久期", "估价凸性", "估价基点价值", "可交割", "市场"});
    SetGridColWidthByCaption(Grid, "债券代码", CodeColumnWidth);
    Grid->SetColAlign(0, TCellAlign::Center);
}

// The cells follow the 13 captions of SetUpGrid one for one; a column added there needs its cell
// here at the same place.
TStrings CellsOf(IAnsItem724012& Row) {
    return {Row.GetCode(),
            Row.GetName(),
            Row.GetDate(),
            Row.GetRemainYears(),
            Row.GetAccruedInterest(),
            Row.GetDirtyPrice(),
            Row.GetCleanPrice(),
            Row.GetYield(),
            Row.GetModifiedDuration(),
            Row.GetConvexity(),
            Row.GetPointValue(),
            "可交割",
            std::string(GetMarketName(Row.GetMarket()))};
}

std::string NameOf(const TGrid* Grid) {
    return FromQString(Grid->objectName());
}

} // namespace

TfrmBondCTD_ZZGZ::TfrmBondCTD_ZZGZ()
    : FUi(std::make_unique<Ui::frmBondCTD_ZZGZ>()), FStartCode(DialogVars().c_CTDCode) {
    FUi->setupUi(this);
    SetDate(FUi->dtpBeginDate, Clock::Today().AddDays(-DefaultDays));
    SetDate(FUi->dtpEndDate, Clock::Today());
    AcceptOnly(FUi->edtstockcode, DigitChars);
    EnterMovesFocus({FUi->edtstockcode});
    OnClick(FUi->btnFind, &TfrmBondCTD_ZZGZ::btnFindClick);
}

TfrmBondCTD_ZZGZ::~TfrmBondCTD_ZZGZ() = default;

// The first tab is named after the starting bond, so a search for that code is shown there instead
// of in a new tab. Nothing is asked of the host until the user clicks.
void TfrmBondCTD_ZZGZ::FormShow() {
    SetText(FUi->edtstockcode, FStartCode);
    SetText(FUi->ts1, FStartCode);
    SetUpGrid(FUi->ADGridBasisMonitor);
}

void TfrmBondCTD_ZZGZ::btnFindClick() {
    // The button stays disabled until this method returns, so it cannot start a second search
    // while the first waits for its reply.
    const TDisabledControls Searching{FUi->btnFind};
    // This must precede the query, which sends FMarket along with the code.
    FindBondMarket();
    TGrid* Grid = ShowTab(Trim(GetText(FUi->edtstockcode)));
    FillValuationGrid(Grid, QueryValuation());
}

// A typed bond of the other exchange is asked for on its own exchange; a code the monitor does not know goes
// with the market of the bond the dialog was opened for.
void TfrmBondCTD_ZZGZ::FindBondMarket() {
    if (const auto Typed = FindBond(Trim(GetText(FUi->edtstockcode))))
        FMarket = Typed->GetMarket();
    else if (const auto Bond = FindBond(FStartCode))
        FMarket = Bond->GetMarket();
}

TGrid* TfrmBondCTD_ZZGZ::ShowTab(const std::string& Code) {
    QTabWidget* Pages = FUi->pgcCTDinfo;
    for (int Index = 0; Index < Pages->count(); ++Index) {
        if (IsSameText(FromQString(Pages->tabText(Index)), Code)) {
            Pages->setCurrentIndex(Index);
            // The first page comes from the form and holds its grid inside, while the pages added
            // below are the grids themselves. The cast relies on no other kind of page being
            // added.
            auto* Grid = Index == 0 ? FUi->ADGridBasisMonitor : static_cast<TGrid*>(Pages->widget(Index));
            DebugLog(LogSource, "Name=" + NameOf(Grid));
            return Grid;
        }
    }

    auto* Grid = new TGrid(Pages);
    Grid->setObjectName(ToQString("Ad" + Code));
    DebugLog(LogSource, "NewStringGridname=" + NameOf(Grid));
    // The tab widget owns the new grid, so callers must not delete the pointer they get.
    Pages->setCurrentIndex(Pages->addTab(Grid, ToQString(Code)));
    SetUpGrid(Grid);
    return Grid;
}

Ref<IDataList> TfrmBondCTD_ZZGZ::QueryValuation() {
    try {
        DebugLog(LogSource, "查询724012开始...");
        const auto Request = CreateRequest<IRequestData724012_Std>();
        if (!Request)
            return nullptr;
        Request->SetBeginDate(FormatDateTime("yyyymmdd", GetDate(FUi->dtpBeginDate)));
        Request->SetEndDate(FormatDateTime("yyyymmdd", GetDate(FUi->dtpEndDate)));
        Request->SetBond(FMarket + "," + GetText(FUi->edtstockcode));
        Request->SetMode(0);
        return SendAndWait(*Request, IRequestData724012_Std::FunctionNo, LogSource);
    } catch (const std::exception& Error) {
        // The failure goes to the log alone; the caller gets an empty reply and the user sees no
        // message.
        DebugLogFmt(LogSource, "724012查询计算参数异常, %s", Error.what());
        return nullptr;
    }
}

void TfrmBondCTD_ZZGZ::FillValuationGrid(TGrid* Grid, const Ref<IDataList>& Reply) {
    const TGridUpdate Update(Grid);
    // Clearing first keeps the rows of an earlier search for the same code from mixing with the
    // new ones.
    Grid->ClearRows();
    for (const auto& Row : RowsOf<IAnsItem724012>(Reply)) {
        Grid->AddRow(CellsOf(*Row));
        DebugLogFmt(LogSource, "AVGrid=%s||c_CTDCode=%s", NameOf(Grid), Row->GetCode());
    }
}

bool ShowBondValuation() {
    return CreateWindow<TfrmBondCTD_ZZGZ>()->ShowModal() == TModalResult::Ok;
}

} // namespace Vantrel::Bond
