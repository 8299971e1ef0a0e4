// The accounts that the user has logged in to the host. Any thread may call them, and their handlers are called
// on the host's threads.
#pragma once

#include "uCodes.h"
#include "uDelegates.h"
#include "uETFIntf.h"
#include "uFeeIntf.h"
#include "uFutureLogicIntf.h"
#include "uInterfaces.h"
#include "uQuoteIntf.h"
#include "uStockLogicIntf.h"
#include "uSuitabilityIntf.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel {

class IDownConnection;
class IDownServerList;

// A futures account's setting: the risk ratio, in percent, above which the trader is warned. Unset or 0: never.
inline constexpr std::string_view MaxRiskRatioSetting = "MaxRiskRatio";

// The list of the price levels on offer; its codes are TPriceKind numbers in decimal.
inline constexpr std::string_view PriceLevelListName = "QXPriceSelect";

// Choices that the host configures, each a code with a caption.
class INamedList : public virtual IInterface {
public:
    virtual std::vector<std::string> GetCaptions() = 0;
    virtual std::optional<std::string> FindCaption(std::string_view Code) = 0;
    virtual std::optional<std::string> FindCode(std::string_view Caption) = 0;
};

// Whatever the account lacks is answered empty.
class IAccountParam : public virtual IInterface {
public:
    virtual Ref<ISuitabilityRules> GetSuitabilityRules() = 0;
    // A named setting.
    virtual std::string GetValue(std::string_view Name) = 0;
    virtual Ref<INamedList> GetNamedList(std::string_view Name) = 0;
    // For the download connection, which alone understands it.
    virtual std::string GetConnectArgument() = 0;
    virtual Ref<IDownServerList> GetDownServerList() = 0;
    virtual Ref<IFutuFeeList> GetFutuFeeList() = 0;
    virtual Ref<IFeeList> GetFeeList() = 0;
    virtual std::vector<TETFCode> GetETFCodes() = 0;
    virtual Ref<IQuotaUpdateTimeList> GetQuotaUpdateTimeList() = 0;
    virtual TAccountKind GetAccountKind() = 0;
};

class IAccountConnection : public virtual IInterface {
public:
    virtual bool IsConnected() = 0;
};

enum class TLoginMode : std::uint8_t {
    Open = 0,
    HostOnly = 2, // further accounts are logged in through the host alone, so no dialog may offer it
};

class ILoginPolicy : public virtual IInterface {
public:
    virtual TLoginMode GetMode() = 0;
};

// The sender is the account.
using TAccountHandler = TDelegate<void(IInterface* Sender)>;

// Ask an account for it with Supports. Its listeners are called when the host gives the account up.
class IFreeNotification : public virtual IInterface {
public:
    static constexpr TGuid IID{"{4B9A7FAE-2450-4D84-A571-2D9741C1729E}"};

    virtual void AddFreeListener(const void* Owner, const TAccountHandler& Handler) = 0;
    virtual void RemoveFreeListener(const void* Owner, const TAccountHandler& Handler) = 0;
};

class IAccount : public virtual IInterface {
public:
    static constexpr TGuid IID{"{39E329E7-7C4D-4508-9EC0-C0C67A5F64C7}"};

    virtual int GetHandle() = 0;
    virtual Ref<IAccountParam> GetParamObj() = 0;
    // Either may be empty.
    virtual Ref<IAccountConnection> GetConnection() = 0;
    virtual Ref<ILoginPolicy> GetLoginPolicy() = 0;
    virtual bool IsLoggedIn() = 0;
    virtual std::string GetAccountID() = 0;
    virtual std::string GetAccountName() = 0;

    // Status handlers hear that the account has connected, disconnect handlers that it has lost its connection.
    // The same handler is not added twice.
    virtual void AddStatusHandler(const TAccountHandler& Handler) = 0;
    virtual void RemoveStatusHandler(const TAccountHandler& Handler) = 0;
    virtual void AddDisconnectHandler(const TAccountHandler& Handler) = 0;
    virtual void RemoveDisconnectHandler(const TAccountHandler& Handler) = 0;
    // Whether the account is connected afterwards. A silent attempt never asks the user.
    virtual bool ReLogin(bool Silent) = 0;

    // A stock account has the first, a futures account the second.
    virtual Ref<IBusinessLogicIntf> GetBizLogic() = 0;
    virtual Ref<IFutureBizLogic> GetFutureBizLogic() = 0;
    virtual std::string GetKindText() = 0;

    virtual TEvaluation GetEvaluation() = 0;
    virtual void SetEvaluationStatus(std::string_view Status) = 0;
    // Empty for an account that cannot download.
    virtual Ref<IDownConnection> GetDownConnection() = 0;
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
