// The bond-futures basis monitor: pairs the listed contracts with the deliverable bonds, fetches their
// parameters from the host, and recalculates the pairs as quotes arrive.
//
// The window thread creates it and changes its bonds, the host's quote thread recalculates and sends the
// notices, and the timer-callback thread applies the parameters and recalculates the pairs they reach, and
// every pair when the repo rate moves; it also asks for the parameters again when the server's date moves on.
// When a contract has expired the window thread lists and pairs the contracts anew, as a start would.
// The list lock and the calculation lock are never held together, and neither is held during a notice, a
// request or a call to the database.
#pragma once

#include "uBondMonitorIntf.h"
#include "uClock.h"
#include "uContnrs.h"
#include "uDayWatch.h"
#include "uMessages.h"
#include "uNotifier.h"
#include "uRegQuota.h"
#include "uWaitableTimer.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace Vantrel::Bond {

// Why the windows trade no more once a contract has expired while the program runs.
inline constexpr std::string_view OldContractsText = "国债期货合约已到期换月，请重新启动后再交易";

// The first call waits for the host's contracts and bonds.
Ref<IVantrelMonitor> GetVantrelMonitor();

// The coupons that the pair's bond pays from the trade date until the contract's last delivery: the host's
// coupon date, then the bond's own schedule after it, none of them before the trade date. None when the host
// gives no coupon date.
std::vector<TDateTime> CouponsBeforeDelivery(IVantrelMonitorItem& Pair);

