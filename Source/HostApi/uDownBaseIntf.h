// The broker's download servers, a stock account's connection to one of them, and the functions that hand out
// ready-made portfolios over it. Main thread only: connecting and sending block until the host has an answer.
#pragma once

#include "uCertInfo.h"
#include "uRequestIntf.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel {

class IAccount;

// The numbers that ItemByID makes a request for. The detail's is an IDownFileQuery, the others' an
// IDownInfoQuery.
inline constexpr int FN_COMB_DETAIL = 1038;
inline constexpr int FN_COMB_LIST = 1052;
inline constexpr int FN_COMB_SUBSTITUTE = 1053;

// A server's attribute: the address of its information page.
inline constexpr std::string_view InfoAddressAttr = "InfoAddress";

class IDownServer : public virtual IInterface {
public:
    virtual std::string GetValue(std::string_view Attribute) = 0;
    virtual std::string GetName() = 0;
    virtual std::string GetAddress() = 0;
    virtual int GetPort() = 0;
};

class IDownServerList : public virtual IInterface {
public:
    // Empty when no server is the default.
    virtual std::string GetDefaultName() = 0;
    virtual void SetDefaultName(std::string_view Name) = 0;
    virtual std::vector<Ref<IDownServer>> GetServers() = 0;
    virtual Ref<IDownServer> FindServer(std::string_view Name) = 0;
};

class IDownConnection : public virtual IInterface {
public:
    // The argument is the one that the account's parameter object gives.
    virtual bool Connect(IDownServer& Server, std::string_view Argument, int Mode, int TimeOutMs,
                         const TCertInfo& Certificate) = 0;
    virtual void Disconnect(int Option) = 0;
};

// A portfolio of the list, or the substitutes of one member.
class IDownRow : public virtual IInterface {
public:
    static constexpr TGuid IID{"{F620579D-5DD9-46D9-9196-F7B1EA78CCB8}"};

    // The first row of an answer carries the server's objection, if it has one.
    virtual std::string GetErrorText() = 0;
    virtual std::string GetCombName() = 0;
    virtual std::string GetRemark() = 0;
    virtual int GetIndexNum() = 0;
    virtual std::string GetCombKey() = 0;
    virtual std::string GetFileName() = 0;
    virtual std::string GetMemberCode() = 0;
    // Codes with commas between them, the best first.
    virtual std::string GetCandidates() = 0;
    // A mark for the caller's own use.
    virtual bool GetDownloaded() = 0;
    virtual void SetDownloaded(bool Downloaded) = 0;
};

class IDownList : public virtual IDataList {
public:
    static constexpr TGuid IID{"{ABADCACB-EB4A-42A7-8546-A24F5B7EBA5B}"};

    virtual std::vector<Ref<IDownRow>> GetRows() = 0;
};

class IDownQuery : public virtual IInterface {
public:
    static constexpr int HostTimeOut = -1;

    virtual std::string GetErrorText() = 0;
    virtual bool IsAnswerValid() = 0;
    virtual bool SendSync(int TimeOutMs) = 0;
    virtual void SetAccount(IAccount* Account) = 0;
};

class IDownInfoQuery : public virtual IDownQuery {
public:
    static constexpr TGuid IID{"{E0970946-AF43-4FAB-BB75-9FF31509009A}"};

    virtual Ref<IDownList> GetAnswer() = 0;

    // The fields of FN_COMB_LIST.
    virtual void SetListKind(std::string_view Kind) = 0;
    virtual void SetCompanyNo(std::string_view CompanyNo) = 0;
    virtual void SetAccountKind(std::string_view Kind) = 0;
    virtual void SetAccountID(std::string_view AccountID) = 0;

    // The field of FN_COMB_SUBSTITUTE: codes with commas between them.
    virtual void SetCodes(std::string_view Codes) = 0;
};

// Fetches one chunk of a file. Offsets are bytes, as decimal text.
class IDownFileQuery : public virtual IDownQuery {
public:
    static constexpr TGuid IID{"{AB331A29-583C-48FA-BA81-2D2D878D915A}"};
    static constexpr std::string_view Failed = "1";

    virtual void SetFileKind(std::string_view Kind) = 0;
    virtual void SetCombKey(std::string_view Key) = 0;
    virtual void SetFileName(std::string_view FileName) = 0;
    // Of the whole file; sent with every chunk but the first.
    virtual void SetCheckText(std::string_view CheckText) = 0;
    virtual void SetOffset(std::string_view Offset) = 0;

    virtual std::string GetFailureFlag() = 0;
    virtual std::string GetChunk() = 0;
    // How many of the chunk's bytes belong to the file.
    virtual std::int64_t GetChunkLength() = 0;
    virtual std::string GetChunkOffset() = 0;
};

} // namespace Vantrel
