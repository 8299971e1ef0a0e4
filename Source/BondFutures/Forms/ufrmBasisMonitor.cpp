#include "ufrmBasisMonitor.h"

#include "uBondChoices.h"
#include "uBondDrawLine.h"
#include "uControls.h"
#include "uGridHelpers.h"
#include "uVantrelMonitor.h"
#include "ui_ufrmBasisMonitor.h"

namespace Vantrel::Bond {
namespace {

constexpr std::string_view NumberCaption = "序号";
constexpr std::string_view ContractCaption = "期货合约";
constexpr int NumberColumnWidth = 60;

struct TPairView {
    IVantrelMonitorItem& Pair;
    IBondFutuItem& Contract;
    IBondItem& Bond;
};

struct TColumn {
    std::string_view Caption;
    std::string (*Text)(const TPairView& View);
};

// What a figure is worked out from. Until the pair has it the cell stays empty: a 0, or the figure of a price
// that has gone, would pass for one.
enum class TSource { Params, GrossBasis, HoldingPeriod, Carry, BondPrice, HostFigures };

bool HasSource(const TPairView& View, TSource Source) {
    switch (Source) {
    case TSource::Params: return TVantrelMonitor::HasCalcParams(View.Pair);
    case TSource::GrossBasis: return TVantrelMonitor::HasGrossBasis(View.Pair);
    case TSource::HoldingPeriod: return TVantrelMonitor::HasImpliedRepoRate(View.Pair);
    case TSource::Carry: return TVantrelMonitor::HasCarry(View.Pair, GetVantrelMonitor()->GetRepoRate());
    case TSource::BondPrice: return View.Bond.GetPrice() > 0 && TVantrelMonitor::HasCalcParams(View.Pair);
    case TSource::HostFigures: return TVantrelMonitor::HasHostFigures(View.Bond);
    }
    return false;
}

template <double (IVantrelMonitorItem::*Figure)(), TSource Source>
std::string PairFigure(const TPairView& View) {
    return HasSource(View, Source) ? Format("%.4f", (View.Pair.*Figure)()) : std::string();
}

// The overnight figures are the host's as they came with the parameters of today; the live ones follow the
// bond's price and need the parameters too.
template <double (IBondItem::*Figure)(), TSource Source>
std::string BondFigure(const TPairView& View) {
    return HasSource(View, Source) ? Format("%.4f", (View.Bond.*Figure)()) : std::string();
}

// No price is 0 until the first quote of the day.
std::string PriceInPicture(Currency Price, const char* Picture) {
    return Price > 0 ? Format(Picture, Price) : std::string();
}

// The columns after the row's number.
constexpr TColumn Columns[] = {
    {ContractCaption, [](const TPairView& View) { return View.Contract.GetCode(); }},
    {"期货最新", [](const TPairView& View) { return PriceInPicture(View.Contract.GetPrice(), "%.3f"); }},
    {"现货名称", [](const TPairView& View) { return View.Bond.GetName(); }},
    {BondCodeCaption, [](const TPairView& View) { return View.Bond.GetCode(); }},
    {"现货价格", [](const TPairView& View) { return PriceText(View.Bond.GetPrice()); }},
    {"转换因子", PairFigure<&IVantrelMonitorItem::GetConversionFactor, TSource::Params>},
    {"总基差", PairFigure<&IVantrelMonitorItem::GetGrossBasis, TSource::GrossBasis>},
    {"净基差", PairFigure<&IVantrelMonitorItem::GetNetBasis, TSource::Carry>},
    {"隐含回购率", PairFigure<&IVantrelMonitorItem::GetImpliedRepoRate, TSource::HoldingPeriod>},
    {"持有收益", PairFigure<&IVantrelMonitorItem::GetCarry, TSource::Carry>},
    {"到期收益率", BondFigure<&IBondItem::GetMaturityYield, TSource::BondPrice>},
    {"修正久期(隔夜)", BondFigure<&IBondItem::GetModifiedDuration, TSource::HostFigures>},
    {"修正久期(实时)", BondFigure<&IBondItem::GetRealModifiedDuration, TSource::BondPrice>},
    {"凸性(隔夜)", BondFigure<&IBondItem::GetConvexity, TSource::HostFigures>},
    {"凸性(实时)", BondFigure<&IBondItem::GetRealConvexity, TSource::BondPrice>},
    {"可交割", [](const TPairView&) { return std::string("可交割"); }},
    {"市场", [](const TPairView& View) { return std::string(GetMarketName(View.Bond.GetMarket())); }},
};

void WritePair(TGrid* Grid, int Row, IVantrelMonitorItem& Pair) {
    const Ref<IBondFutuItem> Contract = Pair.GetFutuItem();
    const Ref<IBondItem> Bond = Pair.GetBondItem();
    for (const TColumn& Column : Columns)
        SetGridCellByCaption(Grid, Column.Caption, Column.Text({Pair, *Contract, *Bond}), Row);
}

} // namespace

TfrmVantrelMonitor::TfrmVantrelMonitor(TTag Tag) : FUi(std::make_unique<Ui::frmVantrelMonitor>()), FTag(Tag) {
    FUi->setupUi(Client());
    OnClick(FUi->chk2, &TfrmVantrelMonitor::chk2Click);
    OnClick(FUi->chk3, &TfrmVantrelMonitor::chk3Click);
    OnClick(FUi->chk4, &TfrmVantrelMonitor::chk4Click);
}

TfrmVantrelMonitor::~TfrmVantrelMonitor() = default;

bool TfrmVantrelMonitor::InitFrame() {
    if (!TfrmBondFrame::InitFrame())
        return false;
    if (!FControllor)
        ChooseControllor();
    if (!FControllor)
        return false;
    FMonitor = GetVantrelMonitor();
    SetUpGrid();
    return true;
}

void TfrmVantrelMonitor::AfterShow() {
    TfrmBondFrame::AfterShow();
    if (!FSubscription)
        FSubscription = {FMonitor.Get(), this, FGate.Bind<&TfrmVantrelMonitor::OnInfoDataChange>(this)};
    DebugLog("frmVantrelMonitor.AfterShow");
    if (FTag == TTag::BasisMonitor && FMonitor) {
        SetUpContractBoxes();
        ShowAllContracts();
    }
    RefGridinfoTime.SetEnabled(true);
}

void TfrmVantrelMonitor::BeforeClose() {
    TfrmBondFrame::BeforeClose();
    RefGridinfoTime.SetEnabled(false);
    FSubscription = {};
}

void TfrmVantrelMonitor::DoLinkMessage(int MsgId, TLinkParam Param) {
    if (MsgId == LAYOUT_BONDPARAMCHANGED)
        ShowAllContracts();
    else
        TfrmBondFrame::DoLinkMessage(MsgId, Param);
}

void TfrmVantrelMonitor::RefGridinfoTimeTimer() {
    if (FTag == TTag::BasisMonitor)
        ShowTickedContracts();
}

TGrid* TfrmVantrelMonitor::Grid() const {
    return FUi->ADGridBasisMonitor;
}

void TfrmVantrelMonitor::ReplaceFilterBar(QWidget* Panel) {
    FUi->pnl3->hide();
    static_cast<QBoxLayout*>(FUi->pnl2->layout())->insertWidget(0, Panel);
}

void TfrmVantrelMonitor::SetUpGrid() {
    TStrings Captions{std::string(NumberCaption)};
    for (const TColumn& Column : Columns)
        Captions.emplace_back(Column.Caption);
    Grid()->SetColumns(Captions);
    SetGridColWidthByCaption(Grid(), NumberCaption, NumberColumnWidth);
    Grid()->SetColAlign(0, TCellAlign::Center);
    Grid()->SetKeyColumns(
        {FindGridColByCaption(Grid(), ContractCaption), FindGridColByCaption(Grid(), BondCodeCaption)});
}

std::array<QCheckBox*, 3> TfrmVantrelMonitor::ContractBoxes() const {
    return {FUi->chk2, FUi->chk3, FUi->chk4};
}

void TfrmVantrelMonitor::SetUpContractBoxes() {
    const TStrings Codes = ContractCodes();
    const auto Boxes = ContractBoxes();
    for (std::size_t Index = 0; Index < std::min(Codes.size(), Boxes.size()); ++Index) {
        SetText(Boxes[Index], Codes[Index]);
        Boxes[Index]->setChecked(true);
    }
}

// The contracts are listed anew after an expiry, and the boxes then offer those of the day, as at a start.
void TfrmVantrelMonitor::FollowContractBoxes() {
    const TStrings Codes = ContractCodes();
    const auto Boxes = ContractBoxes();
    for (std::size_t Index = 0; Index < std::min(Codes.size(), Boxes.size()); ++Index)
        if (!IsSameText(GetText(Boxes[Index]), Codes[Index]))
            return SetUpContractBoxes();
}

void TfrmVantrelMonitor::ShowAllContracts() {
    RebuildGrid([](const std::string&) { return true; });
}

void TfrmVantrelMonitor::ShowTickedContracts() {
    RebuildGrid([Boxes = ContractBoxes()](const std::string& FutuCode) {
        return std::any_of(Boxes.begin(), Boxes.end(), [&](const QCheckBox* Box) {
            return Box->isChecked() && IsSameText(GetText(Box), FutuCode);
        });
    });
}

void TfrmVantrelMonitor::RebuildGrid(const std::function<bool(const std::string&)>& Passes) {
    if (!FMonitor)
        return;
    TakeUpTheDay();
    if (FTag == TTag::BasisMonitor)
        FollowContractBoxes();
    const TGridUpdate Update(Grid());
    Grid()->ClearRows();
    for (const auto& Pair : ItemsOf(*FMonitor)) {
        if (Passes(Pair->GetFutuItem()->GetCode())) {
            const int Row = Grid()->AddRow();
            SetGridCellByCaption(Grid(), NumberCaption, IntToStr(Row), Row);
            WritePair(Grid(), Row, *Pair);
        }
    }
}

void TfrmVantrelMonitor::RefreshRows() {
    TakeUpTheDay();
    const TGridUpdate Update(Grid());
    for (int Row = 1; Row < Grid()->GetRowCountEx(); ++Row)
        if (const auto Pair = FMonitor->FindItem(GetGridCellByCaption(Grid(), BondCodeCaption, Row),
                                                 GetGridCellByCaption(Grid(), ContractCaption, Row)))
            WritePair(Grid(), Row, *Pair);
}

} // namespace Vantrel::Bond
