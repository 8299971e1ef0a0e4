// The host's short codes, with their fixed numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Vantrel {

// Bits 12-15 are the class, bits 8-11 the exchange and bits 0-7 the type within the class.
using TSecurityKind = std::uint16_t;
inline constexpr TSecurityKind STOCK_MARKET = 0x1000;
inline constexpr TSecurityKind FUTURES_MARKET = 0x4000;

enum class TMarketClass : std::uint8_t {
    Stock = 0,
    HongKong = 1,
    Futures = 2,
    Overseas = 3,
    Forex = 4,
    Culture = 5,
    Commodity = 6,
    Option = 7,
    Unknown = 255,
};
inline constexpr int MarketClassCount = 8;

// Whether a market's quotes keep coming.
enum class TConnState : std::uint8_t { Normal = 0, Abnormal = 1 };

// From the highest ask down through the bids, then the day's other prices.
enum class TPriceKind : std::uint8_t {
    Last = 0,
    Ask5 = 1,
    Ask4 = 2,
    Ask3 = 3,
    Ask2 = 4,
    Ask1 = 5,
    Bid1 = 6,
    Bid2 = 7,
    Bid3 = 8,
    Bid4 = 9,
    Bid5 = 10,
    LimitUp = 11,
    LimitDown = 12,
    Open = 13,
    PrevClose = 14,
    High = 15,
    Low = 16,
    Market = 17, // a market order; read from a quote it is the last price
    Free = 18,   // the trader's own price; a quote has none
    Fill = 19,   // the level at which a given amount is filled
};

enum class TQuoteState : std::uint8_t { Normal = 0, Suspended = 1, LimitUp = 2, LimitDown = 3 };

// The index of an order's status character in "0123456789BCDGW ".
enum class TEntrustState : std::uint8_t {
    NotReported = 0,
    ToReport = 1,
    Reported = 2,
    CancelPending = 3,
    PartFilledCancelPending = 4,
    PartCancelled = 5,
    Cancelled = 6,
    PartFilled = 7,
    Filled = 8,
    Rejected = 9,
    Held = 10,
    Reporting = 11,
    CancelRejected = 12,
    OneLegFilled = 13,
    ToConfirm = 14,
    Other = 15,
};

// Whether the order can change no more.
constexpr bool IsFinal(TEntrustState State) {
    return State == TEntrustState::PartCancelled || State == TEntrustState::Cancelled ||
           State == TEntrustState::Filled || State == TEntrustState::Rejected;
}

// Order records carry it as the character '1' or '2'.
enum class TBuySell : std::uint8_t { Buy = 0, Sell = 1, Unknown = 255 };

// What a futures order does to the position.
enum class TOpenClose : std::uint8_t { Open = 0, Close = 1, Deliver = 2, CloseToday = 3, CloseEarlier = 4 };

// Opening a basis position buys the bonds or stocks and sells the futures; closing does the reverse.
enum class TArbSide : std::uint8_t { Open = 0, Close = 1 };

enum class TLeg : std::uint8_t { Futures = 0, Spot = 1, Both = 2 };

enum class TAccountKind : std::uint8_t { None = 0, Stock = 1, Futures = 3 };

enum class TChangeKind : std::uint8_t {
    Added = 0,
    Modified = 1,
    Deleted = 2,
    Refresh = 3,
    Quote = 4,
    BookFigures = 5, // a basket's order-book figures were recalculated
};

enum class TLogLevel : std::uint8_t {
    Progress = 0,
    Abnormal = 1,
    Failure = 2,
    Success = 3,
    Cancelled = 4,
    Restored = 6,
    TimedOut = 7,
};

// The button that closed a message box or a dialog.
enum class TModalResult : int { NotShown = -1, None = 0, Ok = 1, Cancel = 2, Yes = 6, No = 7 };

inline constexpr std::size_t StockCodeLength = 6;
inline constexpr int SharesPerLot = 100;

// The entrust property of an ETF creation, which is sent as a purchase, and of a redemption, sent as a sale.
inline constexpr std::string_view ETFEntrustProp = "N";

} // namespace Vantrel
