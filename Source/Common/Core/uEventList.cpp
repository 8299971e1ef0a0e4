#include "uEventList.h"

#include "uLogs.h"

namespace Vantrel {

int TEventObjList::AddEvent(const void* Id, const TEventMethod& Method) {
    const auto Locked = LockList();
    const auto Known = FindEvent(Id, Method);
    return Known ? IndexOf(Known) : Add(Make<TEventObj>(Id, Method));
}

Ref<TEventObj> TEventObjList::FindEvent(const void* Id, const TEventMethod& Method) const {
    auto Event = FindMethod(Method);
    return Event && Event->Id == Id ? Event : nullptr;
}

Ref<TEventObj> TEventObjList::FindMethod(const TEventMethod& Method) const {
    const auto Events = LockList();
    const auto Found = std::find_if(Events.rbegin(), Events.rend(),
                                    [&](const auto& Event) { return Event->Method == Method; });
    return Found == Events.rend() ? nullptr : *Found;
}

int TEventObjList::RemoveMethod(const TEventMethod& Method) {
    const auto Locked = LockList();
    return Remove(FindMethod(Method));
}

void TEventList::Notify(IInterface* Argument) {
    const auto Locked = LockList();
    const auto Events = Snapshot();
    for (auto Event = Events.rbegin(); Event != Events.rend(); ++Event) {
        const bool StillSubscribed = IndexOf(*Event) >= 0;
        try {
            if (StillSubscribed)
                (*Event)->Method(Argument);
        } catch (const std::exception& Error) {
            DebugLogFmt(GetClassName(), "BroadCast Error: %s", Error.what());
        }
    }
}

} // namespace Vantrel
