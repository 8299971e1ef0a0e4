// The debug log, the business logs and the debugger output. Safe on any thread and in exception handlers; a
// line for a log that the host does not offer is lost.
#pragma once

#include "uDLLEntry.h"
#include "uFormat.h"
#include "uLogIntf.h"
#include "uSync.h"

#include <string_view>

namespace Vantrel {

inline constexpr std::string_view ModuleName = "Vantrel";

class TDebugEntry : public TDLLEntry<TDebugEntry, HostLibrary::Debug> {
public:
    static constexpr std::string_view ClassName = "TDebugEntry";

    IDebug* GetDebugIntf() const { return FDebug.Get(); }
    ITcpDebug* GetTcpDebugIntf() const { return FTcpDebug.Get(); }

private:
    void AfterConstruction() override;

    Ref<IDebug> FDebug;
    Ref<ITcpDebug> FTcpDebug;
};

inline TDebugEntry& GetDebugEntry() {
    return TDebugEntry::Instance();
}

class TBizLogEntry : public TDLLEntry<TBizLogEntry, HostLibrary::Futures> {
public:
    static constexpr std::string_view ClassName = "TBizLogEntry";

    Ref<ILogList> GetLogList() const;
    // The basis engines' log of that name.
    Ref<ILog> GetLog(std::string_view Name) const;

private:
    TKept<ILogList> FLogList;
};

// Ask first where even the arguments of a line cost time.
bool IsDebugLogOn();

void DebugLog(std::string_view Source, std::string_view Text);

template <class... TArgs>
void DebugLogFmt(std::string_view Source, std::string_view Pattern, const TArgs&... Args) {
    if (IsDebugLogOn())
        DebugLog(Source, Format(Pattern, Args...));
}

// Tells the trader of a failure that belongs to no account pair, such as a file that could not be saved.
void ReportFailure(std::string_view Text);

void DebugPrint(std::string_view Text);

} // namespace Vantrel
