// What the host's lists have in common.
#pragma once

#include "uInterfaces.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace Vantrel::Sim {

// Empty for an index outside the list.
template <class T>
Ref<T> ItemAt(const std::vector<Ref<T>>& Items, int Index) {
    return Index >= 0 && std::cmp_less(Index, Items.size()) ? Items[static_cast<std::size_t>(Index)] : nullptr;
}

// Appends to a history that forgets its oldest value once it has that length.
template <class TList>
void KeepLatest(TList& History, typename TList::value_type Value, std::size_t Length) {
    if (History.size() == Length)
        History.erase(History.begin());
    History.push_back(std::move(Value));
}

} // namespace Vantrel::Sim
