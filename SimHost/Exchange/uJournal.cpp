/*
 * Keeps the journal's whole text in memory and brings the file in line with it. Add extends the
 * text, and Commit closes the new entries with an empty line and appends them, or writes
 * everything when the file has fallen behind. Replay must come before the first Add, since it
 * replaces the text with what it read.
 */
#include "uJournal.h"

#include "uApplication.h"
#include "uErrors.h"
#include "uFiles.h"

#include <algorithm>

namespace Vantrel::Sim {
namespace {

constexpr char Separator = '\t';
// An entry is a line, and an empty line commits the entries before it.
constexpr std::string_view CommitMark = "\n\n";

} // namespace

TJournal::~TJournal() {
    if (FFileIsBehind)
        Commit();
}

void TJournal::Replay(const std::function<void(const TStrings&)>& Apply) {
    if (!FileExists(FFileName))
        return;
    const std::string Stored = ReadFile(FFileName);
    const std::size_t LastMark = Stored.rfind(CommitMark);
    // What follows the last mark is an unfinished commit and is dropped: if the mark ends at 80 in
    // a file of 100 characters, the last 20 are not read.
    const std::size_t End = LastMark == std::string::npos ? 0 : LastMark + CommitMark.size();

    std::size_t Read = 0;
    try {
        while (Read < End) {
            const std::size_t LineEnd = Stored.find('\n', Read);
            if (LineEnd > Read)
                Apply(Split(std::string_view(Stored).substr(Read, LineEnd - Read), Separator));
            Read = LineEnd + 1;
        }
    } catch (const std::exception& Error) {
        KeepDamagedFile(Error.what());
    }

    // After a failure Read stands at the start of the entry that failed, so those before it are
    // kept. If anything was cut off, the commit below writes the file anew.
    FText = Stored.substr(0, Read);
    FFileIsBehind = Read != Stored.size();
    FCommitted = FFileIsBehind ? 0 : Read;
    Commit();
}

void TJournal::Add(TFormatArgs Fields) {
    for (const TFormatArg& Field : Fields) {
        std::string Text = FormatList("%s", {Field});
        std::ranges::replace_if(
            Text, [](char Letter) { return Letter == Separator || Letter == '\n'; }, ' ');
        FText += Text;
        FText += Separator;
    }
    FText.back() = '\n';
}

void TJournal::Commit() {
    if (FCommitted == FText.size() && !FFileIsBehind)
        return;
    if (!FText.empty() && !FText.ends_with(CommitMark))
        FText += '\n';
    try {
        if (FFileIsBehind)
            WriteFile(FFileName, FText);
        else
            AppendToFile(FFileName, std::string_view(FText).substr(FCommitted));
        FFileIsBehind = FFailureReported = false;
    } catch (const EOSError& Error) {
        // A failed append may have left part of its text in the file, so the next commit must
        // write the whole.
        FFileIsBehind = true;
        if (!std::exchange(FFailureReported, true))
            OutputDebugString(Format("The ledger is not being saved. %s", Error.what()));
    }
    FCommitted = FText.size();
}

void TJournal::KeepDamagedFile(std::string_view Reason) {
    std::string Kept = FFileName + ".damaged";
    for (int Copy = 2; FileExists(Kept); ++Copy)
        Kept = Format("%s.damaged%d", FFileName, Copy);
    // Replay goes on to write the file anew, which would destroy the only copy if it had not been
    // moved.
    if (!RenameFile(FFileName, Kept))
        throw EOSError(Format("The ledger \"%s\" is damaged and cannot be set aside", FFileName));
    OutputDebugString(Format("The ledger is damaged (%s) and was kept as \"%s\"", Reason, Kept));
}

} // namespace Vantrel::Sim
