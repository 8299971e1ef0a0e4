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

void TCancelsSent::Note(std::string_view Account, std::string_view EntrustNo) {
    const int Today = Clock::Today().ToYMD();
    const std::scoped_lock Guard(FGuard);
    if (FDate != Today) {
        FKeys.clear();
        FDate = Today;
    }
    FKeys.insert(KeyOf(Account, EntrustNo));
}

bool TCancelsSent::Contains(std::string_view Account, std::string_view EntrustNo) const {
    const int Today = Clock::Today().ToYMD();
    const std::scoped_lock Guard(FGuard);
    return FDate == Today && FKeys.contains(KeyOf(Account, EntrustNo));
}

void TCancelsSent::Forget(std::string_view Account, std::string_view EntrustNo) {
    const std::scoped_lock Guard(FGuard);
    if (const auto Found = FKeys.find(KeyOf(Account, EntrustNo)); Found != FKeys.end())
        FKeys.erase(Found);
}

std::string_view UnansweredReason(const TOrderSeen& Order) {
    TCancelsSent& Sent = TCancelsSent::Instance();
    if (IsFinal(Order.State) || !Order.HasRest) {
        Sent.Forget(Order.Account, Order.EntrustNo);
        return {};
    }
    // The exchange has refused the cancel: the order rests as it did.
    if (Order.State == TEntrustState::CancelRejected)
        Sent.Forget(Order.Account, Order.EntrustNo);
    if (IsCancelOpen(Order.State) || Sent.Contains(Order.Account, Order.EntrustNo))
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
