// Process-wide service objects: one per class, made on first request and owned by the registry.
//
//     class TThings : public TSingleton {
//     public:
//         static constexpr std::string_view ClassName = "TThings";
//         static TThings& Instance() { return TSingleton::Instance<TThings>(); }
//     };
//
// Any thread may ask for one; once it exists that costs a single load. Constructors and AfterCreate run under
// the registry's re-entrant lock, so they must not wait for another thread.
#pragma once

#include "uErrors.h"
#include "uInterfaces.h"

#include <atomic>
#include <string_view>

namespace Vantrel {

// A singleton was requested while there is no registry.
class ENoRegistry : public Exception {
public:
    using Exception::Exception;
};

class TSingleton : public TInterfacedObject {
public:
    template <class T>
    static T& Instance() {
        TSingleton* Known = Slot<T>.load(std::memory_order_acquire);
        if (!Known) [[unlikely]]
            Known = &GetSingleton({T::ClassName, &Slot<T>, []() -> Ref<TSingleton> { return Make<T>(); }});
        return static_cast<T&>(*Known);
    }

    // The instance if there is one; never creates it.
    template <class T>
    static T* Existing() {
        return static_cast<T*>(Slot<T>.load(std::memory_order_acquire));
    }

    // Ends and frees the class's instance, if it has one.
    template <class T>
    static void Release() {
        ReleaseSingleton(T::ClassName);
    }

    static void CreateRegistry();
    static bool HasRegistry();
    // The two steps of the end, each in descending order of class name. No other thread may be using the
    // library.
    static void ShutDownAll();
    static void FreeAll();

protected:
    // Runs once the instance is registered, so what it calls may ask for the instance again.
    virtual void AfterCreate() {}

    // Runs while all other singletons and the worker threads are still there: end subscriptions and timers,
    // save, and break reference cycles here. The object may still be called afterwards; the destructor calls no
    // other.
    virtual void ShutDown() {}

private:
    friend class TSingletonList;

    struct TClass {
        std::string_view Name;
        std::atomic<TSingleton*>* Slot;
        Ref<TSingleton> (*Create)();
    };

    template <class T>
    static inline std::atomic<TSingleton*> Slot{nullptr};

    static TSingleton& GetSingleton(const TClass& Class);
    static void ReleaseSingleton(std::string_view ClassName);
};

} // namespace Vantrel
