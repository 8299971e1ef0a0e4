/*
 * Keeps a basket's member objects in a list, with a map from upper-case code to the same objects.
 * Rebuild refills both from the basket's nodes, and Append and Remove change them together. The
 * map holds bare pointers, so the list must own whatever they point to.
 */
#include "uMemberIndex.h"

#include <algorithm>
#include <unordered_map>

namespace Vantrel::Basis {

void TMemberIndex::Rebuild(TNodeTreeData& Basket, const TWrap& Wrap) {
    // These references keep the old objects alive through Clear, so that they can be matched again
    // by node identity.
    std::unordered_map<const void*, Ref<TBasketItem>> Known;
    for (const auto& Member : FMembers)
        Known.emplace(Member->GetNode()->GetIdentity(), Member);

    // Clear raises the stale flag; lowering it before the loop, not after, lets one raised while
    // wrapping stand.
    Clear();
    *FStale = false;
    for (const auto& Element : Basket.ItemNodes()) {
        const auto Found = Known.find(Element->GetIdentity());
        Append(Found != Known.end() ? Found->second : Wrap(Element));
    }
}

void TMemberIndex::Clear() {
    FByCode.clear();
    FMembers.clear();
    *FStale = true;
}

TBasketItem* TMemberIndex::Find(std::string_view Code) const {
    auto Found = FByCode.find(Code);
    if (Found == FByCode.end())
        Found = FByCode.find(UpperCase(Code));
    return Found == FByCode.end() ? nullptr : Found->second;
}

void TMemberIndex::Append(Ref<TBasketItem> Member) {
    FByCode.try_emplace(UpperCase(Member->GetName()), Member.Get());
    FMembers.push_back(std::move(Member));
}

Ref<TBasketItem> TMemberIndex::Remove(IXMLDOMNode& Element) {
    const auto Found = std::ranges::find(FMembers, Element.GetIdentity(),
                                         [](const auto& Member) { return Member->GetNode()->GetIdentity(); });
    if (Found == FMembers.end())
        return nullptr;

    Ref<TBasketItem> Member = std::move(*Found);
    FMembers.erase(Found);
    // With two members of one code, removing the first leaves one member and no entry, removing
    // the second one of each.
    std::erase_if(FByCode, [&](const auto& Entry) { return Entry.second == Member.Get(); });
    // It may have hidden another member with the same code.
    if (FByCode.size() != FMembers.size())
        *FStale = true;
    return Member;
}

} // namespace Vantrel::Basis
