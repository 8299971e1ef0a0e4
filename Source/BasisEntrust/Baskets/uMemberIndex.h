// The one object of each member of a basket, by position and by code. It is complete, so a miss needs no look
// at the document. The basket's lock guards it.
#pragma once

#include "uBasketItem.h"
#include "uText.h"

#include <functional>
#include <vector>

namespace Vantrel::Basis {

class TMemberIndex {
public:
    using TMembers = std::vector<Ref<TBasketItem>>;
    using TWrap = std::function<Ref<TBasketItem>(const Ref<IXMLDOMNode>&)>;

    const TStaleFlag& StaleFlag() const { return FStale; }
    // True until the first Rebuild, after Clear, and when a member has raised the flag.
    bool IsStale() const { return *FStale; }
    // Members that are still there keep their objects.
    void Rebuild(TNodeTreeData& Basket, const TWrap& Wrap);
    void Clear();

    const TMembers& Members() const { return FMembers; }
    // Letter case is ignored; of two members with one code it finds the first.
    TBasketItem* Find(std::string_view Code) const;

    void Append(Ref<TBasketItem> Member);
    // Answers the member that stood for the element, if any.
    Ref<TBasketItem> Remove(IXMLDOMNode& Element);

private:
    const TStaleFlag FStale = std::make_shared<std::atomic<bool>>(true);
    TMembers FMembers;
    TTextMap<TBasketItem*> FByCode;
};

} // namespace Vantrel::Basis
