/*
 * Tree nodes get a host lock found by name on first use, a date tag on named items and an
 * enumerator; a derived node adds a controller. Locking calls all pass through NamedLock, which
 * remembers a refusal as well as a lock.
 */
#include "uControllorTree.h"

#include "uBasisCommon.h"

namespace Vantrel::Basis {

// A lock that could not be had is not asked for again: an Unlock must never meet a lock that its Lock did not.
ILock* TNodeTreeDataLock::NamedLock() {
    if (ILock* Known = FLock.Peek())
        return Known;
    if (FHasNoLock)
        return nullptr;
    const std::string Name = GetLockName();
    return FLock.Get([&] {
        // Tested again because another thread may have been refused since the check above, and its
        // Unlock must not find a lock obtained here.
        Ref<ILock> Named = Name.empty() || FHasNoLock ? nullptr : TBasisCommon::GetLocker(Name);
        FHasNoLock = !Named;
        return Named;
    });
}

bool TNodeTreeDataLock::TryLock() {
    ILock* Named = NamedLock();
    return Named && Named->TryLock();
}

void TNodeTreeDataLock::Lock() {
    if (ILock* Named = NamedLock())
        Named->Lock();
}

void TNodeTreeDataLock::Unlock() {
    if (ILock* Named = NamedLock())
        Named->Unlock();
}

Ref<INodeData> TNodeTreeDataLock::AddItemNamed(std::string_view Name) {
    auto Item = TNodeTreeData::AddItemNamed(Name);
    if (Item)
        Item->SetTag(TBasisCommon::ServerDateInt());
    return Item;
}

Ref<IInterface> TNodeTreeDataLock::QueryInterface(const TGuid& Wanted) {
    if (Wanted == IEnumerable::IID)
        return GetEnumerable();
    return TNodeTreeData::QueryInterface(Wanted);
}

Ref<IEnumerable> TNodeTreeDataLock::GetEnumerable() {
    // Each call makes a new object, whose reference to this node keeps the node alive while a
    // caller enumerates.
    return Make<TNodeTreeDataEnumerable>(this);
}

TControllorNodeTreeData::TControllorNodeTreeData(Ref<IXMLParser> Parser, TNodeSource Source,
                                                 Ref<IBasisControllor> Controllor)
    : TNodeTreeDataLock(std::move(Parser), std::move(Source)) {
    SetControllor(std::move(Controllor));
}

void TControllorNodeTreeData::SetControllor(Ref<IBasisControllor> Controllor) {
    // Controllor() dereferences the field without a test, so it must not be null.
    Assert(Controllor != nullptr, "A controller-bound node needs a controller");
    FControllor = std::move(Controllor);
}

} // namespace Vantrel::Basis
