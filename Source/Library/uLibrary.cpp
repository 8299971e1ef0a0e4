// What happens when the host loads the library, and its exports.

#include "uLogs.h"
#include "uModuleFrame.h"
#include "uWindows.h"
#include "uWorkThreads.h"

namespace Vantrel {
namespace {

void StartLibrary() {
    StartModuleFrame();
    StartWindows();
}

void StopLibrary() {
    if (!TSingleton::HasRegistry())
        return;
    StopWindows();
    StopModuleFrame();
}

// Defined last in the link, so every table of the library is ready when it runs.
struct TLoadedLibrary {
    TLoadedLibrary() {
        try {
            StartLibrary();
        } catch (const std::exception& Error) {
            DebugPrint(Error.what());
        }
    }

    // Even a host that never cleared the singletons is not left with threads in unloaded code.
    ~TLoadedLibrary() { TAPCWorkThread::StopAll(); }
};

const TLoadedLibrary LoadedLibrary;

} // namespace
} // namespace Vantrel

extern "C" void ClearSingletons() {
    Vantrel::StopLibrary();
}
