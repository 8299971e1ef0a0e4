#include "uSimDownload.h"

#include "uFormat.h"
#include "uMath.h"
#include "uSimLists.h"
#include "uSimMarket.h"
#include "uTradingRules.h"

#include <algorithm>

namespace Vantrel::Sim {
namespace {

constexpr int ServerPort = 9201;
constexpr std::size_t CandidateCount = 3;
constexpr std::size_t SampleStep = 6;

class TServer : public TInterfacedObject, public virtual IDownServer {
public:
    explicit TServer(TServerSetup Setup) : FSetup(std::move(Setup)) {}

    std::string GetValue(std::string_view Attribute) override {
        return Attribute == InfoAddressAttr ? FSetup.InfoAddress : "";
    }
    std::string GetName() override { return FSetup.Name; }
    std::string GetAddress() override { return FSetup.Address; }
    int GetPort() override { return FSetup.Port; }

private:
    const TServerSetup FSetup;
};

class TRow : public TInterfacedObject, public virtual IDownRow {
public:
    std::string GetErrorText() override { return ErrorText; }
    std::string GetCombName() override { return Portfolio.Name; }
    std::string GetRemark() override { return Portfolio.Remark; }
    int GetIndexNum() override { return Portfolio.IndexNum; }
    std::string GetCombKey() override { return Key; }
    std::string GetFileName() override { return Portfolio.FileName; }
    std::string GetMemberCode() override { return Key; }
    std::string GetCandidates() override { return Candidates; }
    bool GetDownloaded() override { return FDownloaded; }
    void SetDownloaded(bool Downloaded) override { FDownloaded = Downloaded; }

    std::string ErrorText;
    std::string Key; // a portfolio's position in the list, or a member's code
    TPortfolio Portfolio;
    std::string Candidates;

private:
    bool FDownloaded = false;
};

class TRows : public TInterfacedObject, public virtual IDownList {
public:
    int GetCount() override { return static_cast<int>(FRows.size()); }
    Ref<IInterface> GetItem(int Index) override { return ItemAt(FRows, Index); }
    std::vector<Ref<IDownRow>> GetRows() override { return {FRows.begin(), FRows.end()}; }

    TRow& Add(std::string Key) {
        FRows.emplace_back(Make<TRow>())->Key = std::move(Key);
        return *FRows.back();
    }

private:
    std::vector<Ref<TRow>> FRows;
};

class TQuery : public TInterfacedObject, public virtual IDownQuery {
public:
    TQuery(Ref<TDownloadService> Service, int FunctionNo)
        : FService(std::move(Service)), FFunctionNo(FunctionNo), FLine(IntToStr(FunctionNo)) {}

    std::string GetErrorText() override { return FErrorText; }
    bool IsAnswerValid() override { return Fault() != TDownFault::InvalidAnswer; }
    void SetAccount(IAccount* Account) override { FHasAccount = Account != nullptr; }

    bool SendSync(int) override {
        FService->Sent.push_back(FLine);
        const bool Connected = FHasAccount && !FService->ConnectedTo.empty();
        if (!Connected || Fault() == TDownFault::SendFails) {
            FErrorText = Connected ? TDownloadService::SendFailedText : TDownloadService::NotConnectedText;
            return false;
        }
        if (IsAnswerValid())
            Answer();
        else
            FErrorText = TDownloadService::InvalidAnswerText;
        return true;
    }

protected:
    virtual void Answer() = 0;

    TDownFault Fault() const { return FService->Faults[FFunctionNo]; }
    std::string_view Note(std::string_view Field) {
        FLine.append("|").append(Field);
        return Field;
    }

    const Ref<TDownloadService> FService;
    const int FFunctionNo;
    std::string FErrorText;

private:
    std::string FLine;
    bool FHasAccount = false;
};

class TInfoQuery : public TQuery, public virtual IDownInfoQuery {
public:
    using TQuery::TQuery;

    Ref<IDownList> GetAnswer() override { return FAnswer; }
    void SetListKind(std::string_view Kind) override { Note(Kind); }
    void SetCompanyNo(std::string_view CompanyNo) override { Note(CompanyNo); }
    void SetAccountKind(std::string_view Kind) override { Note(Kind); }
    void SetAccountID(std::string_view AccountID) override { Note(AccountID); }
    void SetCodes(std::string_view Codes) override { FCodes = Split(Note(Codes), ','); }

private:
    void Answer() override {
        FAnswer = Make<TRows>();
        if (Fault() == TDownFault::Refused) {
            FAnswer->Add({}).ErrorText = TDownloadService::RefusedText;
        } else if (FFunctionNo == FN_COMB_LIST) {
            for (const TPortfolio& Portfolio : FService->Portfolios)
                FAnswer->Add(IntToStr(FAnswer->GetCount())).Portfolio = Portfolio;
        } else {
            for (const std::string& Code : FCodes)
                FAnswer->Add(Code).Candidates = FService->CandidatesOf(Code);
            if (Fault() == TDownFault::UnaskedRows)
                for (const auto& [Code, Candidates] : FService->Candidates)
                    FAnswer->Add(Code).Candidates = Candidates;
        }
    }

    TStrings FCodes;
    Ref<TRows> FAnswer;
};

class TFileQuery : public TQuery, public virtual IDownFileQuery {
public:
    using TQuery::TQuery;

    void SetFileKind(std::string_view Kind) override { Note(Kind); }
    void SetCombKey(std::string_view Key) override {
        FPosition = static_cast<std::size_t>(StrToInt(Note(Key)));
    }
    void SetFileName(std::string_view FileName) override { Note(FileName); }
    void SetCheckText(std::string_view CheckText) override { Note(CheckText); }
    void SetOffset(std::string_view Offset) override { FOffset = Note(Offset); }

