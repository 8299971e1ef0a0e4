// What happens when the host loads the library, and its exports.

#include "uBasisCList.h"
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
    if (TSingleton::HasRegistry())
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

// The caller owns the reference, and gives it up before it unloads the library.
extern "C" void BasisCList(Vantrel::Basis::IBasisCList** List) {
    if (List)
        *List = Vantrel::TSingleton::HasRegistry() ? Vantrel::Basis::GetBasisCList().Detach() : nullptr;
}
