// A trader who works both engines at once, and an exchange that makes it hard, both led by a seed. The seed
// fixes what is done; how the threads interleave is left to chance. Main thread only.
//
// The bond engine has two pairs on one contract and a hedge; the index engine two positions that share stocks.
#pragma once

#include "uBasisRig.h"
#include "uBondRig.h"
#include "uDayAudit.h"
#include "uDayWitness.h"
#include "uSimChance.h"

namespace Vantrel::System {

class TTradingDay {
public:
    explicit TTradingDay(const TRigOptions& Options);

    Basis::TBasisRig& Rig() { return FRig; }
    const TDayWitness& Witness() const { return FWitness; }

    // Buys the positions, since stock can be sold only the day after, and leaves orders to lapse overnight.
    void TradeTheEve();
    // An orderly end with nothing on its way, and a start on the following day.
    void StartNextDay();

    // One deed of the trader, the exchange or the clock. It does not wait for what follows from it.
    void Step();
    // Waits for the delayed re-orders that the last steps have set off, so that no placing call is under way.
    void AwaitTimers();
    // An orderly end and a new start, whatever is on its way. The exchange trades on meanwhile.
    void Restart();
    // Lets every cancel, delayed re-order and push arrive. It asks the host for nothing.
    void ComeToRest();
    // Sets the clock to a moment before midnight, so that the next steps that pass time carry the running
    // library into the following day.
    void RunPastMidnight();
    // How many orders were open as the clock passed midnight in a step; -1 while it has not, as when it passed
    // only while all came to rest.
    int OpenAtMidnight() const { return FOpenAtMidnight; }

    // Today's orders up to this number have been placed by calls that have returned.
    int LastReturnedOrder() const { return FLastReturned; }
    // For a day that takes over from a crashed one, which may not have recorded its orders after that number.
    void ForgiveOrdersAfter(int OrderNo);
    TAuditReport Audit();

private:
    struct TPair {
        std::string Contract;
        std::string Bond; // empty for a hedge
    };

    void OpenSession();
    void Disturb();
    void Await();
    void NoteNewOrders(bool BondsAreFirst = false, bool IndexIsFirst = false);
    void FollowTheDate();
    void NoteValuations();

    int Between(int Low, int High) { return FChance.Whole(Low, High); }
    bool OneIn(int Cases) { return Between(1, Cases) == 1; }
    template <class TList>
    auto AnyOf(const TList& List) {
        return List[Between(0, static_cast<int>(std::size(List)) - 1)];
    }
    TArbSide AnySide() { return OneIn(2) ? TArbSide::Open : TArbSide::Close; }
    TLeg AnyLeg() { return OneIn(2) ? TLeg::Both : OneIn(2) ? TLeg::Spot : TLeg::Futures; }
    TPriceLevelRec AnyPrices(TArbSide Side);

    // The trader
    Ref<Bond::IBondArbDataItem> RecordOf(const TPair& Pair);
    void OrderPair(const TPair& Pair, TArbSide Side, const TPriceLevelRec& Prices, int Lots);
    void OrderBasket(std::string_view Contract, TArbSide Side, const TPriceLevelRec& Prices, int Multiples);
    void OrderIndexFutures(std::string_view Contract, TArbSide Side, const TPriceLevelRec& Prices, int Lots);
    void PlaceBonds();
    void PlaceStocks();
    void PlaceOneStock();
    void PlaceIndexFutures();
    void FollowUpBonds();
    void FollowUpIndex();

    // The exchange and the clock
    void TouchOpenOrders();
    void ChangeMood();
    void RefuseSome();
    void PassTime();

    TDayWitness FWitness;
    Basis::TBasisRig FRig;
    Sim::TChance FChance;
    std::vector<TPair> FPairs;
    TStrings FStocks;
    TTextMap<std::pair<int, Currency>> FValuations;

    TAuditTerms FTerms{.FirstBondOrders = std::set<TOrderID>()};
    int FDate = 0; // of the orders that the numbers below count
    int FLastOrder = 0;
    int FLastReturned = 0;
    int FOpenAtMidnight = -1;
    bool FTimersRun = false; // the clock has moved and nobody has waited since
};

} // namespace Vantrel::System
