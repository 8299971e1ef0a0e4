// The information service: numbered functions that answer with rows of texts. Any thread may use it; answers
// are made on the service's reply thread for an asynchronous request and on the caller's for a synchronous one.
#pragma once

#include "uRequestIntf.h"
#include "uThreads.h"

#include <functional>
#include <map>
#include <mutex>
#include <vector>

namespace Vantrel::Sim {

// A request's parameters or a row's columns, named as the interface's setters and getters without Set and Get.
using TFields = std::map<std::string, std::string, std::less<>>;
using TRows = std::vector<TFields>;

// Empty when the field is missing.
std::string FieldOf(const TFields& Fields, std::string_view Name);

struct TRequestFault {
    bool Missing = false; // the factory does not know the function
    int ResultCode = 0;   // not 0: the reply is not valid
    // On the platform clock; from the request's time-out on, no reply arrives. A synchronous request cannot
    // wait for a manual clock, and returns at once with the outcome that the wait would have had.
    int DelayMs = 0;
};

struct TSentRequest {
    TFields Params;
    int Mode = 0;
};

class TSimRequest;

class TInfoService : public TInterfacedObject, public virtual IRequestFactory {
public:
    using TAnswer = std::function<TRows(const TFields& Params)>;
    using TCreator = Ref<TSimRequest> (*)(Ref<TInfoService> Service, int FunctionNo);

    int CreateRequest(int FunctionNo, Ref<IInterface>& Request) override;

    // TRequest derives from TSimRequest and from the function's interface.
    template <class TRequest>
    void Provide(int FunctionNo, TAnswer Answer) {
        SetCreator(FunctionNo, [](Ref<TInfoService> Service, int Number) -> Ref<TSimRequest> {
            return Make<TRequest>(std::move(Service), Number);
        });
        SetAnswer(FunctionNo, std::move(Answer));
    }

    // Answers the former one, for a test that only wants to alter its rows.
    TAnswer SetAnswer(int FunctionNo, TAnswer Answer);
    void SetRows(int FunctionNo, TRows Rows);
    void SetFault(int FunctionNo, TRequestFault Fault);
    // The function's latest requests, oldest first.
    std::vector<TSentRequest> Sent(int FunctionNo);

    // Lets go of every request that is still waiting, without calling back; later ones get no reply.
    void Stop();
    // The same for the waiting requests alone, before the code of their callbacks is unloaded.
    void DropPending();

private:
    friend class TSimRequest;

    struct TFunction {
        TCreator Create = nullptr;
        TAnswer Answer;
        TRequestFault Fault;
        std::vector<TSentRequest> Sent;
    };
    struct TPlan {
        TAnswer Answer;
        TRequestFault Fault;
    };

    void SetCreator(int FunctionNo, TCreator Create);
    TPlan Accept(int FunctionNo, const TSentRequest& Request);

    std::mutex FGuard;
    std::map<int, TFunction> FFunctions;
    TCallThread FReplies{"host replies"};
};

// Its sender sets it up on one thread, and reads the result once the reply has arrived.
class TSimRequest : public TInterfacedObject, public virtual IRequestData_Std {
public:
    static constexpr int NoReply = -1;

    TSimRequest(Ref<TInfoService> Service, int FunctionNo)
        : FService(std::move(Service)), FFunctionNo(FunctionNo) {}

    void SetMode(int Mode) override { FRequest.Mode = Mode; }
    void SendAsync(int TimeOutMs, Ref<IAsyncCallBack> CallBack) override;
    int SendSync(int TimeOutMs) override;
    int ResultCode() override { return FResultCode; }
    Ref<IDataList> ResultData() override { return FResultData; }

protected:
    void SetParam(std::string_view Name, std::string_view Value) { FRequest.Params[std::string(Name)] = Value; }
    // The row behind the function's row interface.
    virtual Ref<IInterface> WrapRow(TFields Row) = 0;

private:
    void Complete(const TInfoService::TPlan& Plan, int TimeOutMs);

    const Ref<TInfoService> FService;
    const int FFunctionNo;
    TSentRequest FRequest;
    int FResultCode = NoReply;
    Ref<IDataList> FResultData;
};

} // namespace Vantrel::Sim
