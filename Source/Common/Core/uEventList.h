// A small publish-and-subscribe list. Any thread may use it; handlers run on the notifying thread under the
// list's lock, and may subscribe and unsubscribe.
#pragma once

#include "uContnrs.h"
#include "uDelegates.h"

#include <string_view>

namespace Vantrel {

using TEventMethod = TDelegate<void(IInterface* Argument)>;

class TEventObj : public TInterfacedObject {
public:
    TEventObj(const void* Id, TEventMethod Method) : Id(Id), Method(std::move(Method)) {}

    const void* const Id;
    const TEventMethod Method;
};

class TEventObjList : public TContnrObjListEx<TEventObj> {
public:
    // Answers the index of the new entry, or of the method's latest one when that has the same Id.
    int AddEvent(const void* Id, const TEventMethod& Method);
    Ref<TEventObj> FindEvent(const void* Id, const TEventMethod& Method) const;
    // The method's latest entry.
    Ref<TEventObj> FindMethod(const TEventMethod& Method) const;
    int RemoveMethod(const TEventMethod& Method);
};

class TEventList : public TEventObjList {
public:
    int Subscribe(const void* Id, const TEventMethod& Method) { return AddEvent(Id, Method); }
    int Unsubscribe(const TEventMethod& Method) { return RemoveMethod(Method); }

    // Calls the subscribers from the last to the first. One that throws is logged and stops no other.
    void Notify(IInterface* Argument);

protected:
    virtual std::string_view GetClassName() const { return "TEventList"; }
};

} // namespace Vantrel
