// The quote subscription service: registers codes with the host, delivers their records, and watches that each
// market keeps sending. Any thread may call it, also from its own handler and under the owner's locks; only
// Close and the last release wait for handlers.
#pragma once

#include "uLogIntf.h"
#include "uQuoteIntf.h"
#include "uText.h"

#include <string_view>

namespace Vantrel {

// Where the handler runs.
enum class TDeliveryMode : std::uint8_t { Direct = 0, Worker = 1, Pool = 2 };

class IRegQuota : public virtual IInterface {
public:
    static constexpr TGuid IID{"{49AFDC7C-72EF-4A18-B46A-7F813B3CFA83}"};

    // False for an empty code and for one that is registered already, whatever its kind.
    virtual bool Reg(std::string_view Code, TSecurityKind Kind, bool Commit) = 0;
    virtual bool RegList(const TStrings& Codes, TSecurityKind Kind, bool Commit) = 0;
    // The host's answer; 0 for a code that is not registered. A record that is under way may still arrive.
    virtual int UnReg(std::string_view Code) = 0;
    virtual bool UnRegList(const TStrings& Codes, bool Commit) = 0;
    virtual bool UnRegAll(bool Commit) = 0;
    virtual void CommitReg() = 0;

    virtual bool RegArb(std::string_view Code, TSecurityKind Kind, bool Commit) = 0;
    virtual bool RegArbList(const TStrings& Codes, TSecurityKind Kind, bool Commit) = 0;
    virtual int UnRegArb(std::string_view Code) = 0;
    virtual bool UnRegArbList(const TStrings& Codes, bool Commit) = 0;
    virtual bool UnRegArbAll(bool Commit) = 0;
    virtual void CommitRegArb() = 0;

    // The handler gets a private copy of each record. An arbitrage record arrives in the leading bytes of one.
    virtual void SetOnQuota(TQuoteHandler Handler) = 0;
    virtual void SetOnQuotaEx(TQuoteHandler Handler) = 0;
    virtual void SetLog(Ref<ILog> Log) = 0;
    virtual TConnState GetConnState(TMarketClass Market) = 0;
    virtual void SetConnState(TMarketClass Market, TConnState State) = 0;
    // Silence after a quote of this code is written to the log.
    virtual void AddWatchCode(std::string_view Code) = 0;

    // Ends every registration and refuses later records; those it took before reach the handler before Close
    // returns, so the caller must hold no lock that the handler takes. The handler is never called again. A
    // Close on the thread that the records are queued to (from a handler, say) cannot wait for the ones
    // queued behind it, and drops them. The last release does the same.
    virtual void Close() = 0;
};

// The service's side towards the host, which it also answers for. A request object is null while the host
// offers none.
class IRequestCallBack : public virtual IInterface {
public:
    static constexpr TGuid IID{"{F7EF4BAE-7C51-4D0D-8969-9189C0538C9C}"};

    virtual Ref<IRequest> GetRequest() = 0;
    virtual void OnQuote(const TQuoteRec& Rec) = 0;
};

class IRequestArbCallBack : public virtual IInterface {
public:
    static constexpr TGuid IID{"{6C0E0D2F-A7B5-4785-AB02-FC010DE101D0}"};

    virtual Ref<IRequestArb> GetRequestArb() = 0;
    virtual void OnArbQuote(const TArbQuoteRec& Rec) = 0;
};

Ref<IRegQuota> CreateRegQuota(TDeliveryMode Mode);

} // namespace Vantrel
