/*
 * Runs the order panel for futures and bond arbitrage. One tab opens positions and the other
 * closes them, and both are served by the same code through TOrderTab. Choosing codes or prices
 * sends link messages to the frames; a click on an order button passes through OrderClick,
 * CheckInput and ConfirmAndPlace to FControllor, which places the order. FControllor is taken or
 * chosen before the frame shows, and neither ordering nor the account figures do anything without
 * it. RefTimer renews those figures.
 */
#include "ufrmArbtab.h"

#include "uBondChoices.h"
#include "uCodeTables.h"
#include "uControls.h"
#include "uFonts.h"
#include "uInputChecks.h"
#include "uMath.h"
#include "uSystemFunc.h"
#include "uVantrelCList.h"
#include "uVantrelMonitor.h"
#include "ufrmBondParamSet.h"
#include "ui_ufrmArbtab.h"

namespace Vantrel::Bond {
namespace {

constexpr int SummaryIntervalMs = 5000;
constexpr int BondsPerUnit = 10000;
// The tick of a bond future is 0.005, so a typed price keeps three decimals.
constexpr int FreePriceDigit = -3;

// A code that the list no longer has leaves it empty: the code chosen before would make a pair with the other
// list's that nobody chose.
void SelectCode(QComboBox* List, std::string_view Code) {
    if (!SelectItem(List, Code))
        List->setCurrentIndex(-1);
}

// What the trader typed into a list counts only when it is one of the entries.
bool HasSelection(const QComboBox* List) {
    // findText compares whole entries and minds letter case, so a part of a code or one typed in
    // the wrong case is no selection.
    return List->findText(List->currentText()) >= 0;
}

// An empty field stands for one.
int AmountIn(const QLineEdit* Edit) {
    // A typed 0 stays 0, which CheckInput then refuses.
    return StrToIntDef(GetText(Edit), 1);
}

// The wording that differs between opening and closing. TextsOf picks the set, so the order code
// itself needs no second version.
struct TSideTexts {
    const char* Warning;
    const char* Question;
    // The entries must keep the order of TLeg, which is futures, spot, both in the two sets below.
    std::array<std::string_view, 3> Success; // by TLeg
    const char* DebugBegin;
    const char* DebugPlaced;
    const char* DebugEnd;
};

constexpr TSideTexts OpenTexts{"建仓的现货组合可能存在退市股票，请注意风险！",
                               "您确定要进行建仓操作吗?",
                               {"建期货委托成功！", "建现货委托成功！", "建双边委托成功！"},
                               "国债期货套利建仓委托开始: ",
                               "国债期货套利处理建仓套利信息结束: ",
                               "国债期货套利建仓委托结束: "};
constexpr TSideTexts CloseTexts{"平仓的现货组合可能存在退市股票，请注意风险！",
                                "您确定要进行平仓操作吗?",
                                {"平期货委托成功！", "平现货委托成功！", "平双边委托成功！"},
                                "国债期货套利平仓委托开始: ",
                                "国债期货套利处理平仓套利信息结束: ",
                                "国债期货套利平仓委托结束: "};

const TSideTexts& TextsOf(TArbSide Side) {
    return Side == TArbSide::Open ? OpenTexts : CloseTexts;
}

// What the trader is about to place, with a warning where a close exceeds what the record holds.
struct TOrderSummary {
    int Lots = 0;
    int Quantity = 0;
    int LotsHeld = 0;
    int BondsHeld = 0;
    // The futures price that the trader typed, which goes out as it stands.
    std::optional<Currency> FreePrice;
};

// The dialog's text for one leg or both; a leg that isn't ordered is left out along with its
// warnings. Exceeding the holding adds a line but blocks nothing: closing 5 lots with 3 held shows
// the warning, and the trader may still agree.
std::string ConfirmationText(TArbSide Side, TLeg Leg, const TOrderSummary& Order) {
    const auto& [Lots, Quantity, LotsHeld, BondsHeld, FreePrice] = Order;
    TStrings Lines;
    if (Leg != TLeg::Spot) {
        Lines.push_back(Format("期货合约 = %d手", Lots));
        if (FreePrice)
            Lines.push_back(Format("期货价格 = %.3f", *FreePrice));
        if (Side == TArbSide::Close && Lots > LotsHeld)
            Lines.insert(Lines.end(), {"", "期货平仓数量大于期货套利持仓数量！", ""});
    }
    if (Leg != TLeg::Futures) {
        Lines.push_back(Format("现货组合 = %d份", Quantity));
        if (Side == TArbSide::Close && Quantity > BondsHeld)
            Lines.insert(Lines.end(), {"", "现货平仓数量大于现货套利持仓数量！"});
        Lines.insert(Lines.end(), {"", TextsOf(Side).Warning, ""});
    }
    Lines.emplace_back(TextsOf(Side).Question);
    return Join(Lines, LineBreak);
}

// Takes the first record of the list. Null when the logic, its list or the records are missing,
// which ShowAccounts shows as blank fields.
Ref<IFutureFundRecord> FutuFundOf(IVantrelControllor& Controllor) {
    const auto Logic = FutureLogicOf(Controllor);
    const auto Funds = Logic ? Logic->GetFundList() : nullptr;
    if (!Funds)
        return nullptr;
    const auto Records = Funds->GetRecords();
    return Records.empty() ? nullptr : Records.front();
}

// An account can list several currencies; the yuan record is picked, as its balance is added to
// the futures balance in the total.
Ref<IFundMoneyRecord> StockFundOf(IVantrelControllor& Controllor) {
    const auto Logic = StockLogicOf(Controllor);
    if (const auto Funds = Logic ? Logic->GetFundList() : nullptr)
        for (const auto& Record : Funds->GetRecords())
            if (Record->GetMoneyType() == YuanMoneyType)
                return Record;
    return nullptr;
}

} // namespace

TfrmArbtab::TfrmArbtab()
    : FUi(std::make_unique<Ui::frmArbtab>()),
      RefTimer(SummaryIntervalMs, FGate.Guard([this] { ShowAccounts(); })) {
    FUi->setupUi(Client());
    // The fields are filled by position, so a new member of TOrderTab has to be added at the same
    // place in both lists. The tabs must also stand in the order of the pages, because ActiveTab
    // uses the page index to find them.
    FTabs = {TOrderTab{TArbSide::Open,
                       FUi->cbbFutuContract,
                       FUi->cbbStockCombList,
                       FUi->cbbFutuLevel,
                       FUi->cbbStockLevel,
                       FUi->lblFutuPY,
                       FUi->edtFutuPrice,
                       FUi->edtFutuPY,
                       FUi->edtStockPY,
                       FUi->edtFutuAmount,
                       FUi->edtFundAmount,
                       {FUi->btnFutu, FUi->btnStock, FUi->btnStockAndFutu}},
             TOrderTab{TArbSide::Close,
                       FUi->cbbbondcodelist,
                       FUi->cbbstockcodelist,
                       FUi->cbbFutuLevel1,
                       FUi->cbbFundLevel1,
                       FUi->lblFutuPY1,
                       FUi->edtFutuPrice1,
                       FUi->edtFutuPY1,
                       FUi->edtStockPY1,
                       FUi->edtFutuAmount1,
                       FUi->edtFundAmount1,
                       {FUi->btnFutu1, FUi->btnStock1, FUi->btnStockAndFutu1}}};
    // The handlers keep references to the entries of FTabs, so the entries have to be in place by
    // now and must not move afterwards.
    for (TOrderTab& Tab : FTabs)
        ConnectTab(Tab);
    OnChange(FUi->pgcContr, &TfrmArbtab::SendActiveTab);
    OnClick(FUi->btnParamSet, &TfrmArbtab::btnParamSetClick);
    OnClick(FUi->btnDataSyn, &TfrmArbtab::RefreshFunds);
    RefTimer.SetEnabled(true);
}

// Defined here, where Ui::frmArbtab is a complete type, as the unique_ptr needs to delete it.
TfrmArbtab::~TfrmArbtab() = default;

// Wires one tab's controls. Tab is captured by reference and Leg by value, since the loop variable
// is gone by the time of a click.
void TfrmArbtab::ConnectTab(TOrderTab& Tab) {
    OnClick(Tab.FutuCodes, [this, &Tab] { CodesChosen(Tab); });
    OnClick(Tab.BondCodes, [this, &Tab] { CodesChosen(Tab); });
    // The futures level has its own handler, because it also changes which price field is shown;
    // that handler sends the prices itself at the end.
    OnChange(Tab.FutuLevel, [this, &Tab] { FutuLevelChange(Tab); });
    OnChange(Tab.BondLevel, [this, &Tab] { SendPriceRec(Tab); });
    for (QLineEdit* Edit : {Tab.FutuPrice, Tab.FutuOffset, Tab.BondOffset})
        OnChange(Edit, [this, &Tab] { SendPriceRec(Tab); });
    for (const TLeg Leg : {TLeg::Futures, TLeg::Spot, TLeg::Both})
        OnClick(Tab.Buttons.at(Ord(Leg)), [this, &Tab, Leg] { OrderClick(Tab, Leg); });
}

bool TfrmArbtab::InitFrame() {
    return TfrmBondFrame::InitFrame() && TakeControllor();
}

// Returning false refuses to show the frame. That happens without a controller, in which case the
// base class isn't asked, or when the base class refuses.
bool TfrmArbtab::BeforeShow() {
    DebugLog("BeforeShow");
    // A controller that lacks either account is replaced through the same choice as a missing one.
    if (!FControllor || !FControllor->GetFutuAccount() || !FControllor->GetStockAccount())
        ChooseControllor();

    // Read after the choice above, which may have changed the controller, so that the follower
    // gets the account now in use.
    const auto Account = FControllor ? FControllor->GetFutuAccount() : nullptr;
    if (const auto Follower =
            Account ? Supports<IAccountFollower>(GetHostService(IAccountFollower::IID)) : nullptr)
        Follower->FollowAccount(Account->GetAccountID());

    const bool Allowed = FControllor && TfrmBondFrame::BeforeShow();
    DebugLogFmt("BeforeShow: %s", Allowed ? "True" : "False");
    return Allowed;
}

void TfrmArbtab::AfterShow() {
    TfrmBondFrame::AfterShow();
    FUi->pgcContr->setCurrentWidget(FUi->ts2);
    // Sent by hand, because selecting a page that is already current raises no change signal and
    // the other frames would not learn which side is active.
    SendActiveTab();
    ReloadCodeLists();
    ShowAccounts();
}

void TfrmArbtab::RefreshFrame() {
    TfrmBondFrame::RefreshFrame();
    RefreshFunds();
}

void TfrmArbtab::BeforeDestruction() {
    // The list is a shared object, so it is reached only while the singleton registry still
    // exists; at shutdown the registry may have gone first.
    if (TSingleton::HasRegistry())
        VantrelCList()->ReleaseControllor(FControllor.Get());
    TfrmBondFrame::BeforeDestruction();
}

// A code sent by another frame goes to the tab in front, the other tab keeps its choice. Messages
// not handled here must reach the base class.
void TfrmArbtab::DoLinkMessage(int MsgId, TLinkParam Param) {
    switch (MsgId) {
    case LAYOUT_RELOADCODELIST: ReloadCodeLists(); break;
    case LAYOUT_SELECTFUTUCODE: SelectCode(ActiveTab().FutuCodes, LinkText(Param)); break;
    case LAYOUT_SELECTBONDCODE: SelectCode(ActiveTab().BondCodes, LinkText(Param)); break;
    default: TfrmBondFrame::DoLinkMessage(MsgId, Param);
    }
}

// Page 0 is the opening tab and page 1 the closing one. With no current page the index is -1, and
// at() throws instead of reading outside the tabs.
TfrmArbtab::TOrderTab& TfrmArbtab::ActiveTab() {
    return FTabs.at(FUi->pgcContr->currentIndex());
}

void TfrmArbtab::SendActiveTab() {
    SendLinkMessage(AllFrames, LAYOUT_ARBTABCHANGE, Ord(ActiveTab().Side));
}

// Both tabs get the same entries. The bonds are sorted by code, while the contracts keep the order
// of the monitor's list.
void TfrmArbtab::ReloadCodeLists() {
    const TStrings FutuCodes = ContractCodes();
    TStrings BondCodes = CodesOf(*GetVantrelMonitor()->GetBondList());
    std::sort(BondCodes.begin(), BondCodes.end());

    for (const TOrderTab& Tab : FTabs) {
        SetItems(Tab.FutuCodes, FutuCodes);
        SetItems(Tab.BondCodes, BondCodes);
    }
}

// The arbitrage record of the chosen pair. Null without a controller or when either list holds
// text that isn't one of its entries; callers then do nothing.
Ref<IBondArbDataItem> TfrmArbtab::ChosenRecord(const TOrderTab& Tab) {
    if (!FControllor || !HasSelection(Tab.FutuCodes) || !HasSelection(Tab.BondCodes))
        return nullptr;
    return FControllor->GetArbDataList()->GetItemsByCode(GetText(Tab.FutuCodes), GetText(Tab.BondCodes));
}

// The prices go along, for a pair list that was opened after they were chosen.
void TfrmArbtab::CodesChosen(const TOrderTab& Tab) {
    const auto Record = ChosenRecord(Tab);
    if (!Record)
        return;
    // The prices of both tabs are sent before the record number, so a receiver already has them
    // when it refreshes.
    for (TOrderTab& Each : FTabs)
        SendPriceRec(Each);
    if (Tab.Side == TArbSide::Open)
        Vantrel::DebugLogFmt("LAYOUT_REFRESHBONDARBLIST", "TempItem.ArbNo: %d", Record->GetArbNo());
    SendLinkMessage(AllFrames, LAYOUT_REFRESHBONDARBLIST, Record->GetArbNo());
}

// Translates a level's displayed name into its code and the code into a TPriceKind. The name list
// is fetched on first use and kept; if the account parameters aren't there yet, the next call
// tries again. A name without a code ends up as the default of StrToIntDef.
TPriceKind TfrmArbtab::LevelOf(const QComboBox* List) {
    if (const auto Params = FPriceSelect ? nullptr : GetAccountParams())
        FPriceSelect = Params->GetNamedList(PriceLevelListName);
    const auto Code = FPriceSelect && HasSelection(List) ? FPriceSelect->FindCode(GetText(List)) : std::nullopt;
    return static_cast<TPriceKind>(StrToIntDef(Code.value_or("")));
}

void TfrmArbtab::FutuLevelChange(TOrderTab& Tab) {
    const TPriceKind Level = LevelOf(Tab.FutuLevel);
    // A quoted level takes its price from the market, so the trader enters an offset in place of a
    // price. The price and offset fields are shown in turn: market shows the price field locked at
    // 0, free shows it open for typing.
    const bool IsQuoted = Level != TPriceKind::Market && Level != TPriceKind::Free;
    if (Level == TPriceKind::Market)
        SetText(Tab.FutuPrice, "0");
    Tab.FutuPrice->setEnabled(Level == TPriceKind::Free);
    Tab.FutuPrice->setVisible(!IsQuoted);
    Tab.FutuOffset->setVisible(IsQuoted);
    SetText(Tab.FutuPriceCaption, IsQuoted ? "期货偏移" : "期货价格");
    SendPriceRec(Tab);
}

// Reads the fields anew on each call, so checks and orders work with what is on the screen. A
// typed 101.0054 becomes 101.005.
TPriceLevelRec TfrmArbtab::ShownPrices(const TOrderTab& Tab) {
    return {.FutuPrice = StrToCurrDef(GetText(Tab.FutuPrice)).RoundTo(FreePriceDigit),
            .FutuLevel = LevelOf(Tab.FutuLevel),
            .FutuOffset = StrToIntDef(GetText(Tab.FutuOffset)),
            .BondLevel = LevelOf(Tab.BondLevel),
            .BondOffset = StrToIntDef(GetText(Tab.BondOffset))};
}

void TfrmArbtab::SendPriceRec(TOrderTab& Tab) {
    // The tab's own record is renewed first, as the message is made from it and not from a
    // temporary.
    Tab.PriceRec = ShownPrices(Tab);
    SendLinkMessage(AllFrames, Tab.Side == TArbSide::Open ? LAYOUT_OPENPRICEREC : LAYOUT_CLOSEPRICEREC,
                    LinkParam(Tab.PriceRec));
}

void TfrmArbtab::ShowAccounts() {
    if (!FControllor)
        return;
    // The timer rests while the figures are read, so a slow read can't overlap with the next tick.
    // TFinally starts it again on leaving, even through an exception.
    RefTimer.SetEnabled(false);
    const TFinally Resume([this] { RefTimer.SetEnabled(true); });

    // A side without its record shows nothing rather than an earlier record, which may be another account's
    // after a change of the pair; the total is only ever of both.
    FFutuFund = FutuFundOf(*FControllor);
    FStockFund = StockFundOf(*FControllor);
    if (FFutuFund) {
        const Currency Risk = FFutuFund->GetRiskRatio();
        const Currency Limit = FControllor->GetMaxRiskRatio();
        SetText(FUi->lblFEnableBalance, Format("%.0n", FFutuFund->GetEnableBalance()));
        SetText(FUi->lblFRiskRatio, Format("%.2n%%", Risk));
        // A limit of 0 means that none is set and never turns the ratio red. With a limit of 80 a
        // ratio of 85 is red, one of exactly 80 is not.
        SetTextColor(FUi->lblFRiskRatio, Limit > 0 && Limit < Risk ? TColor::Red : TColor::Default);
    } else {
        FUi->lblFEnableBalance->clear();
        FUi->lblFRiskRatio->clear();
    }
    if (FStockFund)
        SetText(FUi->lblSEnableBalance, Format("%.0n", FStockFund->GetEnableBalance()));
    else
        FUi->lblSEnableBalance->clear();
    if (FFutuFund && FStockFund)
        SetText(FUi->lblTotalAsset,
                Format("%.0n", FFutuFund->GetEnableBalance() + FStockFund->GetEnableBalance()));
    else
        FUi->lblTotalAsset->clear();
}

void TfrmArbtab::btnParamSetClick() {
    ShowBondParamSet();
    // Both messages go out after the dialog, whether or not anything was changed in it.
    SendLinkMessage(AllFrames, LAYOUT_BONDPARAMCHANGED, 0);
    SendLinkMessage(AllFrames, LAYOUT_RELOADCODELIST, 0);
}

void TfrmArbtab::RefreshFunds() {
    if (FControllor)
        FControllor->RefreshFunds(RefreshBoth);
}

// Amounts of 0 and a free price of 0, which the host would take for a market order, are sent back to the trader
// before the question.
bool TfrmArbtab::CheckInput(const TOrderTab& Tab, TLeg Leg) {
    const auto Chosen = [](QComboBox* List, const char* Request) {
        return Require(HasSelection(List), List, Request);
    };
    // Both codes and both levels are required even for an order of one leg, since the record is
    // found by the pair. The || stops at the first gap, so the trader gets one complaint at a
    // time.
    if (!Chosen(Tab.FutuCodes, "请选择期货合约编号!") || !Chosen(Tab.BondCodes, "请选择现货代码!") ||
        !Chosen(Tab.FutuLevel, "请选择期货盘口类别!") || !Chosen(Tab.BondLevel, "请选择现货盘口类别!"))
        return false;
    // An offset that is no whole number, a sign alone among them, is none.
    return (Leg == TLeg::Spot ||
            (Require(AmountIn(Tab.Lots) > 0, Tab.Lots, NoLotsComplaint) &&
             Require(!LacksFreePrice(ShownPrices(Tab)), Tab.FutuPrice, NoPriceComplaint))) &&
           (Leg == TLeg::Futures || Require(AmountIn(Tab.Units) > 0, Tab.Units, "现货买卖的数量必须大于0!"));
}

// A free price was typed for the day it was typed on.
void TfrmArbtab::ForgetTheEve() {
    for (TOrderTab& Tab : FTabs) {
        SetText(Tab.FutuPrice, "0");
        // Sent at once, so the other frames drop the old price too. With 0 in the field,
        // CheckInput turns a free-price order back until a new price is typed.
        SendPriceRec(Tab);
    }
}

void TfrmArbtab::OrderClick(const TOrderTab& Tab, TLeg Leg) {
    if (!FControllor || !MayTrade() || !CheckInput(Tab, Leg))
        return;
    const std::string Caption = GetText(Tab.Buttons.at(Ord(Leg)));
    const TStopwatch Watch;
    WriteBizLog(*FControllor, Caption + "委托开始");
    DebugLogFmt("%s%d", TextsOf(Tab.Side).DebugBegin, GetTickCountEx());
    // Logs the end on every way out of the order, including a refused question and an exception.
    // It refers to Caption and Watch, which therefore have to be declared before it.
    const TFinally Close([&] {
        DebugLogFmt("%s%d 用时=%d", TextsOf(Tab.Side).DebugEnd, GetTickCountEx(), Watch.ElapsedMs());
        WriteBizLog(*FControllor, Caption + "委托结束");
    });

    // Keeps all three buttons disabled while the question is open and the host is working, so a
    // second click can't place the order twice. Declared after Close, it is released first: the
    // buttons are back before the end is logged.
    const TDisabledControls Busy{Tab.Buttons[0], Tab.Buttons[1], Tab.Buttons[2]};
    ConfirmAndPlace(Tab, Leg);
}

// Codes, prices and amounts are read once, before the question, and the order is placed from these
// copies. What goes out is thus what the trader agreed to, even if a field changes in the
// meantime.
void TfrmArbtab::ConfirmAndPlace(const TOrderTab& Tab, TLeg Leg) {
    const auto Record = ChosenRecord(Tab);
    if (!Record)
        return;
    const std::string FutuCode = GetText(Tab.FutuCodes);
    const std::string BondCode = GetText(Tab.BondCodes);
    const TPriceLevelRec Prices = ShownPrices(Tab);
    const int Lots = AmountIn(Tab.Lots);
    // Multiplied in 64 bits, because 300000 units make 3000000000 bonds, more than the 2147483647
    // an int can hold; Narrow then brings the product back to int.
    const int Quantity = Narrow<int>(std::int64_t{AmountIn(Tab.Units)} * BondsPerUnit);
    // The price is passed on for the free level alone; with other levels the question leaves the
    // price line out.
    const TOrderSummary Summary{Lots, Quantity, Record->GetFutuArbHold(), Record->GetStockArbHold(),
                                Prices.FutuLevel == TPriceKind::Free ? std::optional(Prices.FutuPrice)
                                                                     : std::nullopt};
    const std::string Question = ConfirmationText(Tab.Side, Leg, Summary);
    if (!Confirm(Question))
        return;

    // The codes may have been typed or have come from the pair list, and a cancel that follows means this
    // order.
    CodesChosen(Tab);
    // Set after the question, so the wait cursor covers the host's work and not the trader's
    // thinking.
    const TWaitCursor Waiting;
    const int ArbNo = Record->GetArbNo();
    THostReply Reply;
    if (Leg == TLeg::Both)
        Reply = FControllor->DoBothEntrust(ArbNo, BondCode, FutuCode, Tab.Side, Prices, Quantity, Lots);
    else if (Leg == TLeg::Futures)
        Reply = FControllor->DoFutuEntrust(ArbNo, FutuCode, Tab.Side, Prices, Lots);
    else
        Reply = FControllor->DoBondEntrust(ArbNo, BondCode, Tab.Side, Prices, Quantity);
    // The success text is logged only when the reply converts to true; the debug line after it is
    // written in either case.
    if (Reply)
        WriteBizLog(*FControllor, NameIn(TextsOf(Tab.Side).Success, Leg));
    DebugLogFmt("%s%d", TextsOf(Tab.Side).DebugPlaced, GetTickCountEx());
}

} // namespace Vantrel::Bond
