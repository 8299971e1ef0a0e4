// The business logic of a stock account. Any thread may call it.
//
// Pushes come on the host's threads, possibly before the call that caused them has returned. The item of a push
// is one record, or with TChangeKind::Refresh the whole list. A new order is pushed as Added, its changes as
// Modified.
#pragma once

#include "uCoreIntf.h"
#include "uPackageIntf.h"
#include "uStockRecordIntf.h"
#include "uTradeIntf.h"

#include <string_view>

namespace Vantrel {

enum class TLogicState : std::uint8_t { Idle = 0, Connecting = 1, Loading = 2, Ready = 3 };

enum class TDataState : std::uint8_t { NotLoaded = 0, Loading = 1, Loaded = 2 };

enum class TLogicMessageKind : char { Trace = '0', Notice = '1' };

class IBusinessLogicIntf : public virtual IInterface {
public:
    // Each answers as its counterpart in IChangeNotify does. The options are the host's; 0 is the usual one.
    virtual int AddPushHandler(TDataKind Kind, const void* Owner, const TChangeHandler& Handler,
                               std::uint8_t Option) = 0;
    virtual int RemovePushHandler(TDataKind Kind, const void* Owner, const TChangeHandler& Handler) = 0;
    // A state handler hears that a refresh has ended; its item is the logic.
    virtual int AddStateHandler(const void* Owner, int Option, const TChangeHandler& Handler) = 0;
    virtual int RemoveStateHandler(const void* Owner, int Option, const TChangeHandler& Handler) = 0;

    // Loads a list unless it is loaded already.
    virtual void LoadData(TDataKind Kind) = 0;
    // Loads the lists anew, and pushes each as a whole.
    virtual void RefreshData(TDataKinds Kinds) = 0;
    virtual TLogicState GetState() = 0;
    virtual TDataState GetDataState(TDataKind Kind) = 0;

    // Each may be empty.
    virtual Ref<IFundMoneyRecordList> GetFundList() = 0;
    virtual Ref<IFundHoldRecordList> GetHoldList() = 0;
    virtual Ref<IFundEntrustRecordList> GetEntrustList() = 0;
    virtual Ref<IFundDealRecordList> GetDealList() = 0;
    virtual Ref<IFundDealRecordList> GetDealsOfEntrust(std::string_view ExchangeType,
                                                       std::string_view EntrustNo) = 0;
    virtual Ref<IHolderList> GetHolderList() = 0;
    virtual Ref<IStockInfoItem> GetStockInfo(std::string_view Code) = 0;

    // Accepted when at least one order was; each item then carries its own result.
    virtual THostReply BatchEntrust(IDataList2529& Package) = 0;
    // Creates or redeems shares of a fund.
    virtual THostReply ETFEntrust(IDataList2529& Package) = 0;
    // Accepted when a cancel was sent. What became of it is pushed.
    virtual THostReply BatchCancel(IWithdrawPackage& Package) = 0;

    // A line for the host's own list of messages.
    virtual void AddMessage(std::string_view Text, TLogicMessageKind Kind) = 0;

    // The handler receives the answer to the next QueryEntrusts, which asks for the orders of a span of dates
    // (YYYYMMDD).
    virtual bool SetQueryHandler(const void* Owner, const TChangeHandler& Handler) = 0;
    virtual void QueryEntrusts(int FirstDate, int LastDate) = 0;

    // Milliseconds that the host has spent on confirmations, on fills and on recording orders.
    virtual int GetConfirmTime() = 0;
    virtual int GetDealTime() = 0;
    virtual int GetAddEntrustTime() = 0;
};

// The account's shareholder number at that exchange; empty without a logic, and until the host has loaded them.
inline std::string HolderAccount(IBusinessLogicIntf* Logic, std::string_view ExchangeType) {
    if (!Logic)
        return {};
    Logic->LoadData(TDataKind::Holders);
    const bool IsLoaded = Logic->GetDataState(TDataKind::Holders) == TDataState::Loaded;
    const auto Holders = IsLoaded ? Logic->GetHolderList() : nullptr;
    return Holders ? Holders->FindStockAccount(ExchangeType) : std::string();
}

} // namespace Vantrel
