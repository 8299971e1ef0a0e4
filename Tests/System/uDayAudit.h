// Works every figure of both engines' books out again from the ledger's orders. The books only say which
// position an order belongs to; each order must be in exactly one. Call it on the main thread, with all at
// rest.
#pragma once

#include "uBondArbDataIntf.h"
#include "uCounter.h"
#include "uPositionIntf.h"

#include <set>

namespace Vantrel::System {

// The date and the number.
using TOrderID = std::pair<int, int>;

struct TAuditTerms {
    // The bond engine's orders that replace no other. With them, what each position set out to trade must
    // be filled, open or still owed. Without them, as after a crash, a position may have given a rest up.
    std::optional<std::set<TOrderID>> FirstBondOrders{};
    // Orders that the books need not know.
    std::set<TOrderID> Unrecorded{};
};

struct TAuditReport {
    TStrings Differences;
    int Orders = 0; // that the books know
    int Unknown = 0;
};

// The ledger must charge no minimum fee, which the position book would take for each fill.
TAuditReport AuditBooks(Sim::TCounter& Exchange, Bond::IBondArbDataList& Records, Basis::IHoldBasketList& Book,
                        const TAuditTerms& Terms);

} // namespace Vantrel::System
