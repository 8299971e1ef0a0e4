// The ledger's values behind the host's record interfaces. A record never follows later changes, so a test can
// also make one from any figures it likes.
#pragma once

#include "uFutureRecordIntf.h"
#include "uLedgerRecords.h"
#include "uStockRecordIntf.h"

namespace Vantrel::Sim {

Ref<IFundEntrustRecord> NewStockRecord(const TOrder& Order);
Ref<IFundDealRecord> NewStockRecord(const TDeal& Deal);
Ref<IFundHoldRecord> NewStockRecord(const THolding& Holding);
Ref<IFundMoneyRecord> NewStockRecord(const TMoney& Money);
Ref<IFundEntrustAnsItem> NewAnswerRecord(const TOrder& Order);

Ref<IFutureEntrustRecord> NewFuturesRecord(const TOrder& Order);
Ref<IFutureHoldRecord> NewFuturesRecord(const THolding& Holding);
Ref<IFutureFundRecord> NewFuturesRecord(const TFunds& Funds);

} // namespace Vantrel::Sim