class TVantrelMonitor : public TContnrObjList<IVantrelMonitorItem>,
                        public virtual IVantrelMonitor,
                        public virtual IAsyncCallBack {
public:
    static constexpr std::string_view ClassName = "TVantrelMonitor";

    Ref<IInterface> QueryInterface(const TGuid& Wanted) override { return FChangeNotify.Query(Wanted); }

    Ref<IBondFutuList> GetBondFutuList() override;
    void SetBondFutuList(Ref<IBondFutuList> List) override { FBondFutuList.Set(std::move(List)); }
    Ref<IBondList> GetBondList() override;
    void SetBondList(Ref<IBondList> List) override { FBondList.Set(std::move(List)); }
    int GetCount() override { return TLockedList::GetCount(); }
    Ref<IVantrelMonitorItem> GetItem(int Index) override { return Find(Index); }
    Ref<IVantrelMonitorItem> FindItem(std::string_view BondCode, std::string_view FutuCode) override;
    int AddBond(Ref<IBondItem> Bond) override;
    void DeleteBond(std::string_view BondCode) override;
    Currency GetRepoRate() override { return FRepoRate; }
    void SetRepoRate(Currency Rate) override { FRepoRate = Rate; }
    TCTDMode GetCTDMode() override { return FCTDMode; }
    void SetCTDMode(TCTDMode Mode) override { FCTDMode = Mode; }
    Ref<IVantrelMonitorItem> GetCTDItem(std::string_view FutuCode) override;

    void BaseAsyncCallBack(IRequestData_Std& Request) override;

    // Each stores its figure on the pair's bond, and 0 where the figure cannot be worked out. Duration and
    // convexity use the stored yield; CalcBondFigures runs all three in order.
    static void CalcBondFigures(IVantrelMonitorItem& Pair, Currency CleanPrice);
    static void CalcMaturityYield(IVantrelMonitorItem& Pair, Currency CleanPrice);
    static void CalcRealModifiedDuration(IVantrelMonitorItem& Pair, Currency CleanPrice);
    // Stores RealConvexity.
    static void CalcRealPointValue(IVantrelMonitorItem& Pair, Currency CleanPrice);

    // Sends the pair's notice, unless the pair has no parameters or its figures cannot be worked out.
    void ReCalcBasis(IVantrelMonitorItem& Pair);
    // Whether the pair has what its implied repo rate is worked out from (parameters, both prices, both dates)
    // and a rate worked out since its parameters came.
    static bool HasImpliedRepoRate(IVantrelMonitorItem& Pair);
    // Whether the host's parameters of the pair have come (a conversion factor).
    static bool HasCalcParams(IVantrelMonitorItem& Pair);
    // Whether the figures that the bond takes from its pairs' parameters are of today: its overnight duration
    // and convexity, its basis-point value and accrued interest, and the live figures worked out with them. So
    // they are once one of its pairs has the parameters of the present trade date; before, they are 0, or those
    // of a day that has gone.
    static bool HasHostFigures(IBondItem& Bond);
    // Whether the pair's gross basis is that of the prices it has now: it has parameters and both prices.
    static bool HasGrossBasis(IVantrelMonitorItem& Pair);
    // Whether the pair's carry, and so its net basis, is worked out in full: with its holding period and a
    // repo rate to finance it at. Before any repo quote the rate is 0, and the carry would be free of charge.
    static bool HasCarry(IVantrelMonitorItem& Pair, Currency RepoRate);
    // Whether a start today would list other contracts than those listed at the start: after an expiry. The
    // windows, which offer the contracts of the start, then trade no more until a restart.
    bool HasOldContracts() const;
    // Takes up a new day as a start on it would, once it has begun: no figure of the old day's parameters shows
    // and those of the new day are asked for; after an expiry the contracts of the day are listed and paired
    // anew. A timer asks every second; a window asks too before it shows a figure. Any thread may ask; the
    // listing is done on the window thread, and the first to see the new day does the rest.
    void FollowCalendar();
    // The day (ServerDateInt form) whose parameters the pairs were last asked for; figures worked out from them
    // hold while it stays.
    int ParamsDay() const { return FParamsDate; }
    // The pair with the greatest figure of the mode. An implied repo rate wins whatever its sign, so that a
    // contract trading cheap still has a CTD; a basis wins only above 0. A figure left from a price that has
    // gone, or from before the parameters, never wins.
    Ref<IVantrelMonitorItem> SelectCTD(std::string_view FutuCode);

private:
    using TPairs = std::shared_ptr<const TItems>;
    // The pairs of each code in list order, by the code in upper case.
    using TPairIndex = TTextMap<TPairs>;

    void AfterConstruction() override { Init(); }
    void ShutDown() override;

    void Init();
    void IndexPairs();
    static TPairs PairsOf(TGuarded<TPairIndex>& Index, std::string_view Code);

    // The start's steps that follow from the contracts listed: the pairs, their index, the host's parameters
    // and the quotes.
    void PairContracts();
    void ListContractsAnew();
    void RequestCalcParams(const std::vector<Ref<IBondItem>>& Bonds);
    void RequestAllCalcParams();
    void QueryCalcParams(std::string_view Bonds, std::string_view Key, std::string_view FutuCodes);
    void DoCalcParamList(const Ref<IDataList>& Data);

    IRegQuota& GetRegQuota();
    void RegQuotaList(const TStrings& Codes, TSecurityKind Market);
    void ReRegQuota();
    void OnQuota(const TQuoteRec& Rec);
    void OnRepoQuote(Currency Last, Currency PrevClose);
    void OnRepoRate(Currency Rate);
    void ReCalcAll();
    void OnFutuPrice(std::string_view Code, Currency Price);
    void OnBondPrice(std::string_view Code, Currency Price, Currency PrevClose);
    void NotifyChange(TChangeKind Kind, IVantrelMonitorItem& Pair) { FChangeNotify.Notify(Kind, &Pair); }

    TNotifier FChangeNotify;
    TGuarded<Ref<IBondFutuList>> FBondFutuList;
    TGuarded<Ref<IBondList>> FBondList;
    TKept<IRegQuota> FRegQuota;
    TRelaxed<Currency> FRepoRate;
    TRelaxed<TCTDMode> FCTDMode{TCTDMode::ImpliedRepoRate};
    TGuarded<TPairIndex> FPairsByContract;
    TGuarded<TPairIndex> FPairsByBond;
    // The first prices and the parameters arrive at the same time. Without this each could miss the other and
    // leave a bond without a yield until its price moves.
    std::mutex FCalcLock;
    std::atomic<bool> FRepoRecalcQueued{false};
    // The host's parameters hold for one trade date (the accrued interest, the days to delivery), so a program
    // left running overnight asks for them again on the timer-callback thread once the server's date has moved
    // on. ServerDateInt form; 0 before the first request or when the host tells no time.
    std::atomic<int> FParamsDate{0};
    // The day from which the contracts' days to their last trading day were counted.
    TDayWatch FCountedDay{&TDayWatch::LocalDate};
    // The day of the start, and the day on which the contracts were last listed.
    const TDateTime FContractsDay = Clock::Today();
    TRelaxed<TDateTime> FListedDay{FContractsDay};
    std::atomic<bool> FOldContractsTold{false};
    TWaitableTimer FDayTimer;
    TCallGate FGate;
    TMergedCall FListAnew{FGate.Guard([this] { ListContractsAnew(); })};
};

// The items of a list of bonds, contracts, pairs or combinations, for a range-based for.
template <class IList>
auto ItemsOf(IList& List) {
    std::vector<decltype(List.GetItem(0))> Items;
    for (int Index = 0; Index < List.GetCount(); ++Index)
        if (auto Item = List.GetItem(Index))
            Items.push_back(std::move(Item));
    return Items;
}

template <class IList>
TStrings CodesOf(IList& List) {
    TStrings Codes;
    for (const auto& Item : ItemsOf(List))
        Codes.push_back(Item->GetCode());
    return Codes;
}

} // namespace Vantrel::Bond
