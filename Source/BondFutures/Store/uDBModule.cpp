/*
 * Runs the bond engine's reads and writes against one SQLite connection and turns whatever goes
 * wrong into EDatabaseError. Calls go down a short ladder: TrySave calls Save, Save and Load call
 * Read, and Read takes FLock, fetches the connection and runs the caller's lambda. Save adds a
 * transaction and a report, and TrySave turns the throw into False. AfterConstruction has to run
 * first, since it sets either FConnection or FOpenError, and every later call depends on which.
 */
#include "uDBModule.h"

#include "uBondStatements.h"
#include "uLogs.h"
#include "uMath.h"
#include "uRecurringFailures.h"
#include "uStoreProof.h"
#include "uSystemConst.h"

namespace Vantrel::Bond {
namespace {

constexpr std::string_view LogSource = "Vantral DBModule";

} // namespace

TDBModule::TDBModule() = default;
TDBModule::~TDBModule() = default;

void TDBModule::AfterConstruction() {
    try {
        auto File = std::make_unique<TConnection>(GetSystemConst().ParamPath() + std::string(FileName));
        // The connection stays local until its tables have been ensured and tried. If that throws,
        // FConnection remains null, File closes with the scope, and the reason is kept for later
        // calls.
        const std::string Untried = File->EnsureTables(BondTables(), ProveStore);
        FConnection = std::move(File);
        // The saves meet it too, and are owed; but the trader knows before the first order that they may fail.
        if (!Untried.empty())
            ReportFailure(Format("未能检验%s，保存可能失败：%s", FileName, Untried));
    } catch (const std::exception& Error) {
        FOpenError = Error.what();
        DebugLog(LogSource, "adoConn.Connected异常:" + FOpenError);
        ReportFailure(Format("无法打开%s：%s", FileName, FOpenError));
    }
}

TConnection& TDBModule::Connection() {
    // Null means that the start failed. The reason kept then is thrown again, and Read puts the
    // file name before it.
    if (!FConnection)
        throw EDatabaseError(FOpenError);
    return *FConnection;
}

// The plain auto return drops references, so the caller gets a value made while the lock was held.
// A std::exception from Work leaves as EDatabaseError, the one type that Load, Save and TrySave
// catch.
template <class TWork>
auto TDBModule::Read(TWork Work) {
    try {
        const std::scoped_lock Guard(FLock);
        return Work(Connection());
    } catch (const std::exception& Error) {
        throw EDatabaseError(Format("%s: %s", FileName, Error.what()));
    }
}

// A file that could not be opened was reported at the start; each of its loads fails for that reason.
template <class TWork>
auto TDBModule::Load(std::string_view What, TWork Work) {
    try {
        return Read(Work);
    } catch (const EDatabaseError& Error) {
        if (FConnection)
            ReportRecurringFailure(Format("读取%s失败：%s", What, Error.what()));
        throw;
    }
}

template <class TWork>
void TDBModule::Save(std::string_view What, TWork Work) {
    try {
        Read([&](TConnection& File) {
            // Work and commit share one hold of the lock. When Work throws, the commit is skipped
            // and the transaction object is destroyed uncommitted.
            auto Transaction = File.Begin();
            Work(File);
            Transaction.commit();
        });
    } catch (const EDatabaseError& Error) {
        // Reported even when the file never opened, where Load stays silent.
        ReportRecurringFailure(Format("保存%s失败：%s", What, Error.what()));
        throw;
    }
}

template <class TWork>
bool TDBModule::TrySave(std::string_view What, std::string_view DebugText, TWork Work, std::string* Failure) {
    // Save has already told the business log by the time the catch runs; this adds the debug line
    // and hands the reason to a caller that asked for it. On success Failure is left untouched.
    try {
        Save(What, Work);
        return true;
    } catch (const EDatabaseError& Error) {
        DebugLogFmt(LogSource, "%s%s", DebugText, Error.what());
        if (Failure)
            *Failure = Error.what();
        return false;
    }
}

// The caller holds the lock.
int TDBModule::ReadMaxNo(TNumberKind Kind) {
    switch (Kind) {
    // The file is asked once, then the remembered number counts. If the file's greatest is 7, the
    // next record gets 8; delete that one and the following record gets 9, although the file says
    // 7 again.
    case TNumberKind::BasisNo:
        if (!FMaxBasisNo)
            FMaxBasisNo = GreatestNo(Connection(), Kind);
        return *FMaxBasisNo;
    case TNumberKind::ArbNo:
        if (!FMaxArbNo)
            FMaxArbNo = GreatestNo(Connection(), Kind);
        return *FMaxArbNo;
    // Not remembered: this number is read from the file at each call.
    case TNumberKind::CombinId: return GreatestNo(Connection(), Kind);
    }
    return 0;
}

int TDBModule::GetMaxNo(TNumberKind Kind) {
    try {
        // Goes through Read and not Load, so a failure gives 0 without a report from here.
        return Read([&](TConnection&) { return ReadMaxNo(Kind); });
    } catch (const EDatabaseError&) {
        return 0;
    }
}

int TDBModule::GetBasisNo(std::string_view FutuAccount, std::string_view StockAccount) {
    int BasisNo = 0;
    // Lookup and insert happen under one hold of the lock, so two threads that bring the same new
    // pair get the same number.
    Save("账户信息", [&](TConnection& File) {
        if (const auto Known = FindAccountPair(File, FutuAccount, StockAccount)) {
            BasisNo = *Known;
            // Leaves the lambda alone; Save then commits a transaction that changed nothing.
            return;
        }
        // The sum is made in 64 bits, since adding 1 to 2147483647 as an int would overflow before
        // Narrow saw it.
        BasisNo = Narrow<int>(ReadMaxNo(TNumberKind::BasisNo) + std::int64_t{1});
        AddAccountPair(File, BasisNo, FutuAccount, StockAccount);
        // Set after the insert, so a refused row does not use up its number.
        FMaxBasisNo = BasisNo;
    });
    return BasisNo;
}

std::vector<TBondArbRow> TDBModule::LoadBondArbList(int BasisNo) {
    return Load("套利信息", [&](TConnection& File) { return File.Load<TArbTable>("BasisNo", BasisNo); });
}

int TDBModule::InsertBondArbMain(int BasisNo, std::string_view FutuCode, std::string_view StockCode) {
    TBondArbRow Record;
    Record.BasisNo = BasisNo;
    Record.FutuCode = FutuCode;
    Record.StockCode = StockCode;
    Save("套利信息", [&](TConnection& File) {
        // The number is taken inside the transaction and under the lock; taken earlier, two
        // callers could hold the same one.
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
    // FMaxArbNo is not lowered here, so the number of a deleted record does not come back in this
    // run.
    Save("套利信息", [&](TConnection& File) { DeleteRecord(File, ArbNo); });
}

std::vector<TBondEntrustRow> TDBModule::LoadBondStockEntrust(int ArbNo) {
    return Load("国债委托", [&](TConnection& File) { return File.Load<TStockEntrustTable>("ArbNo", ArbNo); });
}

std::vector<TFutuEntrustRow> TDBModule::LoadBondFutuEntrust(int ArbNo) {
    return Load("期货委托", [&](TConnection& File) { return File.Load<TFutuEntrustTable>("ArbNo", ArbNo); });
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
    Save("国债委托", [&](TConnection& File) { MarkStockReissued(File, ArbNo, Sell); });
}

void TDBModule::SetFutuReissued(int ArbNo, TOpenClose Direction, const std::optional<TOrderPurpose>& Purpose) {
    Save("期货委托", [&](TConnection& File) { MarkFutuReissued(File, ArbNo, Direction, Purpose); });
}

void TDBModule::InsertBondInfo(const TBondInfoRow& Bond) {
    TrySave("国债信息", "insert into bondinfo 异常:", [&](TConnection& File) { StoreBond(File, Bond); });
}

void TDBModule::DeleteBondInfo(std::string_view Code) {
    Save("国债信息", [&](TConnection& File) { DeleteBond(File, Code); });
}

int TDBModule::InsertBondCombin(const TBondCombinRow& Combin, std::string* Failure) {
    int CombinId = 0;
    const bool Saved = TrySave(
        "国债组合",
        "insert into BondCombinMain 异常:", [&](TConnection& File) { CombinId = AddCombin(File, Combin); },
        Failure);
    // AddCombin may have set CombinId before the commit failed, so the answer goes by Saved and
    // not by the number.
    return Saved ? CombinId : -1;
}

void TDBModule::UpdateBondCombinSub(int CombinId, const TStrings& Members) {
    Save("国债组合", [&](TConnection& File) { ReplaceMembers(File, CombinId, Members); });
}

void TDBModule::DeleteBondCombin(int CombinId) {
    Save("国债组合", [&](TConnection& File) { DeleteCombin(File, CombinId); });
}

std::vector<TBondCombinRow> TDBModule::LoadBondCombin() {
    return Load("国债组合", LoadCombins);
}

std::string TDBModule::GetCTD(std::string_view FutuCode) {
    return Load("最便宜可交割券", [&](TConnection& File) { return ReadCTD(File, FutuCode); });
}

void TDBModule::SetCTD(std::string_view FutuCode, std::string_view BondCode) {
    Save("最便宜可交割券", [&](TConnection& File) { WriteCTD(File, FutuCode, BondCode); });
}

void TDBModule::DeleteCTD(std::string_view FutuCode) {
    // The qualifier is needed: inside the class the member DeleteCTD hides the namespace's
    // function of that name.
    Save("最便宜可交割券", [&](TConnection& File) { Bond::DeleteCTD(File, FutuCode); });
}

} // namespace Vantrel::Bond
