// The bond engine on a stand-in host: the controller of the host's usual accounts, one pair with a known book,
// and the check that the engine's records agree with the exchange's ledger. Main thread only.
#pragma once

#include "uHostRig.h"
#include "uVantrelCList.h"

namespace Vantrel::Bond {

// The nearest contract on the rig's date.
inline const std::string NearContract = "TF2406";

// Buys the bond at its ask and sells the futures at their bid, or the reverse.
TPriceLevelRec TakingPrices(TArbSide Side);

// Pins the bond at 100.10 / 100.12 / 100.14 (bid, last, ask; tick 0.01, 5,000 a level) and the near contract at
// 97.250 / 97.255 / 97.260 (2 lots a level), and answers the bond's code.
std::string PinPair(THostRig& Rig);

// One line for each difference between the records and the ledger; none when they agree. It compares every
// leg's figures and every single order, and misses no bond or bond-futures order of the ledger. Settle first.
TStrings LedgerDifferences(Sim::TExchange& Exchange, IBondArbDataList& Records);

class TBondRig : public THostRig {
public:
    explicit TBondRig(const TRigOptions& Options = {}) : THostRig(Options), BondCode(PinPair(*this)) {}

    // Made on first use, and again after a restart.
    static Ref<IVantrelControllor> Controllor();
    static Ref<IBondArbDataList> Records() { return Controllor()->GetArbDataList(); }
    Ref<IBondArbDataItem> Pair() { return Records()->GetItemsByCode(NearContract, BondCode); }

    // Each settles before it returns.
    THostReply TradePair(TArbSide Side, int Bonds, int Lots);
    TBondArbFigures PairFigures();
    TStrings Differences();

    const std::string BondCode;
};

} // namespace Vantrel::Bond
