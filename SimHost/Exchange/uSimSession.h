// What an account shares with its business logic and the logic's lists: its line to the counter, and who
// listens to its pushes. Any thread may use it, and no lock is held while a handler runs.
#pragma once

#include "uCounter.h"
#include "uFutureLogicIntf.h"
#include "uSimHandlers.h"
#include "uStockLogicIntf.h"

#include <map>

namespace Vantrel::Sim {

struct TSession {
    TSession(TCounter& Counter, std::string AccountID) : Counter(Counter), AccountID(std::move(AccountID)) {}

    TSubscribers<TChangeHandler>& Subscribers(TDataKind Kind) { return FSubscribers.at(std::size_t(Kind)); }
    // Why nothing can be sent now; empty when it can.
    std::string Obstacle() const { return !LoggedIn ? "账户未登录" : !Connected ? "与柜台的连接已断开" : ""; }
    std::vector<TOrder> TodaysOrders() const {
        return Counter.Orders({.AccountID = AccountID, .TodayOnly = true});
    }
    // Pushes the list as a whole, to one subscriber or to all.
    void PushList(TDataKind Kind, const void* Recipient = nullptr) const {
        Counter.Pushes().Post({{AccountID, Kind, TChangeKind::Refresh, {}, Recipient}});
    }

    TCounter& Counter;
    const std::string AccountID;
    TRelaxed<bool> LoggedIn{true};
    TRelaxed<bool> Connected{true};

private:
    std::array<TSubscribers<TChangeHandler>, std::size_t(TDataKind::Assets) + 1> FSubscribers;
};
using TSessionPtr = std::shared_ptr<TSession>;

// A list whose records are made from the ledger each time that they are asked for.
template <class IList, class IRecord>
class TLedgerList : public TInterfacedObject, public virtual IList {
public:
    using TRecords = std::vector<Ref<IRecord>>;

    TLedgerList(TSessionPtr Session, TDataKind Kind) : FSession(std::move(Session)), FKind(Kind) {}

    int GetCount() override {
        return FKind == TDataKind::Funds ? 1 : FSession->Counter.Count(FSession->AccountID, FKind);
    }

protected:
    template <class TValue>
    static TRecords RecordsOf(const std::vector<TValue>& Values, Ref<IRecord> (*NewRecord)(const TValue&)) {
        TRecords Records;
        for (const TValue& Value : Values)
            Records.push_back(NewRecord(Value));
        return Records;
    }

    const TSessionPtr FSession;
    const TDataKind FKind;
};

} // namespace Vantrel::Sim
