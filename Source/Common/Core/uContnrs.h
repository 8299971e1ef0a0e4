// Thread-safe lists. Each has one re-entrant lock; only the count is read without it.
#pragma once

#include "uErrors.h"
#include "uFormat.h"
#include "uInterfaces.h"
#include "uSingleton.h"
#include "uSync.h"

#include <algorithm>
#include <vector>

namespace Vantrel {

// THandle is a T* for a list that only refers to its items, a Ref<T> for one that owns them.
template <class THandle>
class TLockedList {
public:
    using TItems = std::vector<THandle>;

    // The items in order, with the lock held for as long as this lives:  for (const auto& Item : LockList())
    // The holder may add and remove, but not while it is iterating.
    class TLocked {
    public:
        explicit TLocked(const TLockedList& List) : FGuard(List.FLock), FItems(List.FItems) {}

        auto begin() const { return FItems.begin(); }
        auto end() const { return FItems.end(); }
        auto rbegin() const { return FItems.rbegin(); }
        auto rend() const { return FItems.rend(); }

    private:
        std::scoped_lock<TCriticalSection> FGuard;
        const TItems& FItems;
    };

    [[nodiscard]] TLocked LockList() const { return TLocked(*this); }

    // For work on the items that must not hold the lock.
    TItems Snapshot() const {
        const std::scoped_lock Guard(FLock);
        return FItems;
    }

    int GetCount() const { return FCount; }

    // Answers the item's index; -1 for an empty item, which is not added.
    int Add(THandle Item, bool AtEnd = true) {
        if (!Item)
            return -1;
        const std::scoped_lock Guard(FLock);
        FItems.insert(AtEnd ? FItems.end() : FItems.begin(), std::move(Item));
        const int Count = FCount.Add(1);
        return AtEnd ? Count - 1 : 0;
    }

    // Empty for an index out of range.
    THandle Find(int Index) const {
        const std::scoped_lock Guard(FLock);
        return Index >= 0 && Index < FCount ? FItems[static_cast<std::size_t>(Index)] : THandle();
    }

    THandle Get(int Index) const {
        THandle Item = Find(Index);
        if (!Item)
            throw EListError(Format("List index out of bounds (%d)", Index));
        return Item;
    }

    template <class TTest>
    THandle FindIf(TTest Test) const {
        const std::scoped_lock Guard(FLock);
        const auto Found = std::find_if(FItems.begin(), FItems.end(), Test);
        return Found == FItems.end() ? THandle() : *Found;
    }

    int IndexOf(const THandle& Item) const {
        const std::scoped_lock Guard(FLock);
        const auto Found = std::find(FItems.begin(), FItems.end(), Item);
        return Found == FItems.end() ? -1 : static_cast<int>(Found - FItems.begin());
    }

    // Answers the item's former index, or -1.
    // NOLINTNEXTLINE(performance-unnecessary-value-param): the copy keeps the item from ending under the lock
    int Remove(THandle Item) {
        const std::scoped_lock Guard(FLock);
        const int Index = IndexOf(Item);
        if (Index >= 0) {
            FItems.erase(FItems.begin() + Index);
            FCount.Add(-1);
        }
        return Index;
    }

    // Answers the former items, which therefore end outside the lock.
    TItems Clear() {
        const std::scoped_lock Guard(FLock);
        FCount = 0;
        return std::exchange(FItems, {});
    }

    // Appends the source's items that this list does not hold yet.
    void Assign(const TLockedList& Source) {
        const TItems Offered = Source.Snapshot();
        const std::scoped_lock Guard(FLock);
        for (const THandle& Item : Offered)
            if (IndexOf(Item) < 0)
                Add(Item);
    }

    // For a caller that must keep the list to itself over several steps.
    TCriticalSection& ListLock() const { return FLock; }

private:
    mutable TCriticalSection FLock;
    TItems FItems;
    TRelaxed<int> FCount;
};

// Process-wide lists.
template <class T>
class TContnrList : public TSingleton, public TLockedList<T*> {};
template <class T>
class TContnrObjList : public TSingleton, public TLockedList<Ref<T>> {};

// Lists that are handed out as interfaces.
template <class T>
class TContnrListEx : public TInterfacedObject, public TLockedList<T*> {};
template <class T>
class TContnrObjListEx : public TInterfacedObject, public TLockedList<Ref<T>> {};

} // namespace Vantrel
