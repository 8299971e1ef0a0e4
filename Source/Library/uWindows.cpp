#include "uWindows.h"

#include "uCommonDialogs.h"
#include "uWindowEntries.h"

namespace Vantrel {

void StartWindows() {
    TGUIDesignEntry::Instance();
    RegisterCommonDialogs();
}

void StopWindows() {}

} // namespace Vantrel
