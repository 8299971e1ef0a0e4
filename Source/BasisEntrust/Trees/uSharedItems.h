// A collection that hands out one object per item element for as long as the element is one of its items, so
// that all callers of one element share the object and whatever it holds: its notices, its own lists. Any
// thread may use it.
//
// The tree makes every item object through WrapItem, so a descendant names its item class in MakeItem.
#pragma once

#include "uItemCache.h"
#include "uNodeData.h"

namespace Vantrel::Basis {

template <class TBase>
class TSharedItems : public TBase {
public:
    using TBase::TBase;

    // These also let go of the objects of the elements that they take out. Every deletion of a list goes
    // through them, so a list that offers a typed DeleteItem calls this one.
    bool DeleteItem(INodeData* Item) {
        const auto Element = Supports<IPropNode>(Item);
        const auto Node = Element ? Element->GetNode() : nullptr;
        if (!TBase::DeleteItem(Item))
            return false;
        if (Node)
            FItems.Remove(Node->GetIdentity());
        return true;
    }
    void Clear() override {
        TBase::Clear();
        FItems.Clear();
    }

protected:
    virtual Ref<INodeData> MakeItem(const Ref<IXMLDOMNode>& Node) = 0;

    // For the owner's end, since an item may hold its collection as its parent. Later callers get new objects.
    void ForgetItems() { FItems.Close(); }

private:
    static const void* ElementOf(INodeData* Item) {
        const auto Element = Supports<IPropNode>(Item);
        const auto Node = Element ? Element->GetNode() : nullptr;
        return Node ? Node->GetIdentity() : nullptr;
    }

    // An item that copies another's values takes a new element of its own, so an object is believed only while
    // it stands on the element that it is kept under, and an element that is not known may be one that an
    // object took so. The search runs only when an element is met for the first time.
    Ref<INodeData> WrapItem(const Ref<IXMLDOMNode>& Node) final {
        const void* Identity = Node->GetIdentity();
        if (auto Known = FItems.Find(Identity)) {
            if (ElementOf(Known.Get()) == Identity)
                return Known;
            FItems.Remove(Identity);
        }
        for (const auto& Kept : FItems.Snapshot())
            if (ElementOf(Kept.Get()) == Identity)
                return FItems.Keep(Identity, Kept);
        return FItems.Keep(Identity, MakeItem(Node));
    }

    TItemCache<INodeData, const void*> FItems;
};

} // namespace Vantrel::Basis
