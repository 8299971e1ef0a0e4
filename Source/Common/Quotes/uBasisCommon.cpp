/*
 * Prices securities from the host's quote records: single prices by kind, the price at which an
 * order fills, the value of an amount walked through the book, and the suspended and limit states.
 * Raw prices stay in thousandths, with 0 meaning missing, until Rounded turns them into Currency
 * at the security's decimals. The ByCode methods fetch a record through GetLatestQuote and hand it
 * to the calculations that take a record directly. The host's interfaces are kept in the single
 * TKeptHostObjects instance, which calls on all threads share.
 */
#include "uBasisCommon.h"

#include "uClock.h"
#include "uHostEntries.h"
#include "uLogs.h"
#include "uMath.h"
#include "uSecurityCodes.h"

#include <algorithm>

namespace Vantrel {
namespace {

// The last level takes whatever the others leave, so only those have a ratio.
constexpr int RatioLevels = BookDepth - 1;
// What a price is moved against the trader when the book does not hold the amount.
constexpr int SlippageSteps = 2;

// The entries are asked for up front, so that the registry's lock is never taken inside a holder's.
class TKeptHostObjects final : public TSingleton {
public:
    static constexpr std::string_view ClassName = "TKeptHostObjects";
    static TKeptHostObjects& Instance() { return TSingleton::Instance<TKeptHostObjects>(); }

