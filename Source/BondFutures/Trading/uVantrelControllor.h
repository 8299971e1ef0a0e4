// The bond arbitrage controller of one account pair: a front over its two accounts, its records and the order
// desk.
//
// It belongs to the main thread, except for the refresh of the funds, which runs on the timer-callback thread
// and touches only the accounts.
#pragma once

#include "uAccountLink.h"
#include "uMessages.h"
#include "uOrderDesk.h"
#include "uWaitableTimer.h"

#include <atomic>
#include <optional>

namespace Vantrel::Bond {

// How long the cancels are given to be confirmed before their remainders are placed again.
inline constexpr int ReEntrustDelayMs = 2000;
// A cancel and re-order whose cancels are not all answered when the delay is over looks again after each
// further delay, this many times, and then orders neither leg.
inline constexpr int ReEntrustRounds = 5;

class TVantrelControllor final : public TInterfacedObject, public virtual IVantrelControllor {
public:
    TVantrelControllor(int BasisNo, std::string_view FutuAccountID, std::string_view StockAccountID);

    int AddStockNotify(TDataKind Kind, const void* Owner, const TChangeHandler& Handler,
                       std::uint8_t Option) override;
    int RemoveStockNotify(TDataKind Kind, const void* Owner, const TChangeHandler& Handler) override;
    int StockLogicCall5(const void* Owner, const TChangeHandler& Handler) override;
    int StockLogicCall6(const void* Owner, const TChangeHandler& Handler) override;
    bool AddFutuNotify(TDataKind Kind, const void* Owner, const TChangeHandler& Handler) override;
    bool RemoveFutuNotify(TDataKind Kind, const void* Owner, const TChangeHandler& Handler) override;
    bool SameAccounts(std::string_view FutuAccountID, std::string_view StockAccountID) override;

    THostReply DoBondEntrust(int ArbNo, std::string_view Code, TArbSide Side, const TPriceLevelRec& Rec,
                             int Quantity) override;
    THostReply DoFutuEntrust(int ArbNo, std::string_view Code, TArbSide Side, const TPriceLevelRec& Rec,
                             int Lots, const TOrderPurpose& Purpose) override;
    THostReply DoBothEntrust(int ArbNo, std::string_view BondCode, std::string_view FutuCode, TArbSide Side,
                             const TPriceLevelRec& Rec, int BondQuantity, int Lots) override;
    bool CancelEntrust(int ArbNo, TArbSide Side, const std::optional<TOrderPurpose>& Only) override;
    bool ReEntrust(int ArbNo, TArbSide Side, const TPriceLevelRec& Rec,
                   const std::optional<TOrderPurpose>& Only) override;
    bool CancelAndReEntrust(int ArbNo, TArbSide Side, const TPriceLevelRec& Rec,
                            const std::optional<TOrderPurpose>& Only) override;
    TReEntrustPlan PlanReEntrust(int ArbNo, TArbSide Side, bool CancelFirst,
                                 const std::optional<TOrderPurpose>& Only) override;
    void RefreshFunds(std::uint8_t Flags) override;

    Ref<IBondArbDataList> GetArbDataList() override { return &Records(); }
    Ref<IAccount> GetFutuAccount() override { return FFutuAccount.Get(); }
    Ref<IAccount> GetStockAccount() override { return FStockAccount.Get(); }
    Currency GetMaxRiskRatio() override;
    Ref<ILog> GetLog() override;
    int GetBasisNo() override { return FBasisNo; }

    // Drops a pending re-order and lets go of the host. Afterwards the controller has no accounts.
    void ShutDown();

private:
    struct TReEntrustRec {
        int ArbNo = 0;
        TArbSide Side = TArbSide::Open;
        TPriceLevelRec Rec;
        std::optional<TOrderPurpose> Only;
        int Rounds = 0; // further delays waited for the cancels' answers
        int Day = 0;    // on which it was asked for
    };

    void AfterConstruction() override;
    void BeforeDestruction() override { ShutDown(); }

    TVantrelControllor& RecordKeeper() { return FElder ? *FElder : *this; }
    TBondArbDataList& Records();
    TOrderDesk Desk() { return {*this, Records()}; }
    // Starts a new day first, if the date has moved on. Empty when an order path may act; otherwise its
    // refusal, which is logged.
    std::optional<std::string> DayRefusal();
    Ref<IChangeNotify> FutuList(TDataKind Kind);
    // Drops a pending re-order asked for on an earlier day, and says so.
    void ForgetTheEvesReEntrust();
    void OnReEntrustTimer();
    void OnFundTimer();

    const int FBasisNo;
    // A released controller of the same pair that a frame still held when this one was made. Its records serve
    // both: with two sets, neither would see the other's orders, and each would place a remainder again.
    Ref<TVantrelControllor> FElder;
    TAccountLink FFutuAccount;
    TAccountLink FStockAccount;
    TKept<TBondArbDataList> FArbDataList;
    TKept<ILog> FLog;
    std::optional<TReEntrustRec> FPendingReEntrust;
    TWindowTimer FReEntrustTimer;
    // Arming the timer again replaces its expiry, so what was asked for adds up here.
    std::atomic<std::uint8_t> FRefreshFlags{0};
    TWaitableTimer FFundTimer;
};

} // namespace Vantrel::Bond
