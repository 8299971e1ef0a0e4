// Cancels and re-orders of both legs against an exchange that answers when it does, led by a seed: a leg's
// cancels are held for a while or for good, its orders fill in part meanwhile, the pushes race the calls, and
// the program may start again while the answers are on their way.
// After each step, both legs have been ordered again or neither has, unless the one left alone owed nothing
// once every answer was in; once what is owed has gone out, each leg has moved by what the pair ordered; and
// the books equal the ledger.
#include "uBasisRig.h"
#include "uBondRig.h"
#include "uPositionCheck.h"
#include "uSeeds.h"
#include "uSimChance.h"
#include "uVantrelControllor.h"

#include <gmock/gmock.h>

namespace Vantrel::System {
namespace {

using Sim::TFillMode;
using Sim::TPushTiming;
using testing::IsEmpty;

constexpr int Rounds = 30;
constexpr int BondsPerLot = 1000;
// Beyond the longest wait of a cancel and re-order for its answers.
constexpr int LongestWaitMs = (Bond::ReEntrustRounds + 2) * Bond::ReEntrustDelayMs;

class TTimingRun {
public:
    explicit TTimingRun(unsigned Seed) : FChance(Seed, "re-order timing") {}

    int Between(int Low, int High) { return FChance.Whole(Low, High); }
    bool OneIn(int Cases) { return Between(1, Cases) == 1; }

    TPushTiming AnyTiming() {
        constexpr TPushTiming Timings[] = {TPushTiming::Racing, TPushTiming::Early, TPushTiming::CallingThread,
                                           TPushTiming::Mixed};
        return Timings[Between(0, 3)];
    }

    // Some of what rests fills: bonds in whole lots of 100.
    void FillSome(Sim::TExchange& Exchange, int No, int Unit) {
        const auto Order = Exchange.FindOrder(No);
        const int Units = Order && Order->IsOpen() ? Order->Rest() / Unit : 0;
        if (Units > 1 && OneIn(2))
            Exchange.Fill(No, Unit * Between(1, Units - 1));
    }

    // Some of each leg's order fills, and the cancels of a leg, of both or of neither are held.
    void BeforeTheCancels(Sim::TExchange& Exchange, const std::string& Stock, int StockNo, int StockUnit,
                          const std::string& Contract, int FuturesNo) {
        FillSome(Exchange, StockNo, StockUnit);
        FillSome(Exchange, FuturesNo, 1);
        if (OneIn(2))
            Exchange.HoldCancels(Contract);
        if (OneIn(2))
            Exchange.HoldCancels(Stock);
    }

