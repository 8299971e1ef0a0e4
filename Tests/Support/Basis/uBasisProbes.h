// Small aids of the monitor's and the baskets' tests.
#pragma once

#include "uNotifier.h"
#include "uSimQuoteBuilder.h"

#include <vector>

namespace Vantrel::Basis {

// A security that has traded at its previous close, with a deep book that starts one tick to either side.
inline Sim::TQuoteBuilder Traded(std::string_view Code, Currency Last, Currency Tick = 0.01_cur) {
    constexpr int Deep = 100'000;
    return Sim::Quote(Code).PrevClose(Last).Last(Last).Volume(Deep).Book(Last - Tick, Last + Tick, Tick, Deep);
}

// Keeps the notices of one source.
class TNoticeProbe {
public:
    struct TNotice {
        TChangeKind Kind;
        const IInterface* Item;

        bool operator==(const TNotice&) const = default;
    };
    using TNotices = std::vector<TNotice>;

    explicit TNoticeProbe(IInterface* Source)
        : FSubscription(Source, this, FGate.Bind<&TNoticeProbe::OnChange>(this)) {}

    // Those since the last call.
    TNotices Take() { return FNotices.Exchange({}); }

private:
    void OnChange(TChangeKind Kind, IInterface* Item) {
        FNotices.Update([&](TNotices& Notices) { Notices.push_back({Kind, Item}); });
    }

    TGuarded<TNotices> FNotices;
    TCallGate FGate;
    TSubscription FSubscription;
};

} // namespace Vantrel::Basis
