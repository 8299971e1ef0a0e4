// One stock fill in a held basket of N members that both live baskets follow: from the host's callback through
// the book's thread, the fee, the cost, the arbitrage record and the business log, until the follow-up has
// written the elements and told the live baskets. The time is the mean over a burst.

#include "uBookOrders.h"
#include "uListedStocks.h"
#include "uThreads.h"

#include <benchmark/benchmark.h>

namespace Vantrel::Basis {
namespace {

constexpr int BurstSize = 3000;
constexpr int OrderAmount = 900'000;
constexpr Currency Price = ListedPrice;

// One resting order for each member.
std::vector<Sim::TOrder> OpenPosition(TBasisRig& Rig, const TBasisRig::TMembers& Members) {
    Rig.Exchange().SetFillMode(Sim::TFillMode::None);
    Rig.Exchange().SetCash(Sim::StockAccountID, Price * OrderAmount * 2 * Members.size());
    Rig.LoadLive(TArbSide::Open, Members);
    Rig.LoadLive(TArbSide::Close, Members);
    Rig.Controllor().InitArbNoCounter(Rig.Held().Get(), TArbSide::Open, TLeg::Both, 0);

    std::vector<TStockOrder> Orders;
    for (const auto& Member : Members)
        Orders.push_back({Member.Code, OrderAmount, Price});
    PlacePackage(Rig, *Rig.Held(), *NewStockPackage(Rig, TArbSide::Open, Orders));
    Rig.Settle();
    return Rig.Exchange().Orders();
}

void OrderPush(benchmark::State& State) {
    TBasisRig Rig(AsInUse);
    const auto Orders = OpenPosition(Rig, ListStocks(Rig, State.range(0), 1000));
    Sim::TAccount& Account = Rig.Exchange().StockAccount();

    // Each push fills one more share of the next order.
    std::size_t Sent = 0;
    std::vector<Ref<IFundEntrustRecord>> Burst(BurstSize);
    while (State.KeepRunningBatch(BurstSize)) {
        State.PauseTiming();
        for (auto& Record : Burst) {
            const int Filled = static_cast<int>(Sent / Orders.size()) + 1;
            Record =
                StockPush(Orders[Sent++ % Orders.size()], TEntrustState::PartFilled, Filled, Price * Filled);
        }
        State.ResumeTiming();
        for (const auto& Record : Burst)
            Account.Push(TDataKind::Entrusts, TChangeKind::Modified, Record.Get());
        Rig.Settle();
    }

    const auto Followed = Rig.Live(TArbSide::Open)->GetMembersExt().front();
    if (Rig.Held()->GetValue("OSpotBalance") != CurrToStr(Price * Sent) ||
        Rig.Held()->GetArbInfoList()->GetArbInfoAt(0)->GetFundBalance() != Price * Sent ||
        Followed->GetHoldAmount() != Rig.Held()->GetHoldItem(Followed->GetCode())->GetHoldAmount())
        State.SkipWithError("The fills did not run through the whole book");
}
BENCHMARK(OrderPush)->Arg(50)->Arg(300)->Arg(1000)->UseRealTime();

} // namespace
} // namespace Vantrel::Basis
