// Reference-counted interfaces: IInterface, the Ref that holds one, and the base of the objects behind them.
//
//     class IThing : public virtual IInterface {
//     public:
//         static constexpr TGuid IID{"{...}"};
//         virtual int GetSize() = 0;
//     };
//     class TThing : public TInterfacedObject, public virtual IThing { ... };
//     Ref<IThing> Thing = Make<TThing>();
//
// Counting is safe on any thread. One Ref variable, like a shared_ptr, needs a guard if two threads share it.
#pragma once

#include <array>
#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace Vantrel {

struct TGuid {
    std::array<std::uint8_t, 16> Bytes{};

    constexpr TGuid() = default;

    // From the registry form, "{8-4-4-4-12}".
    consteval explicit TGuid(const char (&Text)[39]) {
        std::size_t Digits = 0;
        for (const char Letter : Text) {
            const std::size_t Value = std::string_view("0123456789ABCDEF").find(Letter);
            if (Value == std::string_view::npos)
                continue;
            std::uint8_t& Byte = Bytes.at(Digits++ / 2);
            Byte = static_cast<std::uint8_t>(std::size_t{Byte} * 16 + Value);
        }
    }

    bool operator==(const TGuid&) const = default;
};

std::string GUIDToString(const TGuid& Guid);

// A random GUID; all zero when the system has no randomness to give.
TGuid CreateGUID();

class IInterface;
template <class T>
class Ref;

class IInterface {
public:
    static constexpr TGuid IID{"{00000000-0000-0000-C000-000000000046}"};

    IInterface(const IInterface&) = delete;
    IInterface& operator=(const IInterface&) = delete;

    // The object that answers for an interface which this one does not inherit, as a list's notifier answers
    // for IChangeNotify. Inherited interfaces need no entry here. Callers use Supports.
    virtual Ref<IInterface> QueryInterface(const TGuid& Wanted);

protected:
    IInterface() = default;
    virtual ~IInterface() = default;

private:
    template <class T>
    friend class Ref;

    virtual void AddRef() noexcept = 0;
    virtual void DropRef() noexcept = 0;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* Object) : FObject(Object) {
        if (FObject)
            static_cast<IInterface*>(FObject)->AddRef();
    }
    Ref(const Ref& Other) : Ref(Other.FObject) {}
    Ref(Ref&& Other) noexcept : FObject(Other.Detach()) {}

    template <std::derived_from<T> U>
    Ref(Ref<U> Other) noexcept : FObject(Other.Detach()) {}

    ~Ref() {
        if (FObject)
            static_cast<IInterface*>(FObject)->DropRef();
    }

    Ref& operator=(Ref Other) noexcept {
        std::swap(FObject, Other.FObject);
        return *this;
    }

    // A counted reference crosses a C export as a bare pointer: Detach on one side, Adopt on the other.
    [[nodiscard]] T* Detach() noexcept { return std::exchange(FObject, nullptr); }
    static Ref Adopt(T* Object) {
        Ref Result;
        Result.FObject = Object;
        return Result;
    }

    T* Get() const { return FObject; }
    T* operator->() const { return FObject; }
    T& operator*() const { return *FObject; }
    explicit operator bool() const { return FObject != nullptr; }

    bool operator==(std::nullptr_t) const { return FObject == nullptr; }
    template <class U>
    bool operator==(const Ref<U>& Other) const {
        return static_cast<const IInterface*>(FObject) == static_cast<const IInterface*>(Other.Get());
    }

private:
    T* FObject = nullptr;
};

inline Ref<IInterface> IInterface::QueryInterface(const TGuid&) {
    return nullptr;
}

// The object as an I; empty when there is no object or it does not offer I. The answer goes by type, so two
// interfaces that share a GUID are never taken for each other. Too slow for the quote path: ask once and keep
// it.
template <class I>
Ref<I> Supports(IInterface* Object) {
    if (!Object)
        return nullptr;
    if (auto* Inherited = dynamic_cast<I*>(Object))
        return Inherited;
    if constexpr (requires { I::IID; })
        return dynamic_cast<I*>(Object->QueryInterface(I::IID).Get());
    else
        return nullptr;
}

template <class I, class T>
Ref<I> Supports(const Ref<T>& Object) {
    return Supports<I>(Object.Get());
}

// An object that lives as long as a Ref to it does. Create it with Make.
class TInterfacedObject : public virtual IInterface {
protected:
    // Runs once the object is whole, so it reaches overrides: load, subscribe and start timers here.
    virtual void AfterConstruction() {}

    // The mirror, run when the last reference goes and also when AfterConstruction threw. It must not throw.
    virtual void BeforeDestruction() {}

private:
    template <class T, class... TArgs>
    friend Ref<T> Make(TArgs&&... Args);

    void AddRef() noexcept final { FRefCount.fetch_add(1, std::memory_order_relaxed); }
    void DropRef() noexcept final {
        // The count never passes through 0: BeforeDestruction, or a handler that it waits for, may take a
        // temporary Ref, and that must not end the object a second time.
        constexpr int Dying = 1 << 30;
        int Count = FRefCount.load(std::memory_order_relaxed);
        while (!FRefCount.compare_exchange_weak(Count, Count == 1 ? Dying : Count - 1,
                                                std::memory_order_acq_rel, std::memory_order_relaxed)) {
        }
        if (Count == 1)
            Destroy();
    }
    void Destroy() noexcept;

    // Starts at Make's reference, so a constructor may hand out a temporary Ref to its object.
    std::atomic<int> FRefCount{1};
};

template <class T, class... TArgs>
Ref<T> Make(TArgs&&... Args) {
    auto Object = Ref<T>::Adopt(new T(std::forward<TArgs>(Args)...));
    static_cast<TInterfacedObject&>(*Object).AfterConstruction();
    return Object;
}

// An object whose owner decides its life, such as a window. A Ref to it must not outlive it.
class TUncountedObject : public virtual IInterface {
private:
    void AddRef() noexcept final {}
    void DropRef() noexcept final {}
};

} // namespace Vantrel
