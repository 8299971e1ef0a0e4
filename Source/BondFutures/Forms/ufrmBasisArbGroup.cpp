#include "ufrmBasisArbGroup.h"

#include "uReEntrustQuestion.h"

#include "uBondChoices.h"
#include "uControls.h"
#include "uGridHelpers.h"
#include "uMath.h"
#include "uSystemFunc.h"
#include "uVantrelCList.h"
#include "ui_ufrmBasisArbGroup.h"

namespace Vantrel::Bond {
namespace {

constexpr char PendingComplaint[] = "该套利信息还有未成交的委托，请先撤单再删除！";

// Orders still at the exchange would fill into a record that is gone, and the ledger would hold what the books
// do not.
bool HasPendingOrders(IBondArbDataItem& Record) {
    return Record.GetFutuOpenPending() > 0 || Record.GetFutuClosePending() > 0 ||
           Record.GetStockBuyPending() > 0 || Record.GetStockSellPending() > 0;
}

constexpr int TickCol = 0;
constexpr int FutuCodeCol = 1;
constexpr int FirstFigureCol = 3;
constexpr int StockCodeCol = 10;

constexpr int ListHeight = 209;
constexpr int FutuCodeWidth = 90;
constexpr int LegNameWidth = 70;
// Room for a hundred million yuan, so that the columns stay put while the figures change.
constexpr int MoneyWidth = 96;

constexpr std::string_view LogSource = "frmBasisArbGroup";

void Trace(std::string_view Step, const TBondArbRow& Record) {
    DebugLogFmt(LogSource, "%s%s||%s", Step, Record.FutuCode, Record.StockCode);
}

std::string ProfitText(Currency Profit) {
    return Format("%.2f", Profit);
}

void ShowFigures(TGrid& Grid, int Row, const TBondArbRow& Record) {
    const TStrings Cells{IntToStr(Record.FutuArbHold),
                         IntToStr(Record.FutuAccountHold),
                         IntToStr(Record.StockArbHold),
                         IntToStr(Record.StockAccountHold),
                         CurrToStr(Record.StockCost + Record.FutuCost),
                         CurrToStr(Record.StockRevenue + Record.FutuRevenue),
                         ProfitText(Record.FutuFloatProfit + Record.StockFloatProfit)};
    for (int Col = FirstFigureCol; const std::string& Cell : Cells)
        Grid.SetCellEx(Col++, Row, Cell);
}

TStrings BondLeg(const TBondArbFigures& Record, bool Opening) {
    return {Record.StockCode,
            IntToStr(Record.StockArbHold),
            IntToStr(Record.StockAccountHold),
            CurrToStr(Opening ? Record.StockCost : Record.StockRevenue),
            CurrToStr(Opening ? Record.StockBuyCostPrice : Record.StockSellCostPrice),
            IntToStr(Opening ? Record.StockBuyTotal : Record.StockSellTotal),
            ProfitText(Record.StockFloatProfit),
            IntToStr(Opening ? Record.StockBuyUnReissued : Record.StockSellUnReissued),
            IntToStr(Opening ? Record.StockBuyPending : Record.StockSellPending)};
}

TStrings FutuLeg(const TBondArbFigures& Record, bool Opening) {
    return {Record.FutuCode,
            IntToStr(Record.FutuArbHold),
            IntToStr(Record.FutuAccountHold),
            CurrToStr(Opening ? Record.FutuCost : Record.FutuRevenue),
            CurrToStr(Opening ? Record.FutuOpenCostPrice : Record.FutuCloseCostPrice),
            IntToStr(Opening ? Record.FutuOpenTotal : Record.FutuCloseTotal),
            ProfitText(Record.FutuFloatProfit),
            IntToStr(Opening ? Record.FutuOpenUnReissued : Record.FutuCloseUnReissued),
            IntToStr(Opening ? Record.FutuOpenPending : Record.FutuClosePending)};
}

} // namespace

TfrmBasisArbGroup::TfrmBasisArbGroup()
    : FUi(std::make_unique<Ui::frmBasisArbGroup>()), FShowChanged(FGate.Guard([this] { ShowChanged(); })) {
    FUi->setupUi(Client());
    FUi->spl1->setSizes({ListHeight, FUi->pnlLegs->minimumSizeHint().height()});
    FUi->spl1->setStretchFactor(0, 1);
    SetPopupMenu(FUi->ADArbInfo, FUi->pmArb);
    OnClick(FUi->ADArbInfo, &TfrmBasisArbGroup::ADArbInfoClick);
    OnClick(FUi->pm_del, &TfrmBasisArbGroup::pm_delClick);
    OnClick(FUi->btnCB, &TfrmBasisArbGroup::btnCBClick);
    OnClick(FUi->btnCD, &TfrmBasisArbGroup::btnCDClick);
    OnClick(FUi->btnBD, &TfrmBasisArbGroup::btnBDClick);
}

TfrmBasisArbGroup::~TfrmBasisArbGroup() = default;

bool TfrmBasisArbGroup::InitFrame() {
    if (!TfrmBondFrame::InitFrame())
        return false;
    TGrid* List = FUi->ADArbInfo;
    List->SetColumns({" ", "期货合约", "现货名称", "期货套利持仓", "期货账户持仓", "现货套利持仓",
                      "现货账户持仓", "开仓金额", "平仓金额", "浮动盈亏", "现货代码"});
    List->SetKeyColumns({FutuCodeCol, StockCodeCol});
    List->SetColAlign(StockCodeCol, TCellAlign::Left);
    SetGridColWidthByCaption(List, "期货合约", FutuCodeWidth);
    for (const char* Caption : {"开仓金额", "平仓金额", "浮动盈亏"})
        SetGridColWidthByCaption(List, Caption, MoneyWidth);

    FOpenPriceRec = FClosePriceRec = {};
    FCurFutuCode = FCurStockCode = {};
    FCurArbNo = 0;
    FArbTab = TArbSide::Open;
    SetUpLegs();
    return true;
}

void TfrmBasisArbGroup::AfterShow() {
    TfrmBondFrame::AfterShow();
    FShown = true;
    TakeControllor();
    FillList();
}

void TfrmBasisArbGroup::BeforeClose() {
    FShown = false;
    FSubscription = {};
    TfrmBondFrame::BeforeClose();
}

// An order frame that was opened anew may trade for another pair of accounts. The registry's current pair alone
// does not tell, since every monitor frame chooses one too.
void TfrmBasisArbGroup::FollowOwnerOf(int ArbNo) {
    const auto Owns = [ArbNo](const Ref<IVantrelControllor>& Controllor) {
        return Controllor && Controllor->GetArbDataList()->GetItemByArbNo(ArbNo);
    };
    const auto Current = VantrelCList()->GetCurControllor();
    if (Owns(FControllor) || !Owns(Current))
        return;
    FControllor = Current;
    if (FShown)
        FillList();
}

// Subscribes first, so that no change slips in between reading a record and hearing of it.
void TfrmBasisArbGroup::FillList() {
    FSubscription = {};
    FChanged.Set({});
    const TGridUpdate Update(FUi->ADArbInfo);
    FUi->ADArbInfo->ClearRows();
    FUi->ADGroupInfo->ClearRows();
    if (!FControllor)
        return;

    TakeUpTheDay();
    const auto Records = FControllor->GetArbDataList();
    FSubscription = TSubscription(Records.Get(), this, FGate.Bind<&TfrmBasisArbGroup::OnArbDataChange>(this));
    for (int Index = 0; Index < Records->GetCount(); ++Index)
        if (const auto Record = Records->GetItem(Index);
            !Record->GetStockCode().empty() && Record->HasEntrusts())
            AppendRow(Record->GetRow());
}

void TfrmBasisArbGroup::DoLinkMessage(int MsgId, TLinkParam Param) {
    switch (MsgId) {
    case LAYOUT_REFRESHBONDARBLIST: NameRecord(static_cast<int>(Param)); break;
    case LAYOUT_OPENPRICEREC: FOpenPriceRec = LinkPriceRec(Param); break;
    case LAYOUT_CLOSEPRICEREC: FClosePriceRec = LinkPriceRec(Param); break;
    case LAYOUT_ARBTABCHANGE: ChangeSide(Param); break;
    default: TfrmBondFrame::DoLinkMessage(MsgId, Param);
    }
}

void TfrmBasisArbGroup::NameRecord(int ArbNo) {
    Vantrel::DebugLogFmt(LogSource, "ArbNo= %d", ArbNo);
    FollowOwnerOf(ArbNo);
    const auto Record = FControllor ? FControllor->GetArbDataList()->GetItemByArbNo(ArbNo) : nullptr;
    if (!Record)
        return;
    FCurFutuCode = Record->GetFutuCode();
    FCurStockCode = Record->GetStockCode();
    FCurArbNo = ArbNo;
    // A pair is listed from its first order on. Until then no row may stay ticked beside its legs: the tick
    // would name another pair, whose next change would put that pair's legs back in their place.
    TickRow(FindRow(Record->GetRow()));
    ShowVantrelList(Record.Get());
}

void TfrmBasisArbGroup::ChangeSide(TLinkParam Tab) {
    FArbTab.reset();
    if (Tab == Ord(TArbSide::Open) || Tab == Ord(TArbSide::Close)) {
        FArbTab = static_cast<TArbSide>(Tab);
        SetUpLegs();
    }
    // With no row ticked, the legs in view were those of the pair that the order frame named, unless it has
    // been deleted since.
    auto Shown = RecordOfRow(TickedRow());
    if (!Shown && FControllor)
        Shown = FControllor->GetArbDataList()->GetItemByArbNo(FCurArbNo);
    ShowVantrelList(Shown.Get());
}

void TfrmBasisArbGroup::OnArbDataChange(TChangeKind Kind, IInterface* Item) {
    if (Kind == TChangeKind::Modified || Kind == TChangeKind::Quote) {
        FChanged.Update([&](auto& Changed) { Changed.try_emplace(Item, Item); });
        FShowChanged.Request();
        return;
    }

    const auto Record = Supports<IBondArbDataItem>(Item);
    if (!Record || (Kind != TChangeKind::Added && Kind != TChangeKind::Deleted))
        return;
    const auto Show = [this, Kind, Record] {
        Kind == TChangeKind::Added ? ShowAdded(*Record) : ShowDeleted(*Record);
    };
    if (IsMainThread())
        Show();
    else
        Post(Show);
}

void TfrmBasisArbGroup::ShowAdded(IBondArbDataItem& Record) {
    const TBondArbFigures Figures = Record.GetRow();
    Trace("icAdd= ", Figures);
    TickRow(AppendRow(Figures));
    ShowVantrelList(&Record);
}

void TfrmBasisArbGroup::ShowDeleted(IBondArbDataItem& Record) {
    const TBondArbFigures Figures = Record.GetRow();
    Trace("icDel= ", Figures);
    // The buttons act on no record once the named one is gone: looked up by its codes, it would be made anew.
    if (Figures.ArbNo == FCurArbNo) {
        FCurFutuCode = FCurStockCode = {};
        FCurArbNo = 0;
    }
    FUi->ADArbInfo->DeleteRow(FindRow(Figures));
    FUi->ADGroupInfo->ClearRows();
}

void TfrmBasisArbGroup::ShowChanged() {
    TakeUpTheDay();
    const TGridUpdate Update(FUi->ADArbInfo);
    for (const auto& [Key, Item] : FChanged.Exchange({})) {
        const auto Record = Supports<IBondArbDataItem>(Item);
        if (!Record)
            continue;
        const TBondArbFigures Figures = Record->GetRow();
        const int Row = FindRow(Figures);
        if (Row == 0)
            continue;
        Trace("icModify= ", Figures);
        ShowFigures(*FUi->ADArbInfo, Row, Figures);
        if (FUi->ADArbInfo->IsChecked(TickCol, Row))
            ShowVantrelList(Record.Get());
    }
}

int TfrmBasisArbGroup::AppendRow(const TBondArbFigures& Record) {
    TGrid& List = *FUi->ADArbInfo;
    const TGridUpdate Update(&List);
    const int Row = List.AddRow({"", Record.FutuCode, GetSecurityName(Record.StockCode)});
    List.SetChecked(TickCol, Row, false);
    List.SetCellEx(StockCodeCol, Row, Record.StockCode);
    ShowFigures(List, Row, Record);
    return Row;
}

int TfrmBasisArbGroup::FindRow(const TBondArbRow& Record) const {
    const TGrid& List = *FUi->ADArbInfo;
    for (int Row = 1; Row < List.GetRowCountEx(); ++Row)
        if (IsSameText(List.GetCellEx(FutuCodeCol, Row), Record.FutuCode) &&
            IsSameText(List.GetCellEx(StockCodeCol, Row), Record.StockCode))
            return Row;
    return 0;
}

int TfrmBasisArbGroup::TickedRow() const {
    for (int Row = 1; Row < FUi->ADArbInfo->GetRowCountEx(); ++Row)
        if (FUi->ADArbInfo->IsChecked(TickCol, Row))
            return Row;
    return 0;
}

void TfrmBasisArbGroup::TickRow(int Ticked) {
    const TGridUpdate Update(FUi->ADArbInfo);
    for (int Row = 1; Row < FUi->ADArbInfo->GetRowCountEx(); ++Row)
        FUi->ADArbInfo->SetChecked(TickCol, Row, Row == Ticked);
}

Ref<IBondArbDataItem> TfrmBasisArbGroup::RecordOfRow(int Row) {
    if (!FControllor || Row == 0)
        return nullptr;
    const TGrid& List = *FUi->ADArbInfo;
    return FControllor->GetArbDataList()->GetItemsByCode(List.GetCellEx(FutuCodeCol, Row),
                                                         List.GetCellEx(StockCodeCol, Row));
}

void TfrmBasisArbGroup::SetUpLegs() {
    TGrid* Legs = FUi->ADGroupInfo;
    if (FArbTab == TArbSide::Open)
        Legs->SetColumns({"名称", "套利持仓", "账户持仓", "开仓金额", "委托均价", "开仓总量", "浮动盈亏",
                          "开仓待委托量", "开仓挂单量"});
    else
        Legs->SetColumns({"名称", "套利持仓", "账户持仓", "平仓金额", "委托均价", "平仓总量", "浮动盈亏",
                          "平仓待委托量", "平仓挂单量"});
    Legs->SetColAlign(0, TCellAlign::Left);
    SetGridColWidthByCaption(Legs, "名称", LegNameWidth);
    for (const char* Caption : {"开仓金额", "平仓金额", "委托均价", "浮动盈亏"})
        SetGridColWidthByCaption(Legs, Caption, MoneyWidth);
}

void TfrmBasisArbGroup::ShowVantrelList(IBondArbDataItem* Record) {
    if (!Record)
        return;
    const TBondArbFigures Figures = Record->GetRow();
    Trace("ShowVantrelList= ", Figures);
    const TGridUpdate Update(FUi->ADGroupInfo);
    FUi->ADGroupInfo->ClearRows();
    if (FArbTab) {
        FUi->ADGroupInfo->AddRow(BondLeg(Figures, FArbTab == TArbSide::Open));
        FUi->ADGroupInfo->AddRow(FutuLeg(Figures, FArbTab == TArbSide::Open));
    }
}

void TfrmBasisArbGroup::ADArbInfoClick() {
    const int Row = FUi->ADArbInfo->Row();
    if (!FControllor || Row == 0)
        return;
    TickRow(Row);
    const std::string FutuCode = FUi->ADArbInfo->GetCellEx(FutuCodeCol, Row);
    const std::string StockCode = FUi->ADArbInfo->GetCellEx(StockCodeCol, Row);
    if (FutuCode.empty() || StockCode.empty())
        return;
    ShowVantrelList(RecordOfRow(Row).Get());
    SendLinkMessage(AllFrames, LAYOUT_SELECTFUTUCODE, LinkParam(FutuCode));
    SendLinkMessage(AllFrames, LAYOUT_SELECTBONDCODE, LinkParam(StockCode));
}

void TfrmBasisArbGroup::pm_delClick() {
    if (!FControllor)
        return;
    const auto Record = RecordOfRow(FUi->ADArbInfo->Row());
    if (!Record)
        return Inform("套利信息列表中没有记录被选中！");
    if (HasPendingOrders(*Record))
        return Inform(PendingComplaint);
    std::string Question =
        Format("您是否删除代码为%s和%s的套利信息？", Record->GetFutuCode(), Record->GetStockCode());
    if (Record->GetFutuArbHold() != 0 || Record->GetStockArbHold() != 0)
        Question += Format("%s该套利信息仍有套利持仓：期货%d手，现货%d份，删除后不再计入！", LineBreak,
                           Record->GetFutuArbHold(), Record->GetStockArbHold());
    if (!Confirm(Question))
        return;
    // A delayed re-order may have gone out while the question was open.
    if (HasPendingOrders(*Record))
        return Inform(PendingComplaint);

    FControllor->GetArbDataList()->DeleteByArbNo(*Record);
    if (const int Row = FUi->ADArbInfo->Row()) {
        ShowVantrelList(RecordOfRow(Row).Get());
        TickRow(Row);
    }
}

// Only the order frame names the record to act on, while a click in the list or a new record moves the tick.
// Where the two have come apart nothing is sent: the trader is looking at another pair's orders.
// A free price that the order frame sent was typed for the old day; the levels hold on any day.
void TfrmBasisArbGroup::ForgetTheEve() {
    FOpenPriceRec.FutuPrice = FClosePriceRec.FutuPrice = 0;
}

std::optional<int> TfrmBasisArbGroup::BeginAction(const QPushButton* Button, TAction Action) {
    if (!FControllor)
        return std::nullopt;
    WriteBizLog(*FControllor, GetText(Button) + "开始");
    if (!MayTrade())
        return std::nullopt;
    const auto Record = FControllor->GetArbDataList()->GetItemsByCode(FCurFutuCode, FCurStockCode);
    if (!Record || !FArbTab)
        return std::nullopt;

    std::string Objection;
    if (FindRow(Record->GetRow()) != TickedRow())
        Objection =
            Format("勾选的不是当前的%s和%s，请先在开仓或平仓页重新选择合约!", FCurFutuCode, FCurStockCode);
    else if (Action == TAction::Replace && LacksFreePrice(PriceRec()))
        Objection = NoPriceComplaint;
    else
        return Record->GetArbNo();
    WriteBizLog(*FControllor, GetText(Button) + "未执行：" + Objection, TLogLevel::Failure);
    return std::nullopt;
}

void TfrmBasisArbGroup::btnCBClick() {
    if (const auto ArbNo = BeginAction(FUi->btnCB, TAction::Replace);
        ArbNo && FArbTab && ConfirmReEntrust(*FControllor, *ArbNo, *FArbTab, true, "撤补"))
        FControllor->CancelAndReEntrust(*ArbNo, *FArbTab, PriceRec());
}

void TfrmBasisArbGroup::btnCDClick() {
    if (const auto ArbNo = BeginAction(FUi->btnCD, TAction::Cancel); ArbNo && FArbTab)
        FControllor->CancelEntrust(*ArbNo, *FArbTab);
}

void TfrmBasisArbGroup::btnBDClick() {
    if (const auto ArbNo = BeginAction(FUi->btnBD, TAction::Replace);
        ArbNo && FArbTab && ConfirmReEntrust(*FControllor, *ArbNo, *FArbTab, false, "补单"))
        FControllor->ReEntrust(*ArbNo, *FArbTab, PriceRec());
}

} // namespace Vantrel::Bond
