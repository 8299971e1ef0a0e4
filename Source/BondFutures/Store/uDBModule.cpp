#include "uDBModule.h"

#include "uBondTables.h"
#include "uClock.h"
#include "uCodeTables.h"
#include "uConnection.h"
#include "uLogs.h"
#include "uMath.h"
#include "uRecurringFailures.h"
#include "uSystemConst.h"

namespace Vantrel::Bond {
namespace {

constexpr std::string_view LogSource = "Vantral DBModule";

thread_local std::string LastFailure;

void EnsureTables(TConnection& File) {
    File.EnsureTables({
        {"VantrelControl", "BasisNo INTEGER, FutuAccount TEXT, StockAccount TEXT", ""},
        TConnection::ShapeOf<TArbTable>(),
        TConnection::ShapeOf<TStockEntrustTable>(),
        TConnection::ShapeOf<TFutuEntrustTable>(),
        TConnection::ShapeOf<TBondInfoTable>(),
        {"BondCombinMain", "CombinId INTEGER PRIMARY KEY, CombinName TEXT, DistributeKind INTEGER", ""},
        {"BondCombinSub", "CombinId INTEGER, BondCode TEXT", ""},
        {"CTD", "FutuCode TEXT, BondCode TEXT", ""},
    });
}

void InsertMembers(TConnection& File, int CombinId, const TStrings& Members) {
    for (const std::string& Line : Members)
        File.Run("insert into BondCombinSub (CombinId, BondCode) values (?, ?)", CombinId, Line);
}

void DeleteMembers(TConnection& File, int CombinId) {
    File.Run("delete from BondCombinSub where CombinId = ?", CombinId);
}

// The file would give a deleted combination's number again, and the hedges that still name it would then be
// the new combination's: placed again and closed with it. A single bond's hedge names its code instead.
int UnusedCombinId(TConnection& File, int Greatest) {
    int CombinId = Narrow<int>(Greatest + std::int64_t{1});
    while (
        File.Query(Format("select 1 from %s where CombinId = ?", TFutuEntrustTable::Name), IntToStr(CombinId))
            .Next())
        CombinId = Narrow<int>(CombinId + std::int64_t{1});
    return CombinId;
}

void DeleteBond(TConnection& File, std::string_view Code) {
    File.Run("delete from bondinfo where StockCode = ?", Code);
}

// Rows that are right already are left out, so that a file that has stopped taking writes can still be loaded.
template <class TTable>
void CancelEarlierDays(TConnection& File) {
    const std::string Stale = " where EntrustDate < ? and CancelAmount <> EntrustAmount - BusinessAmount";
    const std::string Table(TTable::Name);
    const std::string Today = IntToStr(Clock::Today().ToYMD());
    if (File.Query("select 1 from " + Table + Stale, Today).Next())
        File.Run("update " + Table + " set CancelAmount = EntrustAmount - BusinessAmount" + Stale, Today);
}

} // namespace

TDBModule::TDBModule() = default;
TDBModule::~TDBModule() = default;

void TDBModule::AfterConstruction() {
    try {
        auto File = std::make_unique<TConnection>(GetSystemConst().ParamPath() + std::string(FileName));
        EnsureTables(*File);
        FConnection = std::move(File);
    } catch (const std::exception& Error) {
        FOpenError = Error.what();
        DebugLog(LogSource, "adoConn.Connected异常:" + FOpenError);
        ReportFailure(Format("无法打开%s：%s", FileName, FOpenError));
    }
}

TConnection& TDBModule::Connection() {
    if (!FConnection)
        throw EDatabaseError(FOpenError);
    return *FConnection;
}

template <class TWork>
auto TDBModule::Read(TWork Work) {
    try {
        const std::scoped_lock Guard(FLock);
        return Work(Connection());
    } catch (const std::exception& Error) {
        throw EDatabaseError(Format("%s: %s", FileName, Error.what()));
    }
}

template <class TWork>
void TDBModule::Save(std::string_view What, TWork Work) {
    try {
        Read([&](TConnection& File) {
            auto Transaction = File.Begin();
            Work(File);
            Transaction.commit();
        });
    } catch (const EDatabaseError& Error) {
        LastFailure = Error.what();
        ReportRecurringFailure(Format("保存%s失败：%s", What, Error.what()));
        throw;
    }
}

template <class TWork>
bool TDBModule::TrySave(std::string_view What, std::string_view DebugText, TWork Work) {
    try {
        Save(What, Work);
        return true;
    } catch (const EDatabaseError& Error) {
        DebugLogFmt(LogSource, "%s%s", DebugText, Error.what());
        return false;
    }
}

std::string TDBModule::LastSaveFailure() {
    return LastFailure;
}

// The caller holds the lock.
int TDBModule::ReadMaxNo(TNumberKind Kind) {
    const auto Greatest = [this](std::string_view Column, std::string_view Table) {
        TQuery Row = Connection().Query(Format("select max(%s) as MaxNo from %s", Column, Table));
        return Row.Next() ? Row.Get<int>("MaxNo") : 0;
    };
    switch (Kind) {
    case TNumberKind::BasisNo:
        if (!FMaxBasisNo)
            FMaxBasisNo = Greatest("BasisNo", "VantrelControl");
        return *FMaxBasisNo;
    case TNumberKind::ArbNo:
        if (!FMaxArbNo)
            FMaxArbNo = Greatest("ArbNo", TArbTable::Name);
        return *FMaxArbNo;
    case TNumberKind::CombinId: return Greatest("CombinId", "BondCombinMain");
    }
    return 0;
}

int TDBModule::GetMaxNo(TNumberKind Kind) {
    try {
        return Read([&](TConnection&) { return ReadMaxNo(Kind); });
    } catch (const EDatabaseError&) {
        return 0;
    }
}

int TDBModule::GetBasisNo(std::string_view FutuAccount, std::string_view StockAccount) {
    int BasisNo = 0;
    Save("账户信息", [&](TConnection& File) {
        // The registry ignores letter case, so another spelling must not start a second set of records.
        TQuery Known =
            File.Query("select BasisNo as Known from VantrelControl where FutuAccount = ?1 collate nocase"
                       " and StockAccount = ?2 collate nocase"
                       " order by FutuAccount = ?1 and StockAccount = ?2 desc",
                       FutuAccount, StockAccount);
        if (Known.Next()) {
            BasisNo = Known.Get<int>("Known");
            return;
        }
        BasisNo = Narrow<int>(ReadMaxNo(TNumberKind::BasisNo) + std::int64_t{1});
        File.Run("insert into VantrelControl (BasisNo, FutuAccount, StockAccount) values (?, ?, ?)", BasisNo,
                 FutuAccount, StockAccount);
        FMaxBasisNo = BasisNo;
    });
    return BasisNo;
}

std::vector<TBondArbRow> TDBModule::LoadBondArbList(int BasisNo) {
    return Read([&](TConnection& File) { return File.Load<TArbTable>("BasisNo", BasisNo); });
}

int TDBModule::InsertBondArbMain(int BasisNo, std::string_view FutuCode, std::string_view StockCode) {
    TBondArbRow Record;
    Record.BasisNo = BasisNo;
    Record.FutuCode = FutuCode;
    Record.StockCode = StockCode;
    Save("套利信息", [&](TConnection& File) {
        Record.ArbNo = Narrow<int>(ReadMaxNo(TNumberKind::ArbNo) + std::int64_t{1});
        File.Insert<TArbTable>(Record);
        FMaxArbNo = Record.ArbNo;
    });
    return Record.ArbNo;
}

void TDBModule::UpdateBondArbDataItem(const TBondArbRow& Record) {
    TrySave("套利信息",
            "UpdateBondArbDataItem 异常:", [&](TConnection& File) { File.Update<TArbTable>(Record); });
}

void TDBModule::DeleteBondArb(int ArbNo) {
    Save("套利信息", [&](TConnection& File) {
        for (const std::string_view Table :
             {TFutuEntrustTable::Name, TStockEntrustTable::Name, TArbTable::Name})
            File.Run(Format("delete from %s where ArbNo = ?", Table), ArbNo);
    });
}

std::vector<TBondEntrustRow> TDBModule::LoadBondStockEntrust(int ArbNo) {
    return Read([&](TConnection& File) { return File.Load<TStockEntrustTable>("ArbNo", ArbNo); });
}

std::vector<TFutuEntrustRow> TDBModule::LoadBondFutuEntrust(int ArbNo) {
    return Read([&](TConnection& File) { return File.Load<TFutuEntrustTable>("ArbNo", ArbNo); });
}

void TDBModule::InsertBondStockEntrust(const TBondEntrustRow& Order) {
    Save("国债委托", [&](TConnection& File) { File.Insert<TStockEntrustTable>(Order); });
}

void TDBModule::InsertBondFutuEntrust(const TFutuEntrustRow& Order) {
    Save("期货委托", [&](TConnection& File) { File.Insert<TFutuEntrustTable>(Order); });
}

bool TDBModule::UpdateBondEntrustItem(const TBondEntrustRow& Order) {
    return TrySave("国债委托", "UpdateBondEntrustItem 异常:", [&](TConnection& File) {
        File.Update<TStockEntrustTable>(Order);
    });
}

void TDBModule::UpdateBondFutuEntrust(const TFutuEntrustRow& Order) {
    Save("期货委托", [&](TConnection& File) { File.Update<TFutuEntrustTable>(Order); });
}

void TDBModule::FixStockCancelAmount() {
    Save("国债委托", CancelEarlierDays<TStockEntrustTable>);
}

void TDBModule::FixFutuCancelAmount() {
    Save("期货委托", CancelEarlierDays<TFutuEntrustTable>);
}

void TDBModule::SetStockReissued(int ArbNo, bool Sell) {
    Save("国债委托", [&](TConnection& File) {
        File.Run("update BondStockEntrust set IsReissued = 1"
                 " where ArbNo = ? and EntrustBs = ? and CancelAmount <> 0 and IsReissued = 0",
                 ArbNo, DirectionChar(Sell ? TBuySell::Sell : TBuySell::Buy));
    });
}

// Every direction but opening counts as closing, as it does in the sums that say how much to place again.
void TDBModule::SetFutuReissued(int ArbNo, TOpenClose Direction, const std::optional<TOrderPurpose>& Purpose) {
    const std::string Mark =
        "update BondFutuEntrust set IsReissued = 1"
        " where ArbNo = ? and (FuturesDirection = 0) = ? and CancelAmount <> 0 and IsReissued = 0";
    const bool Opens = Direction == TOpenClose::Open;
    Save("期货委托", [&](TConnection& File) {
        if (Purpose)
            File.Run(Mark + " and HedgeType = ? and ifnull(CombinId, '') = ?", ArbNo, Opens, Purpose->HedgeType,
                     Purpose->CombinId);
        else
            File.Run(Mark, ArbNo, Opens);
    });
}

void TDBModule::InsertBondInfo(const TBondInfoRow& Bond) {
    TrySave("国债信息", "insert into bondinfo 异常:", [&](TConnection& File) {
        DeleteBond(File, Bond.StockCode);
        File.Insert<TBondInfoTable>(Bond);
    });
}

void TDBModule::DeleteBondInfo(std::string_view Code) {
    Save("国债信息", [&](TConnection& File) { DeleteBond(File, Code); });
}

int TDBModule::InsertBondCombin(const TBondCombinRow& Combin) {
    int CombinId = 0;
    const bool Saved = TrySave("国债组合", "insert into BondCombinMain 异常:", [&](TConnection& File) {
        CombinId = UnusedCombinId(File, ReadMaxNo(TNumberKind::CombinId));
        File.Run("insert into BondCombinMain (CombinId, CombinName, DistributeKind) values (?, ?, ?)", CombinId,
                 Combin.CombinName, Combin.DistributeKind);
        InsertMembers(File, CombinId, Combin.Members);
    });
    return Saved ? CombinId : -1;
}

void TDBModule::UpdateBondCombinSub(int CombinId, const TStrings& Members) {
    Save("国债组合", [&](TConnection& File) {
        DeleteMembers(File, CombinId);
        InsertMembers(File, CombinId, Members);
    });
}

void TDBModule::DeleteBondCombin(int CombinId) {
    Save("国债组合", [&](TConnection& File) {
        DeleteMembers(File, CombinId);
        File.Run("delete from BondCombinMain where CombinId = ?", CombinId);
    });
}

std::vector<TBondCombinRow> TDBModule::LoadBondCombin() {
    return Read([](TConnection& File) {
        TQuery Rows = File.Query("select Main.CombinId as Id, CombinName as Name, DistributeKind as Kind,"
                                 " BondCode as Member from BondCombinMain Main join BondCombinSub Sub"
                                 " using (CombinId) order by Id, Sub.rowid");
        std::vector<TBondCombinRow> Combins;
        while (Rows.Next()) {
            const int Id = Rows.Get<int>("Id");
            if (Combins.empty() || Combins.back().CombinId != Id)
                Combins.push_back({Id, Rows.Get<std::string>("Name"), Rows.Get<std::uint8_t>("Kind"), {}});
            Combins.back().Members.push_back(Rows.Get<std::string>("Member"));
        }
        return Combins;
    });
}

std::string TDBModule::GetCTD(std::string_view FutuCode) {
    return Read([&](TConnection& File) {
        TQuery Row =
            File.Query("select BondCode as Bond from CTD where FutuCode = ? order by rowid desc", FutuCode);
        return Row.Next() ? Row.Get<std::string>("Bond") : std::string();
    });
}

void TDBModule::SetCTD(std::string_view FutuCode, std::string_view BondCode) {
    Save("最便宜可交割券", [&](TConnection& File) {
        if (File.Run("update CTD set BondCode = ? where FutuCode = ?", BondCode, FutuCode) == 0)
            File.Run("insert into CTD (FutuCode, BondCode) values (?, ?)", FutuCode, BondCode);
    });
}

void TDBModule::DeleteCTD(std::string_view FutuCode) {
    Save("最便宜可交割券",
         [&](TConnection& File) { File.Run("delete from CTD where FutuCode = ?", FutuCode); });
}

} // namespace Vantrel::Bond
