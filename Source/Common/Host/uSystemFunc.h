// Small services that the whole library shares.
#pragma once

#include "uCodes.h"
#include "uInterfaces.h"

#include <cstdint>
#include <string>

namespace Vantrel {

enum class TMessageKind : std::uint8_t {
    Information = 0,
    Warning = 1,
    YesNo = 2,
    YesNoDefaultNo = 3,
    YesNoCancel = 4,
};

// The host's message box, captioned in the host's language. Main thread only. NotShown when the host has none.
TModalResult ShowMessageBox(TMessageKind Kind, const std::string& Text, int Value = 0,
                            const std::string& Extra1 = {}, const std::string& Extra2 = {});
TModalResult SysMessageBox(const std::string& Text, const std::string& Caption, unsigned Flags, int Value = 0,
                           const std::string& Extra1 = {}, const std::string& Extra2 = {});

void Inform(const std::string& Text);
// Only Yes confirms; a box that the host cannot show does not.
bool Confirm(const std::string& Question);

// Milliseconds that wrap at 32 bits; subtract two readings for an elapsed time.
std::uint32_t GetTickCountEx();

// The milliseconds since it was made, for the logs.
class TStopwatch {
public:
    int ElapsedMs() const { return static_cast<int>(GetTickCountEx() - FStart); }

private:
    std::uint32_t FStart = GetTickCountEx();
};

void ProcessMessagesIfMainThread();

// Processes messages until the time has passed. On a manual clock the main thread's wait advances it.
void WaitMs(int MSecs);

struct TSystemFunc {
    static TGuid NewGUID() { return CreateGUID(); }
    static std::string NewGUIDString() { return GUIDToString(NewGUID()); }
};

} // namespace Vantrel
