// The fixture of the bond engine's trading tests.
#pragma once

#include "uBondRig.h"
#include "uHostTest.h"
#include "uNotifier.h"

namespace Vantrel::Bond {

using Sim::TFillMode;
using testing::ElementsAre;
using testing::IsEmpty;

inline constexpr TArbSide Open = TArbSide::Open;
inline constexpr TArbSide Close = TArbSide::Close;

// The kinds of the notices that a source sends, from whichever thread.
class TNoticeLog {
public:
    explicit TNoticeLog(IInterface* Source)
        : FSubscription(Source, this, FGate.Bind<&TNoticeLog::OnChange>(this)) {}

    std::ptrdiff_t Count(TChangeKind Kind) const {
        const auto Kinds = FKinds.Get();
        return std::count(Kinds.begin(), Kinds.end(), Kind);
    }

private:
    void OnChange(TChangeKind Kind, IInterface*) {
        FKinds.Update([Kind](auto& Kinds) { Kinds.push_back(Kind); });
    }

    TGuarded<std::vector<TChangeKind>> FKinds;
    TCallGate FGate;
    TSubscription FSubscription;
};

// Keeps the push thread in a notice, so that further pushes pile up behind it.
class TPushJam {
public:
    explicit TPushJam(IBondArbDataList& Records)
        : FSubscription(&Records, this, FGate.Bind<&TPushJam::OnChange>(this)) {}
    ~TPushJam() { FOver.SetEvent(); }

    void AwaitJam() { FJammed.Wait(); }

private:
    void OnChange(TChangeKind Kind, IInterface*) {
        if (Kind == TChangeKind::Modified && !IsMainThread()) {
            FJammed.SetEvent();
            FOver.Wait();
        }
    }

    TEvent FJammed;
    TEvent FOver;
    TCallGate FGate;
    TSubscription FSubscription;
};

class TTradingTest : public testing::Test, public TBondRig {
protected:
    // The numbers of an order on each leg that rests at the exchange.
    struct TResting {
        int Bond = 0;
        int Futures = 0;
    };

    TResting RestPair(int Bonds, int Lots) {
        Exchange().SetFillMode(TFillMode::None);
        EXPECT_TRUE(TradePair(Open, Bonds, Lots));
        return {Exchange().Orders({.Code = BondCode}).back().No,
                Exchange().Orders({.Code = NearContract}).back().No};
    }

    // A pair of that side whose legs fill whole at the prices given.
    void FillPair(TArbSide Side, int Bonds, int Lots, Currency BondPrice, Currency FutuPrice) {
        Exchange().SetFillMode(TFillMode::None);
        ASSERT_TRUE(TradePair(Side, Bonds, Lots));
        Exchange().Fill(Exchange().Orders({.Code = BondCode}).back().No, Bonds, BondPrice);
        Exchange().Fill(Exchange().Orders({.Code = NearContract}).back().No, Lots, FutuPrice);
        Settle();
    }

    int ArbNo() { return Pair()->GetArbNo(); }

    // The business log since the last look, each line after its level.
    TStrings TakeLog() {
        TStrings Lines;
        for (const auto& Line : LogLines())
            Lines.push_back(Format("%d %s", static_cast<int>(Line.Level), Line.Text));
        ClearLogs();
        return Lines;
    }
};

} // namespace Vantrel::Bond
