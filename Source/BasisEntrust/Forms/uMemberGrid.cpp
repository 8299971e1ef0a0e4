/*
 * Shows a basket's members as grid rows and keeps its quotes registered meanwhile. ShowBasket
 * releases the former basket, registers the new one and rebuilds the rows; RefreshDetail later
 * fills in what was lacking, in place. A row is tied to its member by the text in CodeCol and not
 * by its position, so MemberAt looks the member up afresh on each call.
 */
#include "uMemberGrid.h"

#include "uBasisMonitorIntf.h"
#include "uBasketEdits.h"
#include "uBasketWeights.h"
#include "uCodeTables.h"
#include "uFormat.h"
#include "uMath.h"

namespace Vantrel::Basis {
namespace {

constexpr int StateColWidth = 40;

std::string_view StateText(IBasketItem& Member) {
    return NameIn(QUOTE_STATE_NAMES, Ord(Member.GetStatus()));
}

TColor ColorOf(TQuoteState State) {
    switch (State) {
    case TQuoteState::Suspended: return TColor::Blue;
    case TQuoteState::LimitUp: return TColor::Red;
    case TQuoteState::LimitDown: return TColor::Green;
    default: return TColor::Black;
    }
}

std::string WeightText(IBasketItem& Member) {
    return FormatFloat("0.00", Member.GetWeightRate()) + "%";
}

Currency GetItemPrice(IBasketItem& Member) {
    return GetLastPrice(Member.GetQuoteRec());
}

} // namespace

// A member adds its amount at its own price. Without that price, or while its amount cannot be worked out from
// its weight for want of the index, the sum is not yet the basket's.
std::string MarketBalanceText(IBasket& Basket) {
    const bool HasIndex = LatestIndexLevel() != 0;
    for (const auto& Member : Basket.GetMembers())
        if (Member->GetPrice() == 0 || (Member->GetAmount() == 0 && !HasIndex))
            return {};
    const Currency Balance = Basket.GetMarketBalance();
    return Format("%.2f(%.2f)", Balance, Ratio(Balance, DefaultMultiplier));
}

TMemberGrid::TMemberGrid(QWidget* Parent) : TGrid(Parent) {
    InitGridHeader();
    SetKeyColumns({CodeCol});
}

void TMemberGrid::InitGridHeader() {
    SetColumns({"序号", "股票代码", "股票名称", "权重数量", "权重比率", "状态", "最新价"});
    SetColWidth(StateCol, StateColWidth);
    SetColAlign(CodeCol, TCellAlign::Left);
    SetColAlign(WeightCol, TCellAlign::Right);
    SetColAlign(StateCol, TCellAlign::Center);
}

void TMemberGrid::UseCheckBoxes() {
    FCheckBoxes = true;
    SetColEditable(NumberCol);
}

void TMemberGrid::ShowBasket(Ref<IBasket> Basket) {
    // Compared before ReleaseBasket empties FBasket; afterwards the same basket would look like
    // another one.
    const bool IsAnother = Basket != FBasket;
    ReleaseBasket();
    FBasket = std::move(Basket);
    if (FBasket)
        RegisterBasketQuotes(*FBasket);
    FillDetailGrid();
    // Showing the same basket again leaves the selection alone, unless it stands on the header
    // row.
    if (IsAnother || Row() == 0)
        SetRow(1);
}

void TMemberGrid::ReleaseBasket() {
    // The code counts on the move leaving FBasket null: a second call then finds nothing to save,
    // and MemberAt answers null from here on.
    if (const Ref<IBasket> Shown = std::move(FBasket))
        SaveBasketItems(*Shown);
}

void TMemberGrid::FillDetailGrid() {
    const TGridUpdate Update(this);
    ClearRows();
    if (FBasket)
        for (const auto& Member : FBasket->GetMembers())
            AddGridRow(*Member, GetItemPrice(*Member));
}

void TMemberGrid::RefreshDetail() {
    const TGridUpdate Update(this);
    for (int Row = 1; Row < GetRowCountEx(); ++Row) {
        const auto Member = MemberAt(Row);
        if (!Member || IsComplete(Row, *Member))
            continue;
        CompleteMember(*FBasket, *Member);
        WriteRow(Row, *Member, GetItemPrice(*Member));
        // WriteRow blanks a weight that is not above 0. Here it is written regardless, so a member
        // still without a weight shows 0.00%.
        SetCellEx(WeightCol, Row, WeightText(*Member));
    }
}

// The cells are asked as well, because another dialog's grid may have completed the member.
bool TMemberGrid::IsComplete(int Row, IBasketItem& Member) const {
    // A member whose amount or weight is still 0 never counts as complete, so every refresh works
    // on it again. The price cell is merely tested for 0 and not compared with the latest price.
    return Member.GetAmount() != 0 && Member.GetWeightRate() != 0 &&
           StrToCurrDef(GetCellEx(PriceCol, Row)) != 0 && GetCellEx(StateCol, Row) == StateText(Member) &&
           GetCellEx(WeightCol, Row) == WeightText(Member) &&
           GetCellEx(AmountCol, Row) == IntToStr(Member.GetAmount());
}

Ref<IBasketItem> TMemberGrid::MemberAt(int Row) const {
    return FBasket && Row > 0 ? FBasket->GetItemByCode(GetCellEx(CodeCol, Row)) : nullptr;
}

int TMemberGrid::AddGridRow(IBasketItem& Member, Currency Price) {
    const TGridUpdate Update(this);
    // The count includes the header row, so before adding it equals the new row's number: with
    // three members it is 4.
    const int Row = AddRow({IntToStr(GetRowCountEx())});
    WriteRow(Row, Member, Price);
    if (FCheckBoxes)
        SetChecked(NumberCol, Row, false);
    return Row;
}

void TMemberGrid::ShowMember(int Row, IBasketItem& Member, Currency Price) {
    const TGridUpdate Update(this);
    WriteRow(Row, Member, Price);
    for (int Other = 1; Other < GetRowCountEx(); ++Other)
        if (Other != Row && GetCellEx(CodeCol, Other) == Member.GetCode())
            return DeleteMemberRow(Other);
}

void TMemberGrid::DeleteMemberRow(int Row) {
    const TGridUpdate Update(this);
    DeleteRow(Row);
    // The numbers are plain cell text and would keep a gap after the deletion.
    RenumberRows();
}

void TMemberGrid::WriteRow(int Row, IBasketItem& Member, Currency Price) {
    // The code cell is what MemberAt and CheckedCodes read back, so it must hold the exact code.
    SetCellEx(CodeCol, Row, Member.GetCode());
    SetCellEx(NameCol, Row, Member.GetCodeName());
    SetCellEx(AmountCol, Row, IntToStr(Member.GetAmount()));
    SetCellEx(WeightCol, Row, Member.GetWeightRate() > 0 ? WeightText(Member) : "");
    SetCellEx(StateCol, Row, StateText(Member));
    SetCellEx(PriceCol, Row, Format("%.3f", Price));
    SetRowColor(Row, ColorOf(Member.GetStatus()));
}

void TMemberGrid::RenumberRows() {
    for (int Row = 1; Row < GetRowCountEx(); ++Row)
        SetCellEx(NumberCol, Row, IntToStr(Row));
}

TStrings TMemberGrid::CheckedCodes() const {
    TStrings Codes;
    for (int Row = 1; Row < GetRowCountEx(); ++Row)
        if (IsChecked(NumberCol, Row))
            Codes.push_back(GetCellEx(CodeCol, Row));
    return Codes;
}

void TMemberGrid::SetDetailChecks(bool (*Passes)(IBasketItem& Member)) {
    const TGridUpdate Update(this);
    for (int Row = 1; Row < GetRowCountEx(); ++Row) {
        const auto Member = MemberAt(Row);
        // A row whose member has gone is unticked, and Passes is not called for it.
        SetChecked(NumberCol, Row, Member && Passes(*Member));
    }
}

} // namespace Vantrel::Basis
