// The host's small general-purpose objects. Any thread may call them.
#pragma once

#include "uCoreIntf.h"
#include "uSync.h"
#include "uText.h"

#include <set>

namespace Vantrel::Sim {

// Each call of these four makes a new object that shares nothing with earlier ones.
Ref<IChangeNotifyEx> NewChangeNotify();
Ref<IChangeActionList> NewChangeActionList();
Ref<IEventList> NewEventList();
Ref<ICRC32> NewCRC32();

// Eight upper-case hexadecimal digits.
std::string CRC32Text(std::string_view Bytes);

// Callers that use the same name get the same lock. Entries are not removed, so a name keeps its
// lock as long as this object lives.
class TNamedLocks {
public:
    Ref<ILock> Get(std::string_view Name);

private:
    // Guards the map only and is not held while a caller waits for a named lock.
    std::mutex FGuard;
    TTextMap<Ref<ILock>> FLocks;
};

class TServerTime : public TInterfacedObject, public virtual IServerTime {
public:
    TDateTime GetTime() override;
};

class TLangEngin : public TInterfacedObject, public virtual ILangEngin {
public:
    std::string GetText(TLangText Id) override;
    void RegisterWindow(TWindowHandle Window) override;
    void UnregisterWindow(TWindowHandle Window) override;

    std::set<TWindowHandle> RegisteredWindows() const { return FWindows.Get(); }

private:
    TGuarded<std::set<TWindowHandle>> FWindows;
};

} // namespace Vantrel::Sim
