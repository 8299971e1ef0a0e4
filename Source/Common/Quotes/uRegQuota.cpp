#include "uRegQuota.h"

#include "uHostEntries.h"
#include "uLogs.h"
#include "uMarketWatch.h"
#include "uSecurityCodes.h"
#include "uWorkThreads.h"

#include <cstring>
#include <list>
#include <map>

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
        try {
            if (const TQuoteHandler* Handler = FCurrent)
                (*Handler)(Rec);
        } catch (const std::exception& Error) {
            DebugLogFmt("TRegQuota", "%s 行情处理异常：%s", Rec.Key.CodeText(), Error.what());
        }
        Watch.ArmWatchdog(Rec.Key);
    }

private:
    // Replaced handlers are kept, so that a quote reaches the current one without a lock.
    TGuarded<std::list<TQuoteHandler>> FHandlers;
    std::atomic<const TQuoteHandler*> FCurrent{nullptr};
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

    void Close() override {
        FGate.Close();
        FPlain.UnRegAll(true);
        FArb.UnRegAll(true);
        FDelivery->Watch.Close();
    }

    Ref<IRequest> GetRequest() override { return FPlain.Request(); }
    Ref<IRequestArb> GetRequestArb() override { return FArb.Request(); }

    void OnQuote(const TQuoteRec& Rec) override {
        if (FGate.IsClosed())
            return;
        auto Deliver = [Delivery = FDelivery, Copy = Rec] { Delivery->DoQuote(Copy); };
        switch (FMode) {
        case TDeliveryMode::Direct: Deliver(); break;
        case TDeliveryMode::Worker:
            QueueAPCProc(TAPCWorkThread::ThreadOfClass<TQuoteWorkThread>(), FGate.Guard(std::move(Deliver)));
            break;
        case TDeliveryMode::Pool: TThreadPool::QueueUserWorkItem(FGate.Guard(std::move(Deliver))); break;
        }
    }

    void OnArbQuote(const TArbQuoteRec& Rec) override {
        TQuoteRec Padded;
        std::memcpy(static_cast<void*>(&Padded), &Rec, sizeof Rec);
        OnQuote(Padded);
    }

private:
    void BeforeDestruction() override { Close(); }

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
