#include "ufrmBondMonitor_CTD.h"

#include "uBondChoices.h"
#include "uBondDrawLine.h"
#include "uBondFormulas.h"
#include "uControls.h"
#include "uDBModule.h"
#include "uGridHelpers.h"
#include "uSystemFunc.h"
#include "uVantrelMonitor.h"
#include "ufrmBondCTD_BondPrice.h"
#include "ufrmBondCTD_ZST.h"
#include "ufrmBondCTD_ZZGZ.h"
#include "ufrmBondCTD_info.h"
#include "ui_ufrmBondMonitor_CTD.h"

namespace Vantrel::Bond {
namespace {

constexpr std::string_view NoticeSource = "TfrmBondMonitor_CTD.OnInfoDataChange";
constexpr std::string_view FigurePicture = "0.00##";

// The first coupon's days are counted from the bond's own next coupon date, the later ones from the schedule.
TCostOfCarry CostOfCarryOf(IVantrelMonitorItem& Pair, Currency RepoRate) {
    const Ref<IBondItem> Bond = Pair.GetBondItem();
    const TDateTime Delivery = Pair.GetFutuItem()->GetLastDeliveryDate();
    const std::vector<TDateTime> Coupons = CouponsBeforeDelivery(Pair);
    TCostOfCarry Holding{
        .CleanPrice = Bond->GetPrice(),
        .AccruedInterest = Pair.GetAccruedInterest(),
        .DeliveryAccruedInterest = Pair.GetDeliveryAccruedInterest(),
        .ConversionFactor = Pair.GetConversionFactor(),
        .RepoRate = RepoRate,
        .HoldingDays = Delivery - Pair.GetTradeDate(),
        .Coupon = Coupons.empty() ? 0 : StrToCurrDef(Bond->GetCouponRateText()) / Pair.GetCouponFrequency(),
        .DaysAfterCoupons = {}};
    for (std::size_t Index = 0; Index < Coupons.size(); ++Index)
        Holding.DaysAfterCoupons.push_back(Delivery -
                                           (Index == 0 ? Bond->GetNextCouponDate() : Coupons[Index]));
    return Holding;
}

} // namespace

// Without a repo rate (none quoted yet) the holding would be financed free of charge; without the parameters of
// today (a CTD fixed by hand may lack them) it would be priced with none, or with yesterday's.
std::string CostOfCarryText(IVantrelMonitorItem& CTD, Currency RepoRate) {
    if (RepoRate <= 0 || !TVantrelMonitor::HasCalcParams(CTD) ||
        CTD.GetFutuItem()->GetLastDeliveryDate() == NoDate || CTD.GetBondItem()->GetPrice() <= 0)
        return {};
    return FormatFloat(FigurePicture, CostOfCarryPrice(CostOfCarryOf(CTD, RepoRate)));
}

TfrmBondMonitor_CTD::TfrmBondMonitor_CTD()
    : TfrmVantrelMonitor(TTag::CTDMonitor), FUi(std::make_unique<Ui::frmBondMonitor_CTD>()) {
    auto* Panel = new QWidget(this);
    FUi->setupUi(Panel);
    ReplaceFilterBar(Panel);
    SetPopupMenu(Grid(), FUi->pm1);
    AcceptOnly(FUi->edtCTDCode, DigitChars);

    OnClick(FUi->cbbFutuCode, &TfrmBondMonitor_CTD::cbbFutuCodeClick);
    // The box completes what is typed; the frame follows the text as the box shows it, completed or not.
    OnChange(FUi->cbbFutuCode->lineEdit(), &TfrmBondMonitor_CTD::cbbFutuCodeChange);
    OnClick(FUi->chk1, &TfrmBondMonitor_CTD::chk1Click);
    OnChange(FUi->cbb2, &TfrmBondMonitor_CTD::cbb2Change);
    OnChange(FUi->cbb3, &TfrmBondMonitor_CTD::cbb2Change);
    OnChange(FUi->edtCTDCode, &TfrmBondMonitor_CTD::edtCTDCodeChange);
    OnKeyDown(FUi->edtCTDCode, &TfrmBondMonitor_CTD::edtCTDCodeKeyPress);
    OnClick(FUi->CTD1, &TfrmBondMonitor_CTD::CTD1Click);
    OnClick(FUi->N1, &TfrmBondMonitor_CTD::N1Click);
    OnClick(FUi->N2, &TfrmBondMonitor_CTD::N2Click);
    OnClick(FUi->btn1, &TfrmBondMonitor_CTD::btn1Click);
    OnClick(FUi->btn2, &TfrmBondMonitor_CTD::btn2Click);
}

TfrmBondMonitor_CTD::~TfrmBondMonitor_CTD() = default;

bool TfrmBondMonitor_CTD::InitFrame() {
    if (!TfrmVantrelMonitor::InitFrame())
        return false;
    SetItems(FUi->cbbFutuCode, ContractCodes());
    FUi->cbbFutuCode->setCurrentIndex(0);
    cbbFutuCodeChange();
    return true;
}

// The frame keeps to its contract, also when the bonds have changed; a deleted CTD bond gives way at once.
void TfrmBondMonitor_CTD::DoLinkMessage(int MsgId, TLinkParam Param) {
    if (MsgId == LAYOUT_BONDPARAMCHANGED) {
        FillGrid();
        ShowFollowed();
    } else
        TfrmVantrelMonitor::DoLinkMessage(MsgId, Param);
}

Ref<IBondFutuItem> TfrmBondMonitor_CTD::FollowedContract() const {
    return FMonitor ? FindContract(Trim(GetText(FUi->cbbFutuCode))) : nullptr;
}

Ref<IVantrelMonitorItem> TfrmBondMonitor_CTD::FollowedCTD() const {
    const auto Contract = FollowedContract();
    return Contract ? FMonitor->GetCTDItem(Contract->GetCode()) : nullptr;
}

// A text that names no contract shows no pairs.
void TfrmBondMonitor_CTD::FillGrid() {
    const auto Contract = FollowedContract();
    if (!Contract)
        return RebuildGrid([](const std::string&) { return false; });
    DebugLog("监控过滤");
    RebuildGrid([Code = Contract->GetCode()](const std::string& Other) { return IsSameText(Other, Code); });
}

// The tick also catches what sends no notice: a repo quote, a CTD fixed in another window, another criterion.
void TfrmBondMonitor_CTD::RefGridinfoTimeTimer() {
    TfrmVantrelMonitor::RefGridinfoTimeTimer();
    Refresh_GridRec();
    ShowFollowed();
}

// A contract that has gone, as after an expiry, leaves no rows behind.
void TfrmBondMonitor_CTD::Refresh_GridRec() {
    constexpr std::string_view Source = "Refresh_GridRec";
    TakeUpTheDay();
    if (!FollowedContract())
        return FillGrid();
    Vantrel::DebugLog(Source, "Refresh_GridRec监控过滤");
    RefreshRows();
    Vantrel::DebugLog(Source, "Refresh_GridRec监控过滤结束");
}

void TfrmBondMonitor_CTD::OnInfoDataChange(TChangeKind, IInterface* Data) {
    Vantrel::DebugLog(NoticeSource, "收到基差监控数据");
    if (Data)
        FShowNotices.Request();
}

void TfrmBondMonitor_CTD::ShowNotices() {
    Vantrel::DebugLog(NoticeSource, "接口获取成功");
    try {
        if (FollowedContract())
            ShowFollowed();
    } catch (const Exception& Error) {
        Vantrel::DebugLogFmt(NoticeSource, "OnInfoDataChange 异常:%s", Error.what());
    }
}

// The notices come merged, and the CTD may have become another pair than the one noticed, so the whole header
// is worked out again from the contract and the CTD pair of this moment.
void TfrmBondMonitor_CTD::ShowFollowed() {
    TakeUpTheDay();
    const auto Contract = FollowedContract();
    const auto CTD = FollowedCTD();
    ShowContract(Contract.Get(), CTD.Get());
    SetText(FUi->edtCTDYHHGL,
            RateText(CTD.Get(), [](double Rate) { return FormatFloat(FigurePicture, Rate); }));
    // A code that the trader is typing must survive the quotes that arrive meanwhile.
    if (!FUi->edtCTDCode->hasFocus() || !FUi->edtCTDCode->isModified())
        ShowCTDCode(CTD.Get());
    ShowCOCPrice(CTD.Get());
}

// The contract's own fields, whether or not it has a CTD; the settlement date is that of the CTD pair's
// parameters, which a bond fixed before they came does not have yet, and which are a day that has gone until
// the new day's come.
void TfrmBondMonitor_CTD::ShowContract(IBondFutuItem* Contract, IVantrelMonitorItem* CTD) {
    SetText(FUi->edtFutuNewPrice, Contract ? PriceText(Contract->GetPrice()) : "");
    SetText(FUi->edtJYDate, Contract ? Contract->GetTradeDateText() : "");
    SetText(FUi->edtJGDate, Contract ? Contract->GetDeliveryDateText() : "");
    const bool IsSettled = CTD && TVantrelMonitor::HasCalcParams(*CTD) && CTD->GetTradeDate() > NoDate;
    SetText(FUi->edtJSDate, IsSettled ? FormatDateTime("yyyy-mm-dd", CTD->GetTradeDate()) : "");
}

// A fixed CTD bond may have no price, or no quote since its parameters: its 0 is then no rate.
std::string TfrmBondMonitor_CTD::RateText(IVantrelMonitorItem* CTD, std::string (*Text)(double Rate)) {
    return CTD && TVantrelMonitor::HasImpliedRepoRate(*CTD) ? Text(CTD->GetImpliedRepoRate()) : "";
}

// Empty when there is no CTD pair or its price cannot be worked out, rather than another contract's price.
void TfrmBondMonitor_CTD::ShowCOCPrice(IVantrelMonitorItem* CTD) {
    std::string Price;
    if (CTD) {
        Vantrel::DebugLog(NoticeSource, "国债期货定价");
        try {
            Price = CostOfCarryText(*CTD, FMonitor->GetRepoRate());
        } catch (const Exception& Error) {
            Vantrel::DebugLogFmt(NoticeSource, "OnInfoDataChange 异常:%s", Error.what());
        }
    }
    SetText(FUi->edtFt, Price);
}

// Typing into the box or choosing from the list: every field, the CTD code and the pairs follow at once.
void TfrmBondMonitor_CTD::cbbFutuCodeChange() {
    const auto Contract = FollowedContract();
    const auto CTD = FollowedCTD();
    ShowContract(Contract.Get(), CTD.Get());
    SetText(FUi->edtCTDYHHGL, RateText(CTD.Get(), [](double Rate) { return FloatToStr(Rate); }));
    ShowCTDCode(CTD.Get());
    ShowCOCPrice(CTD.Get());
    FillGrid();
}

void TfrmBondMonitor_CTD::cbbFutuCodeClick() {
    if (FollowedContract()) {
        ShowCTDCode(FollowedCTD().Get());
        FillGrid();
    }
}

void TfrmBondMonitor_CTD::cbb2Change() {
    const int Col = FindGridColByCaption(Grid(), GetText(FUi->cbb2));
    if (FUi->chk1->isChecked() && Col >= 0)
        Grid()->SortByColumn(Col, FUi->cbb3->currentIndex() == 0);
}

void TfrmBondMonitor_CTD::edtCTDCodeChange() {
    DialogVars().c_CTDCode = GetText(FUi->edtCTDCode);
}

// Only Enter fixes a bond: a key on the way to another code must not fix the one in the box.
bool TfrmBondMonitor_CTD::edtCTDCodeKeyPress(const TKey& Key) {
    if (Key.IsEnter())
        ChooseCTD(Trim(GetText(FUi->edtCTDCode)));
    return false;
}

void TfrmBondMonitor_CTD::ChooseCTD(const std::string& Code) {
    const auto Contract = FollowedContract();
    if (!Contract)
        return;
    const std::string FutuCode = Contract->GetCode();
    const auto Computed = FMonitor->SelectCTD(FutuCode);
    if (Code.empty() || (Computed && IsSameText(Computed->GetBondItem()->GetCode(), Code)))
        GetDBModule().DeleteCTD(FutuCode);
    else if (FMonitor->FindItem(Code, FutuCode))
        GetDBModule().SetCTD(FutuCode, Code);
    else
        Inform(Format("%s不是%s的可交割债券，不能设为当前CTD代码!", Code, FutuCode));
    FUi->edtCTDCode->setModified(false);
    // The rate, the dates and the price are the new CTD bond's from now on.
    ShowFollowed();
    AnnounceCTD(FutuCode);
}

// The hedging windows count by the contract's CTD bond; a choice made here reaches them at once, not with the
// next quote.
void TfrmBondMonitor_CTD::AnnounceCTD(const std::string& FutuCode) {
    const auto Notice = Supports<IChangeNotifyEx>(FMonitor.Get());
    if (const auto CTD = FMonitor->GetCTDItem(FutuCode); Notice && CTD)
        Notice->Notify(TChangeKind::Refresh, CTD.Get());
}

void TfrmBondMonitor_CTD::ShowCTDCode(IVantrelMonitorItem* CTD) {
    const std::string Code = CTD ? CTD->GetBondItem()->GetCode() : "";
    SetText(FUi->edtCTDCode, Code);
    const auto Contract = FollowedContract();
    FUi->lblCTDFixed->setVisible(CTD && Contract &&
                                 IsSameText(GetDBModule().GetCTD(Contract->GetCode()), Code));
}

std::string TfrmBondMonitor_CTD::SelectedBondCode() const {
    return Grid()->Row() > 0 ? GetGridCellByCaption(Grid(), BondCodeCaption, Grid()->Row()) : "";
}

void TfrmBondMonitor_CTD::CTD1Click() {
    if (const std::string Code = SelectedBondCode(); !Code.empty())
        ChooseCTD(Code);
}

void TfrmBondMonitor_CTD::OpenForSelectedBond(bool (*ShowDialog)()) {
    DialogVars().c_CTDCode = SelectedBondCode();
    if (DialogVars().c_CTDCode.empty())
        Inform("请先选择您要查看的国债期货记录!");
    else
        ShowDialog();
    // The chart and the pricing dialog are about the CTD bond, not about the one last looked at.
    edtCTDCodeChange();
}

void TfrmBondMonitor_CTD::N1Click() {
    OpenForSelectedBond(ShowBondValuation);
}

void TfrmBondMonitor_CTD::N2Click() {
    OpenForSelectedBond(ShowBondInfo);
}

// The chart is of the CTD pair, so its bond goes with it rather than a code half typed into the box.
void TfrmBondMonitor_CTD::btn1Click() {
    const auto Contract = FollowedContract();
    const auto CTD = FollowedCTD();
    DialogVars().FCTDFutuCode = Contract ? Contract->GetCode() : GetText(FUi->cbbFutuCode);
    DialogVars().c_CTDCode = CTD ? CTD->GetBondItem()->GetCode() : "";
    ShowCTDBasisChart();
    edtCTDCodeChange();
}

// The dialog's bond data are the CTD bond's until it chooses a contract of its own.
void TfrmBondMonitor_CTD::btn2Click() {
    const auto CTD = FollowedCTD();
    DialogVars().COCPriceText = GetText(FUi->edtFt);
    DialogVars().c_CTDCode = CTD ? CTD->GetBondItem()->GetCode() : "";
    ShowFutuPricing();
    // The dialog may have looked at another contract's CTD bond.
    edtCTDCodeChange();
}

} // namespace Vantrel::Bond
