#include "uNotifier.h"

#include "uHostEntries.h"

namespace Vantrel {

IChangeNotifyEx* TNotifier::Get() const {
    if (FNotifier.Peek() || !TSingleton::HasRegistry())
        return FNotifier.Peek();
    // The entry is asked for first, so that the registry's lock is never taken inside the holder's.
    const TCoreObjectEntry& Entry = GetCoreObjectEntry();
    return FNotifier.Get([&] { return Supports<IChangeNotifyEx>(Entry.NewChangeNotify()); });
}

Ref<IInterface> TNotifier::Query(const TGuid& Wanted) const {
    return Wanted == IChangeNotify::IID || Wanted == IChangeNotifyEx::IID ? Get() : nullptr;
}

TSubscription::TSubscription(IInterface* Source, const void* Owner, TChangeHandler Handler)
    : FNotifier(Supports<IChangeNotify>(Source)), FOwner(Owner), FHandler(std::move(Handler)) {
    if (FNotifier)
        FNotifier->AddOnChange(FOwner, FHandler);
}

TSubscription::~TSubscription() {
    if (FNotifier)
        FNotifier->RemoveOnChange(FOwner, FHandler);
}

TSubscription& TSubscription::operator=(TSubscription Other) noexcept {
    // The host keeps one entry for two equal subscriptions, and ending the old one would take it away.
    if (FNotifier == Other.FNotifier && FOwner == Other.FOwner && FHandler == Other.FHandler) {
        Other.FNotifier = nullptr;
        return *this;
    }
    std::swap(FNotifier, Other.FNotifier);
    std::swap(FOwner, Other.FOwner);
    std::swap(FHandler, Other.FHandler);
    return *this;
}

} // namespace Vantrel
