// The index engine's side of sending a pair whole or not at all: its legs as the shared leg checks see them,
// and how a pair that cannot go is reported. Any thread may call them.
#pragma once

#include "uBasisControllorIntf.h"
#include "uLegChecks.h"
#include "uLegTiming.h"
#include "uPackageIntf.h"

#include <optional>
#include <vector>

namespace Vantrel::Basis {

// A futures order of the engine: an opening sells, a closing buys back. A direction that is neither throws.
TFuturesLeg FuturesLegOf(std::string_view Code, const TPriceLevelRec& Prices, int Lots, TArbSide Direct,
                         THedgeType Hedge);

struct TLegRefusal {
    TLeg Leg = TLeg::Futures;
    std::string Code;
    std::string Reason;
};

// Empty when the exchange would take at least one order of the package: a basket of which some members can go
// is placed as it is. Otherwise why its first order would be refused.
std::optional<TLegRefusal> PackageRefusal(IBasisControllor& Controllor, IDataList2529& Package,
                                          const TPriceLevelRec& Prices);

// Writes why each leg would be refused to the business log.
void LogRefusals(IBasisControllor& Controllor, const std::vector<TLegRefusal>& Refusals);

// The open orders of a direction of a hold item, or of a held basket's selected stocks, as the exchange has
// answered them.
std::vector<TOrderSeen> OrdersSeen(IInterface* Owner, TArbSide Direct);

// Whether the exchange has answered every order and cancel of the legs that can change what one of them owes.
// With Logged, each leg that waits goes to the business log; Reasons gathers them.
bool AreLegsAnswered(IBasisControllor& Controllor, std::span<const TLegTiming> Legs, bool Logged,
                     std::string* Reasons = nullptr);

} // namespace Vantrel::Basis
