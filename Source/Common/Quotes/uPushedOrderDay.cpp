/*
 * Reads order terms and entry times from host records and picks the day an order counts for when
 * midnight passes between sending and answer.
 */
#include "uPushedOrderDay.h"

#include "uCodeTables.h"
#include "uFormat.h"
#include "uFutureRecordIntf.h"
#include "uStockRecordIntf.h"
#include "uText.h"

namespace Vantrel {

TOrderTerms TermsOf(IFundEntrustRecord& Pushed) {
    return {DirectionIndexOfChar(Pushed.GetEntrustBs()), Pushed.GetEntrustAmount().Trunc(),
            StrToIntDef(Pushed.GetEntrustTime())};
}

TOrderTerms TermsOf(IFutureEntrustRecord& Pushed) {
    return {Pushed.GetEntrustBs(), Pushed.GetEntrustAmount(), Pushed.GetEntrustTime()};
}

int DayOfEntry(int SentDay, int AnsweredDay, std::optional<int> Entered) {
    constexpr int Noon = 120000;
    // Sent on 20240105 and answered on 20240106, an entry at 15 (00:00:15) gives 20240106; 235959,
    // or the -1 of an unreadable text, gives 20240105.
    return AnsweredDay > SentDay && Entered && *Entered >= 0 && *Entered < Noon ? AnsweredDay : SentDay;
}

std::optional<int> EntryTimeIn(std::string_view Text) {
    const std::string Entered = Trim(Text);
    return Entered.empty() ? std::nullopt : std::optional(StrToIntDef(Entered, -1));
}

} // namespace Vantrel
