// The host's packed market-data records. Fields named Host are the host's own and are carried along unread.
#pragma once

#include "uCodes.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Vantrel {

inline constexpr int BookDepth = 5;

#pragma pack(push, 1)

// Names a security to the quote service, and opens each of its records.
struct TCodeRecord {
    TSecurityKind Kind = 0;
    std::array<char, 6> Code{}; // padded with zeros, not terminated

    std::string_view CodeText() const { return {Code.begin(), std::find(Code.begin(), Code.end(), '\0')}; }
};

struct TArbCodeRecord {
    TSecurityKind Kind = 0;
    std::array<char, 81> Code{};
};

struct TBookLevel {
    std::int32_t Price = 0;
    std::int32_t Volume = 0;
};
using TBookSide = std::array<TBookLevel, BookDepth>; // best level first

struct TPriceBlock {
    std::int32_t Open = 0;
    std::int32_t High = 0;
    std::int32_t Low = 0;
    std::int32_t Last = 0;
    std::int32_t Volume = 0;
    std::array<std::byte, 4> Host1{};
    TBookSide Bids{};
    TBookSide Asks{};
    std::array<std::byte, 8> Host2{};
};

// Prices are in thousandths unless PriceDivisor says otherwise. The fields are unaligned: read them by value,
// and bind no reference to one (std::max does).
struct TQuoteRec {
    TCodeRecord Key;
    std::int32_t PriceDivisor = 0; // 0 means 1000
    std::array<std::byte, 40> Host1{};
    std::int32_t PrevClose = 0;
    std::array<std::byte, 4> Host2{};
    std::uint16_t Minute = 0; // the host's time stamp of the quote
    std::uint16_t Second = 0;
    std::array<std::byte, 20> Host3{};
    std::uint8_t HasState = 0; // 0: the record carries no trading state
    TPriceBlock Prices;
    std::array<std::byte, 120> Host4{};
    std::int32_t Suspended = 0; // 1 while trading is suspended
    std::array<std::byte, 87> Host5{};
    float LimitUp = 0;
    float LimitDown = 0;
    std::array<std::byte, 1> Host6{};
};

struct TArbQuoteRec {
    TCodeRecord Key;
    std::array<std::byte, 200> Host{};
};

// What the business container knows of a security.
struct TSecurityNameRec {
    std::array<std::byte, 12> Host{};
    std::array<char, 16> Name{}; // GBK, padded with zeros
};

#pragma pack(pop)

static_assert(sizeof(TCodeRecord) == 8 && sizeof(TArbCodeRecord) == 83 && sizeof(TArbQuoteRec) == 208);
static_assert(sizeof(TPriceBlock) == 112 && sizeof(TQuoteRec) == 417);
static_assert(offsetof(TQuoteRec, PriceDivisor) == 8 && offsetof(TQuoteRec, PrevClose) == 52);
static_assert(offsetof(TQuoteRec, Minute) == 60 && offsetof(TQuoteRec, Second) == 62);
static_assert(offsetof(TQuoteRec, HasState) == 84 && offsetof(TQuoteRec, Prices) == 85);
static_assert(offsetof(TQuoteRec, Prices.Last) == 97 && offsetof(TQuoteRec, Prices.Volume) == 101);
static_assert(offsetof(TQuoteRec, Prices.Bids) == 109 && offsetof(TQuoteRec, Prices.Asks) == 149);
static_assert(offsetof(TQuoteRec, Suspended) == 317);
static_assert(offsetof(TQuoteRec, LimitUp) == 408 && offsetof(TQuoteRec, LimitDown) == 412);
static_assert(offsetof(TSecurityNameRec, Name) == 12);

} // namespace Vantrel
