// Values that several threads share.
#pragma once

#include "uInterfaces.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace Vantrel {

// A lock that its holder may take again. Hold it with std::scoped_lock.
using TCriticalSection = std::recursive_mutex;

// A figure that is read without a lock: always whole, but in no order with any other.
template <class T>
class TRelaxed {
    static_assert(std::atomic<T>::is_always_lock_free);

public:
    TRelaxed(T Value = T()) : FValue(Value) {}
    TRelaxed(const TRelaxed& Other) : FValue(Other.Get()) {}
    TRelaxed& operator=(const TRelaxed& Other) {
        Set(Other.Get());
        return *this;
    }
    TRelaxed& operator=(T Value) {
        Set(Value);
        return *this;
    }

    T Get() const { return FValue.load(std::memory_order_relaxed); }
    void Set(T Value) { FValue.store(Value, std::memory_order_relaxed); }
    operator T() const { return Get(); }

    // For counters. Answers the new value.
    T Add(T Step) { return FValue.fetch_add(Step, std::memory_order_relaxed) + Step; }

private:
    std::atomic<T> FValue;
};

// A text, record or Ref that is copied in and out under a guard of its own.
template <class T>
class TGuarded {
public:
    TGuarded() = default;
    explicit TGuarded(T Value) : FValue(std::move(Value)) {}

    T Get() const {
        const std::scoped_lock Guard(FGuard);
        return FValue;
    }
    // The old value is let go outside the guard.
    T Exchange(T Value) {
        const std::scoped_lock Guard(FGuard);
        std::swap(FValue, Value);
        return Value;
    }
    void Set(T Value) { Exchange(std::move(Value)); }

    // Runs Change(T&) under the guard. It must be short and take no other lock.
    template <class TChange>
    auto Update(TChange&& Change) {
        const std::scoped_lock Guard(FGuard);
        return Change(FValue);
    }

private:
    mutable std::mutex FGuard;
    T FValue{};
};

// An interface that is fetched on first use and then kept as long as its holder; reading it takes no lock.
// An empty answer is asked for again next time. Fetch must not come back to the same TKept.
template <class I>
class TKept {
public:
    template <class TFetch>
    I* Get(TFetch Fetch) const {
        if (I* Known = Peek())
            return Known;
        const std::scoped_lock Guard(FGuard);
        if (!FHeld) {
            FHeld = Fetch();
            FKnown.store(FHeld.Get(), std::memory_order_release);
        }
        return FHeld.Get();
    }

    // Null until it has been fetched.
    I* Peek() const { return FKnown.load(std::memory_order_acquire); }

private:
    mutable std::mutex FGuard;
    mutable Ref<I> FHeld;
    mutable std::atomic<I*> FKnown{nullptr};
};

// Runs its step when the scope is left, by whichever way.
template <class TStep>
class TFinally {
public:
    explicit TFinally(TStep Step) : FStep(std::move(Step)) {}
    ~TFinally() { FStep(); }
    TFinally(const TFinally&) = delete;
    TFinally& operator=(const TFinally&) = delete;

private:
    TStep FStep;
};

} // namespace Vantrel
