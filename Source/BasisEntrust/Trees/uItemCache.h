// The item objects that a collection has handed out, so that all callers of one element share one object. They
// are kept by name, whose letter case is ignored, or by the identity of their element. Any thread may use it;
// its guard is never held while other code runs.
#pragma once

#include "uInterfaces.h"
#include "uText.h"

#include <mutex>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Vantrel::Basis {

template <class T, class TKey = std::string_view>
class TItemCache {
    static constexpr bool ByName = std::is_same_v<TKey, std::string_view>;

public:
    Ref<T> Find(TKey Key) const {
        const auto Stored = StoredKey(Key);
        const std::scoped_lock Guard(FGuard);
        const auto Found = FItems.find(Stored);
        return Found == FItems.end() ? nullptr : Found->second;
    }

    // Answers the object to use: the one that is kept under that key already, else the given one.
    Ref<T> Keep(TKey Key, const Ref<T>& Item) {
        const std::scoped_lock Guard(FGuard);
        return !Item || FClosed ? Item : FItems.try_emplace(StoredKey(Key), Item).first->second;
    }

    // Answers the item that was kept.
    Ref<T> Remove(TKey Key) {
        const std::scoped_lock Guard(FGuard);
        auto Entry = FItems.extract(StoredKey(Key));
        return Entry ? std::move(Entry.mapped()) : nullptr;
    }

    // In no particular order.
    std::vector<Ref<T>> Snapshot() const {
        const std::scoped_lock Guard(FGuard);
        return Values();
    }

    // Answers the former items.
    std::vector<Ref<T>> Clear() { return Empty(false); }

    // Clears for good, so that a late caller cannot tie an item and its parent together again.
    std::vector<Ref<T>> Close() { return Empty(true); }

private:
    static auto StoredKey(TKey Key) {
        if constexpr (ByName)
            return UpperCase(Key);
        else
            return Key;
    }

    std::vector<Ref<T>> Values() const {
        std::vector<Ref<T>> Items;
        Items.reserve(FItems.size());
        for (const auto& Entry : FItems)
            Items.push_back(Entry.second);
        return Items;
    }

    std::vector<Ref<T>> Empty(bool ForGood) {
        const std::scoped_lock Guard(FGuard);
        FClosed = FClosed || ForGood;
        auto Items = Values();
        FItems.clear();
        return Items;
    }

    mutable std::mutex FGuard;
    std::conditional_t<ByName, TTextMap<Ref<T>>, std::unordered_map<TKey, Ref<T>>> FItems;
    bool FClosed = false;
};

} // namespace Vantrel::Basis
