// Carries the exchange's changes to the accounts' subscribers, as early, as late or as often as a test likes.
// Any thread may use it; no lock is held while a push is delivered.
#pragma once

#include "uLedgerRecords.h"
#include "uThreads.h"
#include "uTradeIntf.h"

#include <mutex>
#include <random>
#include <variant>
#include <vector>

namespace Vantrel::Sim {

struct TPush {
    std::string AccountID;
    TDataKind Data = TDataKind::Entrusts;
    TChangeKind Change = TChangeKind::Modified;
    // As it stood at the change. A push of the funds or of a whole list has none.
    std::variant<std::monostate, TOrder, TDeal, THolding> Record{};
    const void* Recipient = nullptr; // the one subscriber that it is for; null for all
};
using TPushes = std::vector<TPush>;

enum class TPushTiming {
    Mixed,         // Early for every third call, otherwise Racing
    Racing,        // on the push thread, while the call that caused them goes on
    Early,         // on the push thread, and the call returns only once they have been delivered
    CallingThread, // within the call
};

enum class TPushOrder { AsSent, Reversed };

class TPusher {
public:
    explicit TPusher(std::function<void(const TPush&)> Deliver) : FDeliver(std::move(Deliver)) {}

    void SetTiming(TPushTiming Timing);
    // Each change of an order is pushed twice.
    void SetTwice(bool Twice);
    // From now on the seed decides which calls are overtaken by their pushes, and which order pushes come twice
    // or late. A late one comes within MaxDelay on the clock, or with Release, so newer ones may overtake it.
    void StartChaos(unsigned Seed);
    void StopChaos();
    static constexpr int MaxDelay = 500; // ms

    // Keeps every push back until Release.
    void Hold();
    // Delivers what was kept back or is late, and returns when every push so far has been delivered.
    void Release(TPushOrder Order = TPushOrder::AsSent);
    // Loses what was kept back, as a broken line would, and lets pushes flow again.
    void Drop();

    // Takes the pushes of one call. The caller holds the lock under which they arose, which keeps them in
    // order, and runs the answer, if there is one, once it has let go of that lock.
    [[nodiscard]] TCall Send(TPushes Pushes);
    // For pushes that nobody waits for.
    void Post(TPushes Pushes);
    // Forgets what was kept back or is late.
    void DropKept();
    // Returns when every push that is on its way has been delivered.
    void AwaitDelivery();
    void Stop() { FThread.Stop(); }

private:
    // From 0 to Cases - 1.
    unsigned Draw(unsigned Cases) { return FChaos ? (*FChaos)() % Cases : 0; }
    bool OneIn(unsigned Cases) { return FChaos && Draw(Cases) == 0; }
    // Repeats and keeps back pushes, and answers those that go now.
    TPushes Disturb(TPushes Pushes);
    void DeliverLate();
    void Queue(TPushes Pushes);
    void DeliverAll(const TPushes& Pushes) const;

    const std::function<void(const TPush&)> FDeliver;
    std::mutex FGuard;
    TPushTiming FTiming = TPushTiming::Mixed;
    unsigned FCalls = 0;
    bool FTwice = false;
    bool FHolding = false;
    std::optional<std::mt19937> FChaos;
    TPushes FKept;
    TCallThread FThread{"host pushes"};
};

} // namespace Vantrel::Sim
