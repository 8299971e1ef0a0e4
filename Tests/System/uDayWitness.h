// Notes what really happened on a random day, from the ledger, the host's pushes and the business log, so that
// a day which missed part of its work cannot pass. It belongs to the main thread and listens on the host's.
#pragma once

#include "uDelegates.h"
#include "uSimHost.h"

#include <map>
#include <set>

namespace Vantrel::System {

// "bonds", "bond futures", "stocks" or "index futures".
std::string GoodsOf(const Sim::TTerms& Terms);

class TDayWitness {
public:
    // Call it for each new host, which must end before the witness does.
    void Watch(Sim::TSimHost& Host);

    // For the first day of a host, and for each further day that it runs into. Orders are numbered afresh.
    void StartDay() { FPushed.Set({}); }

    // The reason under which a refusal of these goods is recognised in the log.
    static std::string RefusalOf(std::string_view Goods);
    // A push of a later order than that one is early, until the next call; 0 while no order is being placed.
    void SetPlacingAfter(int OrderNo) { FPlacingAfter = OrderNo; }
    void NoteOutcome(const Sim::TOrder& Order);
    void NoteReOrder(const Sim::TOrder& Order);
    void Note(std::string_view Subject, std::string_view Event);

    // What a whole day has and this one has not had yet.
    TStrings Missing() const;
    // Lines of the business log that tell of a fault in the library.
    TStrings Complaints() const { return FComplaints.Get(); }

private:
    // How far an order has come; it only grows.
    using TProgress = std::tuple<bool, int, TEntrustState>;

    void OnPush(TChangeKind Kind, IInterface* Item);
    void NotePush(const std::string& Code, int No, int Filled, TEntrustState State);
    void OnLogLine(const std::string& Text);

    Sim::TMarket* FMarket = nullptr;
    TRelaxed<int> FPlacingAfter;
    TGuarded<std::set<std::string>> FSeen;
    TGuarded<std::map<int, std::set<TProgress>>> FPushed;
    TGuarded<TStrings> FComplaints;
    TCallGate FGate;
};

} // namespace Vantrel::System
