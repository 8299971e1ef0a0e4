/*
 * Adds up the selected members of the live basket for one direction, each through AddMember, into
 * a single TOrderValue. The sums are taken member by member from current quotes, and the start and
 * end are logged with the time taken.
 */
#include "uOrderValue.h"

#include "uBasisCommon.h"
#include "uPairMembers.h"
#include "uSystemFunc.h"

#include <algorithm>

namespace Vantrel::Basis {
namespace {

void AddMember(TOrderValue& Value, IBasketItemExt& Member, TArbSide Direct) {
    const TQuoteRec Quote = Member.GetQuoteRec();
    const TQuoteState Status = Member.GetStatus();
    const bool IsSuspended = Status == TQuoteState::Suspended;
    const Currency Last = TBasisCommon::GetQuotePrice(&Quote, TPriceKind::Last);
    const Currency Price = IsSuspended ? TBasisCommon::GetQuotePrice(&Quote, TPriceKind::PrevClose) : Last;
    const int Ordered = Member.GetEntrustAmount();
    const std::int64_t Wanted = (MultiplesOf(Member) * Member.GetAmount()).Trunc();

    const bool IsSale = Direct == TArbSide::Close;
    // A purchase counts as missing only if nothing is ordered and nothing covers the member; a
    // sale needs no more than that nothing is ordered.
    const bool IsMissing = Ordered == 0 && (IsSale || Member.GetCoveredAmount() == 0);
    const bool IsShort = IsSale && Wanted > Ordered;
    if (IsMissing)
        Value.MissingCodes += Member.GetCode() + ' ';
    if (IsShort)
        Value.ShortCodes += Member.GetCode() + ' ';
    // One sum even if both flags are set. A sale of 300 out of 500 wanted at 10 adds 2,000; with
    // nothing ordered it adds 5,000 once, though the code enters both lists.
    if (IsMissing || IsShort)
        Value.Missing += Price * (Wanted - Ordered);

    Value.Ordered += Last * Ordered;
    if (IsSuspended || Status == BlockingLimit(Direct))
        Value.Blocked += Price * Ordered;
}

} // namespace

Currency MultiplesOf(IBasketItemExt& Member) {
    // A negative multiple counts as 0, so the member wants no shares.
    return std::max<Currency>(Member.GetMultiples(), 0);
}

TOrderValue CalEntrustMarketValue(IBasisControllor& Controllor, TArbSide Direct) {
    const TStopwatch Stopwatch;
    Controllor.StockLogicMessage(Format("计算委托市值开始: %d", GetTickCountEx()));
    TOrderValue Value;
    for (const auto& Member : LiveBasketOf(Controllor, Direct)->GetMembersExt())
        if (Member->GetSelected())
            AddMember(Value, *Member, Direct);
    Controllor.StockLogicMessage(
        Format("计算委托市值结束:%d 用时=%d", GetTickCountEx(), Stopwatch.ElapsedMs()));
    return Value;
}

} // namespace Vantrel::Basis