    // While the cancels are on their way: some of what they leave open fills, re-orders fill at once, and the
    // held cancels may be answered.
    void WhileTheyWait(Sim::TExchange& Exchange, int StockNo, int StockUnit, int FuturesNo) {
        FillSome(Exchange, StockNo, StockUnit);
        FillSome(Exchange, FuturesNo, 1);
        Exchange.SetFillMode(TFillMode::Whole);
        if (OneIn(3))
            Exchange.ReleaseCancels();
    }

private:
    Sim::TChance FChance;
};

// The orders sent since the one at Before: of the stock or bond, and of the futures.
std::pair<std::size_t, std::size_t> SentSince(Sim::TExchange& Exchange, std::size_t Before,
                                              std::string_view Stock) {
    std::pair<std::size_t, std::size_t> Sent;
    const auto Orders = Exchange.Orders();
    for (std::size_t Index = Before; Index < Orders.size(); ++Index)
        ++(Orders[Index].Terms.Code == Stock ? Sent.first : Sent.second);
    return Sent;
}

// Either side of the pair, what each leg holds, and what the record says it owes.
struct TPairState {
    int Bonds = 0;
    int Lots = 0;
    int OwedBonds = 0;
    int OwedLots = 0;
};

TPairState PairState(Bond::TBondRig& Rig, TArbSide Side) {
    const Bond::TBondArbFigures Figures = Rig.PairFigures();
    const bool Opens = Side == TArbSide::Open;
    return {Rig.Exchange().Held(Rig.BondCode), Rig.Exchange().HeldShort(Bond::NearContract),
            Opens ? Figures.StockBuyUnReissued : Figures.StockSellUnReissued,
            Opens ? Figures.FutuOpenUnReissued : Figures.FutuCloseUnReissued};
}

void ReOrderBondPairs(unsigned Seed) {
    Bond::TBondRig Rig({.DebugLog = false, .Seed = Seed});
    TTimingRun Run(Seed);
    Sim::TExchange& Exchange = Rig.Exchange();
    Exchange.SetCash(Sim::FuturesAccountID, 100'000'000);
    auto Controllor = Bond::TBondRig::Controllor();
    const int ArbNo = Rig.Pair()->GetArbNo();

    for (int Round = 0; Round < Rounds; ++Round) {
        SCOPED_TRACE(Format("round %d", Round));
        const int HeldLots = Exchange.HeldShort(Bond::NearContract);
        const TArbSide Side = HeldLots >= 1 && Run.OneIn(3) ? TArbSide::Close : TArbSide::Open;
        const int Step = Side == TArbSide::Open ? 1 : -1;
        const int Lots = Run.Between(1, Side == TArbSide::Open ? 3 : std::min(HeldLots, 3));
        const TPriceLevelRec Prices = Bond::TakingPrices(Side);
        const TPairState Start = PairState(Rig, Side);

        Exchange.Pushes().SetTiming(Run.AnyTiming());
        Exchange.SetFillMode(TFillMode::None);
        ASSERT_TRUE(Rig.TradePair(Side, Lots * BondsPerLot, Lots));
        const int BondNo = Exchange.Orders({.Code = Rig.BondCode}).back().No;
        const int FuturesNo = Exchange.Orders({.Code = Bond::NearContract}).back().No;
        Run.BeforeTheCancels(Exchange, Rig.BondCode, BondNo, 100, Bond::NearContract, FuturesNo);
        Rig.Settle();

        const std::size_t Before = Exchange.Orders().size();
        const bool Delayed = Run.OneIn(2);
        if (Delayed)
            Controllor->CancelAndReEntrust(ArbNo, Side, Prices);
        else
            Controllor->CancelEntrust(ArbNo, Side);
        Rig.Pass(Run.Between(0, 600));
        Run.WhileTheyWait(Exchange, BondNo, 100, FuturesNo);
        if (Run.OneIn(4)) {
            Rig.RestartLibrary();
            Controllor = Bond::TBondRig::Controllor();
        }
        if (Delayed) {
            // The answers come within the wait, after it, or before it ends.
            Rig.Pass(Run.Between(0, LongestWaitMs));
            if (Run.OneIn(2))
                Exchange.ReleaseCancels();
            Rig.Pass(LongestWaitMs);
        } else {
            Rig.Settle();
            Controllor->ReEntrust(ArbNo, Side, Prices);
        }
        Rig.Settle();
        const auto [BondsSent, FuturesSent] = SentSince(Exchange, Before, Rig.BondCode);

        Exchange.ReleaseCancels();
        Rig.Settle();
        const TPairState Answered = PairState(Rig, Side);
        if ((BondsSent > 0) != (FuturesSent > 0)) {
            EXPECT_EQ(BondsSent > 0 ? Answered.OwedLots : Answered.OwedBonds, 0)
                << "one leg was ordered again while the other's answer was on its way";
        }
        if (Answered.OwedBonds > 0 || Answered.OwedLots > 0) {
            EXPECT_TRUE(Controllor->ReEntrust(ArbNo, Side, Prices));
        }
        Rig.Settle();
        const TPairState End = PairState(Rig, Side);
        EXPECT_EQ(std::tuple(End.Bonds - Start.Bonds, End.Lots - Start.Lots, End.OwedBonds, End.OwedLots),
                  std::tuple(Step * Lots * BondsPerLot, Step * Lots, 0, 0));
        EXPECT_THAT(Exchange.OpenOrders(), IsEmpty());
        ASSERT_THAT(Rig.Differences(), IsEmpty());
    }
}

TEST(ReOrderTiming, BothBondLegsMoveTogetherWhateverTheExchangesTiming) {
    ForEachSeed("1-3", ReOrderBondPairs);
}

// The index engine's position of one stock and its contracts, opened and cancelled on both legs together.
constexpr std::string_view Stock = "600001";
constexpr TPriceLevelRec ToOpen{.FutuPrice = 0, .FutuLevel = TPriceKind::Bid1, .BondLevel = TPriceKind::Ask1};
// Beyond the longest wait of a cancel-and-replace of both legs for its answers, at the usual delay.
constexpr int LongestIndexWaitMs = 8000;

struct TPositionState {
    int Shares = 0;
    int Lots = 0;
    int OwedShares = 0;
    int OwedLots = 0;
};

TPositionState PositionState(Basis::TBasisRig& Rig) {
    Rig.Settle();
    const auto Held = Rig.Held();
    const auto Item = Held ? Held->GetHoldItem(Stock) : nullptr;
    const auto Leg = Held ? Held->GetFutuHold() : nullptr;
    return {Rig.Exchange().Held(std::string(Stock)), Rig.Exchange().HeldShort(std::string(Basis::NearContract)),
            Item ? std::max(Item->GetEntrustAmountNeed(TArbSide::Open), 0) : 0,
            Leg ? std::max(Leg->GetEntrustAmountNeed(TArbSide::Open), 0) : 0};
}

void ReOrderIndexPositions(unsigned Seed) {
    Basis::TBasisRig Rig({.DebugLog = false, .Seed = Seed});
    TTimingRun Run(Seed);
    Sim::TExchange& Exchange = Rig.Exchange();
    Exchange.SetFillMode(TFillMode::None);
    Rig.Market().SetPrice(std::string(Stock), 10);
    Rig.Market().SetPrice(std::string(Basis::NearContract), 3600);
    Basis::IBasisControllor* Controllor = &Rig.Controllor();
    const auto Pass = [&Rig](int MSecs) { Rig.Pass(MSecs, 100); };

    for (int Round = 0; Round < Rounds; ++Round) {
        SCOPED_TRACE(Format("round %d", Round));
        const int Shares = 100 * Run.Between(2, 10);
        const int Lots = Run.Between(1, 3);
        const TPositionState Start = PositionState(Rig);

        Exchange.Pushes().SetTiming(Run.AnyTiming());
        Exchange.SetFillMode(TFillMode::None);
        Rig.LoadLive(TArbSide::Open, {{std::string(Stock), Shares}});
        Controllor->BuyStockBasket(Rig.Held().Get(), ToOpen, nullptr);
        ASSERT_NE(Controllor->DoFutuEntrust(Basis::NearContract, ToOpen, Lots, TArbSide::Open), nullptr);
        Pass(400);
        const int StockNo = Exchange.Orders({.Code = std::string(Stock)}).back().No;
        const int FuturesNo = Exchange.Orders({.Code = std::string(Basis::NearContract)}).back().No;
        Run.BeforeTheCancels(Exchange, std::string(Stock), StockNo, 100, std::string(Basis::NearContract),
                             FuturesNo);
        Pass(400);

        const std::size_t Before = Exchange.Orders().size();
        const bool Delayed = Run.OneIn(2);
        if (Delayed)
            Controllor->CancelAndReEntrustBoth(Rig.Held().Get(), TArbSide::Open, ToOpen, TLeg::Both);
        else
            Controllor->CancelEntrustBoth(Rig.Held().Get(), TArbSide::Open, TLeg::Both);
        Pass(Run.Between(0, 600));
        Run.WhileTheyWait(Exchange, StockNo, 100, FuturesNo);
        if (Run.OneIn(4)) {
            Rig.RestartLibrary();
            Controllor = &Rig.Controllor();
        }
        if (Delayed) {
            Pass(Run.Between(0, LongestIndexWaitMs));
            if (Run.OneIn(2))
                Exchange.ReleaseCancels();
            Pass(LongestIndexWaitMs);
        } else {
            Pass(400);
            Controllor->ReEntrustBoth(Rig.Held().Get(), TArbSide::Open, ToOpen, TLeg::Both);
        }
        Pass(400);
        const auto [StocksSent, FuturesSent] = SentSince(Exchange, Before, Stock);

        Exchange.ReleaseCancels();
        Pass(400);
        const TPositionState Answered = PositionState(Rig);
        if ((StocksSent > 0) != (FuturesSent > 0)) {
            EXPECT_EQ(StocksSent > 0 ? Answered.OwedLots : Answered.OwedShares, 0)
                << "one leg was ordered again while the other's answer was on its way";
        }
        if (Answered.OwedShares > 0 || Answered.OwedLots > 0) {
            EXPECT_TRUE(Controllor->ReEntrustBoth(Rig.Held().Get(), TArbSide::Open, ToOpen, TLeg::Both));
        }
        Pass(400);
        const TPositionState End = PositionState(Rig);
        EXPECT_EQ(std::tuple(End.Shares - Start.Shares, End.Lots - Start.Lots, End.OwedShares, End.OwedLots),
                  std::tuple(Shares, Lots, 0, 0));
        EXPECT_THAT(Exchange.OpenOrders(), IsEmpty());
        ASSERT_THAT(Sim::LedgerDifferences(Exchange, *Rig.Book()), IsEmpty());
    }
}

TEST(ReOrderTiming, BothIndexLegsMoveTogetherWhateverTheExchangesTiming) {
    ForEachSeed("1-3", ReOrderIndexPositions);
}

} // namespace
} // namespace Vantrel::System
