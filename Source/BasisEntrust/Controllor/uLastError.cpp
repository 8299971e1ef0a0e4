/*
 * Keeps one refusal text per thread in a guarded map inside a singleton, keyed by thread id. An
 * operation clears its thread's text at the start and sets it on failure, and the caller reads it
 * afterwards on the same thread.
 */
#include "uLastError.h"

#include "uOrderValue.h"
#include "uSingleton.h"
#include "uSync.h"
#include "uThreads.h"

#include <unordered_map>

namespace Vantrel::Basis {
namespace {

// Not thread-local storage, which would keep the library loaded for as long as the host's threads live.
class TLastErrors final : public TSingleton {
public:
    static constexpr std::string_view ClassName = "TLastErrors";

    TGuarded<std::unordered_map<std::int64_t, std::string>> ByThread;
};

} // namespace

// Looks only for an existing singleton, so asking before any text was set creates nothing.
std::string GetLastErrorText() {
    auto* Errors = TSingleton::Existing<TLastErrors>();
    if (!Errors)
        return {};
    return Errors->ByThread.Update([](const auto& Texts) {
        const auto Found = Texts.find(CurrentThreadId());
        return Found == Texts.end() ? std::string() : Found->second;
    });
}

void SetLastErrorText(std::string Text) {
    TSingleton::Instance<TLastErrors>().ByThread.Update([&](auto& Texts) {
        // Erasing rather than storing an empty text keeps the map to threads that have a reason.
        if (Text.empty())
            Texts.erase(CurrentThreadId());
        else
            Texts[CurrentThreadId()] = std::move(Text);
    });
}

bool Refuse(std::string_view Reason) {
    SetLastErrorText(std::string(Reason));
    return false;
}

bool OnLegs(TLeg Which, const std::function<bool()>& OnStocks, const std::function<bool()>& OnFutures) {
    std::string Reasons;
    const auto Run = [&](const std::function<bool()>& Action, std::string_view Label, std::string_view End) {
        SetLastErrorText({});
        const bool Ok = Action();
        if (const std::string Reason = GetLastErrorText(); !Ok && !Reason.empty())
            Reasons.append(Label).append(Reason).append(End);
        return Ok;
    };
    // Each result is stored before the two are joined, so a success with the stocks does not skip
    // the futures. If only the futures fail, the answer is true and the text holds their reason.
    const bool Stocks = HasStocks(Which) && Run(OnStocks, "现货:", "\n\r");
    const bool Futures = HasFutures(Which) && Run(OnFutures, "期货:", {});
    SetLastErrorText(Reasons);
    return Stocks || Futures;
}

} // namespace Vantrel::Basis
