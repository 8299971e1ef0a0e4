#include "uRecurringFailures.h"

#include "uClock.h"
#include "uLogs.h"
#include "uText.h"

namespace Vantrel {
namespace {

class TRecurringFailures final : public TSingleton {
public:
    static constexpr std::string_view ClassName = "TRecurringFailures";

    bool IsDue(std::string_view Text) {
        return FQuietUntil.Update([&, Now = Clock::Ticks()](auto& QuietUntil) {
            std::erase_if(QuietUntil, [&](const auto& Entry) { return Entry.second <= Now; });
            return QuietUntil.try_emplace(std::string(Text), Now + FailureRepeatMs).second;
        });
    }

private:
    TGuarded<TTextMap<TTicks>> FQuietUntil;
};

} // namespace

void ReportRecurringFailure(std::string_view Text) {
    if (!TSingleton::HasRegistry() || TSingleton::Instance<TRecurringFailures>().IsDue(Text))
        ReportFailure(Text);
    else
        DebugLog(ModuleName, Text);
}

} // namespace Vantrel
