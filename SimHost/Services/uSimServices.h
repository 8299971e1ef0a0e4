// The host's services behind its loader, without market, accounts or windows. Made and ended on the main
// thread; each service says which threads may use it.
#pragma once

#include "uMessages.h"
#include "uSimBizContnr.h"
#include "uSimCoreObjects.h"
#include "uSimLoader.h"
#include "uSimLogs.h"
#include "uSimMessageBoxes.h"
#include "uSimParamFiles.h"
#include "uSimQuoteHub.h"
#include "uSimRequests.h"
#include "uSimSecurities.h"

namespace Vantrel::Sim {

class TSimServices {
public:
    TSimServices(const std::string& Home, bool OfferDebugLog);
    ~TSimServices();

    // Ends the feed and reply threads, so that whatever they call may end next.
    void Stop();

    // With its trailing delimiter.
    const std::string& Home() const { return FHome; }

    THostLoader& Loader() { return FLoader; }
    TDebugLog& DebugLog() { return *FDebugLog; }
    TBusinessLog& BusinessLog() { return *FBusinessLog; }
    TMessageBoxes& MessageBoxes() { return FMessageBoxes; }
    TParamFiles& ParamFiles() { return FParamFiles; }
    TNamedLocks& Locks() { return FLocks; }
    TLangEngin& LangEngin() { return *FLangEngin; }
    TServerTime& ServerTime() { return *FServerTime; }
    TSecurityList& Securities() { return *FSecurities; }
    TQuoteHub& Quotes() { return *FQuotes; }
    TArbQuoteHub& ArbQuotes() { return *FArbQuotes; }
    TInfoService& Requests() { return *FRequests; }
    TBizContnr& BizContnr() { return *FBizContnr; }

private:
    void ProvideGeneralLibraries();
    void ProvideParams();
    void ProvideBizContnr();

    const std::string FHome;
    const Ref<TDebugLog> FDebugLog = Make<TDebugLog>();
    const Ref<TBusinessLog> FBusinessLog = Make<TBusinessLog>();
    TMessageBoxes FMessageBoxes;
    TParamFiles FParamFiles{FHome, FBusinessLog};
    TNamedLocks FLocks;
    const Ref<TLangEngin> FLangEngin = Make<TLangEngin>();
    const Ref<TServerTime> FServerTime = Make<TServerTime>();
    const Ref<TSecurityList> FSecurities = Make<TSecurityList>();
    const Ref<TQuoteHub> FQuotes = Make<TQuoteHub>();
    const Ref<TArbQuoteHub> FArbQuotes = Make<TArbQuoteHub>(FQuotes);
    const Ref<TInfoService> FRequests = Make<TInfoService>();
    const Ref<TBizContnr> FBizContnr = Make<TBizContnr>(FSecurities, FRequests);
    TMessageWindow FBizWindow{{}, FBizContnr.Get()};
    THostLoader FLoader; // last, so that no export outlives what it calls
};

} // namespace Vantrel::Sim
