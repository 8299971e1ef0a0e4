// The bases of the index engine's XML collections: one with a lock and a parent, and one that is also bound to
// its account pair's controller.
//
// The lock is the host's named lock, so nodes with the same lock name share it, and its holder may take it
// again:  const TLockGuard Guard(this);
#pragma once

#include "uBasisControllorIntf.h"
#include "uEnumerable.h"
#include "uNodeData.h"
#include "uSync.h"

#include <string>
#include <string_view>

namespace Vantrel::Basis {

class INodeParent : public virtual IInterface {
public:
    static constexpr TGuid IID{"{FA1D8161-78D5-42D3-B9CD-3BF19F0E15E2}"};

    // The collection that handed this item out; empty for a root.
    virtual Ref<IInterface> GetParent() = 0;
};

// Follows the tree as it changes.
class TNodeTreeDataEnumerable : public TEnumerable {
public:
    explicit TNodeTreeDataEnumerable(Ref<INodeTreeData> Tree) : FTree(std::move(Tree)) {}

    int GetCount() override { return FTree ? FTree->GetCount() : 0; }
    Ref<IInterface> GetItem(int Index) override { return FTree ? FTree->Items(Index) : nullptr; }

protected:
    const Ref<INodeTreeData> FTree;
};

class TNodeTreeDataLock : public TNodeTreeData, public virtual ILock, public virtual INodeParent {
public:
    using TNodeTreeData::TNodeTreeData;

    // Without a lock (an empty name, or a host that gives none) these do nothing and TryLock answers false.
    bool TryLock() override;
    void Lock() override;
    void Unlock() override;

    Ref<IInterface> GetParent() override { return FParent.Get(); }
    void SetParent(Ref<IInterface> Parent) { FParent.Set(std::move(Parent)); }

    // The item carries the server date in its Tag.
    Ref<INodeData> AddItemNamed(std::string_view Name) override;

    // Answers for IEnumerable.
    Ref<IInterface> QueryInterface(const TGuid& Wanted) override;

protected:
    virtual std::string_view GetClassName() const { return "TNodeTreeDataLock"; }
    virtual Ref<IEnumerable> GetEnumerable();
    // Asked on first use; the node then keeps that lock.
    virtual std::string GetLockName() { return std::string(GetClassName()); }

private:
    ILock* NamedLock();

    TKept<ILock> FLock;
    TRelaxed<bool> FHasNoLock;
    TGuarded<Ref<IInterface>> FParent;
};

class TControllorNodeTreeData : public TNodeTreeDataLock {
public:
    TControllorNodeTreeData(Ref<IXMLParser> Parser, TNodeSource Source, Ref<IBasisControllor> Controllor);

    // These take no lock, so the controller can be set only while no other thread knows the node.
    void SetControllor(Ref<IBasisControllor> Controllor);
    const Ref<IBasisControllor>& GetControllor() const { return FControllor; }
    IBasisControllor& Controllor() const { return *FControllor; }

    // Has the host write this node's file. A failure reaches the business log.
    bool SaveDocument() { return Save(GetParser().Get()) == XMLSaved; }

protected:
    std::string_view GetClassName() const override { return "TControllorNodeTreeData"; }

    // For WrapItem: the item gets this node's parser and controller, and this node as its parent once it is
    // whole. Further arguments go to T's constructor. An item refers to its parent, so a collection that keeps
    // its items has to let them go when it is shut down.
    template <class T, class... TArgs>
    Ref<T> WrapBound(const Ref<IXMLDOMNode>& Node, TArgs&&... Args) {
        auto Item = Make<T>(GetParser(), Node, FControllor, std::forward<TArgs>(Args)...);
        Item->SetParent(this);
        return Item;
    }

private:
    Ref<IBasisControllor> FControllor;
};

} // namespace Vantrel::Basis
