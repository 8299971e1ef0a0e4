#include "uModuleFrame.h"

#include "uSingleton.h"
#include "uWorkThreads.h"

namespace Vantrel {

void StartModuleFrame() {
    TSingleton::CreateRegistry();
    TAPCWorkThread::AllowAll();
}

void StopModuleFrame() {
    TSingleton::ShutDownAll();
    TAPCWorkThread::StopAll();
    TSingleton::FreeAll();
}

} // namespace Vantrel
