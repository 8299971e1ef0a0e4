// The bond engine's SQLite file, "DataNew.vx" in the host's parameter folder. Nothing else touches it.
//
// Any thread may call it. One lock serialises the operations and no other lock is taken under it. Each
// operation is one transaction. A failure throws EDatabaseError unless the operation says otherwise, and a
// failure to save or to load always reaches the business log too. At the start the file must show that it gives
// back what this program writes; one that cannot be opened or written, is damaged, or does not is left as it
// is, and every operation on it fails. Money and prices are kept to two decimals.
#pragma once

#include "uBondRows.h"
#include "uSingleton.h"
#include "uSync.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::Bond {

class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};

enum class TNumberKind : std::uint8_t { BasisNo = 0, ArbNo = 1, CombinId = 2 };

class TConnection;

class TDBModule : public TSingleton {
public:
    static constexpr std::string_view ClassName = "TDBModule";
    static constexpr std::string_view FileName = "DataNew.vx";

    TDBModule();
    ~TDBModule() override;

    // The number of an account pair; a pair that is new gets the next one.
    int GetBasisNo(std::string_view FutuAccount, std::string_view StockAccount);
    // The greatest number given so far; 0 on a failure.
    int GetMaxNo(TNumberKind Kind);

    std::vector<TBondArbRow> LoadBondArbList(int BasisNo);
    // Stores a record without name or figures and answers its ArbNo.
    int InsertBondArbMain(int BasisNo, std::string_view FutuCode, std::string_view StockCode);
    // Writes the name and the figures. Does not throw.
    void UpdateBondArbDataItem(const TBondArbRow& Record);
    // With its orders.
    void DeleteBondArb(int ArbNo);

    // In the order placed.
    std::vector<TBondEntrustRow> LoadBondStockEntrust(int ArbNo);
    std::vector<TFutuEntrustRow> LoadBondFutuEntrust(int ArbNo);
    void InsertBondStockEntrust(const TBondEntrustRow& Order);
    void InsertBondFutuEntrust(const TFutuEntrustRow& Order);
    // Rewrite the row of the same record, code, order number and date. The bonds' answers False in place of
    // throwing.
    bool UpdateBondEntrustItem(const TBondEntrustRow& Order);
    void UpdateBondFutuEntrust(const TFutuEntrustRow& Order);
    // An order lives for one day: what earlier days left unfilled counts as cancelled.
    void FixStockCancelAmount();
    void FixFutuCancelAmount();
    // Mark the side's cancelled remainders as placed again; with a purpose, only those ordered for it.
    void SetStockReissued(int ArbNo, bool Sell);
    void SetFutuReissued(int ArbNo, TOpenClose Direction, const std::optional<TOrderPurpose>& Purpose = {});

    // Replaces an earlier row of the code. Does not throw.
    void InsertBondInfo(const TBondInfoRow& Bond);
    void DeleteBondInfo(std::string_view Code);

    // Answers the new CombinId, or -1 in place of throwing, and then the reason in Failure when it is given.
    // The row's own CombinId is not read.
    int InsertBondCombin(const TBondCombinRow& Combin, std::string* Failure = nullptr);
    void UpdateBondCombinSub(int CombinId, const TStrings& Members);
    void DeleteBondCombin(int CombinId);
    // Those that have members, by CombinId.
    std::vector<TBondCombinRow> LoadBondCombin();

    // The bond that the user fixed as a contract's cheapest to deliver; empty when there is none.
    std::string GetCTD(std::string_view FutuCode);
    void SetCTD(std::string_view FutuCode, std::string_view BondCode);
    // Lets the contract's CTD follow the market again.
    void DeleteCTD(std::string_view FutuCode);

private:
    template <class TWork>
    auto Read(TWork Work);
    template <class TWork>
    auto Load(std::string_view What, TWork Work);
    template <class TWork>
    void Save(std::string_view What, TWork Work);
    template <class TWork>
    bool TrySave(std::string_view What, std::string_view DebugText, TWork Work, std::string* Failure = nullptr);

    void AfterConstruction() override;
    TConnection& Connection();
    int ReadMaxNo(TNumberKind Kind);

    TCriticalSection FLock;
    std::unique_ptr<TConnection> FConnection;
    std::string FOpenError;
    // Kept so that a number is not given twice in one run, even after a deletion.
    std::optional<int> FMaxBasisNo;
    std::optional<int> FMaxArbNo;
};

inline TDBModule& GetDBModule() {
    return TSingleton::Instance<TDBModule>();
}

// For a save that what follows must not depend on, such as that of an order which is live already. The trader
// has been told of a failure by the time it is answered False.
template <class TSave>
bool SaveIfPossible(TSave Save) {
    try {
        Save();
        return true;
    } catch (const EDatabaseError&) {
        return false;
    }
}

} // namespace Vantrel::Bond
