// Makes quote records from prices in yuan.
//
//     const TQuoteRec Rec = Quote("600001").PrevClose(10).Last(10.25_cur).Bids({{10.24_cur, 500}});
#pragma once

#include "uCurrency.h"
#include "uQuoteRec.h"

#include <string_view>
#include <vector>

namespace Vantrel::Sim {

// A record's price, and back.
std::int32_t ToThousandths(Currency Price);
Currency FromThousandths(std::int32_t Price);

struct TLevel {
    Currency Price;
    int Volume = 0;
};
using TLevels = std::vector<TLevel>; // best first, at most BookDepth

class TQuoteBuilder {
public:
    TQuoteBuilder(std::string_view Code, TSecurityKind Kind);
    explicit TQuoteBuilder(const TQuoteRec& Rec) : FRec(Rec) {}

    // Also opens the day and widens its range.
    TQuoteBuilder& Last(Currency Price);
    TQuoteBuilder& PrevClose(Currency Price);
    TQuoteBuilder& Day(Currency Open, Currency High, Currency Low);
    TQuoteBuilder& Volume(int Traded);
    TQuoteBuilder& Bids(const TLevels& Levels);
    TQuoteBuilder& Asks(const TLevels& Levels);
    // Five levels a side, a tick apart, each with the volume.
    TQuoteBuilder& Book(Currency Bid1, Currency Ask1, Currency Tick, int Volume);
    TQuoteBuilder& Limits(Currency Down, Currency Up);
    TQuoteBuilder& Suspended(bool Suspended = true);
    TQuoteBuilder& Stamp(int Minute, int Second);

    const TQuoteRec& Rec() const { return FRec; }
    operator TQuoteRec() const { return FRec; }

private:
    TQuoteRec FRec;
};

// An empty record whose kind is told from the code: futures, the index, or a security of either exchange.
TQuoteBuilder Quote(std::string_view Code);

} // namespace Vantrel::Sim
