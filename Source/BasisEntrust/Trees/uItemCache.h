// The item objects that a collection has handed out, by name, so that all callers of one element share one
// object. Letter case is ignored. Any thread may use it; its guard is never held while other code runs.
#pragma once

#include "uInterfaces.h"
#include "uText.h"

#include <mutex>
#include <string_view>
#include <vector>

namespace Vantrel::Basis {

template <class T>
class TItemCache {
public:
    Ref<T> Find(std::string_view Name) const {
        const std::string Key = UpperCase(Name);
        const std::scoped_lock Guard(FGuard);
        const auto Found = FItems.find(Key);
        return Found == FItems.end() ? nullptr : Found->second;
    }

    // Answers the object to use: the one that is kept under that name already, else the given one.
    Ref<T> Keep(std::string_view Name, const Ref<T>& Item) {
        const std::scoped_lock Guard(FGuard);
        return !Item || FClosed ? Item : FItems.try_emplace(UpperCase(Name), Item).first->second;
    }

    // Answers the item that was kept.
    Ref<T> Remove(std::string_view Name) {
        const std::scoped_lock Guard(FGuard);
        auto Entry = FItems.extract(UpperCase(Name));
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
    TTextMap<Ref<T>> FItems;
    bool FClosed = false;
};

} // namespace Vantrel::Basis
