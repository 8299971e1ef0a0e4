/*
 * Implements change notices, a queue of changes, file checksums, named locks, the clock and the
 * interface texts. The classes in the unnamed namespace are reached only through the New functions
 * or TNamedLocks, which hand them out as interface references. State shared between threads sits
 * behind a lock of its own in each object.
 */
#include "uSimCoreObjects.h"

#include "uClock.h"
#include "uErrors.h"
#include "uFiles.h"
#include "uFormat.h"
#include "uSimHandlers.h"

#include <deque>
#include <zlib.h>

namespace Vantrel::Sim {
namespace {

class TChangeNotify : public TInterfacedObject, public virtual IChangeNotifyEx {
public:
    // The same owner and handler added twice keep one entry, and the second call returns the
    // existing index.
    int AddOnChange(const void* Owner, const TChangeHandler& Handler) override {
        return FHandlers.Add(Owner, Handler);
    }

    int RemoveOnChange(const void* Owner, const TChangeHandler& Handler) override {
        return FHandlers.Remove(Owner, Handler);
    }

    // Calls a snapshot, so no lock is held while handlers run and they may subscribe or
    // unsubscribe.
    void Notify(TChangeKind Kind, IInterface* Item) override { FHandlers.Snapshot().Call(Kind, Item); }

    // Every notice is delivered at once, also inside a group.
    void BeginUpdate() override {}
    void EndUpdate() override {}

private:
    TSubscribers<TChangeHandler> FHandlers;
};

// First in, first out. PopAction tests and removes under one lock, so with several consumers an
// empty result, not an earlier GetCount, tells that nothing is left.
class TChangeActionList : public TInterfacedObject, public virtual IChangeActionList {
public:
    void PushAction(TChangeKind Kind, Ref<IInterface> Item) override {
        const std::scoped_lock Guard(FGuard);
        FActions.push_back({Kind, std::move(Item)});
    }

    std::optional<TChangeAction> PopAction() override {
        const std::scoped_lock Guard(FGuard);
        if (FActions.empty())
            return std::nullopt;
        TChangeAction Oldest = std::move(FActions.front());
        FActions.pop_front();
        return Oldest;
    }

    int GetCount() override {
        const std::scoped_lock Guard(FGuard);
        return static_cast<int>(FActions.size());
    }

private:
    std::mutex FGuard;
    std::deque<TChangeAction> FActions;
};

class THostEventList : public TInterfacedObject, public virtual IEventList {};

class TCRC32 : public TInterfacedObject, public virtual ICRC32 {
public:
    std::string GetFileCRC(const std::string& FileName) override {
        try {
            return CRC32Text(ReadFile(FileName));
        } catch (const EOSError&) {
            // A file that cannot be read gives an empty text, which cannot be mistaken for a
            // checksum of eight digits.
            return {};
        }
    }
};

class TNamedLock : public TInterfacedObject, public virtual ILock {
public:
    bool TryLock() override { return FSection.try_lock(); }
    void Lock() override { FSection.lock(); }
    void Unlock() override { FSection.unlock(); }

private:
    TCriticalSection FSection;
};

} // namespace

Ref<IChangeNotifyEx> NewChangeNotify() {
    return Make<TChangeNotify>();
}

Ref<IChangeActionList> NewChangeActionList() {
    return Make<TChangeActionList>();
}

Ref<IEventList> NewEventList() {
    return Make<THostEventList>();
}

Ref<ICRC32> NewCRC32() {
    return Make<TCRC32>();
}

std::string CRC32Text(std::string_view Bytes) {
    // Padding keeps leading zeros, so empty input gives 00000000. The crc32_z variant takes the
    // length as a size_t, so long input is not cut to 32 bits.
    return UpperCase(Format("%.8x", crc32_z(0, reinterpret_cast<const Bytef*>(Bytes.data()), Bytes.size())));
}

Ref<ILock> TNamedLocks::Get(std::string_view Name) {
    const std::scoped_lock Guard(FGuard);
    auto Found = FLocks.find(Name);
    // Search and insertion share one hold of FGuard; otherwise two threads could each create a
    // lock for the same name and not exclude each other.
    if (Found == FLocks.end())
        Found = FLocks.emplace(Name, Make<TNamedLock>()).first;
    return Found->second;
}

TDateTime TServerTime::GetTime() {
    return Clock::Now();
}

std::string TLangEngin::GetText(TLangText Id) {
    switch (Id) {
    case TLangText::InformationCaption: return "提示";
    case TLangText::WarningCaption: return "警告";
    case TLangText::QuestionCaption: return "确认";
    case TLangText::StockBusiness: return "证券";
    case TLangText::FuturesBusiness: return "期货";
    }
    // Reached only for a value outside the cases above.
    return {};
}

void TLangEngin::RegisterWindow(TWindowHandle Window) {
    FWindows.Update([&](auto& Windows) { Windows.insert(Window); });
}

void TLangEngin::UnregisterWindow(TWindowHandle Window) {
    // Windows are kept in a set, so one call undoes any number of registrations, and an unknown
    // window is ignored.
    FWindows.Update([&](auto& Windows) { Windows.erase(Window); });
}

} // namespace Vantrel::Sim
