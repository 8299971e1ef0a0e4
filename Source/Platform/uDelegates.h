// Handlers, and the gate that makes it safe to hand one to another thread.
//
// A delegate is an object and one of its methods. Two made from the same pair compare equal, so a handler is
// removed by naming it again:
//
//     Notifier->AddOnChange(this, FGate.Bind<&TBook::OnChange>(this));
//     Notifier->RemoveOnChange(this, FGate.Bind<&TBook::OnChange>(this));
//
// Removing a handler does not wait for a call that is already under way; closing the gate does.
#pragma once

#include <memory>
#include <utility>

namespace Vantrel {

struct TGateState;

// Holds a gate open for one call. False when the gate was closed already.
class TGatePass {
public:
    explicit TGatePass(TGateState* Gate);
    ~TGatePass();
    TGatePass(const TGatePass&) = delete;
    TGatePass& operator=(const TGatePass&) = delete;

    explicit operator bool() const { return FAdmitted; }

private:
    friend class TCallGate;

    TGateState* FGate;
    const TGatePass* FOuter = nullptr;
    bool FAdmitted = true;
};

template <class TSignature>
class TDelegate;

template <class R, class... TArgs>
class TDelegate<R(TArgs...)> {
public:
    using TThunk = R (*)(void*, TArgs...);

    TDelegate() = default;
    TDelegate(std::nullptr_t) {}
    TDelegate(void* Object, TThunk Thunk, std::shared_ptr<TGateState> Gate = {})
        : FObject(Object), FThunk(Thunk), FGate(std::move(Gate)) {}

    // Refers to a function object, which the caller keeps alive.
    template <class TCallable>
    static TDelegate Of(TCallable& Callable) {
        return {&Callable, [](void* Object, TArgs... Args) -> R {
                    return (*static_cast<TCallable*>(Object))(std::forward<TArgs>(Args)...);
                }};
    }

    // An empty delegate, and one whose gate is closed, does nothing and answers R().
    R operator()(TArgs... Args) const {
        if (!FThunk)
            return R();
        const TGatePass Pass(FGate.get());
        return Pass ? FThunk(FObject, std::forward<TArgs>(Args)...) : R();
    }

    explicit operator bool() const { return FThunk != nullptr; }
    bool operator==(const TDelegate& Other) const { return FObject == Other.FObject && FThunk == Other.FThunk; }

private:
    void* FObject = nullptr;
    TThunk FThunk = nullptr;
    std::shared_ptr<TGateState> FGate;
};

template <auto Method>
struct TMethodTraits;

template <class C, class R, class... TArgs, R (C::*Method)(TArgs...)>
struct TMethodTraits<Method> {
    using TClass = C;
    using TDelegateType = TDelegate<R(TArgs...)>;

    static R Call(void* Object, TArgs... Args) {
        return (static_cast<C*>(Object)->*Method)(std::forward<TArgs>(Args)...);
    }
};

// A handler without a gate, for a caller that cannot outlive the object.
template <auto Method>
typename TMethodTraits<Method>::TDelegateType Delegate(typename TMethodTraits<Method>::TClass* Object) {
    return {Object, &TMethodTraits<Method>::Call};
}

// Stands between an object and the handlers and queued work that it has given away. Any thread may use it.
class TCallGate {
public:
    TCallGate();
    ~TCallGate() { Close(); }
    TCallGate(const TCallGate&) = delete;
    TCallGate& operator=(const TCallGate&) = delete;

    template <auto Method>
    typename TMethodTraits<Method>::TDelegateType Bind(typename TMethodTraits<Method>::TClass* Object) const {
        return {Object, &TMethodTraits<Method>::Call, FState};
    }

    // Work for a queue or a timer that is skipped once the gate is closed.
    template <class TWork>
    auto Guard(TWork Work) const {
        return [State = FState, Work = std::move(Work)]() mutable {
            if (const TGatePass Pass(State.get()); Pass)
                Work();
        };
    }

    // Lets no further call in and waits for those running on other threads, so the caller must hold no lock
    // that they take. A call that the closing thread is itself inside is not waited for, nor one whose thread
    // is closing the gate at the same time.
    void Close();
    bool IsClosed() const;

private:
    std::shared_ptr<TGateState> FState;
};

} // namespace Vantrel
