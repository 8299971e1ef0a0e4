// A list of handlers that is called without a lock, so a handler may add and remove handlers, itself included.
// One that is removed during a broadcast is not called any more, and one that is added waits for the next.
#pragma once

#include "uApplication.h"
#include "uSync.h"

#include <atomic>
#include <exception>
#include <memory>
#include <vector>

namespace Vantrel::Sim {

// A value: its owner guards it, copies it under the guard, which costs one reference count, and calls the copy.
template <class THandler>
class THandlerList {
public:
    struct TEntry {
        TEntry(const void* Owner, THandler Handler) : Owner(Owner), Handler(std::move(Handler)) {}

        const void* const Owner;
        const THandler Handler;
        std::atomic<bool> Removed{false};
    };
    using TEntryPtr = std::shared_ptr<TEntry>;

    int Count() const { return FEntries ? static_cast<int>(FEntries->size()) : 0; }

    int IndexOf(const void* Owner, const THandler& Handler) const {
        for (int Index = 0; Index < Count(); ++Index)
            if (const TEntry& Entry = *(*FEntries)[Index]; Entry.Owner == Owner && Entry.Handler == Handler)
                return Index;
        return -1;
    }

    int Add(TEntryPtr Entry) {
        auto Changed = FEntries ? std::make_shared<TEntries>(*FEntries) : std::make_shared<TEntries>();
        Changed->push_back(std::move(Entry));
        FEntries = std::move(Changed);
        return Count() - 1;
    }
    int Add(const void* Owner, THandler Handler) {
        return Add(std::make_shared<TEntry>(Owner, std::move(Handler)));
    }

    void Delete(int Index) {
        auto Changed = std::make_shared<TEntries>(*FEntries);
        (*Changed)[Index]->Removed = true;
        Changed->erase(Changed->begin() + Index);
        FEntries = std::move(Changed);
    }

    // A handler that throws is reported to the debugger output and stops no other.
    template <class... TArgs>
    void Call(const TArgs&... Args) const {
        CallOwnedBy(nullptr, Args...);
    }
    // Null stands for every owner.
    template <class... TArgs>
    void CallOwnedBy(const void* Owner, const TArgs&... Args) const {
        if (!FEntries)
            return;
        for (const TEntryPtr& Entry : *FEntries) {
            try {
                if (!Entry->Removed && (!Owner || Entry->Owner == Owner))
                    Entry->Handler(Args...);
            } catch (const std::exception& Error) {
                OutputDebugString(std::string("A handler failed: ") + Error.what());
            }
        }
    }

private:
    using TEntries = std::vector<TEntryPtr>;

    std::shared_ptr<const TEntries> FEntries;
};

// Handlers that any thread may add, remove and call. The answers are those of IChangeNotify.
template <class THandler>
class TSubscribers {
public:
    int Add(const void* Owner, const THandler& Handler) {
        return FList.Update([&](THandlerList<THandler>& List) {
            const int Index = List.IndexOf(Owner, Handler);
            return Index >= 0 ? Index : List.Add(Owner, Handler);
        });
    }

    int Remove(const void* Owner, const THandler& Handler) {
        return FList.Update([&](THandlerList<THandler>& List) {
            const int Index = List.IndexOf(Owner, Handler);
            if (Index >= 0)
                List.Delete(Index);
            return Index;
        });
    }

    THandlerList<THandler> Snapshot() const { return FList.Get(); }

private:
    TGuarded<THandlerList<THandler>> FList;
};

} // namespace Vantrel::Sim
