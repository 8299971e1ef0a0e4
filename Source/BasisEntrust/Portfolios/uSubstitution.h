// Replaces members that cannot be traded by the stocks that the download server proposes, at the same weight.
// Main thread only.
#pragma once

#include "uAccountIntf.h"
#include "uBasketIntf.h"
#include "uRegQuota.h"

namespace Vantrel::Basis {

TStrings SuspendedCodes(IBasket& Basket);

class TSubstitution {
public:
    // How long the host gets to fetch the quotes of one member's candidates.
    static constexpr int QuoteWaitMs = 1000;

    explicit TSubstitution(Ref<IAccount> Account);

    // Processes messages while it waits for quotes. A substitute must be one that can be bought now. False when
    // the server proposed nothing and the basket is as it was; else the basket's own quotes have been ended,
    // and the user told of the members that kept no substitute and of those still suspended.
    bool DoReplaceCode(const TStrings& Codes, IBasket& Basket);

private:
    const Ref<IAccount> FAccount;
    // The host keeps the latest quote only of codes that somebody has registered. Nothing else is wanted of it.
    const Ref<IRegQuota> FCandidateQuotes = CreateRegQuota(TDeliveryMode::Direct);
};

} // namespace Vantrel::Basis
