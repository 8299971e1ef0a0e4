/*
 * Fills quote records step by step, turning yuan into the whole thousandths that a record stores.
 * Each setter writes its fields at once and returns the builder, so calls chain and a later one
 * overwrites or, for the last price, extends what earlier ones left. Zero stands for a price that
 * is not there yet.
 */
#include "uSimQuoteBuilder.h"

#include "uErrors.h"
#include "uMath.h"
#include "uSimSecurities.h"

namespace Vantrel::Sim {
namespace {

constexpr int ThousandthsPerYuan = 1000;

// Levels that are not given stay zero, since the side starts out cleared.
TBookSide SideOf(const TLevels& Levels) {
    Assert(Levels.size() <= BookDepth, "A book has five levels a side");
    TBookSide Side{};
    for (std::size_t Index = 0; Index < Levels.size(); ++Index)
        Side[Index] = {ToThousandths(Levels[Index].Price), Levels[Index].Volume};
    return Side;
}

TSecurityKind KindOfCode(std::string_view Code) {
    using enum TSecurityType;
    const auto Kind = [](TSecurityType Type, TExchangeId Exchange) {
        // Only the kind is wanted, so code and name are left empty.
        return TSecurity::Of(Type, Exchange, {}, {}).Kind;
    };
    if (Code.starts_with("TF") || Code.starts_with("IF"))
        return Kind(Code.starts_with("TF") ? BondFutures : IndexFutures, TExchangeId::Futures);
    // Has to come before the test for a leading 1, which would make the index a Shenzhen stock.
    if (Code.starts_with("1B"))
        return Kind(Index, TExchangeId::Shanghai);
    // Other codes count as stocks, ETFs included: 159990 goes to Shenzhen, 510390 and 600001 to
    // Shanghai.
    const bool IsShenzhen = Code.starts_with("00") || Code.starts_with('1') || Code.starts_with('3');
    return Kind(Stock, IsShenzhen ? TExchangeId::Shenzhen : TExchangeId::Shanghai);
}

} // namespace

std::int32_t ToThousandths(Currency Price) {
    // 10.25 yuan becomes 10250; anything finer than a thousandth is rounded.
    return Narrow<std::int32_t>((Price * ThousandthsPerYuan).Round());
}

Currency FromThousandths(std::int32_t Price) {
    return Currency::FromRaw(Price * (Currency::Scale / ThousandthsPerYuan));
}

TQuoteBuilder::TQuoteBuilder(std::string_view Code, TSecurityKind Kind) {
    FRec.Key.Kind = Kind;
    SetFieldText(FRec.Key.Code, Code);
    FRec.HasState = 1;
}

// On an empty record, prices of 10, 10.30 and 9.90 in turn leave an open of 10000, a high of 10300
// and a low of 9900. A price of zero clears the last price but leaves the day's range alone.
TQuoteBuilder& TQuoteBuilder::Last(Currency Price) {
    const std::int32_t Last = ToThousandths(Price);
    FRec.Prices.Last = Last;
    if (Last == 0)
        return *this;
    if (FRec.Prices.Open == 0)
        FRec.Prices.Open = Last;
    if (FRec.Prices.High < Last)
        FRec.Prices.High = Last;
    // Without the test for zero, an unset low would stay below every price.
    if (FRec.Prices.Low == 0 || FRec.Prices.Low > Last)
        FRec.Prices.Low = Last;
    return *this;
}

TQuoteBuilder& TQuoteBuilder::PrevClose(Currency Price) {
    FRec.PrevClose = ToThousandths(Price);
    return *this;
}

TQuoteBuilder& TQuoteBuilder::Day(Currency Open, Currency High, Currency Low) {
    FRec.Prices.Open = ToThousandths(Open);
    FRec.Prices.High = ToThousandths(High);
    FRec.Prices.Low = ToThousandths(Low);
    return *this;
}

TQuoteBuilder& TQuoteBuilder::Volume(int Traded) {
    FRec.Prices.Volume = Traded;
    return *this;
}

TQuoteBuilder& TQuoteBuilder::Bids(const TLevels& Levels) {
    FRec.Prices.Bids = SideOf(Levels);
    return *this;
}

TQuoteBuilder& TQuoteBuilder::Asks(const TLevels& Levels) {
    FRec.Prices.Asks = SideOf(Levels);
    return *this;
}

// With a bid of 10.00, an ask of 10.01 and a tick of 0.01, bids run down to 9.96 and asks up to
// 10.05.
TQuoteBuilder& TQuoteBuilder::Book(Currency Bid1, Currency Ask1, Currency Tick, int Volume) {
    for (int Level = 0; Level < BookDepth; ++Level) {
        FRec.Prices.Bids[Level] = {ToThousandths(Bid1 - Tick * Level), Volume};
        FRec.Prices.Asks[Level] = {ToThousandths(Ask1 + Tick * Level), Volume};
    }
    return *this;
}

TQuoteBuilder& TQuoteBuilder::Limits(Currency Down, Currency Up) {
    // The fields are floats but hold thousandths as well, so 11 yuan is 11000. Whole numbers are
    // exact in a float up to 16,777,216.
    FRec.LimitDown = static_cast<float>(ToThousandths(Down));
    FRec.LimitUp = static_cast<float>(ToThousandths(Up));
    return *this;
}

TQuoteBuilder& TQuoteBuilder::Suspended(bool Suspended) {
    FRec.Suspended = Suspended ? 1 : 0;
    return *this;
}

TQuoteBuilder& TQuoteBuilder::Stamp(int Minute, int Second) {
    FRec.Minute = Narrow<std::uint16_t>(Minute);
    FRec.Second = Narrow<std::uint16_t>(Second);
    return *this;
}

TQuoteBuilder Quote(std::string_view Code) {
    return {Code, KindOfCode(Code)};
}

} // namespace Vantrel::Sim
