// The host's quote registration.
#pragma once

#include "uDelegates.h"
#include "uInterfaces.h"
#include "uQuoteRec.h"

#include <optional>
#include <string_view>

namespace Vantrel {

// Called on the host's quote thread. The record is the host's and lasts only for the call.
using TQuoteHandler = TDelegate<void(const TQuoteRec&)>;
using TArbQuoteHandler = TDelegate<void(const TArbQuoteRec&)>;

inline constexpr int NoQuoteHandle = -1;

// Any thread may call these, also from a handler; none of them waits for a handler that is running.
class IRequest : public virtual IInterface {
public:
    static constexpr TGuid IID{"{1784179B-2D50-4390-8A56-C75916C0C9A7}"};

    // NoQuoteHandle on failure. Quotes start to flow with the next Commit.
    virtual int Register(const TCodeRecord& Key, int Option, TQuoteHandler Handler) = 0;
    // Not 0 when a registration was ended.
    virtual int Unregister(int Handle) = 0;
    virtual bool ChangeKey(int Handle, const TCodeRecord& Key) = 0;
    virtual void Commit(int Option) = 0;
    // A copy of the host's latest record of the code.
    virtual std::optional<TQuoteRec> GetQuoteRec(std::string_view Code, int Option) = 0;
    // Makes the host's linked windows follow the security.
    virtual void ShowCode(std::string_view Code) = 0;
};

class IRequestArb : public virtual IInterface {
public:
    static constexpr TGuid IID{"{277AE075-8BA1-434A-AB7B-E27CA1F7F1BC}"};

    virtual int Register(const TArbCodeRecord& Key, int Option, TArbQuoteHandler Handler) = 0;
    virtual int Unregister(int Handle) = 0;
    virtual void Commit(int Option) = 0;
};

class IQuotaUpdateTimeItem : public virtual IInterface {
public:
    // Milliseconds.
    virtual int GetTimeOut() = 0;
};

// How long each market may stay silent.
class IQuotaUpdateTimeList : public virtual IInterface {
public:
    static constexpr TGuid IID{"{201388B6-6BCF-41B2-AC8D-18D453654834}"};

    virtual Ref<IQuotaUpdateTimeItem> GetMarketItem(TMarketClass Market) = 0;
};

} // namespace Vantrel
