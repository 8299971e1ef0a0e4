// The accounts that the user has logged in to the host. Any thread may call them.
#pragma once

#include "uCodes.h"
#include "uInterfaces.h"
#include "uQuoteIntf.h"

#include <string>
#include <string_view>

namespace Vantrel {

class IAccountParam : public virtual IInterface {
public:
    // A named setting; empty when it is not set.
    virtual std::string GetValue(std::string_view Name) = 0;
    virtual Ref<IQuotaUpdateTimeList> GetQuotaUpdateTimeList() = 0;
    virtual TAccountKind GetAccountKind() = 0;
};

class IAccount : public virtual IInterface {
public:
    static constexpr TGuid IID{"{39E329E7-7C4D-4508-9EC0-C0C67A5F64C7}"};

    virtual int GetHandle() = 0;
    virtual Ref<IAccountParam> GetParams() = 0;
    virtual bool IsLoggedIn() = 0;
    virtual std::string GetAccountID() = 0;
    virtual std::string GetAccountName() = 0;
    virtual std::string GetKindText() = 0;
};

class IAccountMgr : public virtual IInterface {
public:
    static constexpr TGuid IID{"{F4ABE448-322D-4A70-A0EA-08ACA4384261}"};

    virtual Ref<IAccount> GetAccount(int Index) = 0;
    virtual Ref<IAccount> GetAccountByID(std::string_view AccountID, TAccountKind Kind) = 0;
    virtual int GetCount() = 0;
    virtual Ref<IAccount> GetCurrentAccount() = 0;
};

} // namespace Vantrel
