// The typed enumerators of the basket tree. Each yields as many positions as there were when it was made.
#pragma once

#include "uBasketIntf.h"
#include "uEnumerable.h"

namespace Vantrel::Basis {

// IEnum is the interface handed out and ITree the container, which needs GetCount and Items. The
// typed getters are left to the derived classes.
template <class IEnum, class ITree>
class TPositionEnum : public TInterfacedObject, public virtual IEnum {
public:
    // FTree is declared before FCursor, so the count is read from the member and not from the
    // moved parameter. The reference keeps the container alive while it is walked.
    explicit TPositionEnum(Ref<ITree> Tree) : FTree(std::move(Tree)), FCursor(FTree->GetCount()) {}

    Ref<INodeData> GetCurrent() override { return FTree->Items(FCursor.Index()); }
    bool MoveNext() override { return FCursor.MoveNext(); }

protected:
    const Ref<ITree> FTree;
    TIndexCursor FCursor;
};

class TBasketEnum final : public TPositionEnum<IBasketEnum, IBasketList> {
public:
    using TPositionEnum::TPositionEnum;

    Ref<IBasket> GetCurrentBasket() override { return FTree->GetBasketAt(FCursor.Index()); }
};

class TBasketItemEnum final : public TPositionEnum<IBasketItemEnum, IBasket> {
public:
    using TPositionEnum::TPositionEnum;

    // If the basket has shrunk since, TBasket's GetItemAt returns null for positions past its end.
    Ref<IBasketItem> GetCurrentItem() override { return FTree->GetItemAt(FCursor.Index()); }
};

class TBasketItemExtEnum final : public TPositionEnum<IBasketItemExtEnum, IBasketExt> {
public:
    using TPositionEnum::TPositionEnum;

    Ref<IBasketItemExt> GetCurrentItem() override { return FTree->GetItemExtAt(FCursor.Index()); }
};

} // namespace Vantrel::Basis
