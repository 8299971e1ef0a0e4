// The business logic of a futures account. Any thread may call it.
#pragma once

#include "uSimSession.h"

namespace Vantrel::Sim {

class TFuturesLogic : public TInterfacedObject, public virtual IFutureBizLogic {
public:
    explicit TFuturesLogic(TSessionPtr Session);

    void Refresh(bool Everything) override;

    Ref<IFutureHoldRecordList> GetHoldList() override { return FHoldings; }
    Ref<IFutureEntrustRecordList> GetEntrustList() override { return FOrders; }
    Ref<IChangeNotify> GetDealList() override { return FDeals; }
    Ref<IFutureFundRecordList> GetFundList() override { return FFunds; }
    Ref<IFutureContractList> GetContractList() override { return FContracts; }

    THostReply Entrust(const TFuturesOrder& Order) override;
    int GetLastEntrustNo() override;
    THostReply CancelEntrust(int EntrustNo) override;
    Currency GetRiskRatio(const TFuturesOrder& Order) override;

    Currency GetLevelPrice(std::string_view Code, TPriceKind Kind) override;
    Currency GetQuotePrice(const TQuoteRec& Quote, TPriceKind Kind) override { return PriceOf(Quote, Kind); }
    std::optional<Currency> GetBookPrice(const TQuoteRec& Quote, TPriceKind Level) override;

    // The item with which a change is pushed. That of a fill is its order.
    Ref<IInterface> ItemOf(const TPush& Push);

    int RefreshCount() const { return FRefreshes; }

private:
    const TSessionPtr FSession;
    const Ref<IFutureHoldRecordList> FHoldings;
    const Ref<IFutureEntrustRecordList> FOrders;
    const Ref<IChangeNotify> FDeals;
    const Ref<IFutureFundRecordList> FFunds;
    const Ref<IFutureContractList> FContracts;
    TGuarded<std::map<std::int64_t, int>> FLastNumbers; // by thread
    TRelaxed<int> FRefreshes;
};

} // namespace Vantrel::Sim
