// The host's general-purpose objects. Any thread may call them.
#pragma once

#include "uCodes.h"
#include "uCurrency.h"
#include "uDateTime.h"
#include "uDelegates.h"
#include "uInterfaces.h"

#include <optional>
#include <string>
#include <string_view>

namespace Vantrel {

// The item is valid for the call and may be null; keep it in a Ref to use it later.
using TChangeHandler = TDelegate<void(TChangeKind Kind, IInterface* Item)>;

class IChangeNotify : public virtual IInterface {
public:
    static constexpr TGuid IID{"{7EBCBB94-3772-4250-AA96-AEF3B6F200A6}"};

    // Answers the subscription's index. The same owner and handler are not added twice.
    virtual int AddOnChange(const void* Owner, const TChangeHandler& Handler) = 0;
    // Answers the former index or -1. A call that is already under way is not waited for.
    virtual int RemoveOnChange(const void* Owner, const TChangeHandler& Handler) = 0;
};

class IChangeNotifyEx : public virtual IChangeNotify {
public:
    static constexpr TGuid IID{"{7A404D94-DD2B-4DD6-B03C-646005216F42}"};

    // Calls every handler on this thread, holding no lock of its own.
    virtual void Notify(TChangeKind Kind, IInterface* Item) = 0;
    // Bracket a group of changes.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
};

struct TChangeAction {
    TChangeKind Kind = TChangeKind::Added;
    Ref<IInterface> Item;
};

// First in, first out.
class IChangeActionList : public virtual IInterface {
public:
    static constexpr TGuid IID{"{7E47C5EE-7C06-4306-A635-BE1AFC572616}"};

    virtual void PushAction(TChangeKind Kind, Ref<IInterface> Item) = 0;
    virtual std::optional<TChangeAction> PopAction() = 0;
    virtual int GetCount() = 0;
};

// Its holder may take it again.
class ILock : public virtual IInterface {
public:
    static constexpr TGuid IID{"{F37480EB-9C61-49D6-A08F-2F14C3E235F6}"};

    virtual bool TryLock() = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};

// Holds a lock for a scope. Without a lock it does nothing.
class TLockGuard {
public:
    explicit TLockGuard(ILock* Lock) : FLock(Lock) {
        if (FLock)
            FLock->Lock();
    }
    ~TLockGuard() {
        if (FLock)
            FLock->Unlock();
    }
    TLockGuard(const TLockGuard&) = delete;
    TLockGuard& operator=(const TLockGuard&) = delete;

private:
    ILock* FLock;
};

class IEventList : public virtual IInterface {
public:
    static constexpr TGuid IID{"{E5C0031C-6F2B-4657-8EB0-F4D971E9D2BF}"};
};

class IServerTime : public virtual IInterface {
public:
    // Empty when the host has no server time.
    virtual TDateTime GetTime() = 0;
};

class IStockInfoItem : public virtual IInterface {
public:
    virtual std::string GetName() = 0;
    virtual std::string GetExchangeType() = 0;
    virtual std::string GetStockType() = 0;
    virtual Currency GetPriceStep() = 0;
    virtual int GetDecimals() = 0;
};

class IStockInfoList : public virtual IInterface {
public:
    static constexpr TGuid IID{"{89919012-B4FE-4EC4-9BF2-471C6C6D6A17}"};

    // Empty for a code that the host does not know.
    virtual Ref<IStockInfoItem> GetItem(std::string_view Code) = 0;
};

class ICRC32 : public virtual IInterface {
public:
    // Eight hexadecimal digits; empty when the file cannot be read.
    virtual std::string GetFileCRC(const std::string& FileName) = 0;
};

enum class TLangText : int {
    InformationCaption = 25,
    WarningCaption = 26,
    QuestionCaption = 27,
    StockBusiness = 1000,
    FuturesBusiness = 1002,
};

enum class TWindowHandle : std::uintptr_t;

class ILangEngin : public virtual IInterface {
public:
    virtual std::string GetText(TLangText Id) = 0;
    virtual void RegisterWindow(TWindowHandle Window) = 0;
    virtual void UnregisterWindow(TWindowHandle Window) = 0;
};

} // namespace Vantrel
