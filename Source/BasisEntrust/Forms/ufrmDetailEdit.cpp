/*
 * Lets the trader enter one member's code, weight rate and amount, and works out the second figure
 * while the first is being typed. A complete, known code makes edtCodeChange register for its
 * quotes. OnData stores each price under a guard and requests Derive, which typing in either
 * figure also calls directly. Derive takes the figure that has the focus as the source and fills
 * the other, so focus decides the direction. On OK, CheckInput guards Entry, which goes either to
 * the caller of Execute or to the save callback.
 */
#include "ufrmDetailEdit.h"

#include "uBasisCommon.h"
#include "uBasketFormulas.h"
#include "uBasketWeights.h"
#include "uControls.h"
#include "uEditHelpers.h"
#include "uHostEntries.h"
#include "uInputChecks.h"
#include "uLogs.h"
#include "uSecurityCodes.h"
#include "uSystemFunc.h"
#include "uWholeText.h"
#include "ui_ufrmDetailEdit.h"

namespace Vantrel::Basis {
namespace {

// Selecting the rejected text lets the next keystroke replace it. The condition is handed back so
// that checks can be chained with &&.
bool RequireOrSelect(bool Condition, QLineEdit* Edit, const std::string& Complaint) {
    if (!Require(Condition, Edit, Complaint))
        Edit->selectAll();
    return Condition;
}

} // namespace

// With ckAdd ticked and Save set, OK hands the entry to Save and leaves the dialog open. A run of
// additions that ends with Cancel therefore returns empty, although its members were saved.
std::optional<TMemberEntry> TfrmDetailEdit::Execute(TEditMode Mode, const TMemberEntry& Given,
                                                    TSaveMember Save) {
    const auto Form = CreateWindow<TfrmDetailEdit>(Mode, Given, std::move(Save));
    return Form->ShowModal() == TModalResult::Ok ? std::optional(Form->Entry()) : std::nullopt;
}

TfrmDetailEdit::TfrmDetailEdit(TEditMode Mode, TMemberEntry Given, TSaveMember Save)
    : FUi(std::make_unique<Ui::frmDetailEdit>()), FMode(Mode), FGiven(std::move(Given)), FSave(std::move(Save)),
      FQuotes(TBizContnrEntry::Instance().RegIntf()), FTraderEdited(Mode != TEditMode::Modify) {
    FUi->setupUi(this);
    FUi->edtCode->setEnabled(Mode != TEditMode::Modify);
    FUi->ckAdd->setEnabled(Mode == TEditMode::Add);
    FUi->ckAdd->setChecked(Mode == TEditMode::Add);

    AcceptOnly(FUi->edtCode, DigitChars);
    const std::initializer_list<QWidget*> Controls{FUi->edtCode, FUi->edtRatio, FUi->edtAmount,
                                                   FUi->ckAdd,   FUi->btnOK,    FUi->btnCancel};
    EnterMovesFocus(Controls);
    ArrowsMoveFocus(Controls);
    OnChange(FUi->edtCode, &TfrmDetailEdit::edtCodeChange);
    for (TPriceEdit* Edit : {FUi->edtRatio, FUi->edtAmount}) {
        const auto SelectAll = [Edit] { SelectEditTail(Edit, true, 0); };
        OnEnter(Edit, SelectAll);
        OnMouseUp(Edit, SelectAll);
        OnChange(Edit, [this, Edit] {
            // Only a change in the focused edit is the trader's. Typing a ratio makes Derive write
            // edtAmount, whose own change arrives here with the focus still on edtRatio and is
            // ignored; otherwise the two figures would keep rewriting each other.
            if (focusWidget() != Edit || FShowing)
                return;
            FTraderEdited = true;
            // Once overtyped, the figure is the trader's own, and a change of code no longer
            // clears it.
            if (FDerived == Edit)
                FDerived = nullptr;
            Derive();
        });
    }
    OnClick(FUi->btnOK, &TfrmDetailEdit::btnOKClick);
    OnClick(FUi->btnCancel, [this] { Close(); });
}

TfrmDetailEdit::~TfrmDetailEdit() = default;

void TfrmDetailEdit::FormShow() {
    SetText(this, FMode == TEditMode::Add ? "新增代码" : "修改权重");
    if (FMode != TEditMode::Add) {
        // Keeps the filling of the two figures from counting as typing, which would set
        // FTraderEdited and let a quote change a member nobody edited.
        FShowing = true;
        SetWholeText(FUi->edtAmount, IntToStr(FGiven.Amount));
        SetWholeText(FUi->edtRatio, FGiven.WeightRate ? FormatFloat("0.00", *FGiven.WeightRate) : "");
        SetText(FUi->edtCode, FGiven.Code);
        // The name follows the code because a change of code clears it and puts back only a name
        // that the lookup finds.
        SetWholeText(FUi->edtName, FGiven.Name);
        FShowing = false;
    }
    // The code cannot be edited in Modify mode, so the focus goes to the ratio there.
    QLineEdit* First = FMode == TEditMode::Modify ? FUi->edtRatio : FUi->edtCode;
    First->setFocus();
    First->selectAll();
}

// Without a handle there is nothing to end, which also covers a null FQuotes, since RegQuote then
// never registers. The exchange resets the handle, so a second close does nothing.
void TfrmDetailEdit::FormClose() {
    if (FQuoteHandle == NoQuoteHandle)
        return;
    FQuotes->Unregister(std::exchange(FQuoteHandle, NoQuoteHandle));
    FQuotes->Commit(0);
}

void TfrmDetailEdit::edtCodeChange() {
    // Dropped before anything else, so that StockPrice gives 0 until the new code has been found.
    FCodeValid = false;
    FUi->edtName->clear();
    // The derived figure rests on the former code's price and is emptied, while the typed one
    // stays. After a typed ratio of 2 and a derived amount, a new code clears the amount, and the
    // first quote fills it again from the 2.
    if (QLineEdit* Derived = std::exchange(FDerived, nullptr))
        Derived->clear();
    const std::string Code = GetText(FUi->edtCode);
    if (Code.size() != StockCodeLength)
        return;
    const std::string Name = FindSecurityName(Code, STOCK_MARKET).value_or("");
    if (Name.empty())
        return Inform("无此代码!");
    FCodeValid = true;
    SetWholeText(FUi->edtName, Name);
    RegQuote(Code);
    FUi->edtRatio->setFocus();
}

void TfrmDetailEdit::RegQuote(const std::string& Code) {
    // The new code is stored before the registration, with no price yet, so that OnData can match
    // the first quote however early it comes.
    FStockPrice.Set({Code, 0});
    if (!FQuotes)
        return;
    const TCodeRecord Key = FillCodeRecord(Code, STOCK_MARKET);
    // A later code moves the existing registration instead of adding one, so the dialog holds at
    // most one handle for FormClose to end.
    if (FQuoteHandle != NoQuoteHandle)
        FQuotes->ChangeKey(FQuoteHandle, Key);
    else
        FQuoteHandle = FQuotes->Register(Key, 0, FGate.Bind<&TfrmDetailEdit::OnData>(this));
    FQuotes->Commit(0);
}

// Runs on the host's thread and so touches no widget. It stores the price and leaves the figures
// to Derive by way of FQuoteArrived.
void TfrmDetailEdit::OnData(const TQuoteRec& Rec) {
    const Currency Price = GetLastPrice(Rec);
    DebugLogFmt(ClassName, "OnData: Code=%s FCurStockPrice=%s", Rec.Key.CodeText(), Price);
    // A quote of the code entered before may still have been on its way.
    FStockPrice.Update([&](TStockPrice& Stock) {
        if (Stock.Code == Rec.Key.CodeText())
            Stock.Price = Price;
    });
    FQuoteArrived.Request();
}

Currency TfrmDetailEdit::StockPrice() const {
    // FStockPrice still holds the former stock's price while another code is being typed, hence
    // the test of FCodeValid.
    return FCodeValid ? FStockPrice.Get().Price : 0;
}

// Needs a price and an index level. A ratio typed before the first quote changes nothing yet; the
// quote's arrival runs this again. Later quotes keep the derived figure up to date as long as its
// source has the focus.
void TfrmDetailEdit::Derive() {
    if (!FTraderEdited || StockPrice() <= 0 || LatestIndexLevel() <= 0)
        return;
    if (focusWidget() == FUi->edtRatio)
        FillWeightEdit();
    else if (focusWidget() == FUi->edtAmount)
        FillRatioEdit();
}

void TfrmDetailEdit::FillWeightEdit() {
    const Currency WeightRate = FUi->edtRatio->Value();
    // An empty or zero ratio leaves the amount as it stands.
    if (WeightRate <= 0)
        return;
    const Currency Level = LatestIndexLevel();
    const Currency Price = StockPrice();
    const int Amount = AmountOfWeightRate(WeightRate, Price, Level);
    SetWholeText(FUi->edtAmount, IntToStr(Amount));
    FDerived = FUi->edtAmount;
    DebugLogFmt(ClassName,
                "FillWeightEdit: Code=%s tmpHS300=%s FCurStockPrice=%s tmpWeightRate=%s tmpWeight=%d",
                GetText(FUi->edtCode), Level, Price, GetText(FUi->edtRatio), Amount);
}

void TfrmDetailEdit::FillRatioEdit() {
    if (const int Amount = StrToIntDef(GetText(FUi->edtAmount)); Amount > 0) {
        SetWholeText(FUi->edtRatio,
                     FormatFloat("0.00", WeightRateOfAmount(Amount, StockPrice(), LatestIndexLevel())));
        FDerived = FUi->edtRatio;
    }
}

// A member that is added or put in another's place must be one that the market trades. The code of a member
// being modified cannot be edited and stays the basket's own.
bool TfrmDetailEdit::CheckInput() {
    const std::string Code = GetText(FUi->edtCode);
    const bool Known = FCodeValid || FMode == TEditMode::Modify;
    // The chain stops at the first failure, so the trader gets one complaint at a time, at the
    // edit it concerns.
    return RequireOrSelect(Code.size() == StockCodeLength && Known, FUi->edtCode, "请输入正确的股票代码!") &&
           RequireOrSelect(StrToIntDef(GetText(FUi->edtAmount)) > 0, FUi->edtAmount, "请输入权重数量!") &&
           RequireOrSelect(FMode != TEditMode::Substitute || Code != FGiven.Code, FUi->edtCode,
                           "替代证券代码不能跟被替代证券代码相同,请重新填写!");
}

// A ratio that is no number reads as 0, which the next refresh works out from the amount.
TMemberEntry TfrmDetailEdit::Entry() const {
    const std::string Code = GetText(FUi->edtCode);
    const std::string Ratio = Trim(GetText(FUi->edtRatio));
    // An empty ratio is passed on as no weight rate at all, which differs from a rate of 0.
    return {.Code = Code,
            .Name = GetText(FUi->edtName),
            .WeightRate = Ratio.empty() ? std::nullopt : std::optional(StrToCurrDef(Ratio)),
            .Amount = StrToIntDef(GetText(FUi->edtAmount)),
            .Price = StockPrice(),
            .Status = TBasisCommon::GetQuoteStateByCode(Code)};
}

void TfrmDetailEdit::btnOKClick() {
    if (!CheckInput())
        return;
    if (!FUi->ckAdd->isChecked() || !FSave)
        return Close(TModalResult::Ok);
    // A refused save leaves the entered values in place to be corrected.
    if (!FSave(Entry()))
        return;
    // Clearing the code also runs edtCodeChange, which drops the name and the validity, so the
    // next member cannot take over this one's price. The quote registration stays until the next
    // code moves it or the dialog closes.
    FUi->edtCode->clear();
    FUi->edtRatio->clear();
    FUi->edtAmount->clear();
    FUi->edtCode->setFocus();
}

} // namespace Vantrel::Basis
