#include "ufrmBond_TQBZ_Entrust.h"

#include "uBondChoices.h"
#include "uCodeTables.h"
#include "uControls.h"
#include "uGridHelpers.h"
#include "uHedgeFormulas.h"
#include "uInputChecks.h"
#include "uSystemFunc.h"
#include "uVantrelMonitor.h"
#include "ui_ufrmBond_TQBZ_Entrust.h"

namespace Vantrel::Bond {
namespace {

constexpr std::string_view LogSource = "frmBond_TQBZ_Entrust";
constexpr int DateCol = 0;
constexpr int EntrustNoCol = 7;
constexpr int DateWidth = 80;

TStrings CellsOf(const TFutuEntrustRow& Order) {
    return {Order.EntrustDate,
            Order.ContractCode,
            CurrToStr(Order.FutuEntrustPrice),
            IntToStr(Order.EntrustAmount),
            std::string(NameIn(DIRECTION_NAMES, Order.EntrustBs)),
            IntToStr(Order.BusinessAmount),
            std::string(GetEntrustStatusName(Order.EntrustStatus)),
            Order.EntrustNo};
}

} // namespace

std::string_view GetEntrustStatusName(TEntrustState State) {
    return State < TEntrustState::Other ? NameIn(ENTRUST_STATE_NAMES, State) : "未知";
}

TfrmBond_TQBZ_Entrust::TfrmBond_TQBZ_Entrust()
    : FUi(std::make_unique<Ui::frmBond_TQBZ_Entrust>()), FShowOrders([this] { ShowOrders(); }),
      FFollowHedgeRecord([this] { FollowHedgeRecord(); }), FRecalcPosition([this] { RecalcPosition(); }),
      FFollowCTD([this] { FollowCTD(); }) {
    FUi->setupUi(Client());
    OnChange(FUi->cbbStockGroup, &TfrmBond_TQBZ_Entrust::cbbStockGroupChange);
    // A position belongs to the contract, the combination, the target and the total it was worked out for.
    const auto ForgetPosition = [this] { FUi->edtCYHYTC->clear(); };
    OnChange(FUi->cbbFutuCode, ForgetPosition);
    OnChange(FUi->edtMBJQ, ForgetPosition);
    OnChange(FUi->edtTotalNum, ForgetPosition);
    OnClick(FUi->btn2, &TfrmBond_TQBZ_Entrust::btn2Click);
    AcceptOnly(FUi->edtMBJQ, DecimalChars);
    AcceptOnly(FUi->edtTotalNum, DigitChars);
    EnterMovesFocus({FUi->cbbFutuCode, FUi->cbbStockGroup, FUi->edtMBJQ, FUi->edtTotalNum});
}

TfrmBond_TQBZ_Entrust::~TfrmBond_TQBZ_Entrust() {
    FollowCombin(nullptr);
}

bool TfrmBond_TQBZ_Entrust::InitFrame() {
    if (!TfrmBondFrame::InitFrame() || !TakeControllor())
        return false;
    FMonitor = GetVantrelMonitor();
    if (!FMonitorChanges)
        FMonitorChanges = {FMonitor.Get(), this, FGate.Bind<&TfrmBond_TQBZ_Entrust::OnMonitorChange>(this)};
    if (!FRecordChanges && FControllor)
        FRecordChanges = {FControllor->GetArbDataList().Get(), this,
                          FGate.Bind<&TfrmBond_TQBZ_Entrust::OnRecordChange>(this)};

    TGrid* Grid = FUi->ADOperRecInfo;
    Grid->SetColumns({"时间", "期货代码", "价格", "委托数量", "委托方向", "成交数量", "委托状态", "委托单号"});
    SetGridColWidthByCaption(Grid, "时间", DateWidth);
    // Order numbers start afresh every day.
    Grid->SetKeyColumns({DateCol, EntrustNoCol});
    return true;
}

void TfrmBond_TQBZ_Entrust::AfterShow() {
    TfrmBondFrame::AfterShow();
    FUi->pgcrec->setCurrentWidget(FUi->ts1);
    SetItems(FUi->cbbFutuCode, ContractCodes());
    FUi->cbbFutuCode->setCurrentIndex(0);
    SetItems(FUi->cbbStockGroup, CombinNames());
    // The choices start afresh, and a position of the former ones would stand beside them.
    FUi->edtCYHYTC->clear();
}

void TfrmBond_TQBZ_Entrust::DoLinkMessage(int MsgId, TLinkParam Param) {
    switch (MsgId) {
    case LAYOUT_HEDGEFUTUCODE: FollowContract(LinkText(Param)); break;
    case LAYOUT_COMBINCHANGED:
        // The combination stays chosen while it exists; a deleted one takes its position and its total with it.
        SetItems(FUi->cbbStockGroup, CombinNames());
        if (FCombin && FindCombinByName(FCombin->GetCombinName()) == FCombin) {
            SelectItem(FUi->cbbStockGroup, FCombin->GetCombinName());
        } else if (FCombin) {
            FollowCombin(nullptr);
            FUi->edtCYHYTC->clear();
            FUi->lbl5->hide();
            FUi->edtTotalNum->hide();
        }
        break;
    // The CTD bond may have been deleted or entered again, which no quote tells.
    case LAYOUT_BONDPARAMCHANGED: FollowCTD(); break;
    default: TfrmBondFrame::DoLinkMessage(MsgId, Param);
    }
}

void TfrmBond_TQBZ_Entrust::FollowContract(const std::string& Code) {
    FOrderChanges = {};
    if (!FCurFutuCode.empty())
        Vantrel::DebugLog(LogSource, "end RemoveOnChange=" + FCurFutuCode);
    FCurFutuCode = Code;

    Vantrel::DebugLog(LogSource, "过滤");
    const auto Record = FControllor ? FControllor->GetArbDataList()->GetItemsByCode(Code, "") : nullptr;
    FOrders = Record ? Record->GetFutuEntrustList() : nullptr;
    // Subscribed before the orders are read, so that no fill falls between the two.
    if (FOrders) {
        FOrderChanges =
            TSubscription(FOrders.Get(), this, FGate.Bind<&TfrmBond_TQBZ_Entrust::OnInfoDataChange>(this));
        Vantrel::DebugLog(LogSource, "end AddOnChange=" + Code);
    }
    ShowOrders();
}

void TfrmBond_TQBZ_Entrust::OnRecordChange(TChangeKind Kind, IInterface* Item) {
    if (Kind != TChangeKind::Added && Kind != TChangeKind::Deleted)
        return;
    if (const auto Record = Supports<IBondArbDataItem>(Item); Record && Record->GetStockCode().empty())
        FFollowHedgeRecord.Request();
}

// The orders of a deleted hedge record are no longer the contract's, and those of one made anew for the
// contract's next hedge are; neither is made here.
void TfrmBond_TQBZ_Entrust::FollowHedgeRecord() {
    if (!FControllor)
        return;
    const auto Records = FControllor->GetArbDataList();
    Ref<IFutuEntrustList> Orders;
    for (int Index = 0; !Orders && Index < Records->GetCount(); ++Index)
        if (const auto Record = Records->GetItem(Index);
            Record && Record->GetStockCode().empty() && IsSameText(Record->GetFutuCode(), FCurFutuCode))
            Orders = Record->GetFutuEntrustList();
    if (Orders == FOrders)
        return;
    FOrderChanges = {};
    FOrders = Orders;
    if (FOrders)
        FOrderChanges =
            TSubscription(FOrders.Get(), this, FGate.Bind<&TfrmBond_TQBZ_Entrust::OnInfoDataChange>(this));
    ShowOrders();
}

void TfrmBond_TQBZ_Entrust::OnInfoDataChange(TChangeKind, IInterface* Item) {
    Vantrel::DebugLog(LogSource, "收到主推信息");
    if (const auto Order = Supports<IFutuEntrustItem>(Item)) {
        Vantrel::DebugLogFmt(LogSource, "收到主推信息：%d", Order->GetArbNo());
        FShowOrders.Request();
    }
}

void TfrmBond_TQBZ_Entrust::ShowOrders() {
    TakeUpTheDay();
    const TGridUpdate Update(FUi->ADOperRecInfo);
    FUi->ADOperRecInfo->ClearRows();
    if (!FOrders)
        return;
    for (const auto& Order : ItemsOf(*FOrders))
        if (const TFutuEntrustRow Row = Order->GetRow(); Row.HedgeType == THedgeType::Hedge)
            FUi->ADOperRecInfo->AddRow(CellsOf(Row));
}

void TfrmBond_TQBZ_Entrust::cbbStockGroupChange() {
    FUi->edtCYHYTC->clear();
    if (const auto Combin = FindCombinByName(GetText(FUi->cbbStockGroup))) {
        const bool NeedsTotal = Combin->GetDistributeKind() == TDistributeKind::Money;
        FUi->lbl5->setVisible(NeedsTotal);
        FUi->edtTotalNum->setVisible(NeedsTotal);
        FollowCombin(Combin);
    }
}

// The combination's duration is worked out for as long as the tab may be asked for a position, whatever the
// hedging calculator follows.
void TfrmBond_TQBZ_Entrust::FollowCombin(Ref<IBondCombinItem> Combin) {
    if (FCombin)
        FCombin->StopCalc();
    FCombinChanges = {};
    FCombin = std::move(Combin);
    if (!FCombin)
        return;
    FCombin->StartCalc();
    FCombinChanges =
        TSubscription(FCombin.Get(), this, FGate.Bind<&TfrmBond_TQBZ_Entrust::OnCombinChange>(this));
}

void TfrmBond_TQBZ_Entrust::OnCombinChange(TChangeKind, IInterface* Item) {
    if (Supports<IBondCombinItem>(Item))
        FRecalcPosition.Request();
}

// A position on screen follows the combination's new figures, and goes when they cannot give one.
void TfrmBond_TQBZ_Entrust::RecalcPosition() {
    if (!GetText(FUi->edtCYHYTC).empty())
        SetText(FUi->edtCYHYTC, CalcPosition(true));
}

// A quote may make another bond the contract's CTD, and a position on screen is that bond's from then on.
void TfrmBond_TQBZ_Entrust::OnMonitorChange(TChangeKind, IInterface* Item) {
    if (Item)
        FFollowCTD.Request();
}

void TfrmBond_TQBZ_Entrust::FollowCTD() {
    if (!GetText(FUi->edtCYHYTC).empty() &&
        HasCTDMoved(Trim(GetText(FUi->cbbFutuCode)), FPositionCTD, ModuleName))
        RecalcPosition();
}

void TfrmBond_TQBZ_Entrust::btn2Click() {
    if (CheckInput())
        SetText(FUi->edtCYHYTC, CalcPosition());
}

// A target that is no number is read as 0, a holding that rates do not move, and a total of 0 is nothing
// invested, which needs no contracts. Neither field holds enough digits to pass what a figure can count.
bool TfrmBond_TQBZ_Entrust::CheckInput() {
    return RequireText(FUi->cbbFutuCode, "请选择期货合约代码!") &&
           RequireText(FUi->cbbStockGroup, "请选择组合名称!") &&
           RequireText(FUi->edtMBJQ, "请填写组合目标久期值!") &&
           (FUi->edtTotalNum->isHidden() || RequireText(FUi->edtTotalNum, "请填写组合总价值!"));
}

std::string TfrmBond_TQBZ_Entrust::CalcPosition(bool Quiet) {
    TakeUpTheDay();
    Vantrel::DebugLog(ModuleName, "计算持有合约头寸！");
    const auto CTD = FMonitor->GetCTDItem(GetText(FUi->cbbFutuCode));
    FPositionCTD = CTD;
    if (!CTD)
        return {};
    try {
        // A CTD fixed by hand may have no parameters of today, and its figures would be 0 or yesterday's.
        if (!TVantrelMonitor::HasCalcParams(*CTD))
            throw EMathError("The CTD has no parameters of today");
        const auto Combin = FindCombinByName(GetText(FUi->cbbStockGroup));
        if (!Combin)
            throw EListError("The combination does not exist");
        const Currency Duration = Combin->GetDuration();
        if (Duration == 0) {
            if (!Quiet)
                Inform("组合久期尚未计算出来，请稍后再计算持有合约头寸!");
            return {};
        }
        const Currency Holding = Combin->GetHoldingPointValue(StrToCurrDef(GetText(FUi->edtTotalNum)));
        const double Factor = CTD->GetConversionFactor();
        const double PointValue = CTD->GetBondItem()->GetPointValue();
        Vantrel::DebugLogFmt(ModuleName, "现行组合久期=%g", Duration);
        Vantrel::DebugLogFmt(ModuleName, "组合基点价值=%g", Holding);
        Vantrel::DebugLogFmt(ModuleName, "CF=%g", Factor);
        Vantrel::DebugLogFmt(ModuleName, "TruePointValue=%g", PointValue);
        return Format("%.4f", TargetDurationPosition(StrToCurrDef(GetText(FUi->edtMBJQ)), Duration, Holding,
                                                     ContractPointValue(PointValue, Factor)));
    } catch (const Exception& Error) {
        Vantrel::DebugLogFmt(ModuleName, "Comput_HedgeRatio_Error:%s", Error.what());
        return {};
    }
}

} // namespace Vantrel::Bond