    std::string GetFailureFlag() override { return std::string(FErrorText.empty() ? "0" : Failed); }
    std::string GetChunk() override { return FChunk; }
    std::int64_t GetChunkLength() override {
        return std::ssize(FChunk) + (Fault() == TDownFault::LongChunk ? 1 : 0);
    }
    std::string GetChunkOffset() override {
        return Fault() == TDownFault::ShiftedChunk ? IntToStr(StrToInt64Def(FOffset) + 1) : FOffset;
    }

private:
    void Answer() override {
        if (Fault() == TDownFault::Refused || FPosition >= FService->Portfolios.size()) {
            FErrorText = TDownloadService::RefusedText;
            return;
        }
        const std::string& File = FService->Portfolios[FPosition].Content;
        const auto Offset = static_cast<std::size_t>(StrToInt64Def(FOffset));
        if (Fault() == TDownFault::EndlessFile && !File.empty()) {
            const std::size_t Size =
                FService->ChunkSize == std::string::npos ? File.size() : FService->ChunkSize;
            FChunk.clear();
            for (std::size_t At = Offset; FChunk.size() < Size; At = 0)
                FChunk.append(File, At % File.size(), Size - FChunk.size());
            return;
        }
        FChunk = File.substr(std::min(Offset, File.size()), FService->ChunkSize);
    }

    std::size_t FPosition = 0;
    std::string FOffset;
    std::string FChunk;
};

TServerSetup ServerNamed(const std::string& Name, const std::string& Address) {
    return {Name, Address, ServerPort,
            Format("data:text/html;charset=utf-8,<h3>%s</h3><p>本站提供指数组合下载与停牌股票替代服务。</p>"
                   "<ul><li>组合明细于每个交易日开市前更新</li><li>替代证券按停牌股票的权重折算数量</li></ul>"
                   "<p>模拟环境：站点与组合均为虚构。</p>",
                   Name)};
}

// Every Step-th stock of the index, in amounts that together are worth about that many contracts.
std::string SampleOfIndex(const TMarket& Market, std::size_t Step, int IndexNum) {
    const auto& Index = Market.IndexBasket();
    const auto ValueOf = [&](const TETFMember& Member) {
        return LatestPrice(QuoteOf(Market, Member.Code)) * Member.Amount;
    };
    Currency Unit;
    for (const TETFMember& Member : Index)
        Unit += ValueOf(Member);

    const int Factor = static_cast<int>(Step) * IndexNum;
    std::string File;
    for (std::size_t Position = 0; Position < Index.size(); Position += Step) {
        const TETFMember& Member = Index[Position];
        File += Format("%s,,%d,%.2f\r\n", Member.Code, Member.Amount * Factor,
                       (ValueOf(Member) * Factor).MulDiv(WholePercent, Unit));
    }
    return File;
}

} // namespace

TDownloadService::TDownloadService(const TMarket& Market)
    : Servers{ServerNamed("上海主站", "192.0.2.10"), ServerNamed("深圳备用站", "192.0.2.20")},
      Portfolios{{"HS300", "HS300.csv", SampleOfIndex(Market, 1, 1),
                  "完全复制：全部300只成份股，对应1张股指期货合约。"},
                 {"Sample50", "Sample50.csv", SampleOfIndex(Market, SampleStep, 2),
                  "抽样复制：50只成份股，对应2张股指期货合约。", 2}},
      FTradingStocks(Market.StocksIn(TQuoteState::Normal)) {}

std::vector<Ref<IDownServer>> TDownloadService::GetServers() {
    std::vector<Ref<IDownServer>> Made;
    Made.reserve(Servers.size());
    for (const TServerSetup& Setup : Servers)
        Made.push_back(Make<TServer>(Setup));
    return Made;
}

Ref<IDownServer> TDownloadService::FindServer(std::string_view Name) {
    const auto Found = std::ranges::find(Servers, Name, &TServerSetup::Name);
    return Found == Servers.end() ? nullptr : Make<TServer>(*Found);
}

bool TDownloadService::Connect(IDownServer& Server, std::string_view Argument, int, int,
                               const TCertInfo& Certificate) {
    const auto Found = std::ranges::find(Servers, Server.GetName(), &TServerSetup::Name);
    const bool Admitted = Found != Servers.end() && !Found->Refuses && Argument == ConnectArgument &&
                          !Certificate.CertFile.empty() &&
                          (Found->KeyPassword.empty() || Found->KeyPassword == Certificate.KeyPassword);
    ConnectedTo = Admitted ? Found->Name : "";
    return Admitted;
}

Ref<IInterface> TDownloadService::NewRequest(int FunctionNo) {
    if (Faults[FunctionNo] == TDownFault::Missing)
        return nullptr;
    switch (FunctionNo) {
    case FN_COMB_DETAIL: return Make<TFileQuery>(this, FunctionNo);
    case FN_COMB_LIST:
    case FN_COMB_SUBSTITUTE: return Make<TInfoQuery>(this, FunctionNo);
    default: return nullptr;
    }
}

std::string TDownloadService::CandidatesOf(const std::string& Code) const {
    if (const auto Found = Candidates.find(Code); Found != Candidates.end())
        return Found->second;
    TStrings Codes;
    for (auto Next = static_cast<std::size_t>(StrToIntDef(Code)); Codes.size() < CandidateCount; ++Next)
        Codes.push_back(FTradingStocks[Next % FTradingStocks.size()]);
    return Join(Codes, ",");
}

} // namespace Vantrel::Sim
