// The change notifier of one list or item, made by the host on first use. Any thread may use it.
//
// Its owner answers for IChangeNotify with it, so that subscribers subscribe there:
//
//     Ref<IInterface> QueryInterface(const TGuid& Wanted) override { return FNotifier.Query(Wanted); }
#pragma once

#include "uCoreIntf.h"
#include "uSync.h"

namespace Vantrel {

class TNotifier {
public:
    // Null when the host gives none.
    IChangeNotifyEx* Get() const;
    Ref<IInterface> Query(const TGuid& Wanted) const;

    // Costs nothing until somebody has asked for the notifier.
    void Notify(TChangeKind Kind, IInterface* Item) const {
        if (IChangeNotifyEx* Notifier = FNotifier.Peek())
            Notifier->Notify(Kind, Item);
    }

private:
    TKept<IChangeNotifyEx> FNotifier;
};

// One handler subscribed to one source, for as long as this lives or until it is replaced. The source is
// anything that answers for IChangeNotify. Ending it does not wait for a running call: bind the handler to a
// gate.
class TSubscription {
public:
    TSubscription() = default;
    TSubscription(IInterface* Source, const void* Owner, TChangeHandler Handler);
    ~TSubscription();
    TSubscription(TSubscription&& Other) noexcept = default;
    TSubscription& operator=(TSubscription Other) noexcept;

    explicit operator bool() const { return static_cast<bool>(FNotifier); }

private:
    Ref<IChangeNotify> FNotifier;
    const void* FOwner = nullptr;
    TChangeHandler FHandler;
};

} // namespace Vantrel
