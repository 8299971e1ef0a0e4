#include "uBasketIntf.h"
#include "uHostTest.h"
#include "uPositionIntf.h"
#include "uTraderAtDesk.h"

#include <fstream>
#include <malloc.h>
#include <unistd.h>

namespace Vantrel::System {
namespace {

constexpr int Members = 300;
constexpr int MostResidentKB = 150 * 1024;
// The resident size creeps until every thread's arena has met its largest burst. What is allocated is the exact
// measure: one byte kept for each quote would be eight times the allowance.
constexpr int MostResidentGrowthKB = 4096;
constexpr int MostAllocatedGrowthKB = 128;
// The market moves that many times as fast as usual, or the test would mostly time the painting of grids.
constexpr int Haste = 20;

long ResidentKB() {
    long Pages = 0;
    long Resident = 0;
    std::ifstream("/proc/self/statm") >> Pages >> Resident;
    return Resident * sysconf(_SC_PAGESIZE) / 1024;
}

long AllocatedKB() {
    const auto Heap = mallinfo2();
    return static_cast<long>(Heap.uordblks + Heap.hblkhd) / 1024;
}

class Memory : public THostTest {
protected:
    Memory() : THostTest({.DebugLog = false, .StartLibrary = false}) {}

    // The quotes of the bonds, the contracts and the index come on top of those that are counted.
    void CountMembersQuotes() {
        for (const auto& Member : Market().IndexBasket())
            Services().Quotes().Register(Market().GetQuote(Member.Code)->Key, 0,
                                         FGate.Bind<&Memory::OnQuote>(this));
        Services().Quotes().Commit(0);
    }

    void PassQuotes(int Count) {
        for (const int End = FQuotes + Count; FQuotes < End;) {
            for (int Step = 1; Step < Haste; ++Step)
                Market().Step();
            Pass(Sim::TMarket::StepMs, Sim::TMarket::StepMs);
        }
    }

private:
    void OnQuote(const TQuoteRec&) { FQuotes.Add(1); }

    TRelaxed<int> FQuotes;
    TCallGate FGate;
};

TEST_F(Memory, TheWorkstationIsSmallAndDoesNotGrowOverAMillionQuotes) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "The sanitizer holds freed memory back";
#endif
    Exchange().SetFillMode(Sim::TFillMode::Whole);
    TTraderAtDesk Trader(*this);
    Trader.OpenFrames();
    const long WithFrames = ResidentKB();
    Trader.TradeBonds();
    Trader.TradeIndex(Members);
    Trader.VisitDialogs();
    ASSERT_THAT(Trader.Errors(), testing::IsEmpty());

    const auto Live = Trader.IndexControllor()->GetBasketList()->GetBasketExt(TArbSide::Open);
    const auto Held = Trader.IndexControllor()->GetHoldBasketList()->FindBasket("IF2405");
    const auto Stock = Held->GetHoldItem(Market().IndexBasket().front().Code);
    ASSERT_EQ(Live->GetCodeCount(), Members);
    CountMembersQuotes();
    PassQuotes(100'000);
    const long Before = ResidentKB();
    const long AllocatedBefore = AllocatedKB();
    const Currency Value = Live->GetMarketBalance();
    const Currency Profit = Stock->GetProfitF();

    PassQuotes(1'000'000);
    const long After = ResidentKB();
    std::printf("Resident: %ld kB with all frames, %ld kB trading, %ld kB a million quotes later\n", WithFrames,
                Before, After);
    std::printf("Allocated: %ld kB, then %ld kB\n", AllocatedBefore, AllocatedKB());
    EXPECT_NE(Live->GetMarketBalance(), Value) << "the basket has heard the quotes";
    EXPECT_NE(Stock->GetProfitF(), Profit) << "and so has the position";
    EXPECT_LT(After, MostResidentKB);
    EXPECT_LT(After - Before, MostResidentGrowthKB);
    EXPECT_LT(AllocatedKB() - AllocatedBefore, MostAllocatedGrowthKB);
}

} // namespace
} // namespace Vantrel::System
