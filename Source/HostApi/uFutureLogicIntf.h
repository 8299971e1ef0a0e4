// The business logic of a futures account. Any thread may call it. Its lists push on the host's threads,
// possibly before the call that caused the push has returned.
#pragma once

#include "uFutureRecordIntf.h"
#include "uQuoteRec.h"
#include "uTradeIntf.h"

#include <optional>
#include <string>
#include <string_view>

namespace Vantrel {

struct TFuturesOrder {
    std::string Code;
    int Amount = 0; // lots
    Currency Price; // 0 for a market order
    TBuySell EntrustBs = TBuySell::Buy;
    TOpenClose Direction = TOpenClose::Open;
    THedgeType HedgeType = THedgeType::Speculation;
};

class IFutureBizLogic : public virtual IInterface {
public:
    // Loads the funds anew, with Everything the other lists too, and pushes each as a whole.
    virtual void Refresh(bool Everything) = 0;

    // Each may be empty.
    virtual Ref<IFutureHoldRecordList> GetHoldList() = 0;
    virtual Ref<IFutureEntrustRecordList> GetEntrustList() = 0;
    virtual Ref<IChangeNotify> GetDealList() = 0;
    virtual Ref<IFutureFundRecordList> GetFundList() = 0;
    virtual Ref<IFutureContractList> GetContractList() = 0;

    virtual THostReply Entrust(const TFuturesOrder& Order) = 0;
    // The number of the order last accepted from the calling thread.
    virtual int GetLastEntrustNo() = 0;
    // Accepted when the cancel was sent. What became of it is pushed.
    virtual THostReply CancelEntrust(int EntrustNo) = 0;
    // The account's risk ratio, in percent, as it would be after the order.
    virtual Currency GetRiskRatio(const TFuturesOrder& Order) = 0;

    // From the host's latest quote of the code; 0 or less when it has no such price.
    virtual Currency GetLevelPrice(std::string_view Code, TPriceKind Kind) = 0;
    // The same from a given record.
    virtual Currency GetQuotePrice(const TQuoteRec& Quote, TPriceKind Kind) = 0;
    // Empty when nobody bids or asks at that level.
    virtual std::optional<Currency> GetBookPrice(const TQuoteRec& Quote, TPriceKind Level) = 0;
};

// The list that pushes that kind of data; empty for a kind that a futures account does not have.
inline Ref<IChangeNotify> PushingList(IFutureBizLogic& Logic, TDataKind Kind) {
    switch (Kind) {
    case TDataKind::Funds: return Logic.GetFundList();
    case TDataKind::Entrusts: return Logic.GetEntrustList();
    case TDataKind::Deals: return Logic.GetDealList();
    case TDataKind::Holdings: return Logic.GetHoldList();
    default: return nullptr;
    }
}

} // namespace Vantrel
