/*
 * A book keeps one quote record and rewrites it in steps: OpenDay starts it afresh with new
 * limits, Trade moves last price and volume, and Show replaces both sides and the time stamp.
 * Follow and Hold combine these steps for the running market, while Set, SetPrice and Suspend
 * impose a state and pin it. Apart from Set, prices and volumes get their size from the security's
 * tick and the liquidity table.
 */
#include "uSimBook.h"

#include "uMath.h"

#include <algorithm>

namespace Vantrel::Sim {
namespace {

struct TLiquidity {
    int Lot;       // units
    int LevelLots; // the usual volume of one book level; 0 for no book
};

// By TSecurityType.
constexpr TLiquidity Liquidity[] = {{100, 200}, {100, 10'000}, {10'000, 0}, {10, 5000},
                                    {10, 5000}, {1, 50},       {1, 50}};

// The type's ordinal is the index, so the table's rows must keep the order of TSecurityType, and a
// new type needs a row of its own.
const TLiquidity& LiquidityOf(const TSecurity& Security) {
    return Liquidity[Ord(Security.Type)];
}

// The minute of the stock market's session, from 1. It stays short of the closing auction and goes round again
// outside the session, since this market is always open.
int SessionMinute(TDateTime Now) {
    constexpr int LastContinuousMinute = 237;
    constexpr int Opening = 9 * 60 + 30;
    constexpr int Afternoon = 13 * 60;
    constexpr int LunchBreak = 90;
    const int Minute = static_cast<int>(Now.Time().MSecs() / EncodeTime(0, 1).MSecs());
    const int Elapsed = Minute - Opening - (Minute >= Afternoon ? LunchBreak : 0);
    // The remainder is taken twice because it is negative before the opening: 9:00 gives -30, then
    // 207, hence minute 208. 14:56 is minute 237 and 14:57 starts again at 1.
    return (Elapsed % LastContinuousMinute + LastContinuousMinute) % LastContinuousMinute + 1;
}

} // namespace

TBook::TBook(TSecurity Security, double PrevClose, int Activity)
    : FSecurity(std::move(Security)), FActivity(Activity) {
    // OpenDay reads the security's code, tick and limit, so it has to run after the members are
    // set.
    OpenDay(OnTick(PrevClose));
}

double TBook::Price() const {
    return FromThousandths(FRec.Prices.Last != 0 ? FRec.Prices.Last : FRec.PrevClose).ToDouble();
}

// Gives the nearest whole tick: with a tick of 0.005, 101.2337 becomes 20247 ticks, or 101.235.
Currency TBook::OnTick(double Price) const {
    return FSecurity.Tick * Round(Divide(Price, FSecurity.Tick.ToDouble()));
}

bool TBook::IsWithinLimits(Currency Price) const {
    const auto Thousandths = static_cast<float>(ToThousandths(Price));
    // A LimitUp of 0 marks a security without limits, so any price passes.
    return FRec.LimitUp == 0 || (Thousandths >= FRec.LimitDown && Thousandths <= FRec.LimitUp);
}

void TBook::OpenDay(Currency PrevClose) {
    TQuoteBuilder Day = TQuoteBuilder(FSecurity.Code, FSecurity.Kind).PrevClose(PrevClose);
    const Currency Room = OnTick((PrevClose * FSecurity.PriceLimit).ToDouble());
    // A security without a price limit has no room and gets no limits. With a close of 10.03, a
    // limit of 0.1 and a tick of 0.01 the room is 1.00, so prices run from 9.03 to 11.03.
    if (Room > 0)
        Day.Limits(PrevClose - Room, PrevClose + Room);
    FRec = Day;
}

TLevels TBook::Levels(Currency Best, Currency Step, TChance& Chance) const {
    const auto [Lot, LevelLots] = LiquidityOf(FSecurity);
    TLevels Side;
    // Step is negative for bids. The side ends early at a limit, and stays empty for a type
    // without a book.
    for (Currency Price = Best; LevelLots > 0 && Side.size() < BookDepth && IsWithinLimits(Price);
         Price += Step)
        Side.push_back({Price, Lot * Chance.Whole(LevelLots / 2, LevelLots * 2)});
    return Side;
}

void TBook::Trade(Currency Price, int Lots) {
    constexpr std::int64_t Wrap = 2'000'000'000; // a host that runs for weeks must not overflow the field
    const std::int64_t Volume =
        FRec.Prices.Volume + std::int64_t{Lots} * FActivity * LiquidityOf(FSecurity).Lot;
    // Building on the current record keeps the previous close and the limits. A trade also ends a
    // suspension.
    FRec = TQuoteBuilder(FRec).Suspended(false).Last(Price).Volume(static_cast<int>(Volume % Wrap));
}

void TBook::Show(const TLevels& Bids, const TLevels& Asks, TDateTime Now) {
    constexpr int FuturesHeadStart = 15; // their session opens that many minutes earlier
    const int Minute = SessionMinute(Now) + (FSecurity.IsFutures() ? FuturesHeadStart : 0);
    const int Second = static_cast<int>(Now.Time().MSecs() / 1000 % 60);
    FRec = TQuoteBuilder(FRec).Bids(Bids).Asks(Asks).Stamp(Minute, Second);
}

void TBook::Follow(double FairPrice, TChance& Chance, TDateTime Now) {
    if (FPinned)
        return;
    const Currency Tick = FSecurity.Tick;
    // Half a tick lower, so that bid and ask enclose the fair price: with a tick of 0.005, 101.237
    // gives 101.235 and 101.240.
    const Currency Bid = OnTick(FairPrice - Tick.ToDouble() / 2);
    if (!IsWithinLimits(Bid) || !IsWithinLimits(Bid + Tick)) // only after a test has moved it far away
        OpenDay(Bid);
    const bool HasBook = LiquidityOf(FSecurity).LevelLots > 0;
    Trade(HasBook ? Bid + Tick * Chance.Whole(0, 1) : OnTick(FairPrice), Chance.Whole(2, 3));
    // The bids get a statement of their own because both sides draw from Chance and C++ leaves the
    // order of arguments open.
    const TLevels Bids = Levels(Bid, -Tick, Chance);
    Show(Bids, Levels(Bid + Tick, Tick, Chance), Now);
}

void TBook::Hold(TQuoteState State, TChance& Chance, TDateTime Now) {
    if (FPinned)
        return;
    if (State == TQuoteState::Suspended) {
        FRec = TQuoteBuilder(FRec).Suspended();
        Show({}, {}, Now);
        return;
    }
    // Whatever is neither suspended nor limit up is treated as limit down.
    const bool Up = State == TQuoteState::LimitUp;
    const Currency Limit = FromThousandths(static_cast<std::int32_t>(Up ? FRec.LimitUp : FRec.LimitDown));
    // The queue starts at the limit and reaches inwards, since Levels would stop at once on the
    // far side.
    const TLevels Queue = Levels(Limit, Up ? -FSecurity.Tick : FSecurity.Tick, Chance);
    Trade(Limit, 1);
    Show(Up ? Queue : TLevels(), Up ? TLevels() : Queue, Now);
}

void TBook::Set(const TQuoteRec& Rec) {
    FRec = Rec;
    FPinned = true;
}

void TBook::SetPrice(Currency Last, TDateTime Now) {
    // A price outside the limits becomes the previous close of a new day, which drops the old
    // volume.
    if (Last > 0 && !IsWithinLimits(Last))
        OpenDay(Last);
    const auto [Lot, LevelLots] = LiquidityOf(FSecurity);
    TLevels Bids;
    TLevels Asks;
    // Last stays free between the sides: 10.00 with a tick of 0.01 gets 9.99 and 10.01. A price of
    // 0 leaves both empty.
    for (int Level = 1; Level <= BookDepth && LevelLots > 0 && Last > 0; ++Level) {
        Bids.push_back({Last - FSecurity.Tick * Level, Lot * LevelLots});
        Asks.push_back({Last + FSecurity.Tick * Level, Lot * LevelLots});
    }
    Trade(Last, 1);
    Show(Bids, Asks, Now);
    FPinned = true;
}

void TBook::Suspend(TDateTime Now) {
    Show({}, {}, Now);
    // The last price and the volume stay in the record.
    FRec.Suspended = 1;
    FPinned = true;
}

} // namespace Vantrel::Sim
