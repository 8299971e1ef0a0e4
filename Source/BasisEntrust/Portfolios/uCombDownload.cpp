#include "uCombDownload.h"

#include "uBasketEdits.h"
#include "uCertificate.h"
#include "uClock.h"
#include "uErrors.h"
#include "uFiles.h"
#include "uFormat.h"
#include "uHostEntries.h"
#include "uSystemConst.h"
#include "uSystemFunc.h"

#include <algorithm>

namespace Vantrel::Basis {
namespace {

// What the host expects of a client that downloads portfolios.
constexpr int ConnectMode = 2;
constexpr int ConnectTimeOutMs = 60'000;
constexpr std::string_view ListKind = "2";
constexpr std::string_view FundAccountKind = "1";
constexpr std::string_view DetailFileKind = "0";

constexpr std::string_view CompanyNoSetting = "FutuCompanyNo";
constexpr TDateTime OneSecond = EncodeTime(0, 0, 1);
// Far more than a basket of every listed stock takes. A host that never sends the empty chunk which ends a
// file of unknown size is refused once this much has come.
constexpr std::size_t MaxDetailSize = 16 << 20;

template <class IQuery>
Ref<IQuery> MakeQuery(int FunctionNo, const std::string& MissingText) {
    auto Query = TTradingEntry::ItemByIDAs<IQuery>(FunctionNo);
    if (!Query)
        Inform(MissingText);
    return Query;
}

bool Send(IDownQuery& Query, IAccount& Account) {
    Query.SetAccount(&Account);
    return Query.SendSync(IDownQuery::HostTimeOut) && Query.IsAnswerValid();
}

TDownRows AskForRows(IDownInfoQuery& Query, IAccount& Account, const std::string& FailureText) {
    if (!Send(Query, Account)) {
        Inform(FailureText + Query.GetErrorText());
        return {};
    }
    const auto Answer = Query.GetAnswer();
    TDownRows Rows = Answer ? Answer->GetRows() : TDownRows();
    if (const std::string Objection = Rows.empty() ? "" : Rows.front()->GetErrorText(); !Objection.empty()) {
        Inform(FailureText + Objection);
        return {};
    }
    return Rows;
}

bool FailDetail(const std::string& Reason) {
    Inform("同步请求组合明细失败：" + Reason);
    return false;
}

// Such a text comes back unchanged from a list box and from the basket file.
bool IsPrintable(std::string_view Name) {
    return !Name.empty() && IsUtf8(Name) &&
           std::ranges::none_of(Name, [](unsigned char Letter) { return Letter < ' '; });
}

// The server names a file that is written and then deleted, so the name must not lead out of its folder.
bool IsPlainFileName(std::string_view Name) {
    return IsPrintable(Name) && Name != "." && Name.find("..") == Name.npos &&
           Name.find_first_of("/\\:") == Name.npos;
}

bool HasCheckText(const std::string& FileName, const std::string& CheckText) {
    const auto Calculator =
        !CheckText.empty() && FileExists(FileName) ? GetSecurityEntry().LoadCRC32() : nullptr;
    return Calculator && IsSameText(Calculator->GetFileCRC(FileName), CheckText);
}

void CopyMember(IBasketItem& Source, IBasket& Target) {
    const auto Copy =
        Target.AddItem(Source.GetCode(), Source.GetCodeName(), Source.GetAmount(), Source.GetWeightRate());
    Copy->SetExchangeType(Source.GetExchangeType());
    Copy->SetPrice(Source.GetPrice());
    Copy->SetCodeRange(Source.GetCodeRange());
    Copy->SetStatus(Source.GetStatus());
    Copy->SaveToNode();
}

} // namespace

bool ConnectDownServer(IAccount& Account, std::string_view ServerName) {
    const auto Params = Account.GetParamObj();
    const auto Servers = Params ? Params->GetDownServerList() : nullptr;
    const auto Server = Servers ? Servers->FindServer(ServerName) : nullptr;
    if (const auto Connection = Account.GetDownConnection(); Connection && Server) {
        TCertInfo Certificate;
        FillCertInfo(Certificate);
        if (Connection->Connect(*Server, Params->GetConnectArgument(), ConnectMode, ConnectTimeOutMs,
                                Certificate))
            return true;
    }
    ShowMessageBox(TMessageKind::Warning, Format("连接下载服务器%s失败！", ServerName));
    return false;
}

void DisconnectDownServer(IAccount& Account) {
    if (const auto Connection = Account.GetDownConnection())
        Connection->Disconnect(0);
}

TDownRows QueryCombInfo(IAccount& Account) {
    const auto Query = MakeQuery<IDownInfoQuery>(FN_COMB_LIST, "获得组合下载信息的接口失败！");
    if (!Query)
        return {};
    const auto Params = Account.GetParamObj();
    Query->SetListKind(ListKind);
    Query->SetCompanyNo(Params ? Params->GetValue(CompanyNoSetting) : "");
    Query->SetAccountKind(FundAccountKind);
    Query->SetAccountID(Account.GetAccountID());
    return AskForRows(*Query, Account, "查询组合信息失败：");
}

TDownRows QuerySubstitute(IAccount& Account, const TStrings& Codes) {
    const auto Query = MakeQuery<IDownInfoQuery>(FN_COMB_SUBSTITUTE, "获得组合下载替代信息的接口失败！");
    if (!Query)
        return {};
    Query->SetCodes(Join(Codes, ","));
    return AskForRows(*Query, Account, "查询替代信息失败：");
}

TCombDownload::TCombDownload(Ref<IAccount> Account, Ref<IBasketList> DownloadList, Ref<IBasketList> LocalList)
    : FAccount(std::move(Account)), FDownloadList(std::move(DownloadList)), FLocalList(std::move(LocalList)),
      FTempFolder(GetSystemConst().Folder("CombTemp")) {}

bool TCombDownload::DownloadDetail(IDownRow& Row, const TDownloadRec& Expected) {
    if (!IsPrintable(Row.GetCombName()))
        return FailDetail("组合名称无效");
    if (!IsPlainFileName(Row.GetFileName()))
        return FailDetail("文件名无效 " + Row.GetFileName());

    const std::string FileName = FTempFolder + Row.GetFileName();
    const TFinally Remove([&] { DeleteFile(FileName); });
    if (!FetchFile(Row, Expected, FileName) || !LoadFile(Row, FileName))
        return false;
    Row.SetDownloaded(true);
    return true;
}

bool TCombDownload::FetchFile(IDownRow& Row, const TDownloadRec& Expected, const std::string& FileName) {
    if (HasCheckText(FileName, Expected.CheckText))
        return true;

    std::string Buffer;
    std::int64_t Offset = 0;
    for (bool Ended = false; !Ended;) {
        if (!RequestDetailChunk(Row, Expected, Offset, Buffer, Ended))
            return false;
        if (Buffer.size() > (Expected.Size != 0 ? Expected.Size : MaxDetailSize))
            return FailDetail("数据长度无效");
    }
    if (Buffer.size() < Expected.Size)
        return FailDetail("数据长度无效");

    try {
        WriteFile(FileName, Buffer);
        return true;
    } catch (const EOSError& Error) {
        return FailDetail(Error.what());
    }
}

bool TCombDownload::RequestDetailChunk(IDownRow& Row, const TDownloadRec& Expected, std::int64_t& Offset,
                                       std::string& Buffer, bool& Ended) {
    const auto Query = MakeQuery<IDownFileQuery>(FN_COMB_DETAIL, "获得下载组合明细的接口失败！");
    if (!Query)
        return false;
    Query->SetFileKind(DetailFileKind);
    Query->SetCombKey(Row.GetCombKey());
    Query->SetFileName(Row.GetFileName());
    if (Offset != 0)
        Query->SetCheckText(Expected.CheckText);
    Query->SetOffset(IntToStr(Offset));
    if (!Send(*Query, *FAccount) || Query->GetFailureFlag() == IDownFileQuery::Failed)
        return FailDetail(Query->GetErrorText());

    const std::string Chunk = Query->GetChunk();
    const std::int64_t Length = Query->GetChunkLength();
    if (Length < 0 || Length > std::ssize(Chunk))
        return FailDetail("数据长度无效");
    // A chunk that does not begin where the last one ended would leave a gap in the file or repeat a part.
    if (StrToInt64Def(Query->GetChunkOffset(), -1) != Offset)
        return FailDetail("数据偏移无效");
    Ended = Length == 0;
    Buffer.append(Chunk, 0, static_cast<std::size_t>(Length));
    Offset += Length;
    return true;
}

// A file that fails its checks leaves an earlier copy as it was.
bool TCombDownload::LoadFile(IDownRow& Row, const std::string& FileName) {
    const auto Earlier = FindDownloaded(Row);
    const auto Basket = Earlier ? Earlier : FDownloadList->CreateBasket(Row.GetCombName());
    if (!ImportBasketFile(*Basket, FileName)) {
        if (!Earlier)
            FDownloadList->RemoveBasket(Basket.Get());
        return false;
    }
    Basket->SetIndexNum(Row.GetIndexNum());
    return true;
}

// Baskets are found by name, so a second import within the same second takes the next one.
std::string TCombDownload::NewLocalName(const std::string& CombName) {
    for (TDateTime Moment = Clock::Now();; Moment = Moment + OneSecond)
        if (std::string Name = CombName + "/" + FormatDateTime("MMDDHHMMSS", Moment);
            !FLocalList->BasketExists(Name))
            return Name;
}

Ref<IBasket> TCombDownload::ImportComb(IDownRow& Row) {
    const auto Source = FindDownloaded(Row);
    if (!Source)
        return nullptr;
    auto Basket = FLocalList->CreateBasket(NewLocalName(Row.GetCombName()));

    const TBasketChange Change(*Basket);
    Basket->SetBasketType(TBasketType::Downloaded);
    Basket->SetIndexNum(Row.GetIndexNum());
    Basket->SetMarketBalance(Source->GetMarketBalance());
    for (const auto& Member : Source->GetMembers())
        CopyMember(*Member, *Basket);
    return Basket;
}

} // namespace Vantrel::Basis
