// The host's debug log and its business logs. Any thread may write, read and listen.
#pragma once

#include "uDateTime.h"
#include "uLogIntf.h"

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Vantrel::Sim {

struct TLogLine {
    TDateTime Time;
    std::string Source; // a debug line's tag, or the name of a business log
    std::string Text;
    TLogLevel Level = TLogLevel::Progress;
    bool Show = true;
};

// Keeps the latest lines of a log.
class TLogBook : public TInterfacedObject {
public:
    // Runs on the writer's thread, one line at a time. It must be short and must not write to this log.
    using TListener = std::function<void(const TLogLine&)>;

    static constexpr std::size_t KeptLines = 20'000;

    void Add(std::string_view Source, std::string_view Text, TLogLevel Level, bool Show = true);

    // The lines whose text contains the fragment, oldest first.
    std::vector<TLogLine> Lines(std::string_view Fragment = {}) const;
    void Clear();

    // Answers the number for Unlisten, after which the listener is neither running nor called again.
    int Listen(TListener Listener);
    void Unlisten(int Number);

private:
    mutable std::recursive_mutex FGuard;
    std::deque<TLogLine> FLines;
    std::map<int, TListener> FListeners;
    int FLastListener = 0;
};

class TDebugLog : public TLogBook, public virtual IDebug, public virtual ITcpDebug {
public:
    void Write(std::string_view Source, std::string_view Text) override {
        Add(Source, Text, TLogLevel::Progress);
    }
};

// All named logs write into this one book.
class TBusinessLog : public TLogBook, public virtual ILogList {
public:
    Ref<ILog> GetLog(int Kind, std::string_view Name) override;

    // A failure of the host's own.
    void ReportFailure(std::string_view Text) { Add("simhost", Text, TLogLevel::Failure); }
};

} // namespace Vantrel::Sim
