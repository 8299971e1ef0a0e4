#include "uLegTiming.h"

#include "uClock.h"
#include "uFormat.h"

namespace Vantrel {
namespace {

std::string KeyOf(std::string_view Account, std::string_view EntrustNo) {
    return Format("%s|%s", Account, EntrustNo);
}

bool IsNumbered(std::string_view EntrustNo) {
    return !EntrustNo.empty() && EntrustNo != "0";
}

// Not yet at the exchange, or not yet confirmed by it.
bool IsUnanswered(TEntrustState State) {
    return State == TEntrustState::NotReported || State == TEntrustState::ToReport ||
           State == TEntrustState::Reporting || State == TEntrustState::ToConfirm;
}

bool IsCancelOpen(TEntrustState State) {
    return State == TEntrustState::CancelPending || State == TEntrustState::PartFilledCancelPending;
}

} // namespace

auto TCancelsSent::Of(int Date) -> std::map<std::string, TSent, std::less<>>& {
    if (FDate != Date) {
        FSent.clear();
        FDate = Date;
    }
    return FSent;
}

int TCancelsSent::RefusalsSeen(const TSent& Cancel, TEntrustState State) {
    // A refusal that it shows, did not show when the request went, and was not told of since came after it.
    if (Cancel.Refusals == 0 && !Cancel.ShownSince && !Cancel.ShowedRefusal &&
        State == TEntrustState::CancelRejected)
        return 1;
    return Cancel.Refusals;
}

bool TCancelsSent::IsAnswered(const TSent& Cancel, TEntrustState State, bool HasRest) {
    return IsFinal(State) || !HasRest || RefusalsSeen(Cancel, State) >= Cancel.Taken;
}

void TCancelsSent::Sending(std::string_view Account, std::string_view EntrustNo, TEntrustState Shown) {
    const int Today = Clock::Today().ToYMD();
    const std::scoped_lock Guard(FGuard);
    TSent& Cancel = Of(Today)[KeyOf(Account, EntrustNo)];
    // What the order shows may answer earlier cancels already; it cannot answer this one.
    const int Unanswered = IsAnswered(Cancel, Shown, true) ? 0 : Cancel.Taken - RefusalsSeen(Cancel, Shown);
    Cancel = {.Taken = Unanswered, .Pending = true, .ShowedRefusal = Shown == TEntrustState::CancelRejected};
}

void TCancelsSent::Sent(std::string_view Account, std::string_view EntrustNo, bool Accepted) {
    const int Today = Clock::Today().ToYMD();
    const std::scoped_lock Guard(FGuard);
    auto& Cancels = Of(Today);
    const std::string Key = KeyOf(Account, EntrustNo);
    const auto Found = Cancels.find(Key);
    // Let go of meanwhile, as the day changed: the order was of the eve, which the new day gives up, and the
    // number is the new day's to give to another order, which no cancel has been sent for.
    if (Found == Cancels.end())
        return;
    TSent& Cancel = Found->second;
    Cancel.Pending = false;
    Cancel.Taken += Accepted ? 1 : 0;
    if (Cancel.Taken == 0)
        Cancels.erase(Found);
}

void TCancelsSent::Showing(std::string_view Account, std::string_view EntrustNo, TEntrustState State) {
    const std::scoped_lock Guard(FGuard);
    if (FSent.empty())
        return;
    if (const auto Found = FSent.find(KeyOf(Account, EntrustNo)); Found != FSent.end()) {
        Found->second.ShownSince = true;
        Found->second.Refusals += State == TEntrustState::CancelRejected ? 1 : 0;
    }
}

bool TCancelsSent::Awaits(const TOrderSeen& Order) {
    const int Today = Clock::Today().ToYMD();
    const std::scoped_lock Guard(FGuard);
    auto& Cancels = Of(Today);
    const auto Found = Cancels.find(KeyOf(Order.Account, Order.EntrustNo));
    if (Found == Cancels.end())
        return false;
    if (!IsAnswered(Found->second, Order.State, Order.HasRest))
        return true;
    // A request on its way keeps its entry, so that what is pushed meanwhile is counted for it.
    if (!Found->second.Pending)
        Cancels.erase(Found);
    return false;
}

std::string_view UnansweredReason(const TOrderSeen& Order) {
    if (TCancelsSent::Instance().Awaits(Order))
        return CancelsOpenText;
    if (IsFinal(Order.State) || !Order.HasRest)
        return {};
    if (IsCancelOpen(Order.State))
        return CancelsOpenText;
    if (!IsNumbered(Order.EntrustNo) || IsUnanswered(Order.State))
        return OrderUnansweredText;
    return {};
}

std::string LegNotOrderedText(std::string_view LegName, std::string_view Code, std::string_view Reason) {
    return Format("%s%s未委托：%s", LegName, Code, Reason);
}

bool MayLegsGo(std::span<const TLegTiming> Legs, const std::function<void(const std::string&)>& Log,
               std::string* Reasons) {
    bool MayGo = true;
    for (const TLegTiming& Leg : Legs) {
        std::string_view Reason;
        std::string_view Code = Leg.Code;
        for (const TOrderSeen& Order : Leg.Orders) {
            const std::string_view Why = UnansweredReason(Order);
            // An open cancel is the more telling of the two.
            if (Why.empty() || (!Reason.empty() && (Reason == CancelsOpenText || Why != CancelsOpenText)))
                continue;
            Reason = Why;
            if (Leg.Code.empty())
                Code = Order.Code;
        }
        if (Reason.empty())
            continue;
        MayGo = false;
        if (Log)
            Log(LegNotOrderedText(Leg.LegName, Code, Reason));
        if (Reasons) {
            if (!Reasons->empty())
                Reasons->append("\n\r");
            Reasons->append(Leg.LegName).append(":").append(Reason);
        }
    }
    return MayGo;
}

} // namespace Vantrel
