// The host's business container and the numbered functions of its information service.
#pragma once

#include "uInterfaces.h"
#include "uQuoteRec.h"

#include <optional>
#include <string>
#include <string_view>

namespace Vantrel {

// The rows of a reply. Each function number has a row interface of its own.
class IDataList : public virtual IInterface {
public:
    static constexpr TGuid IID{"{164786E9-14C2-44F0-85B6-A9AFA9573A1F}"};

    virtual int GetCount() = 0;
    virtual Ref<IInterface> GetItem(int Index) = 0;
};

class IRequestData_Std;

class IAsyncCallBack : public virtual IInterface {
public:
    static constexpr TGuid IID{"{220629CB-1FED-4774-847D-32921C2C5278}"};

    // Called once, on a host thread, when the reply has arrived or the time-out has passed.
    virtual void BaseAsyncCallBack(IRequestData_Std& Request) = 0;
};

// Each function number derives an interface with its parameters, and names its number as FunctionNo.
class IRequestData_Std : public virtual IInterface {
public:
    static constexpr TGuid IID{"{8DB09D1A-D151-49D2-8711-16BB346C54E5}"};

    virtual void SetMode(int Mode) = 0;
    // The host keeps the request and the callback until it has called back.
    virtual void SendAsync(int TimeOutMs, Ref<IAsyncCallBack> CallBack) = 0;
    // 0 when the reply arrived.
    virtual int SendSync(int TimeOutMs) = 0;
    // 0 when the reply is valid.
    virtual int ResultCode() = 0;
    virtual Ref<IDataList> ResultData() = 0;
};

class IRequestFactory : public virtual IInterface {
public:
    // 0 on success.
    virtual int CreateRequest(int FunctionNo, Ref<IInterface>& Request) = 0;
};

class IBizContnr : public virtual IInterface {
public:
    static constexpr TGuid IID{"{B0F39532-9B7A-44C4-89F4-65E3A2C67C52}"};

    // Opens one of the host's own windows.
    virtual void OpenFunction(int FunctionNo, int Option) = 0;
    // The key's kind may name just the market class.
    virtual std::optional<TSecurityNameRec> GetSecurityName(const TCodeRecord& Key) = 0;
    // Empty when the host lacks the code.
    virtual std::string GetCodeName(std::string_view Code) = 0;
    virtual Ref<IRequestFactory> GetRequestFactory() = 0;
};

} // namespace Vantrel
