#include "uRegQuota.h"

#include "uHostEntries.h"
#include "uLogs.h"
#include "uMarketWatch.h"
#include "uMessages.h"
#include "uSecurityCodes.h"
#include "uWorkThreads.h"

#include <chrono>
#include <cstring>
#include <list>
#include <map>
#include <thread>

namespace Vantrel {
namespace {

class TQuoteWorkThread final : public TAPCWorkThread {
public:
    TQuoteWorkThread() : TAPCWorkThread("quotes") {}
};

// The codes registered with one of the host's two request objects. Its lock is never held across a host call.
template <class IHostRequest>
class TRegistrations {
public:
    using TFetch = Ref<IHostRequest> (TBizContnrEntry::*)() const;

    explicit TRegistrations(TFetch Fetch) : FFetch(Fetch) {}

    template <class TKey, class THandler>
    bool Reg(std::string_view Code, const TKey& Key, const THandler& Handler, bool AndCommit) {
        IHostRequest* Host = Code.empty() ? nullptr : Request();
        const std::string Name = UpperCase(Code);
        if (!Host || FHandles.Update([&](auto& Handles) { return Handles.contains(Name); }))
            return false;
        const int Handle = Host->Register(Key, 0, Handler);
        if (Handle == NoQuoteHandle)
            return false;
        if (!FHandles.Update([&](auto& Handles) { return Handles.emplace(Name, Handle).second; })) {
            Host->Unregister(Handle); // another thread was quicker
            return false;
        }
        return CommitIf(AndCommit, true);
    }

    int UnReg(std::string_view Code) {
        const auto Entry = FHandles.Update([&](auto& Handles) { return Handles.extract(UpperCase(Code)); });
        return Entry ? FRequest.Peek()->Unregister(Entry.mapped()) : 0;
    }

    bool UnRegList(const TStrings& Codes, bool AndCommit) {
        bool Ended = false;
        for (auto Code = Codes.rbegin(); Code != Codes.rend(); ++Code)
            Ended = UnReg(*Code) != 0 || Ended;
        return CommitIf(AndCommit, Ended);
    }

    bool UnRegAll(bool AndCommit) {
        TStrings Codes;
        for (const auto& Entry : FHandles.Get())
            Codes.push_back(Entry.first);
        return UnRegList(Codes, AndCommit);
    }

    void Commit() {
        if (IHostRequest* Host = Request())
            Host->Commit(0);
    }

    bool CommitIf(bool Wanted, bool Changed) {
        if (Wanted && Changed)
            Commit();
        return Changed;
    }

    IHostRequest* Request() {
        if (FRequest.Peek() || !TSingleton::HasRegistry())
            return FRequest.Peek();
        const TBizContnrEntry& Entry = TBizContnrEntry::Instance();
        return FRequest.Get([&] { return (Entry.*FFetch)(); });
    }

private:
    const TFetch FFetch;
    TKept<IHostRequest> FRequest;
    TGuarded<std::map<std::string, int>> FHandles; // by code in capitals
};

// What a delivery needs. It is shared, because a handler may let go of the service that is calling it.
class TDelivery {
public:
    TMarketWatch Watch;

    void SetHandler(TQuoteHandler Handler) {
        FHandlers.Update([&](auto& Handlers) { FCurrent = &Handlers.emplace_back(std::move(Handler)); });
    }

    // A figure that overflows costs its quote. It must neither unwind the host's thread nor look like a dead
    // feed.
    void DoQuote(const TQuoteRec& Rec) {
        FHandlerGate.Guard([&] {
            try {
                if (const TQuoteHandler* Handler = FCurrent)
                    (*Handler)(Rec);
            } catch (const std::exception& Error) {
                DebugLogFmt("TRegQuota", "%s 行情处理异常：%s", Rec.Key.CodeText(), Error.what());
            }
            Watch.ArmWatchdog(Rec.Key);
        })();
    }

    // Counts a copy that is on its way to another thread.
    void Accept() { FPending.fetch_add(1, std::memory_order_acq_rel); }
    void Delivered() { FPending.fetch_sub(1, std::memory_order_acq_rel); }

    // Waits for the copies accepted so far, then lets the handler be called no more. A thread that such
    // copies are queued to cannot wait for them, so there the copies not yet begun are dropped.
    void Close(bool OnDeliveryThread) {
        while (!OnDeliveryThread && FPending.load(std::memory_order_acquire) > 0) {
            ServeSentCalls();
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        FHandlerGate.Close();
        Watch.Close();
    }

private:
    // Replaced handlers are kept, so that a quote reaches the current one without a lock.
    TGuarded<std::list<TQuoteHandler>> FHandlers;
    std::atomic<const TQuoteHandler*> FCurrent{nullptr};
    std::atomic<unsigned> FPending{0};
    TCallGate FHandlerGate;
};

// A copy handed to a queue. It counts as under way until it has been delivered or the queue has let go of it
// unrun, so that the service's end waits for it and never for one that will not come.
class TAcceptedQuote {
public:
    TAcceptedQuote(std::shared_ptr<TDelivery> Delivery, const TQuoteRec& Rec)
        : FDelivery(std::move(Delivery)), FCopy(Rec) {
        FDelivery->Accept();
    }
    ~TAcceptedQuote() { FDelivery->Delivered(); }
    TAcceptedQuote(const TAcceptedQuote&) = delete;
    TAcceptedQuote& operator=(const TAcceptedQuote&) = delete;

