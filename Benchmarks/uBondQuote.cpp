// One changed bond price among N bonds and three contracts: from the host's callback through the quote service,
// the bond's yield, duration and convexity and its pairs' figures to a subscriber's notices.

#include "uHostRig.h"
#include "uVantrelMonitor.h"

#include <benchmark/benchmark.h>

namespace Vantrel::Bond {
namespace {

constexpr int ContractCount = 3;

std::string CodeOfCopy(int Number) {
    return IntToStr(900000 + Number);
}

// Has the host list Count bonds: copies of the market's own, in turn, under new codes. Answers their prices.
std::vector<Currency> ListCopies(THostRig& Rig, int Count) {
    Sim::TInfoService& Requests = Rig.Requests();
    const Sim::TRows Originals = Requests.SetAnswer(FN_BOND_ELEMENTS, {})({{"Bonds", "1,|2,"}});
    const auto ParamsOf = Requests.SetAnswer(FN_CALC_PARAMS, {});
    const std::string Contracts = Join(Rig.Market().Codes(Sim::TSecurityType::BondFutures), ",");

    Sim::TRows Bonds;
    Sim::TRows Params;
    std::vector<Currency> Prices;
    for (int Number = 0; Number < Count; ++Number) {
        Sim::TFields& Bond =
            Bonds.emplace_back(Originals.at(static_cast<std::size_t>(Number) % Originals.size()));
        Prices.push_back(Sim::FromThousandths(Rig.Market().GetQuote(Bond["Code"])->Prices.Last));
        for (auto Row : ParamsOf({{"Bonds", Bond["Market"] + "," + Bond["Code"]}, {"Contracts", Contracts}})) {
            Row["BondCode"] = CodeOfCopy(Number);
            Params.push_back(Row);
        }
        Bond["Code"] = CodeOfCopy(Number);
    }
    Requests.SetRows(FN_BOND_ELEMENTS, Bonds);
    Requests.SetRows(FN_CALC_PARAMS, Params);
    return Prices;
}

void BondQuote(benchmark::State& State) {
    THostRig Rig(AsInUse);
    const int Count = static_cast<int>(State.range(0));
    const std::vector<Currency> Prices = ListCopies(Rig, Count);
    const Ref<IVantrelMonitor> Monitor = GetVantrelMonitor();
    Rig.Settle();

    // Each bond comes round at another price every time, so the search for its yield takes another course.
    std::vector<TQuoteRec> Arriving;
    for (int Number = 0; Number < Count; ++Number)
        Arriving.push_back(Sim::Quote(CodeOfCopy(Number)).Last(Prices[static_cast<std::size_t>(Number)]));
    constexpr int PriceSteps = 101;

    std::int64_t Notices = 0;
    auto OnChange = [&](TChangeKind, IInterface*) { ++Notices; };
    const TSubscription Subscription(Monitor.Get(), &State, TChangeHandler::Of(OnChange));

    std::size_t Sent = 0;
    for ([[maybe_unused]] auto Iteration : State) {
        TQuoteRec Rec = Arriving[Sent % Arriving.size()];
        Rec.Prices.Last += static_cast<int>(Sent++ / Arriving.size() % PriceSteps);
        Rig.PushQuote(Rec);
    }

    const auto Pair = Monitor->GetItem(0);
    if (Notices != State.iterations() * ContractCount || Pair->GetBondItem()->GetRealConvexity() <= 0 ||
        Pair->GetCarry() == 0)
        State.SkipWithError("The quotes did not run through the whole calculation");
}
BENCHMARK(BondQuote)->Arg(30)->Arg(300);

} // namespace
} // namespace Vantrel::Bond
