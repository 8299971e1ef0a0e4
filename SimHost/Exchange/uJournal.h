// An append-only file of entries that survives a kill at any moment: what was committed is read back whole, and
// the rest not at all. Its owner guards it.
#pragma once

#include "uFormat.h"
#include "uText.h"

#include <functional>
#include <string>

namespace Vantrel::Sim {

class TJournal {
public:
    explicit TJournal(std::string FileName) : FFileName(std::move(FileName)) {}
    // Tries once more when the last commit did not reach the file.
    ~TJournal();

    // Hands over the fields of each committed entry. When Apply throws, reading ends there, and the damaged
    // file is reported and kept under another name.
    void Replay(const std::function<void(const TStrings& Fields)>& Apply);

    void Add(TFormatArgs Fields);
    // A file that cannot be written is reported once, and written whole as soon as it can be.
    void Commit();

private:
    void KeepDamagedFile(std::string_view Reason);

    const std::string FFileName;
    std::string FText; // every entry, committed or not
    std::size_t FCommitted = 0;
    bool FFileIsBehind = false;
    bool FFailureReported = false;
};

} // namespace Vantrel::Sim
