// Whether the legs of a re-order may go now. A step that orders again what cancels left sends its legs only
// once every order of its side that can still change what either leg owes has been answered by the exchange: a
// cancel that was sent and is not yet confirmed, or an order that the exchange has not yet taken or numbered.
// While one is not, neither leg goes, for the two would be ordered from figures of which one is about to move.
//
// Any thread may call them. The cancels sent are kept under a lock of their own, which is taken under any other
// and takes none.
#pragma once

#include "uCodes.h"
#include "uSingleton.h"

#include <functional>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel {

// The words of a leg that waits for its cancel.
inline constexpr std::string_view CancelsOpenText = "撤单尚未完成";
// And for an order that the exchange has not answered yet.
inline constexpr std::string_view OrderUnansweredText = "委托尚未确认";

// One order of a leg as the program has it.
struct TOrderSeen {
    std::string Account;
    std::string EntrustNo; // empty or "0" while the host has not numbered it
    TEntrustState State = TEntrustState::Reported;
    bool HasRest = true; // some of it neither filled nor cancelled
    std::string Code{};  // for a leg of several securities
};

// The cancels that this program has sent today, by account and order number, and what their orders have shown
// since. An order that ends is let go of when it is next asked about.
//
// An order whose cancel was refused shows 撤废 until it next changes. Once it is cancelled again, that 撤废 is
// the answer to the earlier cancel, not to the new one: only a 撤废 that the order has shown since the new
// cancel went out, or one that it did not show when it went, says that the new one was refused as well. Each
// refusal answers one cancel: while an earlier cancel's answer is still to come, the first 撤废 shown after the
// new cancel went may be that earlier one's, and the new one waits for its own. Once every cancel taken has
// its refusal, the order rests without one, whatever it shows next.
class TCancelsSent final : public TSingleton {
public:
    static constexpr std::string_view ClassName = "TCancelsSent";
    static TCancelsSent& Instance() { return TSingleton::Instance<TCancelsSent>(); }

    // Before the host is asked to cancel the order, with the state that the program shows for it then: what the
    // order shows from then on is news of this cancel, also what the host pushes before the request returns.
    void Sending(std::string_view Account, std::string_view EntrustNo, TEntrustState Shown);
    // The host's reply to the request. A cancel that it took keeps the order's legs waiting for the answer; one
    // that it refused leaves the order as it was.
    void Sent(std::string_view Account, std::string_view EntrustNo, bool Accepted);
    // A state that the program has taken from the host for the order, from a push or a query.
    void Showing(std::string_view Account, std::string_view EntrustNo, TEntrustState State);
    // Whether a cancel of the order that the host took is still unanswered, the order showing what Order says.
    bool Awaits(const TOrderSeen& Order);

private:
    struct TSent {
        int Taken = 0;        // cancels of the order that the host took and whose answers have not been seen
        int Refusals = 0;     // the times that the order has shown 撤废 since the latest request went
        bool Pending = false; // a request is on its way and not yet replied to
        bool ShowedRefusal = false; // the order showed 撤废 when the latest request went
        bool ShownSince = false;    // it has shown anything since
    };

    // The refusals that the order has shown since the latest request went, showing State now.
    static int RefusalsSeen(const TSent& Cancel, TEntrustState State);
    // Whether what the order shows answers every cancel of it that the host took.
    static bool IsAnswered(const TSent& Cancel, TEntrustState State, bool HasRest);
    // The cancels of the day, given as YYYYMMDD; those of an earlier day are forgotten. The caller holds the
    // lock.
    std::map<std::string, TSent, std::less<>>& Of(int Date);

    std::mutex FGuard;
    int FDate = 0;
    std::map<std::string, TSent, std::less<>> FSent;
};

// Why the order keeps what its leg owes open, or empty when it does not: an order without a rest, or one that
// rests at the exchange and was not asked to cancel or whose cancel was refused, can change it no more.
std::string_view UnansweredReason(const TOrderSeen& Order);

// A leg of a re-order and its side's orders.
struct TLegTiming {
    std::string_view LegName; // 期货, 国债, 现货
    std::string Code;         // empty for a basket: the log names the security that waits
    std::vector<TOrderSeen> Orders;
};

// True when neither leg waits. Otherwise each leg that waits is told to Log, in the words of a leg that is not
// ordered ("期货IF2405未委托：撤单尚未完成"), and the answer is False. Reasons collects the same, as
// "期货:撤单尚未完成", for a caller that leaves them to be shown.
bool MayLegsGo(std::span<const TLegTiming> Legs, const std::function<void(const std::string&)>& Log,
               std::string* Reasons = nullptr);

// How a leg that is not ordered is written to the log, on both engines and both legs.
std::string LegNotOrderedText(std::string_view LegName, std::string_view Code, std::string_view Reason);

} // namespace Vantrel