    void Deliver() const { FDelivery->DoQuote(FCopy); }

private:
    const std::shared_ptr<TDelivery> FDelivery;
    const TQuoteRec FCopy;
};

class TRegQuota final : public TInterfacedObject,
                        public virtual IRegQuota,
                        public virtual IRequestCallBack,
                        public virtual IRequestArbCallBack {
public:
    explicit TRegQuota(TDeliveryMode Mode) : FMode(Mode) {}

    // A registration holds the gate until the host has it, so that Close either refuses it or waits for it and
    // then ends it with the others.
    bool Reg(std::string_view Code, TSecurityKind Kind, bool Commit) override {
        bool Registered = false;
        FGate.Guard([&] {
            Registered =
                FPlain.Reg(Code, FillCodeRecord(Code, Kind), FGate.Bind<&TRegQuota::OnQuote>(this), Commit);
        })();
        return Registered;
    }
    bool RegList(const TStrings& Codes, TSecurityKind Kind, bool Commit) override {
        return FPlain.CommitIf(Commit, RegEach(&TRegQuota::Reg, Codes, Kind));
    }
    int UnReg(std::string_view Code) override { return FPlain.UnReg(Code); }
    bool UnRegList(const TStrings& Codes, bool Commit) override { return FPlain.UnRegList(Codes, Commit); }
    bool UnRegAll(bool Commit) override { return FPlain.UnRegAll(Commit); }
    void CommitReg() override { FPlain.Commit(); }

    bool RegArb(std::string_view Code, TSecurityKind Kind, bool Commit) override {
        bool Registered = false;
        FGate.Guard([&] {
            Registered = FArb.Reg(Code, TArbCodeRecord{Kind, StrToBuf81(Code)},
                                  FGate.Bind<&TRegQuota::OnArbQuote>(this), Commit);
        })();
        return Registered;
    }
    bool RegArbList(const TStrings& Codes, TSecurityKind Kind, bool Commit) override {
        return FArb.CommitIf(Commit, RegEach(&TRegQuota::RegArb, Codes, Kind));
    }
    int UnRegArb(std::string_view Code) override { return FArb.UnReg(Code); }
    bool UnRegArbList(const TStrings& Codes, bool Commit) override { return FArb.UnRegList(Codes, Commit); }
    bool UnRegArbAll(bool Commit) override { return FArb.UnRegAll(Commit); }
    void CommitRegArb() override { FArb.Commit(); }

    void SetOnQuota(TQuoteHandler Handler) override { FDelivery->SetHandler(std::move(Handler)); }
    void SetOnQuotaEx(TQuoteHandler Handler) override { FOnQuotaEx.Set(std::move(Handler)); }
    void SetLog(Ref<ILog> Log) override { FDelivery->Watch.SetLog(std::move(Log)); }
    TConnState GetConnState(TMarketClass Market) override { return FDelivery->Watch.GetConnState(Market); }
    void SetConnState(TMarketClass Market, TConnState State) override {
        FDelivery->Watch.SetConnState(Market, State);
    }
    void AddWatchCode(std::string_view Code) override { FDelivery->Watch.AddWatchCode(Code); }

    // The records that were accepted before the gate closed still reach the handler.
    void Close() override {
        FGate.Close();
        FPlain.UnRegAll(true);
        FArb.UnRegAll(true);
        const TThreadHandle Thread = DeliveryThread();
        FDelivery->Close(Thread && Thread->IsCurrent());
    }

    Ref<IRequest> GetRequest() override { return FPlain.Request(); }
    Ref<IRequestArb> GetRequestArb() override { return FArb.Request(); }

    // A record is accepted inside the gate, so that Close either refuses it or waits for it. The delivery is
    // held here, since a direct handler may let go of this service.
    void OnQuote(const TQuoteRec& Rec) override {
        FGate.Guard([&, Delivery = FDelivery] {
            if (FMode == TDeliveryMode::Direct)
                return Delivery->DoQuote(Rec);
            const auto Accepted = std::make_shared<const TAcceptedQuote>(Delivery, Rec);
            QueueAPCProc(DeliveryThread(), [Accepted] { Accepted->Deliver(); });
        })();
    }

    void OnArbQuote(const TArbQuoteRec& Rec) override {
        TQuoteRec Padded;
        std::memcpy(static_cast<void*>(&Padded), &Rec, sizeof Rec);
        OnQuote(Padded);
    }

private:
    void BeforeDestruction() override { Close(); }

    // Null in the direct mode and once the library has stopped.
    TThreadHandle DeliveryThread() const {
        switch (FMode) {
        case TDeliveryMode::Direct: break;
        case TDeliveryMode::Worker: return TAPCWorkThread::ThreadOfClass<TQuoteWorkThread>();
        case TDeliveryMode::Pool: return TAPCWorkThread::ThreadOfClass<TThreadPool>();
        }
        return nullptr;
    }

    bool RegEach(bool (TRegQuota::*RegOne)(std::string_view, TSecurityKind, bool), const TStrings& Codes,
                 TSecurityKind Kind) {
        bool Registered = false;
        for (const std::string& Code : Codes)
            Registered = (this->*RegOne)(Code, Kind, false) || Registered;
        return Registered;
    }

    const TDeliveryMode FMode;
    const std::shared_ptr<TDelivery> FDelivery = std::make_shared<TDelivery>();
    TGuarded<TQuoteHandler> FOnQuotaEx;
    TRegistrations<IRequest> FPlain{&TBizContnrEntry::RegIntf};
    TRegistrations<IRequestArb> FArb{&TBizContnrEntry::RegArbIntf};
    TCallGate FGate;
};

} // namespace

Ref<IRegQuota> CreateRegQuota(TDeliveryMode Mode) {
    return Make<TRegQuota>(Mode);
}

} // namespace Vantrel
