// The price of an order from the trader's price-level record; both engines price their legs here. An offset
// moves a buy up and a sell down, and the day's limits have the last word. Safe on any thread.
#pragma once

#include "uBasisCommon.h"
#include "uFutureLogicIntf.h"
#include "uLogIntf.h"
#include "uPriceLevelRec.h"

#include <string_view>

namespace Vantrel {

// A limit of 0 is no limit.
struct TPriceLimits {
    Currency Up;
    Currency Down;
};

Currency ShiftPrice(Currency Price, TOffsetMode Mode, int Offset, Currency Tick, bool Buy);
// A buy is raised to the next tick and a sell lowered, so that neither becomes less likely to fill.
Currency AlignToTick(Currency Price, Currency Tick, bool Buy);
Currency ClampToLimits(Currency Price, const TPriceLimits& Limits);

// The futures leg. 0 for a market order, and also when the host lacks the level's price or the tick that an
// offset needs; that is written to the log, which may be null.
Currency GetFutuEntrustPrice(IFutureBizLogic& Logic, std::string_view Code, const TPriceLevelRec& Rec, bool Buy,
                             ILog* Log);
// Whether an answer of GetFutuEntrustPrice may be sent. A market order and a typed price are the host's to
// judge.
bool IsFutuPriceUsable(const TPriceLevelRec& Rec, Currency Price);

// The bond or stock leg: the level's price with the record's offset, rounded to the security's decimals.
Currency AdjustBondPrice(TArbSide Side, std::string_view Code, const TPriceLevelRec& Rec, Currency LevelPrice);
// The same for a caller that has the security's unit and latest record (null for none) at hand.
Currency AdjustBondPrice(TArbSide Side, const TQuoteRec* Quote, const TPriceUnit& Unit,
                         const TPriceLevelRec& Rec, Currency LevelPrice);

} // namespace Vantrel
