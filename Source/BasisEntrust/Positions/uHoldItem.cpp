// What a hold item stores, and what it reads from quotes and from the account.
#include "uHoldItem.h"

#include "uCodeTables.h"
#include "uFutureLogicIntf.h"
#include "uHoldBasket.h"

namespace Vantrel::Basis {

namespace {

// Loading, change tracking and saving all walk this table, so a field listed here takes part in
// all three. FreeAmount is absent because DeriveAmounts works it out from the stored amounts.
constexpr TStoredAttr<THoldFields> HoldAttrs[] = {
    {"Name", &THoldFields::Name},
    {"CName", &THoldFields::CName},
    {"Value", &THoldFields::Value},
    {"Cost", &THoldFields::Cost},
    {"Profit", &THoldFields::Profit},
    {"ProfitF", &THoldFields::ProfitF},
    {"StockAccount", &THoldFields::StockAccount},
    {"ExchangeType", &THoldFields::ExchangeType},
    {"StockType", &THoldFields::StockType},
    {"LPrice", &THoldFields::LPrice},
    {"StockLastEntrustPrice", &THoldFields::StockLastEntrustPrice},
    {"FutureLastEntrustPrice", &THoldFields::FutureLastEntrustPrice},
    {"HoldAmount", &THoldFields::HoldAmount},
    {"HoldAmountAcc", &THoldFields::HoldAmountAcc},
    {"HoldAmountAccE", &THoldFields::HoldAmountAccE},
    {"STOCKSTATUS", &THoldFields::STOCKSTATUS},
    {"FloatFormat", &THoldFields::FloatFormat},
    {"FutuCode", &THoldFields::FutuCode},
};

// The row number is also the index into FSides, so the rows must keep that order. HangAmount and
// DealRate are not stored; they are derived after loading.
constexpr TStoredAttr<THoldSide> SideAttrs[2][6] = {
    {
        {"TotalB", &THoldSide::Total},
        {"EntrustNB", &THoldSide::EntrustAmountNeed},
        {"DealB", &THoldSide::DealAmount},
        {"EntrustB", &THoldSide::EntrustAmount},
        {"CancelB", &THoldSide::CancelAmount},
        {"FeiDanB", &THoldSide::FeiDanAmount},
    },
    {
        {"TotalS", &THoldSide::Total},
        {"EntrustNS", &THoldSide::EntrustAmountNeed},
        {"DealS", &THoldSide::DealAmount},
        {"EntrustS", &THoldSide::EntrustAmount},
        {"CancelS", &THoldSide::CancelAmount},
        {"FeiDanS", &THoldSide::FeiDanAmount},
    },
};
// Kept apart from the tables above: ReadElement reads these, but WriteElement does not write them.
constexpr std::string_view NeedBakAttrs[2] = {"EntrustNBBak", "EntrustNSBak"};

} // namespace

THoldItem::THoldItem(THoldBasket& Basket, Ref<IXMLDOMNode> Element)
    : TEntrustList(Basket, std::move(Element)), FBasket(Basket) {}

// The order matters: the security is looked up by the name just loaded, and the derived amounts
// need the stored ones. Negative totals and needs count as zero; a closing need of -100 on 500
// held would otherwise show 600 shares as free.
void THoldItem::ReadElement() {
    LoadAttrs(*this, HoldAttrs, FFields);
    for (std::size_t Index = 0; Index < FSides.size(); ++Index) {
        THoldSide& Side = FSides[Index];
        LoadAttrs(*this, SideAttrs[Index], Side);
        Side.Total = std::max(Side.Total, 0);
        Side.EntrustAmountNeed = std::max(Side.EntrustAmountNeed, 0);
        Side.EntrustAmountNeedBak = std::max(GetInteger(NeedBakAttrs[Index]), 0);
    }
    ReadSecurityInfo();
    DeriveAmounts();
    // The old quote goes too, so that no price received before this loading is applied to the new
    // contents.
    FQuote = {};
}

void THoldItem::NoteChanges() {
    FChanges.Note(HoldAttrs, FFields);
    for (std::size_t Index = 0; Index < FSides.size(); ++Index)
        FSideChanges[Index].Note(SideAttrs[Index], FSides[Index]);
}

void THoldItem::WriteElement() {
    // The selection is not in HoldAttrs, so a whole writing has to put it back itself. An element
    // without the attribute gets the default, true.
    if (FChanges.IsWhole())
        SetBoolean(SelectedAttr, GetSelected());
    FChanges.Save(*this, HoldAttrs);
    for (std::size_t Index = 0; Index < FSides.size(); ++Index)
        FSideChanges[Index].Save(*this, SideAttrs[Index]);
}

void THoldItem::ForgetWritten() {
    FChanges.MarkAll();
    for (auto& Changes : FSideChanges)
        Changes.MarkAll();
}

// An unknown security leaves everything as it was. FUnit.Step then stays zero if it was never
// filled, and ReadQuote uses that to try again.
void THoldItem::ReadSecurityInfo() {
    const auto Info = TBasisCommon::GetStockInfo(FFields.Name);
    if (!Info)
        return;
    FUnit = {Info->GetDecimals(), Info->GetPriceStep()};
    // One missing field is enough to take both the exchange and the stock type afresh, so that the
    // pair comes from the same source. A stored price format is kept.
    if (FFields.ExchangeType.empty() || FFields.StockType.empty() || FFields.FloatFormat.empty()) {
        FFields.ExchangeType = Info->GetExchangeType();
        FFields.StockType = Info->GetStockType();
    }
    if (FFields.FloatFormat.empty())
        FFields.FloatFormat = FloatFormatOfStep(FUnit.Step);
}

void THoldItem::DeriveAmounts() {
    for (THoldSide& Side : FSides) {
        // With 1000 ordered, 600 dealt, 100 cancelled and 50 in FeiDan, 250 still hang. Against a
        // total of 1200, the deal rate is 50 percent.
        Side.HangAmount = Side.EntrustAmount - Side.DealAmount - Side.CancelAmount - Side.FeiDanAmount;
        Side.DealRate = CalcDealRate(Side.DealAmount, Side.Total);
    }
    const THoldSide& Closing = Of(TArbSide::Close);
    // Needs the closing side's HangAmount from the loop above. Of 2000 held, with 250 hanging for
    // sale and 300 still to be ordered, 1450 are free.
    FFields.FreeAmount = FFields.HoldAmount - Closing.HangAmount - Closing.EntrustAmountNeed;
}

// Holding nothing is not enough: an order that still hangs, or an amount still to be ordered on
// either side, keeps the item. MergeItems relies on this before it removes a merged item from its
// source basket.
bool THoldItem::IsEmpty() {
    const auto Guard = Locked();
    const auto IsSettled = [](const THoldSide& Side) {
        return Side.EntrustAmountNeed <= 0 && Side.HangAmount <= 0;
    };
    return FFields.HoldAmount <= 0 && IsSettled(FSides[0]) && IsSettled(FSides[1]);
}

TFollowedHold THoldItem::GetFollowedHold(TArbSide Side) {
    // One lock spans all the figures, so they belong to the same moment. The two account getters
    // lock again inside it, so the lock must allow re-entry by its own thread.
    const auto Guard = Locked();
    const THoldSide& Figures = Of(Side);
    return {.StillToOrder = Figures.EntrustAmountNeed,
            .DealAmount = Figures.DealAmount,
            .HangAmount = Figures.HangAmount,
            .LastEntrustPrice = FFields.StockLastEntrustPrice,
            .DealRate = Figures.DealRate,
            .HoldAmountAcc = GetHoldAmountAcc(),
            .HoldAmountAccE = GetHoldAmountAccE(),
            .HoldAmount = FFields.HoldAmount,
            .FreeAmount = FFields.FreeAmount};
}

Currency THoldItem::GetCostBalance() {
    const auto Guard = Locked();
    return CostBalance(Holding());
}

std::string THoldItem::GetFloatFormat() {
    const auto Guard = Locked();
    // The format is still missing if the security was unknown at loading, so it is looked up again
    // here. The result can remain empty.
    if (FFields.FloatFormat.empty())
        ReadSecurityInfo();
    return FFields.FloatFormat;
}

// The selection lives in the element alone, where the queries and the host's windows read it.
bool THoldItem::GetSelected() {
    // A missing or unreadable attribute counts as selected.
    return StrToBoolDef(GetValue(SelectedAttr), true);
}

// In an edit, since a whole writing of the element reads the selection and puts it back.
void THoldItem::SetSelected(bool Value) {
    const TBookEdit Edit(Scope());
    if (Scope().IsClosed())
        return;
    Touch();
    SetBoolean(SelectedAttr, Value);
}

std::optional<TDealSums> THoldItem::SumDealOfDate(std::string_view Date) {
    const auto Orders = Supports<IEntrustListGet>(this)->GetEntrustsOfDate(Date);
    // No list for the date gives no value, whereas a list without deals gives sums of zero;
    // callers can tell the two apart.
    if (!Orders)
        return std::nullopt;
    TDealSums Sums;
    for (const auto& Order : Orders->GetEntrusts())
        (Order->GetDIR() == TArbSide::Open ? Sums.DealB : Sums.DealS) += Order->GetDeal();
    return Sums;
}

int THoldItem::AccountFigure(int& Stored, int THoldFigures::*Figure) {
    const auto Guard = Locked();
    // A stored zero means that the account has yet to be asked. An answer of 500 is stored and
    // served from then on, while an answer of zero is asked for again at the next call. Negative
    // figures become zero.
    const int Amount = std::max(Stored == 0 ? AskAccount().*Figure : Stored, 0);
    if (std::exchange(Stored, Amount) != Amount)
        Touch(TChange::Passing);
    return Amount;
}

int THoldItem::GetHoldAmountAcc() {
    return AccountFigure(FFields.HoldAmountAcc, &THoldFigures::A);
}

int THoldItem::GetHoldAmountAccE() {
    return AccountFigure(FFields.HoldAmountAccE, &THoldFigures::B);
}

bool THoldItem::SetAccountHolding(int Acc, int AccE) {
    const auto Guard = Locked();
    // The getters fill in a stored zero from the account before the comparison. RefreshItems
    // passes 0, 0 to drop stored figures: 500 and 200 become zeros, the result is true, and the
    // next read asks the account afresh.
    if (Acc == GetHoldAmountAcc() && AccE == GetHoldAmountAccE())
        return false;
    FFields.HoldAmountAcc = Acc;
    FFields.HoldAmountAccE = AccE;
    Touch(TChange::Passing);
    return true;
}

THoldFigures THoldItem::AskAccount() {
    return Controllor().GetFundAmountAB(FFields.Name);
}

void THoldItem::SetQuoteRecord(const TQuoteRec& Value) {
    // Only stores the quote; TakeQuote also revalues the holding with it.
    const auto Guard = Locked();
    FQuote = Value;
}

Currency THoldItem::GetQuotePrice(TPriceKind Kind) {
    const auto Guard = Locked();
    return TBasisCommon::GetQuotePrice(&FQuote, Kind, FUnit);
}

bool THoldItem::TakeQuote(const TQuoteRec& Quote) {
    const auto Guard = Locked();
    FQuote = Quote;
    // ReadQuote works on FQuote, so the quote must be stored first; both happen under one lock.
    return DoQuotaUpdate(ReadQuote());
}

Currency THoldItem::ReadQuote() {
    // The book may have been loaded before the host's list of securities.
    if (FUnit.Step == 0)
        ReadSecurityInfo();
    FFields.STOCKSTATUS = Ord(TBasisCommon::GetQuoteState(&FQuote, FUnit));
    const Currency Last = TBasisCommon::GetQuotePrice(&FQuote, TPriceKind::Last, FUnit);
    // While there is no last price, the previous close values the holding instead of zero.
    return Last != 0 ? Last : TBasisCommon::GetQuotePrice(&FQuote, TPriceKind::PrevClose, FUnit);
}

Currency THoldItem::GetLevelBalance(Currency Price) {
    const Currency Balance = TBasisCommon::StockBalance(&FQuote, Controllor().GetTradeParam(), true,
                                                        FFields.HoldAmount, false, FUnit);
    // When the order book yields no balance, the given price stands in: 300 shares at 12 make
    // 3600.
    return Balance != 0 ? Balance : Price * FFields.HoldAmount;
}

Currency THoldItem::CalcDealFee(TArbSide Side, Currency Balance, Currency Amount) {
    const auto Guard = Locked();
    return StockDealFee(Controllor(), Side, FFields.ExchangeType, FFields.StockType, Balance, Amount);
}

Ref<TBookNode> THoldFutuItem::MakeMember(const Ref<IXMLDOMNode>& Element) {
    return Make<TEntrustFutuItem>(*this, Element);
}

int THoldFutuItem::GetMultiplier() {
    return FMultiplier.Get(Controllor(), GetName());
}

std::string THoldFutuItem::GetExchangeType() {
    return std::string(NameIn(FUTURES_EXCHANGE_CODES, TFutuExchange::Financial));
}

Currency THoldFutuItem::GetValue() {
    const auto Guard = Locked();
    // An empty leg reports zero even if a value from earlier is still stored.
    return FFields.HoldAmount == 0 ? 0 : FFields.Value;
}

Currency THoldFutuItem::GetQuotePrice(TPriceKind Kind) {
    const auto Logic = Controllor().GetFutureLogic();
    return Logic ? Logic->GetLevelPrice(GetName(), Kind) : 0;
}

bool THoldFutuItem::DoQuotaUpdate(Currency Price) {
    const auto Guard = Locked();
    // A repeated price ends here with false, so the leg is not revalued for it.
    return Price != FFields.LPrice && THoldItem::DoQuotaUpdate(Price);
}

Currency THoldFutuItem::CalcDealFee(TArbSide Side, Currency Balance, Currency Amount) {
    return FutuDealFee(Controllor(), Side, GetName(), Balance, Amount);
}

THoldFigures THoldFutuItem::AskAccount() {
    return Controllor().GetFutuFigureAB(FFields.Name);
}

Currency THoldFutuItem::ReadQuote() {
    const auto Logic = Controllor().GetFutureLogic();
    if (!Logic)
        return FFields.LPrice;
    // Without the futures logic, the price returned above is the present one, which DoQuotaUpdate
    // then takes as no change. Otherwise the previous close replaces a last price that is not
    // positive, and the result is never below zero.
    const Currency Last = Logic->GetQuotePrice(FQuote, TPriceKind::Last);
    return Last > 0 ? Last : std::max<Currency>(Logic->GetQuotePrice(FQuote, TPriceKind::PrevClose), 0);
}

// The short leg is closed by buying at the best ask.
Currency THoldFutuItem::GetLevelBalance(Currency Price) {
    const auto Logic = Controllor().GetFutureLogic();
    const auto Ask = Logic ? Logic->GetBookPrice(FQuote, TPriceKind::Ask1) : std::nullopt;
    // Two contracts at an ask of 4000 with multiplier 300 make 2,400,000. Price is used when the
    // book has no ask or there is no futures logic.
    return Ask.value_or(Price) * FFields.HoldAmount * GetMultiplier();
}

} // namespace Vantrel::Basis
