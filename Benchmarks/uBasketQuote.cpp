// One changed member price of a live open basket, from the host's callback through fees, market value, the
// quote watch and the impact figures; and what it takes to build such a basket.

#include "uBasisProbes.h"
#include "uBasisRig.h"
#include "uListedStocks.h"

#include <benchmark/benchmark.h>

namespace Vantrel::Basis {
namespace {

// 2,500 shares of each of as many stocks of their own, which reach into the third level of a quote's book.
Ref<IBasket> StoreWideBasket(TBasisRig& Rig, std::int64_t Count) {
    auto Basket = Rig.Baskets()->CreateBasket("wide");
    for (const auto& [Code, Amount] : ListStocks(Rig, Count, 2500))
        Basket->AddItem(Code, Code, Amount, 0.1_cur);
    return Basket;
}

void BasketQuote(benchmark::State& State) {
    TBasisRig Rig(AsInUse);
    const auto Live = Rig.Live(TArbSide::Open);
    Live->ChangeBasket(StoreWideBasket(Rig, State.range(0)).Get(), NearContract);
    Live->SetMultiples(1);
    Rig.Settle();

    // Every member at one price and then at another, so that each record changes its member's.
    std::vector<TQuoteRec> Arriving;
    for (const Currency Price : {10.05_cur, 10.06_cur})
        for (const auto& Member : Live->GetMembers())
            Arriving.push_back(Traded(Member->GetCode(), ListedPrice)
                                   .Last(Price)
                                   .Book(Price - 0.01_cur, Price + 0.01_cur, 0.01_cur, 1000));

    Sim::TQuoteHub& Host = Rig.Services().Quotes();
    std::size_t Next = 0;
    for ([[maybe_unused]] auto Iteration : State) {
        Host.Push(Arriving[Next]);
        Next = Next + 1 == Arriving.size() ? 0 : Next + 1;
    }

    const auto First = Live->GetItemExtAt(0);
    if (First->GetImpactPoint() != 0.15_cur || First->GetFee(TBuySell::Buy) == 0 || Live->GetHasAbnormal())
        State.SkipWithError("The quotes did not take the whole path");
}
BENCHMARK(BasketQuote)->Arg(50)->Arg(300)->Arg(1000);

void BasketBuild(benchmark::State& State) {
    TBasisRig Rig(AsInUse);
    const auto Source = StoreWideBasket(Rig, State.range(0));
    const auto Live = Rig.Live(TArbSide::Open);
    for ([[maybe_unused]] auto Iteration : State)
        Live->ChangeBasket(Source.Get(), NearContract);
}
BENCHMARK(BasketBuild)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Vantrel::Basis
