#include "uSaveFailures.h"

#include "uClock.h"
#include "uLogs.h"
#include "uText.h"

namespace Vantrel {
namespace {

class TSaveFailures final : public TSingleton {
public:
    static constexpr std::string_view ClassName = "TSaveFailures";

    bool IsDue(std::string_view Text) {
        return FQuietUntil.Update([&, Now = Clock::Ticks()](auto& QuietUntil) {
            std::erase_if(QuietUntil, [&](const auto& Entry) { return Entry.second <= Now; });
            return QuietUntil.try_emplace(std::string(Text), Now + SaveFailureRepeatMs).second;
        });
    }

private:
    TGuarded<TTextMap<TTicks>> FQuietUntil;
};

} // namespace

void ReportSaveFailure(std::string_view Text) {
    if (!TSingleton::HasRegistry() || TSingleton::Instance<TSaveFailures>().IsDue(Text))
        ReportFailure(Text);
    else
        DebugLog(ModuleName, Text);
}

} // namespace Vantrel
