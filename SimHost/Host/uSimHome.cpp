/*
 * Claims the home folder for one host and appends log lines to a file below it. THomeClaim holds
 * its lock file for as long as it lives. TLogFile listens to a log book from its constructor to
 * its destructor, so the book must outlive it.
 */
#include "uSimHome.h"

#include "uApplication.h"
#include "uClock.h"
#include "uErrors.h"

namespace Vantrel::Sim {
namespace {

std::string LockFileIn(const std::string& Home) {
    if (!ForceDirectories(Home))
        throw EOSError(Format("cannot use \"%s\" as the home folder", Home));
    return IncludeTrailingPathDelimiter(Home) + "simhost.lock";
}

std::string LogFileIn(const std::string& Home, std::string_view Name) {
    const std::string Folder = SubFolder(Home, "Logs");
    ForceDirectories(Folder);
    // The name is built once, from the platform clock, so a log that runs past midnight stays in
    // the file of the day it began.
    return Format("%s%s-%d.log", Folder, Name, Clock::Today().ToYMD());
}

} // namespace

THomeClaim::THomeClaim(const std::string& Home) : FLock(LockFileIn(Home)) {
    if (!FLock.IsHeld())
        throw EOSError(Format("another simhost is running on \"%s\"", Home));
}

// FListener is declared last, so the file name and the failure flag are ready before the first
// line can arrive.
TLogFile::TLogFile(TLogBook& Log, const std::string& Home, std::string_view Name)
    : FLog(Log), FFileName(LogFileIn(Home, Name)),
      FListener(Log.Listen([this](const TLogLine& Line) { Write(Line); })) {}

TLogFile::~TLogFile() {
    FLog.Unlisten(FListener);
}

// A full disk must not stop the trading that is being logged, so it is only reported, and only once.
void TLogFile::Write(const TLogLine& Line) {
    try {
        AppendToFile(FFileName,
                     Format("%s [%s] %s\n", FormatDateTime("hh:nn:ss.zzz", Line.Time), Line.Source, Line.Text));
    } catch (const EOSError& Error) {
        if (!std::exchange(FFailed, true))
            OutputDebugString(Error.what());
    }
}

} // namespace Vantrel::Sim
