// The broker's ready-made portfolios: connecting, listing, downloading, and importing into the local baskets.
// Main thread only. Each failure is told to the user in a message box and changes no basket.
#pragma once

#include "uAccountIntf.h"
#include "uBasketIntf.h"
#include "uDownBaseIntf.h"

namespace Vantrel::Basis {

bool ConnectDownServer(IAccount& Account, std::string_view ServerName);
void DisconnectDownServer(IAccount& Account);

using TDownRows = std::vector<Ref<IDownRow>>;

// A row for each portfolio on offer, and for each member that the server has substitutes for. None on failure.
TDownRows QueryCombInfo(IAccount& Account);
TDownRows QuerySubstitute(IAccount& Account, const TStrings& Codes);

// What is known of a detail file before it is fetched. However much is known, the file ends with the first
// chunk of no bytes, and a size that is known must then be met.
struct TDownloadRec {
    std::size_t Size = 0;
    std::string CheckText; // its CRC-32
};

class TCombDownload {
public:
    TCombDownload(Ref<IAccount> Account, Ref<IBasketList> DownloadList, Ref<IBasketList> LocalList);

    // Fetches the portfolio into the download list, in place of an earlier copy, and marks its row.
    bool DownloadDetail(IDownRow& Row, const TDownloadRec& Expected = {});
    // Empty when the download list has no copy.
    Ref<IBasket> FindDownloaded(IDownRow& Row) { return FDownloadList->FindBasket(Row.GetCombName()); }
    // Makes a new local basket of the downloaded copy, named after the portfolio and this moment.
    Ref<IBasket> ImportComb(IDownRow& Row);

private:
    bool FetchFile(IDownRow& Row, const TDownloadRec& Expected, const std::string& FileName);
    // Appends the chunk at the offset to the buffer, and moves the offset past it. An empty chunk ends the
    // file.
    bool RequestDetailChunk(IDownRow& Row, const TDownloadRec& Expected, std::int64_t& Offset,
                            std::string& Buffer, bool& Ended);
    bool LoadFile(IDownRow& Row, const std::string& FileName);
    std::string NewLocalName(const std::string& CombName);

    const Ref<IAccount> FAccount;
    const Ref<IBasketList> FDownloadList;
    const Ref<IBasketList> FLocalList;
    const std::string FTempFolder;
};

} // namespace Vantrel::Basis
