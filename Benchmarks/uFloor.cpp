// The least that any quote handler does. The other benchmarks' targets are multiples of it from the same run.

#include "uFormat.h"
#include "uQuoteRec.h"
#include "uText.h"

#include <benchmark/benchmark.h>

#include <mutex>
#include <vector>

namespace Vantrel {
namespace {

void Floor(benchmark::State& State) {
    constexpr int CodeCount = 300;
    std::vector<TQuoteRec> Arriving(CodeCount);
    TTextMap<TQuoteRec> Latest;
    for (int Number = 600000; TQuoteRec & Rec : Arriving) {
        SetFieldText(Rec.Key.Code, IntToStr(Number++));
        Latest.emplace(Rec.Key.CodeText(), Rec);
    }

    std::mutex Lock;
    std::size_t Next = 0;
    for ([[maybe_unused]] auto Iteration : State) {
        const TQuoteRec& Rec = Arriving[Next];
        Next = (Next + 1) % CodeCount;

        const std::scoped_lock Guard(Lock);
        Latest.find(Rec.Key.CodeText())->second = Rec;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Floor);

} // namespace
} // namespace Vantrel