    const Ref<TBizContnrEntry> Container = &TBizContnrEntry::Instance();
    const Ref<TCoreObjectEntry> CoreObjects = &GetCoreObjectEntry();
    TKept<IRequest> Request;
    TKept<IRequest> Request2;
    TKept<IServerTime> ServerTime;
    TKept<IStockInfoList> StockInfoList;
};

bool HasVolume(const TBookSide& Side) {
    return std::ranges::any_of(Side, [](TBookLevel Level) { return Level.Volume != 0; });
}

const TBookSide& SideWalked(const TQuoteRec& Rec, bool Sell) {
    return Sell ? Rec.Prices.Bids : Rec.Prices.Asks;
}

// A limit that is no usable number counts as no limit.
std::int32_t LimitPrice(float Limit) {
    // The range test comes before lrint because a result outside the integer range is unspecified.
    // NaN fails the comparison and gives 0. As a float the bound is 2147483648, hence the strict
    // comparison.
    return std::abs(Limit) < static_cast<float>(INT32_MAX) ? static_cast<std::int32_t>(std::lrint(Limit)) : 0;
}

Currency Rounded(std::int32_t Price, const TPriceUnit& Unit) {
    // RoundTo counts in powers of ten, so two decimals become -2: 12345 is 12.345 and comes out as
    // 12.34, the even neighbour.
    return PriceRoundTo(Price, -Unit.Decimals);
}

TPriceUnit UnitOf(const TQuoteRec* Rec) {
    return Rec ? TBasisCommon::GetPriceUnit(Rec->Key.CodeText()) : TPriceUnit();
}

const TQuoteRec* OrNull(const std::optional<TQuoteRec>& Rec) {
    // The pointer looks into the optional and dies with it. Callers that pass GetLatestQuote's
    // temporary must use the pointer within the same full expression.
    return Rec ? &*Rec : nullptr;
}

// The worst price that the book still offers to the order; 0 when the side has none.
std::int32_t DeepestLevelPrice(const TQuoteRec& Rec, bool Sell) {
    const TBookSide& Side = SideWalked(Rec, Sell);
    const auto Deepest =
        std::ranges::find_if(Side.rbegin(), Side.rend(), [](TBookLevel Level) { return Level.Price > 0; });
    return Deepest != Side.rend() ? Deepest->Price : 0;
}

// An amount beyond what the levels hold goes out at the deepest priced level, which is still in the book; the
// last price may lie outside it. Only a side without any price leaves the last price.
std::int32_t FillingLevelPrice(const TQuoteRec& Rec, const TLevelRatios& Ratios, bool Sell,
                               std::int64_t Amount) {
    const TBookSide& Side = SideWalked(Rec, Sell);
    Currency Available;
    // With ratios 1 and 0.5 on volumes 300 and 400, Available is 300, then 500. An amount of 299
    // fills at the first level; 300 already moves to the second, since the comparison is strict. A
    // level without a price adds its volume but cannot be the answer.
    for (int Depth = 0; Depth < RatioLevels; ++Depth) {
        const TBookLevel Level = Side[Depth];
        Available += Ratios[Depth] * Level.Volume;
        if (Amount < Available && Level.Price > 0)
            return Level.Price;
    }
    const std::int32_t Deepest = DeepestLevelPrice(Rec, Sell);
    return Deepest > 0 ? Deepest : Rec.Prices.Last;
}

// The open, previous close, high and low say where the day has been, not where an order fills.
constexpr bool IsDayPriceKind(TPriceKind Kind) {
    return Kind >= TPriceKind::Open && Kind <= TPriceKind::Low;
}

// A security that has neither traded nor closed before, a first day's listing, is priced within its book.
std::int32_t DayPriceInPlace(const TQuoteRec& Rec, bool Sell) {
    const std::int32_t Last = TBasisCommon::GetQuotePriceRaw(&Rec, TPriceKind::Last);
    return Last > 0 ? Last : DeepestLevelPrice(Rec, Sell);
}

// Total is money, while UsedPrice is the last price touched, in thousandths; outside WalkBook only
// the debug dump reads it.
struct TBookWalk {
    Currency Total;
    std::int32_t UsedPrice = 0;
};

// The first four levels give their ratio's share and the fifth takes the rest. Take ratios of 1
// and asks of 300 at 10.00, 200 at 10.01, 100 at 10.02, 100 at 10.03 and 500 at 10.04. Buying 1000
// puts 300 at 10.04. Buying 1500 leaves 800, more than the 500 there, so with a step of 0.01 all
// 800 count at 10.06.
TBookWalk WalkBook(const TQuoteRec& Rec, const TLevelRatios& Ratios, bool Sell, std::int64_t Amount,
                   const TPriceUnit& Unit) {
    const TBookSide& Side = SideWalked(Rec, Sell);
    TBookWalk Walk{0, Rec.Prices.Last};
    std::int64_t Remaining = Amount;
    for (int Depth = 0; Depth < RatioLevels && Remaining != 0; ++Depth) {
        const TBookLevel Level = Side[Depth];
        if (Level.Price <= 0)
            continue;
        // A level's share is floored to whole units, 0.5 of 301 being 150, and is held at 0 or
        // more. A negative amount is below that, so the first priced level takes it whole and the
        // total turns negative.
        const auto Take =
            std::min(std::max<std::int64_t>((Ratios[Depth] * Level.Volume).Floor(), 0), Remaining);
        Walk.Total += Rounded(Level.Price, Unit) * Take;
        Walk.UsedPrice = Level.Price;
        Remaining -= Take;
    }
    if (Remaining <= 0)
        return Walk;

    const TBookLevel Deepest = Side.back();
    Walk.UsedPrice =
        Deepest.Price > 0
            ? Deepest.Price
            : TBasisCommon::NearestLevelPrice(&Rec, Sell ? TPriceKind::Bid5 : TPriceKind::Ask5, Sell);
    Currency Price = Rounded(Walk.UsedPrice, Unit);
    // A priced fifth level slips only when its volume is short; a substitute price slips whatever
    // the volume. Testing Price > 0 keeps a missing price at 0 instead of making it two steps, so
    // StockBalance can see an empty total and use the last price.
    if (Deepest.Price > 0 ? Deepest.Volume < Remaining : Price > 0)
        Price += Unit.Step * (Sell ? -SlippageSteps : SlippageSteps);
    Walk.Total += Price * Remaining;
    return Walk;
}

void DumpWalk(const TQuoteRec& Rec, const TBookWalk& Walk, std::int64_t Amount) {
    const TBookSide& B = Rec.Prices.Bids;
    const TBookSide& S = Rec.Prices.Asks;
    TBasisCommon::Log(
        FormatList("StockBalance:  Code=%s dTotalBalance=%s Amount=%d m_lNewPrice=%d FTmp=%d ",
                   {Rec.Key.CodeText(), Walk.Total, Amount, Rec.Prices.Last, Walk.UsedPrice}) +
        FormatList("bp1: %d ba1: %d bp2: %d ba2: %d bp3: %d ba3: %d bp4: %d ba4: %d bp5: %d ba5: %d "
                   "sp1: %d sa1: %d sp2: %d sa2: %d sp3: %d sa3: %d sp4: %d sa4: %d sp5: %d sa5: %d",
                   {B[0].Price,  B[0].Volume, B[1].Price,  B[1].Volume, B[2].Price,  B[2].Volume, B[3].Price,
                    B[3].Volume, B[4].Price,  B[4].Volume, S[0].Price,  S[0].Volume, S[1].Price,  S[1].Volume,
                    S[2].Price,  S[2].Volume, S[3].Price,  S[3].Volume, S[4].Price,  S[4].Volume}));
}

} // namespace

std::string FloatFormatOfStep(Currency Step) {
    const std::string Text = CurrToStr(Step);
    const std::size_t Point = Text.find('.');
    // The decimals are the characters after the point: 0.005 has five characters and its point at
    // index 1, so 5 - 1 - 1 gives "%.3f".
    return Format("%%.%df", Point == std::string::npos ? 0 : Text.size() - Point - 1);
}

bool IsQuoteEmpty(const TPriceBlock& Prices) {
    // Prices play no part: a record with a last price but no volumes is empty, and IsSuspended
    // then reports it as suspended.
    return Prices.Volume == 0 && !HasVolume(Prices.Bids) && !HasVolume(Prices.Asks);
}

bool HasOnlyBidVolume(const TPriceBlock& Prices) {
    return !HasVolume(Prices.Asks) && HasVolume(Prices.Bids);
}

bool HasOnlyAskVolume(const TPriceBlock& Prices) {
    return !HasVolume(Prices.Bids) && HasVolume(Prices.Asks);
}

void TBasisCommon::Log(std::string_view Text) {
    DebugLog("TBasisCommon", Text);
}

TPriceUnit TBasisCommon::GetPriceUnit(std::string_view Code) {
    const auto Info = GetStockInfo(Code);
    return Info ? TPriceUnit{Info->GetDecimals(), Info->GetPriceStep()} : TPriceUnit();
}

std::int32_t TBasisCommon::GetQuotePriceRaw(const TQuoteRec* Rec, TPriceKind Kind) {
    if (!Rec)
        return 0;
    const TPriceBlock& Prices = Rec->Prices;
    // The asks run from Ask5 to Ask1 in the enumeration, so the index counts back from Ask1: Ask5
    // is 4 and Ask1 is 0.
    if (Kind >= TPriceKind::Ask5 && Kind <= TPriceKind::Ask1)
        return Prices.Asks[Ord(TPriceKind::Ask1) - Ord(Kind)].Price;
    if (Kind >= TPriceKind::Bid1 && Kind <= TPriceKind::Bid5)
        return Prices.Bids[Ord(Kind) - Ord(TPriceKind::Bid1)].Price;
    switch (Kind) {
    case TPriceKind::Last:
    // A suspended security without a last price gives 0 here, not its previous close; StockBalance
    // reads PrevClose itself for that case.
    case TPriceKind::Market: return Prices.Last != 0 || IsSuspended(Rec) ? Prices.Last : Rec->PrevClose;
    case TPriceKind::LimitUp: return LimitPrice(Rec->LimitUp);
    case TPriceKind::LimitDown: return LimitPrice(Rec->LimitDown);
    case TPriceKind::Open: return Prices.Open;
    case TPriceKind::PrevClose: return Rec->PrevClose;
    case TPriceKind::High: return Prices.High;
    case TPriceKind::Low: return Prices.Low;
    default: return 0;
    }
}

Currency TBasisCommon::GetQuotePrice(const TQuoteRec* Rec, TPriceKind Kind) {
    return GetQuotePrice(Rec, Kind, UnitOf(Rec));
}

Currency TBasisCommon::GetQuotePrice(const TQuoteRec* Rec, TPriceKind Kind, const TPriceUnit& Unit) {
    std::int32_t Price = GetQuotePriceRaw(Rec, Kind);
    // This reads Prices.Last itself, so the previous close does not stand in: a missing limit of
    // an untraded security stays 0.
    if (Price == 0 && Rec && !IsSuspended(Rec))
        Price = Rec->Prices.Last;
    return Rounded(Price, Unit);
}

Currency TBasisCommon::GetFillPrice(const TQuoteRec* Rec, TPriceKind Kind, const TLevelRatios& Ratios,
                                    bool Sell, std::int64_t Amount) {
    return GetFillPrice(Rec, Kind, Ratios, Sell, Amount, UnitOf(Rec));
}

Currency TBasisCommon::GetFillPrice(const TQuoteRec* Rec, TPriceKind Kind, const TLevelRatios& Ratios,
                                    bool Sell, std::int64_t Amount, const TPriceUnit& Unit) {
    if (!Rec)
        return 0;
    std::int32_t Price =
        Kind == TPriceKind::Fill ? FillingLevelPrice(*Rec, Ratios, Sell, Amount) : GetQuotePriceRaw(Rec, Kind);
    // A day price falls back to the last price or previous close and then to the book; other kinds
    // search along the book. A suspended security skips both, so its missing price stays 0.
    if (Price == 0 && !IsSuspended(Rec))
        Price = IsDayPriceKind(Kind) ? DayPriceInPlace(*Rec, Sell) : NearestLevelPrice(Rec, Kind, Sell);
    return Rounded(Price, Unit);
}

// Only the book's levels are searched: the limit and day prices beyond them are no price to trade at.
std::int32_t TBasisCommon::NearestLevelPrice(const TQuoteRec* Rec, TPriceKind Kind, bool Sell) {
    const int Step = Sell ? -1 : 1;
    // The start is clamped into the book, so a kind ahead of Ask5 starts a purchase at Ask5. A
    // missing Ask3 sends a purchase to Ask2, Ask1 and then the bids; a missing Bid3 sends a sale
    // to Bid2, Bid1 and then the asks.
    const int First =
        Sell ? std::min(Ord(Kind) - 1, Ord(TPriceKind::Bid5)) : std::max(Ord(Kind) + 1, Ord(TPriceKind::Ask5));
    for (int Next = First; Sell ? Next >= Ord(TPriceKind::Ask5) : Next <= Ord(TPriceKind::Bid5); Next += Step)
        if (const std::int32_t Price = GetQuotePriceRaw(Rec, static_cast<TPriceKind>(Next)); Price > 0)
            return Price;
    return 0;
}

bool TBasisCommon::IsSuspended(const TQuoteRec* Rec) {
    return Rec && (Rec->Suspended == 1 || IsQuoteEmpty(Rec->Prices));
}

TQuoteState TBasisCommon::GetQuoteState(const TQuoteRec* Rec) {
    return GetQuoteState(Rec, UnitOf(Rec));
}

TQuoteState TBasisCommon::GetQuoteState(const TQuoteRec* Rec, const TPriceUnit& Unit) {
    // This test comes before the one for suspension, so a record without a state is Normal even
    // when its suspended flag is set.
    if (!Rec || Rec->HasState == 0)
        return TQuoteState::Normal;
    if (IsSuspended(Rec))
        return TQuoteState::Suspended;

    const bool OnlyBids = HasOnlyBidVolume(Rec->Prices);
    if (!OnlyBids && !HasOnlyAskVolume(Rec->Prices))
        return TQuoteState::Normal;
    const Currency Last = GetQuotePrice(Rec, TPriceKind::Last, Unit);
    if (Last <= 0)
        return TQuoteState::Normal;
    // With bids only and a limit of 11.00, a last price of 11.00 is LimitUp and 10.99 is Normal.
    // GetQuotePrice replaces a missing limit by the last price, so for a traded security without
    // limits the one-sided book alone decides.
    if (OnlyBids)
        return Last >= GetQuotePrice(Rec, TPriceKind::LimitUp, Unit) ? TQuoteState::LimitUp
                                                                     : TQuoteState::Normal;
    return Last <= GetQuotePrice(Rec, TPriceKind::LimitDown, Unit) ? TQuoteState::LimitDown
                                                                   : TQuoteState::Normal;
}

Currency TBasisCommon::StockBalance(const TQuoteRec* Rec, const TLevelRatios& Ratios, bool Sell,
                                    std::int64_t Amount, bool Dump) {
    return StockBalance(Rec, Ratios, Sell, Amount, Dump, UnitOf(Rec));
}

Currency TBasisCommon::StockBalance(const TQuoteRec* Rec, const TLevelRatios& Ratios, bool Sell,
                                    std::int64_t Amount, bool Dump, const TPriceUnit& Unit) {
    if (!Rec)
        return 0;
    if (IsSuspended(Rec))
        return Rounded(Rec->PrevClose, Unit) * Amount;

    TBookWalk Walk = WalkBook(*Rec, Ratios, Sell, Amount, Unit);
    // A total of 0 with a nonzero amount means that no level gave a price, so the whole amount is
    // valued at the last price.
    if (Walk.Total == 0)
        Walk.Total = Rounded(Rec->Prices.Last, Unit) * Amount;
    if (Dump && IsDebugLogOn())
        DumpWalk(*Rec, Walk, Amount);
    return Walk.Total;
}

Currency TBasisCommon::StockBalanceOf(const TQuoteRec* Rec, const TLevelRatios& Ratios, bool Sell,
                                      std::int64_t Amount) {
    return StockBalance(Rec, Ratios, Sell, Amount, false);
}

std::optional<TQuoteRec> TBasisCommon::GetLatestQuote(std::string_view Code, bool SecondOnly) {
    const auto Ask = [&](IRequest* Request) { return Request ? Request->GetQuoteRec(Code, 1) : std::nullopt; };
    // With SecondOnly the first interface is not even fetched; otherwise the second is asked only
    // when the first has no record.
    const auto Rec = SecondOnly ? std::nullopt : Ask(GetRequest());
    return Rec ? Rec : Ask(GetRequest2());
}

Currency TBasisCommon::GetPriceByCode(std::string_view Code, TPriceKind Kind, bool SecondOnly) {
    return Rounded(GetQuotePriceRaw(OrNull(GetLatestQuote(Code, SecondOnly)), Kind), GetPriceUnit(Code));
}

TQuoteState TBasisCommon::GetQuoteStateByCode(std::string_view Code) {
    return GetQuoteState(OrNull(GetLatestQuote(Code)));
}

Currency TBasisCommon::StockBalanceByCode(std::string_view Code, const TLevelRatios& Ratios, bool Sell,
                                          std::int64_t Amount) {
    return StockBalanceOf(OrNull(GetLatestQuote(Code)), Ratios, Sell, Amount);
}

int TBasisCommon::RoundLot(int Amount, bool Up) {
    const int OddShares = Amount % SharesPerLot;
    // With lots of 100 shares, 250 becomes 200, or 300 when rounding up. Whole lots and negative
    // amounts leave a remainder of 0 or less and stay as they are. The 64-bit sum cannot overflow
    // near the int limit before Narrow sees it.
    return OddShares <= 0 ? Amount : Narrow<int>(std::int64_t{Amount} - OddShares + (Up ? SharesPerLot : 0));
}

Currency TBasisCommon::RoundPrice(std::string_view Code, Currency Price) {
    return Price.RoundTo(-GetPriceUnit(Code).Decimals);
}

Currency TBasisCommon::GetPriceTick(std::string_view Code) {
    return GetPriceUnit(Code).Step;
}

std::string TBasisCommon::GetExchangeType(std::string_view Code) {
    const auto Info = GetStockInfo(Code);
    return Info ? Info->GetExchangeType() : "";
}

Ref<IStockInfoItem> TBasisCommon::GetStockInfo(std::string_view Code) {
    IStockInfoList* List = StockInfoListIntf();
    return List ? List->GetItem(Code) : nullptr;
}

TDateTime TBasisCommon::ServerNow() {
    IServerTime* Time = ServerTimeIntf();
    return Time ? Time->GetTime() : TDateTime();
}

std::string TBasisCommon::FormatServerTime(std::string_view Pattern) {
    const TDateTime Now = ServerNow();
    // The default pattern is put in only once there is a time, so a call without arguments gives
    // an empty text when the host has none.
    return Now.IsEmpty() ? std::string(Pattern) : FormatDateTime(Pattern.empty() ? "YYYYMMDD" : Pattern, Now);
}

int TBasisCommon::ServerDateInt() {
    const TDateTime Now = ServerNow();
    return Now.IsEmpty() ? 0 : Now.ToYMD();
}

TDateTime TBasisCommon::YMDToDate(std::string_view Text) {
    if (Text.size() != std::string_view("YYYYMMDD").size())
        return Clock::Today();
    if (const auto Date = TryYMDToDate(Text))
        return *Date;
    throw EConvertError(Format("'%s' is not a valid date", Text));
}

int TBasisCommon::DaysToServerDate(std::string_view Text) {
    // A text that is not eight characters long counts as the local today, which is then compared
    // with the server's date.
    return DaysBetween(YMDToDate(Text), ServerNow());
}

Ref<ILock> TBasisCommon::GetLocker(const std::string& Name) {
    return GetSysAPIsEntry().GetLocker(Name);
}

IRequest* TBasisCommon::GetRequest() {
    const auto& Kept = TKeptHostObjects::Instance();
    return Kept.Request.Get([&] { return Kept.Container->RegIntf(); });
}

IRequest* TBasisCommon::GetRequest2() {
    const auto& Kept = TKeptHostObjects::Instance();
    return Kept.Request2.Get([&] { return Kept.Container->RegIntf(); });
}

IServerTime* TBasisCommon::ServerTimeIntf() {
    return TKeptHostObjects::Instance().ServerTime.Get(TCoreObjectEntry::GetServerTime);
}

IStockInfoList* TBasisCommon::StockInfoListIntf() {
    return TKeptHostObjects::Instance().StockInfoList.Get(TCoreObjectEntry::GetStockInfoList);
}

} // namespace Vantrel
