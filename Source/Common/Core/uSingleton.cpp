#include "uSingleton.h"

#include "uApplication.h"
#include "uFormat.h"
#include "uSync.h"
#include "uText.h"

#include <algorithm>
#include <map>

namespace Vantrel {

class TSingletonList {
public:
    TSingleton& GetOrCreate(const TSingleton::TClass& Class) {
        const std::scoped_lock Guard(FLock);
        const std::string Key = UpperCase(Class.Name);
        if (const auto Found = FEntries.find(Key); Found != FEntries.end()) {
            if (Found->second.Slot != Class.Slot)
                throw Exception(Format("Invalid class typecast: two classes are named %s", Class.Name));
            return *Found->second.Instance;
        }

        const Ref<TSingleton> Instance = Class.Create();
        FEntries.emplace(Key, TEntry{Instance, Class.Slot});
        // Until the slot is filled other threads come by the lock, so none of them sees a half-started
        // instance.
        const TFinally Publish([&] { Class.Slot->store(Instance.Get(), std::memory_order_release); });
        Instance->AfterCreate();
        return *Instance;
    }

    void Release(const std::string& Key) {
        ShutDown(Key);
        Ref<TSingleton> Released; // ends outside the lock
        const std::scoped_lock Guard(FLock);
        if (auto Node = FEntries.extract(Key)) {
            Node.mapped().Slot->store(nullptr, std::memory_order_release);
            Released = std::move(Node.mapped().Instance);
        }
    }

    // A singleton's end may create or release another, so both loops look at the list anew each time.
    void ShutDownAll() {
        while (const auto Key = LastKey([](const TEntry& Entry) { return !Entry.IsShutDown; }))
            ShutDown(*Key);
    }

    void FreeAll() {
        while (const auto Key = LastKey([](const TEntry&) { return true; }))
            Release(*Key);
    }

private:
    struct TEntry {
        Ref<TSingleton> Instance;
        std::atomic<TSingleton*>* Slot = nullptr;
        bool IsShutDown = false;
    };

    std::optional<std::string> LastKey(bool (*Test)(const TEntry&)) {
        const std::scoped_lock Guard(FLock);
        const auto Found = std::find_if(FEntries.rbegin(), FEntries.rend(),
                                        [&](const auto& Pair) { return Test(Pair.second); });
        return Found == FEntries.rend() ? std::nullopt : std::optional(Found->first);
    }

    // Without the lock, because the hook waits for threads that may be asking for a singleton.
    void ShutDown(const std::string& Key) {
        std::unique_lock Guard(FLock);
        const auto Found = FEntries.find(Key);
        if (Found == FEntries.end() || std::exchange(Found->second.IsShutDown, true))
            return;
        const Ref<TSingleton> Instance = Found->second.Instance;
        Guard.unlock();
        try {
            Instance->ShutDown();
        } catch (const std::exception& Error) {
            OutputDebugString(Format("%s did not shut down: %s", Key, Error.what()));
        }
    }

    TCriticalSection FLock;
    std::map<std::string, TEntry> FEntries; // by class name in capitals
};

namespace {

// Only FreeAll frees it: at the exit of a host that never asked for that, the host's objects may be gone
// already.
std::atomic<TSingletonList*> Registry{nullptr};

} // namespace

void TSingleton::CreateRegistry() {
    if (!HasRegistry())
        Registry = new TSingletonList;
}

bool TSingleton::HasRegistry() {
    return Registry != nullptr;
}

void TSingleton::ShutDownAll() {
    if (TSingletonList* List = Registry)
        List->ShutDownAll();
}

void TSingleton::FreeAll() {
    if (TSingletonList* List = Registry) {
        List->ShutDownAll();
        List->FreeAll();
        delete Registry.exchange(nullptr);
    }
}

TSingleton& TSingleton::GetSingleton(const TClass& Class) {
    TSingletonList* List = Registry;
    if (!List)
        throw ENoRegistry(Format("%s was requested while the library is stopped", Class.Name));
    return List->GetOrCreate(Class);
}

void TSingleton::ReleaseSingleton(std::string_view ClassName) {
    if (TSingletonList* List = Registry)
        List->Release(UpperCase(ClassName));
}

} // namespace Vantrel
