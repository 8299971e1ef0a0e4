/*
 * Keeps one basket member's attributes, latest quote and trading fees in step with each other. The
 * attributes are loaded from and saved to the member's XML element through one table. A quote
 * enters through TakeQuote, which stores it, reworks the fees and returns the differences that the
 * basket needs for its sums; the new price is only returned, so the caller has to store it
 * afterwards. Fee rates hang on the class flag and the exchange type, and a change of either drops
 * them until a fee list is searched again.
 */
#include "uBasketItem.h"

#include "uCodeTables.h"
#include "uMath.h"
#include "uSecurityCodes.h"
#include "uStoredAttrs.h"
#include "uSync.h"

#include <utility>

namespace Vantrel::Basis {
namespace {

constexpr std::string_view PriceAttr = "Price";
constexpr std::string_view CodeRangeAttr = "CodeRange";
constexpr std::string_view WeightRateAttr = "WeightRate";

constexpr TStoredAttr<TMemberAttrs> MemberAttrs[] = {
    {"Name", &TMemberAttrs::Code},
    {"Amount", &TMemberAttrs::Amount},
    {"CodeName", &TMemberAttrs::CodeName},
    {PriceAttr, &TMemberAttrs::Price},
    {"FloatFormat", &TMemberAttrs::FloatFormat},
    {WeightRateAttr, &TMemberAttrs::WeightRate},
    {CodeRangeAttr, &TMemberAttrs::CodeRange},
    {"Status", &TMemberAttrs::Status},
    {"ExchangeType", &TMemberAttrs::ExchangeType},
};

// A code without stock info gets "0", since its empty type matches neither case.
std::string ClassFlagOfCode(std::string_view Code) {
    const auto Info = TBasisCommon::GetStockInfo(Code);
    const std::string Type = Info ? Info->GetStockType() : std::string();
    return Type == "T" || Type == "1" ? "1" : "0";
}

} // namespace

TBasketItem::TBasketItem(Ref<IXMLParser> Parser, Ref<IXMLDOMNode> Node, TStaleFlag IndexStale)
    : TNodeData(std::move(Parser), std::move(Node)), FIndexStale(std::move(IndexStale)) {}

void TBasketItem::SetName(std::string_view Name) {
    TNodeData::SetName(Name);
    *FIndexStale = true;
}

bool TBasketItem::Attach() {
    const TFinally Report([this] { *FIndexStale = true; });
    return TNodeData::Attach();
}

bool TBasketItem::Detach() {
    const TFinally Report([this] { *FIndexStale = true; });
    return TNodeData::Detach();
}

// SetCode runs before the guard is taken because it locks the same non-recursive mutex itself. It
// also derives the price unit and class flag, which are not stored. InTotal is kept on purpose:
// with 5 counted and the fee back at 0, the next TakeFeeChange returns -5 and so corrects the
// basket's total.
void TBasketItem::LoadFromNode() {
    TMemberAttrs Attrs;
    LoadAttrs(*this, MemberAttrs, Attrs);
    SetCode(Attrs.Code);

    const std::scoped_lock Guard(FGuard);
    FAttrs = std::move(Attrs);
    FQuote = {};
    FBuy.Fee = FSell.Fee = 0;
    // SetCode drops the rates only for a new class flag, but the loaded exchange type may differ
    // too.
    ForgetFeeRates();
}

void TBasketItem::SaveToNode() {
    const TMemberAttrs Attrs = Read(FAttrs);
    // Compared before SaveAttrs writes the code into the Name attribute; afterwards the difference
    // would be gone.
    const bool Renamed = Attrs.Code != GetName();
    SaveAttrs(*this, MemberAttrs, Attrs);
    // Has to follow SaveAttrs, which writes the same attribute; this puts the two-decimal form in
    // its place, so 1.5 is stored as 1.50.
    SetValue(WeightRateAttr, FormatFloat("0.00", Attrs.WeightRate));
    if (Renamed)
        *FIndexStale = true;
}

// The change written here is the one that TakeQuote left in CodeRange, so that call comes first.
void TBasketItem::StorePrice(Currency Price) {
    SetPrice(Price);
    SetCurrency(PriceAttr, Price);
    SetCurrency(CodeRangeAttr, GetCodeRange());
}

void TBasketItem::SetCode(std::string_view Code) {
    std::string ClassFlag = ClassFlagOfCode(Code);
    const TPriceUnit Unit = TBasisCommon::GetPriceUnit(Code);

    const std::scoped_lock Guard(FGuard);
    FAttrs.Code = Code;
    FUnit = Unit;
    // exchange returns the old flag, so a new code of the same class keeps its rates.
    if (std::exchange(FClassFlag, ClassFlag) != ClassFlag)
        ForgetFeeRates();
}

void TBasketItem::SetExchangeType(std::string_view ExchangeType) {
    const std::scoped_lock Guard(FGuard);
    if (std::exchange(FAttrs.ExchangeType, ExchangeType) != ExchangeType)
        ForgetFeeRates();
}

// The basket is not told of the new fees here; the difference from InTotal waits for the next
// TakeQuote or TakeFeeChange.
void TBasketItem::SetAmount(int Amount) {
    const std::scoped_lock Guard(FGuard);
    if (std::exchange(FAttrs.Amount, Amount) != Amount)
        RecalcFees();
}

// Filled in on first use from the stock's price step. Without stock info the result stays empty
// and the next call tries again.
std::string TBasketItem::GetFloatFormat() {
    if (Read(FAttrs.FloatFormat).empty())
        if (const auto Info = TBasisCommon::GetStockInfo(GetCode()))
            SetFloatFormat(FloatFormatOfStep(Info->GetPriceStep()));
    return Read(FAttrs.FloatFormat);
}

void TBasketItem::SetQuoteRec(const TQuoteRec& Rec) {
    const std::scoped_lock Guard(FGuard);
    FQuote = Rec;
    RecalcFees();
}

TQuoteEffect TBasketItem::TakeQuote(const TQuoteRec& Rec, IFeeList* FeeList) {
    const std::scoped_lock Guard(FGuard);
    // Rates are chosen before RecalcFees, so the first quote that comes with a fitting list
    // already yields fees.
    ChooseFeeRates(FeeList);
    FQuote = Rec;
    RecalcFees();
    FAttrs.Status = Ord(TBasisCommon::GetQuoteState(&Rec, FUnit));

    const Currency Last = TBasisCommon::GetQuotePrice(&Rec, TPriceKind::Last, FUnit);
    const Currency PrevClose = TBasisCommon::GetQuotePrice(&Rec, TPriceKind::PrevClose, FUnit);
    // With a last price of 0 and a previous close of 10, the price is 10 if the quote is empty and
    // 0 otherwise.
    const Currency Price = Last == 0 && IsQuoteEmpty(Rec.Prices) ? PrevClose : Last;
    // FAttrs.Price is still the old price here, so a repeated price leaves the range as it was.
    if (Price != FAttrs.Price)
        FAttrs.CodeRange = PrevClose > 0 && Price > 0 ? PercentChange(PrevClose, Price) : 0;

    return {.Amount = FAttrs.Amount,
            .OldPrice = FAttrs.Price,
            .NewPrice = Price,
            .LastPrice = Last,
            .BuyFeeDiff = FBuy.Fee - std::exchange(FBuy.InTotal, FBuy.Fee),
            .SellFeeDiff = FSell.Fee - std::exchange(FSell.InTotal, FSell.Fee)};
}

std::pair<Currency, Currency> TBasketItem::TakeFeeChange(bool Leaving) {
    const std::scoped_lock Guard(FGuard);
    // With a fee of 7 and 5 counted, the change is 2 and InTotal becomes 7. Leaving after that
    // gives -7 and sets InTotal to 0, so a second call does not subtract it again.
    const auto Change = [Leaving](TSideFee& Side) {
        const Currency Counted = Leaving ? Currency() : Side.Fee;
        return Counted - std::exchange(Side.InTotal, Counted);
    };
    return {Change(FBuy), Change(FSell)};
}

// Chooses rates without reworking the fees; the next quote or change of amount applies them.
void TBasketItem::SetFeeParams(IFeeList* FeeList) {
    const std::scoped_lock Guard(FGuard);
    ChooseFeeRates(FeeList);
}

Currency TBasketItem::GetFee(TBuySell Direction) {
    return Read(Direction == TBuySell::Buy ? FBuy.Fee : FSell.Fee);
}

void TBasketItem::ChooseFeeRates(IFeeList* FeeList) {
    if ((FBuy.Rates && FSell.Rates) || !FeeList)
        return;
    const int Count = FeeList->GetCount();
    // The same list with the same count is skipped, but growing from 3 entries to 4 starts a new
    // search.
    if (const TSearchedFees Now{FeeList, Count}; std::exchange(FSearchedFees, Now) == Now)
        return;
    for (int Index = 0; Index < Count; ++Index) {
        const auto Entry = FeeList->GetItem(Index);
        if (!Entry || Entry->GetClassFlag() != FClassFlag || Entry->GetExchangeType() != FAttrs.ExchangeType)
            continue;
        // The loop does not stop at a match, so the last fitting entry for a side wins.
        TSideFee& Side = Entry->GetEntrustBs() == DirectionChar(TBuySell::Buy) ? FBuy : FSell;
        Side.Rates = RatesOf(*Entry);
    }
}

void TBasketItem::ForgetFeeRates() {
    FBuy.Rates.reset();
    FSell.Rates.reset();
    // Without this, ChooseFeeRates would skip an unchanged list and the dropped rates would not
    // come back.
    FSearchedFees = {};
}

// A side without rates keeps its last fee. Quote prices are in thousandths, so 12340 counts as
// 12.34.
void TBasketItem::RecalcFees() {
    const Currency Price =
        PriceFromThousandths(FQuote.Prices.Last != 0 ? +FQuote.Prices.Last : +FQuote.PrevClose);
    for (TSideFee* Side : {&FBuy, &FSell})
        if (Side->Rates)
            Side->Fee = MemberFee(*Side->Rates, FAttrs.Amount, Price);
}

} // namespace Vantrel::Basis
