// The business logic of a stock account. Any thread may call it.
//
// Whoever subscribes to the orders or the holdings is sent the list as it stands, unless it is empty: that is
// how a restarted library learns what happened while it was down.
#pragma once

#include "uSimSession.h"

namespace Vantrel::Sim {

class TStockLogic : public TInterfacedObject, public virtual IBusinessLogicIntf {
public:
    TStockLogic(TSessionPtr Session, Ref<IStockInfoList> Securities)
        : FSession(std::move(Session)), FSecurities(std::move(Securities)) {}

    int AddPushHandler(TDataKind Kind, const void* Owner, const TChangeHandler& Handler, std::uint8_t) override;
    int RemovePushHandler(TDataKind Kind, const void* Owner, const TChangeHandler& Handler) override;
    int AddStateHandler(const void* Owner, int, const TChangeHandler& Handler) override;
    int RemoveStateHandler(const void* Owner, int, const TChangeHandler& Handler) override;

    // Every list is loaded from the start.
    void LoadData(TDataKind) override {}
    void RefreshData(TDataKinds Kinds) override;
    TLogicState GetState() override;
    TDataState GetDataState(TDataKind Kind) override;

    Ref<IFundMoneyRecordList> GetFundList() override;
    Ref<IFundHoldRecordList> GetHoldList() override;
    Ref<IFundEntrustRecordList> GetEntrustList() override;
    Ref<IFundDealRecordList> GetDealList() override;
    Ref<IFundDealRecordList> GetDealsOfEntrust(std::string_view, std::string_view EntrustNo) override;
    Ref<IHolderList> GetHolderList() override;
    Ref<IStockInfoItem> GetStockInfo(std::string_view Code) override { return FSecurities->GetItem(Code); }

    THostReply BatchEntrust(IDataList2529& Package) override;
    THostReply ETFEntrust(IDataList2529& Package) override;
    THostReply BatchCancel(IWithdrawPackage& Package) override;
    void AddMessage(std::string_view Text, TLogicMessageKind Kind) override;

    // The finished orders are answered one by one, on the calling thread.
    bool SetQueryHandler(const void*, const TChangeHandler& Handler) override;
    void QueryEntrusts(int FirstDate, int LastDate) override;

    // This host keeps no timings.
    int GetConfirmTime() override { return 0; }
    int GetDealTime() override { return 0; }
    int GetAddEntrustTime() override { return 0; }

    // The item with which a change is pushed.
    Ref<IInterface> ItemOf(const TPush& Push);
    void NotifyRefreshed();

    // The kinds that report that they are still loading.
    void SetLoading(TDataKinds Kinds) { FLoading = Kinds; }
    // What RefreshData has been asked for, oldest first.
    std::vector<TDataKinds> Refreshes() const { return FRefreshes.Get(); }
    // The latest lines of AddMessage.
    TStrings Messages() const { return FMessages.Get(); }

private:
    THostReply Send(IDataList2529& Package, bool ForFunds);

    const TSessionPtr FSession;
    const Ref<IStockInfoList> FSecurities;
    TSubscribers<TChangeHandler> FStateHandlers;
    TGuarded<TChangeHandler> FQueryHandler;
    TRelaxed<TDataKinds> FLoading;
    TGuarded<std::vector<TDataKinds>> FRefreshes;
    TGuarded<TStrings> FMessages;
};

} // namespace Vantrel::Sim
