// What a running simhost does with its home folder besides keeping parameters: it claims the folder, and it
// writes the logs there.
#pragma once

#include "uFiles.h"
#include "uSimLogs.h"

namespace Vantrel::Sim {

// Two hosts on one home would overwrite each other's files.
class THomeClaim {
public:
    // Creates the folder. Throws EOSError when it cannot be used or another host has it.
    explicit THomeClaim(const std::string& Home);

private:
    TFileLock FLock;
};

// Appends a log's lines to "Logs/<name>-<date>.log" for as long as it lives. Any thread may write to the log.
class TLogFile {
public:
    TLogFile(TLogBook& Log, const std::string& Home, std::string_view Name);
    ~TLogFile();

private:
    void Write(const TLogLine& Line);

    TLogBook& FLog;
    const std::string FFileName;
    bool FFailed = false;
    const int FListener;
};

} // namespace Vantrel::Sim
