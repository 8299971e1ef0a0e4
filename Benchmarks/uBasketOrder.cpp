// Buying a basket of N members from the main thread, a tick above the best ask, into an empty book. BasketOrder
// times the call until the host has the package in hand. BasketOrderRecorded times all of it: the exchange
// takes the orders, and the book records them and saves its file.

#include "uListedStocks.h"
#include "uSimExchange.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace Vantrel::Basis {
namespace {

using TWallClock = std::chrono::steady_clock;

enum class TUntil { HostEntered, Returned };

constexpr int Shares = 1000;
// Every order stays in the ledger, so their number is fixed.
constexpr int Rounds = 30;

void TimeBasketOrder(benchmark::State& State, TUntil Until) {
    const std::int64_t Count = State.range(0);
    TBasisRig Rig(AsInUse);
    Rig.Exchange().SetFillMode(Sim::TFillMode::None);
    Rig.Exchange().SetCash(Sim::StockAccountID, ListedPrice * Shares * 2 * Count * Rounds);
    Rig.LoadLive(TArbSide::Open, ListStocks(Rig, Count, Shares));

    TWallClock::time_point Entered;
    Rig.Exchange().OnBatchEntrust.Set([&](IDataList2529&) { Entered = TWallClock::now(); });
    IBasisControllor& Controllor = Rig.Controllor();
    const auto Held = Rig.Held();
    const TPriceLevelRec Prices{.FutuPrice = 0, .BondLevel = TPriceKind::Ask1, .BondOffset = 1};

    for ([[maybe_unused]] auto Iteration : State) {
        Held->ClearAll();
        Rig.Settle();
        const auto Called = TWallClock::now();
        const TOrderResult Result = Controllor.BuyStockBasket(Held.Get(), Prices, nullptr);
        const auto End = Until == TUntil::HostEntered ? Entered : TWallClock::now();
        State.SetIterationTime(std::chrono::duration<double>(End - Called).count());

        Rig.Settle();
        if (!Result.Ok || Controllor.GetDirCount(TArbSide::Open) != Count || Held->GetCount() != Count)
            State.SkipWithError("Not every member was ordered and recorded");
    }
}

void BasketOrder(benchmark::State& State) {
    TimeBasketOrder(State, TUntil::HostEntered);
}

void BasketOrderRecorded(benchmark::State& State) {
    TimeBasketOrder(State, TUntil::Returned);
}

void Widths(benchmark::internal::Benchmark* Benchmark) {
    Benchmark->Arg(50)->Arg(300)->Arg(1000)->Iterations(Rounds)->UseManualTime()->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BasketOrder)->Apply(Widths);
BENCHMARK(BasketOrderRecorded)->Apply(Widths);

} // namespace
} // namespace Vantrel::Basis
