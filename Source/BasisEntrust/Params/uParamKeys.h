// Parameters whose element is named after a value of an enumeration.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace Vantrel::Basis {

// TKey::None for a name that is no key.
template <class TKey, std::size_t Count>
TKey KeyOfName(const std::array<std::string_view, Count>& Names, std::string_view Name) {
    const auto Found = std::find(Names.begin(), Names.end(), Name);
    return Found == Names.end() ? TKey::None : static_cast<TKey>(Found - Names.begin());
}

} // namespace Vantrel::Basis
