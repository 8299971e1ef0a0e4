/*
 * Places, cancels and replaces the futures orders that hedge a single bond or a bond combination.
 * Each button first runs Validate, which asks MayTrade and stores the checked price in FPriceRec;
 * the handler then reads the contract's record number, the side and the purpose from the controls
 * and passes them to FControllor. Repo rates come in separately through FRepoRates. InitFrame must
 * have succeeded before any order, as it obtains the controller.
 */
#include "ufrmBond_Entrust.h"

#include "uBondChoices.h"
#include "uControls.h"
#include "uInputChecks.h"
#include "uReEntrustQuestion.h"
#include "uSystemFunc.h"
#include "ui_ufrmBond_Entrust.h"

namespace Vantrel::Bond {
namespace {

// As the window shows an interbank rate before the host has answered.
constexpr std::string_view UnknownInterbankRate = "0.00";

} // namespace

TfrmBond_Entrust::TfrmBond_Entrust()
    : FUi(std::make_unique<Ui::frmBond_Entrust>()), FRepoRates([this] { ShowRepoRates(); }) {
    FUi->setupUi(Client());
    OnClick(FUi->cbbFutuCode, &TfrmBond_Entrust::cbbFutuCodeClick);
    OnChange(FUi->cbbFutuCode, &TfrmBond_Entrust::cbbFutuCodeChange);
    OnChange(FUi->cbbOCType, &TfrmBond_Entrust::cbbOCTypeChange);
    OnClick(FUi->cbb4, &TfrmBond_Entrust::cbb4Click);
    OnClick(FUi->btnfutu, &TfrmBond_Entrust::btnfutuClick);
    OnClick(FUi->btnCD, &TfrmBond_Entrust::btnCDClick);
    OnClick(FUi->btnCB, &TfrmBond_Entrust::btnCBClick);
    OnClick(FUi->btnBD, &TfrmBond_Entrust::btnBDClick);
}

TfrmBond_Entrust::~TfrmBond_Entrust() = default;

bool TfrmBond_Entrust::InitFrame() {
    if (!TfrmBondFrame::InitFrame() || !TakeControllor())
        return false;
    SetItems(FUi->cbbFutuCode, ContractCodes());
    FPriceRec = {};
    // At level Free the order carries the typed price. The host would take a Free price of 0 for a
    // market order, which is why Validate insists on a price above 0.
    FPriceRec.FutuLevel = TPriceKind::Free;
    return true;
}

void TfrmBond_Entrust::AfterShow() {
    TfrmBondFrame::AfterShow();
    SetItems(FUi->cbbStockGroup, CombinNames());
    FRepoRates.Refresh();
}

void TfrmBond_Entrust::DoLinkMessage(int MsgId, TLinkParam Param) {
    if (MsgId == LAYOUT_COMBINCHANGED) {
        // The hedged combination stays chosen for as long as it exists.
        const std::string Chosen = GetText(FUi->cbbStockGroup);
        // The chosen name is read before the list is refilled and selected again by name, since
        // its position may have changed.
        SetItems(FUi->cbbStockGroup, CombinNames());
        SelectItem(FUi->cbbStockGroup, Chosen);
    } else {
        TfrmBondFrame::DoLinkMessage(MsgId, Param);
    }
}

// The interbank rates shown are the day's, also in the second after midnight.
void TfrmBond_Entrust::ShowRepoRates() {
    // Must come before the rates are written: on a new day it runs ForgetTheEve, which would
    // otherwise overwrite the interbank fields just filled.
    FollowCalendar();
    const auto Show = [](QLineEdit* Edit, const std::optional<std::string>& Rate) {
        // A rate that has not come leaves its field alone, so the placeholder of a new day stays
        // until there is a real one.
        if (Rate)
            SetText(Edit, *Rate);
    };
    const TRepoRateTexts Rates = FRepoRates.Get();
    Show(FUi->edtCN1, Rates.ExchangeDay);
    Show(FUi->edtCN7, Rates.ExchangeWeek);
    Show(FUi->edtYHJ1, Rates.InterbankDay);
    Show(FUi->edtYHJ7, Rates.InterbankWeek);
}

void TfrmBond_Entrust::cbbFutuCodeChange() {
    const std::string Code = GetText(FUi->cbbFutuCode);
    SendLinkMessage(AllFrames, LAYOUT_HEDGEFUTUCODE, LinkParam(Code));
}

void TfrmBond_Entrust::cbbFutuCodeClick() {
    // A text that names no contract keeps the price already in the box. A price of 101.5 is shown
    // as 101.500.
    if (const auto Contract = FindContract(GetText(FUi->cbbFutuCode)))
        SetText(FUi->edtfutuprice, Format("%.3f", Contract->GetPrice()));
}

// A hedge is opened by selling and closed by buying, and the two lists are in that order.
void TfrmBond_Entrust::cbbOCTypeChange() {
    FUi->cbbBSType->setCurrentIndex(FUi->cbbOCType->currentIndex());
}

void TfrmBond_Entrust::cbb4Click() {
    const bool Combination = HedgesCombination();
    SetText(FUi->lbl11, Combination ? "选择组合" : "债券代码");
    SetText(FUi->lbl12, Combination ? "组合" : "代码");
    FUi->cbbStockGroup->setVisible(Combination);
    FUi->edtStockCode->setVisible(!Combination);
}

bool TfrmBond_Entrust::HedgesCombination() const {
    // The first entry means a combination; any other index, also -1 for no choice, means a single
    // bond code.
    return FUi->cbb4->currentIndex() == 0;
}

// The purpose carries the object as text: a combination with id 12 gives "12", a single bond its
// trimmed code. A name that no combination has gives an empty text.
std::string TfrmBond_Entrust::HedgedObject() const {
    if (!HedgesCombination())
        return Trim(GetText(FUi->edtStockCode));
    const auto Combin = FindCombinByName(GetText(FUi->cbbStockGroup));
    return Combin ? IntToStr(Combin->GetCombinId()) : std::string();
}

TOrderPurpose TfrmBond_Entrust::ChosenPurpose() const {
    return {THedgeType::Hedge, HedgedObject()};
}

TArbSide TfrmBond_Entrust::OrderSide() const {
    // Everything but the first entry counts as closing, even an empty choice, so Validate has to
    // demand a direction before this is used.
    return FUi->cbbOCType->currentIndex() == 0 ? TArbSide::Open : TArbSide::Close;
}

// Placing, cancelling and replacing all use this number, so they work on the same record of the
// contract. Call it after Validate, which makes sure that a contract is chosen.
int TfrmBond_Entrust::HedgeArbNo() const {
    const auto Record = FControllor->GetArbDataList()->GetItemsByCode(GetText(FUi->cbbFutuCode), "");
    Assert(static_cast<bool>(Record), "The contract has no hedge record");
    return Record->GetArbNo();
}

// The typed price and the interbank rates were the old day's.
void TfrmBond_Entrust::ForgetTheEve() {
    SetText(FUi->edtfutuprice, "0");
    // The stored price goes together with the text. With the box at 0, Validate refuses to place
    // or replace until a new price is typed, while cancelling still works.
    FPriceRec.FutuPrice = 0;
    for (QLineEdit* Rate : {FUi->edtYHJ1, FUi->edtYHJ7})
        SetText(Rate, UnknownInterbankRate);
    FRepoRates.StartDay();
}

bool TfrmBond_Entrust::Validate(TAction Action) {
    // Has to precede the reading of the price: MayTrade may find a new day and reset the box to 0,
    // so yesterday's price is then refused instead of being sent.
    if (!MayTrade())
        return false;
    const Currency Price = FUi->edtfutuprice->Value();
    // The checks stop at the first failure, so the trader gets one message at a time. Lots matter
    // only for Place, the price for Place and Replace: with 0 lots and price 0 a Cancel passes,
    // with 0 lots and price 101.5 a Replace passes and a Place does not.
    const bool Valid = RequireText(FUi->cbbFutuCode, "请选择期货合约编号!") &&
                       RequireText(FUi->cbbOCType, "请选择期货开平仓方向!") &&
                       (!HedgesCombination() || RequireText(FUi->cbbStockGroup, "请选择国债组合!")) &&
                       Require(Action != TAction::Place || StrToIntDef(GetText(FUi->edtFutuAmount)) > 0,
                               FUi->edtFutuAmount, NoLotsComplaint) &&
                       Require(Action == TAction::Cancel || Price > 0, FUi->edtfutuprice, NoPriceComplaint);
    // A Cancel may store 0 here; the next Place or Replace writes its own checked price before
    // using the record.
    if (Valid)
        FPriceRec.FutuPrice = Price;
    return Valid;
}

void TfrmBond_Entrust::btnfutuClick() {
    const TWaitCursor Waiting;
    if (!Validate(TAction::Place))
        return;
    const TStopwatch Watch;
    DebugLogFmt("期货委托开始: %d", GetTickCountEx());
    // Logs the end on every way out, also when the trader declines. The time includes the wait for
    // the answer.
    const TFinally Done(
        [&] { DebugLogFmt("建期货委托结束: %d 用时=%d", GetTickCountEx(), Watch.ElapsedMs()); });
    // The order buttons stay disabled while the question and the host call run, so a second click
    // cannot start another order.
    const TDisabledControls Busy{FUi->btnfutu, FUi->btnCD, FUi->btnCB, FUi->btnBD};
    ConfirmAndPlace();
}

void TfrmBond_Entrust::ConfirmAndPlace() {
    const int ArbNo = HedgeArbNo();
    const std::string Code = GetText(FUi->cbbFutuCode);
    const TArbSide Side = OrderSide();
    const int Lots = StrToIntDef(GetText(FUi->edtFutuAmount), 1);
    const TOrderPurpose Purpose = ChosenPurpose();
    const std::string Question =
        Format("期货合约 = %d手%s您确定要进行%s操作吗?", Lots, LineBreak, GetText(FUi->cbbOCType));
    if (!Confirm(Question))
        return;

    const THostReply Reply = FControllor->DoFutuEntrust(ArbNo, Code, Side, FPriceRec, Lots, Purpose);
    Inform(Format("委托结束!%s%s", LineBreak, Reply.ErrorText));
    DebugLogFmt("建期货委托信息结束: %d", GetTickCountEx());
}

// A contract may carry the hedges of several combinations, and each button keeps to the chosen one's.
void TfrmBond_Entrust::btnCDClick() {
    // Goes out without a question, unlike the two handlers below.
    if (Validate(TAction::Cancel))
        FControllor->CancelEntrust(HedgeArbNo(), OrderSide(), ChosenPurpose());
}

void TfrmBond_Entrust::btnCBClick() {
    if (!Validate(TAction::Replace))
        return;
    // Read once, so that the question and the order that follows concern the same record.
    const int ArbNo = HedgeArbNo();
    if (ConfirmReEntrust(*FControllor, ArbNo, OrderSide(), true, "撤补", ChosenPurpose()))
        FControllor->CancelAndReEntrust(ArbNo, OrderSide(), FPriceRec, ChosenPurpose());
}

void TfrmBond_Entrust::btnBDClick() {
    if (!Validate(TAction::Replace))
        return;
    const int ArbNo = HedgeArbNo();
    // Differs from btnCBClick in passing false to the question and calling ReEntrust rather than
    // CancelAndReEntrust. Declining sends nothing.
    if (ConfirmReEntrust(*FControllor, ArbNo, OrderSide(), false, "补单", ChosenPurpose()))
        FControllor->ReEntrust(ArbNo, OrderSide(), FPriceRec, ChosenPurpose());
}

} // namespace Vantrel::Bond
