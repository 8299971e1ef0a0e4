// Quote registration, the latest record of each code, and the feed thread that delivers records. Any thread may
// use it, also from a handler; no lock is held while a handler runs.
#pragma once

#include "uQuoteIntf.h"
#include "uSimHandlers.h"
#include "uText.h"
#include "uThreads.h"

#include <map>
#include <mutex>
#include <unordered_map>

namespace Vantrel::Sim {

class TQuoteHub : public TInterfacedObject, public virtual IRequest {
public:
    int Register(const TCodeRecord& Key, int Option, TQuoteHandler Handler) override;
    int Unregister(int Handle) override;
    bool ChangeKey(int Handle, const TCodeRecord& Key) override;
    // Each new registration then gets its code's latest record, on the feed thread.
    void Commit(int Option) override;
    std::optional<TQuoteRec> GetQuoteRec(std::string_view Code, int Option) override;
    void ShowCode(std::string_view Code) override;

    // Makes the record its code's latest and delivers it: on the feed thread, or on this one before returning.
    void Publish(const TQuoteRec& Rec);
    void Push(const TQuoteRec& Rec);

    // The records of a stopped market are lost, as on a broken line.
    void SetFeedStopped(TMarketClass Market, bool Stopped);

    // Committed or not.
    int RegistrationCount() const;
    bool IsCommitted(std::string_view Code) const;
    std::string LastShownCode() const;

    TCallThread& FeedThread() { return FFeed; }

private:
    using THandlers = THandlerList<TQuoteHandler>;
    using TCodeKey = std::uint64_t;

    struct TChannel {
        std::optional<TQuoteRec> Latest;
        THandlers Handlers;
    };
    struct TRegistration {
        TCodeKey Code;
        THandlers::TEntryPtr Entry;
    };

    static TCodeKey KeyOf(std::string_view Code);
    bool IsStopped(const TQuoteRec& Rec) const;
    THandlers Store(const TQuoteRec& Rec);
    void Deliver(THandlers Handlers, const TQuoteRec& Rec);
    std::optional<TQuoteHandler> Withdraw(int Handle);
    void AddPending(int Handle, const TCodeRecord& Key, TQuoteHandler Handler);

    mutable std::mutex FGuard;
    std::unordered_map<TCodeKey, TChannel> FChannels;
    std::map<int, TRegistration> FPending;
    std::unordered_map<int, TRegistration> FCommitted;
    int FLastHandle = 0;
    std::array<bool, MarketClassCount> FStopped{};
    std::string FShownCode;
    TCallThread FFeed{"host feed"};
};

// Arbitrage codes can be registered, but the market lists none: only Push and Publish bring records.
class TArbQuoteHub : public TInterfacedObject, public virtual IRequestArb {
public:
    explicit TArbQuoteHub(Ref<TQuoteHub> Quotes) : FQuotes(std::move(Quotes)) {}

    int Register(const TArbCodeRecord& Key, int Option, TArbQuoteHandler Handler) override;
    int Unregister(int Handle) override;
    void Commit(int Option) override;

    void Publish(std::string_view Code, const TArbQuoteRec& Rec);
    void Push(std::string_view Code, const TArbQuoteRec& Rec);
    int RegistrationCount() const;

private:
    using THandlers = THandlerList<TArbQuoteHandler>;

    struct TRegistration {
        std::string Code;
        THandlers::TEntryPtr Entry;
        bool Committed = false;
    };

    THandlers HandlersOf(std::string_view Code) const;

    const Ref<TQuoteHub> FQuotes;
    mutable std::mutex FGuard;
    std::map<int, TRegistration> FRegistrations;
    int FLastHandle = 0;
};

} // namespace Vantrel::Sim
