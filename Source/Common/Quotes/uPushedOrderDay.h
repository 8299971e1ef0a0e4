// Which day's order a pushed record is about when it names no date. The exchange numbers orders afresh each
// day, so one number may belong to today's order and to orders of earlier days; and a fill made in the last
// moment before midnight may be pushed after it. Any thread.
#pragma once

#include "uCodes.h"
#include "uDateTime.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace Vantrel {

class IFundEntrustRecord;
class IFutureEntrustRecord;

// What is known of an order besides its number; Unknown or 0 where nothing is.
struct TOrderTerms {
    TBuySell Side = TBuySell::Unknown;
    std::int64_t Amount = 0;
    int Time = 0; // of day, as the host enters orders: HHMMSS
};

// The time of day as the host enters orders.
constexpr int EntryTimeOf(TDateTime Moment) {
    const std::int64_t Seconds = Moment.Time().MSecs() / 1000;
    return static_cast<int>(Seconds / 3600 * 10000 + Seconds / 60 % 60 * 100 + Seconds % 60);
}

// The day, as YYYYMMDD, on which the exchange took an order sent on SentDay, where the host tells no date:
// SentDay, unless the date moved on to AnsweredDay while the host answered and the host entered the order
// (Entered: HHMMSS, when it says) in the morning, that is after midnight. A host whose clock is a few seconds
// off the program's still enters an order sent before midnight in the evening.
int DayOfEntry(int SentDay, int AnsweredDay, std::optional<int> Entered);
// The entry time (HHMMSS) in the host's text for it, when it gives one; -1 for one that is not a number.
std::optional<int> EntryTimeIn(std::string_view Text);

// What the host's record tells of its order.
TOrderTerms TermsOf(IFundEntrustRecord& Pushed);
TOrderTerms TermsOf(IFutureEntrustRecord& Pushed);

// Whether nothing that both know of the order differs.
constexpr bool Fits(const TOrderTerms& Known, const TOrderTerms& Pushed) {
    const auto Differs = [](auto Mine, auto Told, auto None) { return Mine != None && Told != Mine; };
    return !Differs(Known.Side, Pushed.Side, TBuySell::Unknown) &&
           !Differs(Known.Amount, Pushed.Amount, std::int64_t{0}) && !Differs(Known.Time, Pushed.Time, 0);
}

// The day, as YYYYMMDD, of the order that a record pushed at the moment Came is about, among those with its
// number. It is Today's, unless the record was entered at a later time of day than Came, which no order of
// Came's day can be, and today's order (when there is one) does not fit it: then it is that of the latest
// earlier day whose order fits, or Today's when none does. TodaysOrder answers the terms of today's order, if
// any; EarlierOrders the (day, terms) of each order of the number from a day before Today. Both are asked only
// for a record entered later in the day, which is rare.
template <class TTodaysOrder, class TEarlierOrders>
int DayOfPushedOrder(const TOrderTerms& Pushed, TDateTime Came, int Today, TTodaysOrder TodaysOrder,
                     TEarlierOrders EarlierOrders) {
    if (Pushed.Time <= EntryTimeOf(Came))
        return Today;
    if (const std::optional<TOrderTerms> Known = TodaysOrder(); Known && Fits(*Known, Pushed))
        return Today;
    int Latest = 0;
    for (const auto& [Day, Terms] : EarlierOrders())
        if (Day < Today && Day > Latest && Fits(Terms, Pushed))
            Latest = Day;
    return Latest != 0 ? Latest : Today;
}

} // namespace Vantrel
