// What happens when the host loads the library, and its exports.

#include "uLogs.h"
#include "uModuleFrame.h"
#include "uWindows.h"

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

// Runs at load, in no fixed order with other units: what the start reads must be initialised as a constant.
struct TLoadedLibrary {
    TLoadedLibrary() {
        try {
            StartLibrary();
        } catch (const std::exception& Error) {
            DebugPrint(Error.what());
        }
    }
};

const TLoadedLibrary LoadedLibrary;

} // namespace
} // namespace Vantrel

extern "C" void ClearSingletons() {
    Vantrel::StopLibrary();
}
