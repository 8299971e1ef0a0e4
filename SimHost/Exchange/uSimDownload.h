// The broker's download servers with their portfolios, and the connection to them, which the stock accounts
// share. The information pages are part of their addresses, so they need no network. Main thread only.
#pragma once

#include "uDownBaseIntf.h"
#include "uText.h"

#include <map>

namespace Vantrel::Sim {

class TMarket;

struct TServerSetup {
    std::string Name;
    std::string Address;
    int Port = 0;
    std::string InfoAddress{};
    bool Refuses = false;
    std::string KeyPassword{}; // empty admits any
};

struct TPortfolio {
    std::string Name;
    std::string FileName;
    std::string Content; // a basket text file
    std::string Remark{};
    int IndexNum = 1;
};

enum class TDownFault {
    None,
    Missing,       // the host does not have the function
    SendFails,     // with SendFailedText
    InvalidAnswer, // with InvalidAnswerText
    Refused,       // the server answers with RefusedText
    LongChunk,     // a chunk claims one byte more than it has
    ShiftedChunk,  // a chunk claims to begin one byte after where it was asked for
    EndlessFile,   // the file never ends: past its end its bytes come round again, a whole chunk each time
    UnaskedRows,   // substitutes come for every code in Candidates as well
};

class TDownloadService : public TInterfacedObject,
                         public virtual IDownServerList,
                         public virtual IDownConnection {
public:
    static constexpr std::string_view ConnectArgument = "direct";
    static constexpr std::string_view NotConnectedText = "未连接下载服务器";
    static constexpr std::string_view SendFailedText = "网络超时";
    static constexpr std::string_view InvalidAnswerText = "应答无效";
    static constexpr std::string_view RefusedText = "没有下载权限";

    explicit TDownloadService(const TMarket& Market);

    std::string GetDefaultName() override { return FDefaultName; }
    void SetDefaultName(std::string_view Name) override { FDefaultName = Name; }
    std::vector<Ref<IDownServer>> GetServers() override;
    Ref<IDownServer> FindServer(std::string_view Name) override;

    bool Connect(IDownServer& Server, std::string_view Argument, int Mode, int TimeOutMs,
                 const TCertInfo& Certificate) override;
    void Disconnect(int) override { ConnectedTo.clear(); }

    // Empty for a function that the host does not have.
    Ref<IInterface> NewRequest(int FunctionNo);
    // Three stocks that trade, unless Candidates names the code.
    std::string CandidatesOf(const std::string& Code) const;

    // What a test can arrange and look at.

    std::vector<TServerSetup> Servers;
    std::vector<TPortfolio> Portfolios;
    std::map<std::string, std::string> Candidates;
    std::map<int, TDownFault> Faults; // by function number
    std::size_t ChunkSize = std::string::npos;
    std::string ConnectedTo; // a server's name
    TStrings Sent;           // each request as its number and its fields, with '|' between them

private:
    const TStrings FTradingStocks;
    std::string FDefaultName;
};

} // namespace Vantrel::Sim
