// The bond arbitrage controller of one pair of accounts, and the registry of all of them. They belong to the
// main thread; only the accounts, the log and the numbers may be asked for on another.
#pragma once

#include "uAccountIntf.h"
#include "uBondArbDataIntf.h"
#include "uLogIntf.h"
#include "uPriceLevelRec.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace Vantrel::Bond {

// Whose data RefreshFunds reloads. No flag at all means both.
inline constexpr std::uint8_t RefreshStock = 2;
inline constexpr std::uint8_t RefreshFutures = 8;
inline constexpr std::uint8_t RefreshBoth = RefreshStock | RefreshFutures;

class IVantrelControllor : public virtual IInterface {
public:
    static constexpr TGuid IID{"{C4938846-7BC1-43C2-A953-E5F10B2A4A3B}"};

    // The stock account's push handlers and state handlers. The host's answer; -1 without the account.
    virtual int AddStockNotify(TDataKind Kind, const void* Owner, const TChangeHandler& Handler,
                               std::uint8_t Option = 0) = 0;
    virtual int RemoveStockNotify(TDataKind Kind, const void* Owner, const TChangeHandler& Handler) = 0;
    virtual int StockLogicCall5(const void* Owner, const TChangeHandler& Handler) = 0;
    virtual int StockLogicCall6(const void* Owner, const TChangeHandler& Handler) = 0;
    virtual bool AddFutuNotify(TDataKind Kind, const void* Owner, const TChangeHandler& Handler) = 0;
    virtual bool RemoveFutuNotify(TDataKind Kind, const void* Owner, const TChangeHandler& Handler) = 0;

    // Letter case is ignored.
    virtual bool SameAccounts(std::string_view FutuAccountID, std::string_view StockAccountID) = 0;

    // Each sends an order, tells the business log, and records what was accepted under the record ArbNo.
    // Quantity counts bonds, and a purchase is rounded up to whole lots.
    virtual THostReply DoBondEntrust(int ArbNo, std::string_view Code, TArbSide Side, const TPriceLevelRec& Rec,
                                     int Quantity) = 0;
    virtual THostReply DoFutuEntrust(int ArbNo, std::string_view Code, TArbSide Side, const TPriceLevelRec& Rec,
                                     int Lots, const TOrderPurpose& Purpose = {}) = 0;
    // The bond first, and the futures only once that was accepted. Neither goes while either would be refused
    // for what the program can see; a futures leg that the exchange refuses for something else leaves the bond
    // order standing, and the log says so.
    virtual THostReply DoBothEntrust(int ArbNo, std::string_view BondCode, std::string_view FutuCode,
                                     TArbSide Side, const TPriceLevelRec& Rec, int BondQuantity, int Lots) = 0;

    // With a purpose, the three below act only on the futures orders placed for it, so that one combination's
    // hedge is cancelled or placed again without touching another's on the same contract.
    //
    // Whether a cancel was sent for any of the side's open orders.
    virtual bool CancelEntrust(int ArbNo, TArbSide Side, const std::optional<TOrderPurpose>& Only = {}) = 0;
    // Places again what cancels left unfilled. True when there was something and all of it was accepted.
    virtual bool ReEntrust(int ArbNo, TArbSide Side, const TPriceLevelRec& Rec,
                           const std::optional<TOrderPurpose>& Only = {}) = 0;
    // Cancels now and places again two seconds later; while a cancel of the side is not yet answered, it looks
    // again every two seconds, five times, and then places neither leg. False while an earlier one is waiting.
    virtual bool CancelAndReEntrust(int ArbNo, TArbSide Side, const TPriceLevelRec& Rec,
                                    const std::optional<TOrderPurpose>& Only = {}) = 0;
    // What ReEntrust would place now, or CancelAndReEntrust once its cancels went through.
    virtual TReEntrustPlan PlanReEntrust(int ArbNo, TArbSide Side, bool CancelFirst,
                                         const std::optional<TOrderPurpose>& Only = {}) = 0;

    // Returns at once; the host then pushes its lists anew.
    virtual void RefreshFunds(std::uint8_t Flags) = 0;

    // Never empty. The first call loads the records, and throws when the database cannot be read.
    virtual Ref<IBondArbDataList> GetArbDataList() = 0;
    // Empty while the host has no such account.
    virtual Ref<IAccount> GetFutuAccount() = 0;
    virtual Ref<IAccount> GetStockAccount() = 0;
    // Percent; 0 means no warning.
    virtual Currency GetMaxRiskRatio() = 0;
    // Empty when the host keeps no business log.
    virtual Ref<ILog> GetLog() = 0;
    virtual int GetBasisNo() = 0;
};

// Each is empty while its account is missing.
inline Ref<IFutureBizLogic> FutureLogicOf(IVantrelControllor& Controllor) {
    const auto Account = Controllor.GetFutuAccount();
    return Account ? Account->GetFutureBizLogic() : nullptr;
}
inline Ref<IBusinessLogicIntf> StockLogicOf(IVantrelControllor& Controllor) {
    const auto Account = Controllor.GetStockAccount();
    return Account ? Account->GetBizLogic() : nullptr;
}

// A line of the pair's business log, if there is one.
inline void WriteBizLog(IVantrelControllor& Controllor, std::string_view Text,
                        TLogLevel Level = TLogLevel::Progress) {
    if (const auto Log = Controllor.GetLog())
        Log->WriteText(Text, Level);
}

class IVantrelCList : public virtual IInterface {
public:
    static constexpr TGuid IID{"{0EB33A62-9497-4D7E-ABEC-BAFD301A9342}"};

    // Finds or creates it. Throws when the database cannot number the pair.
    virtual Ref<IVantrelControllor> GetControllor(std::string_view FutuAccountID,
                                                  std::string_view StockAccountID) = 0;
    // The pair that the trader chose last; may be empty.
    virtual Ref<IVantrelControllor> GetCurControllor() = 0;
    virtual void SetCurControllor(Ref<IVantrelControllor> Controllor) = 0;
    // Asks the trader for the pair. False when the dialog was cancelled.
    virtual bool SelectCurControllor() = 0;
    // Takes the pair's controller out of the registry. It works on for whoever still holds it, and shares its
    // records with a successor.
    virtual void ReleaseControllor(IVantrelControllor* Controllor) = 0;
};

} // namespace Vantrel::Bond
