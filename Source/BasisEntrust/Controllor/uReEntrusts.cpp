#include "uReEntrusts.h"

#include "uBasisCommon.h"
#include "uCancels.h"
#include "uCodeTables.h"
#include "uDayWatch.h"
#include "uLastError.h"
#include "uOrderPackages.h"
#include "uPairQueries.h"

#include <algorithm>

namespace Vantrel::Basis {
namespace {

// Less would seldom leave a cancel the time to be confirmed.
constexpr int ShortestDelayMs = 500;
constexpr int LockRoundMs = 1;

constexpr std::string_view NothingToOrderText = "无可补委托！";
// A cancel and re-order of both legs whose cancels are not all answered when its delay is over looks again
// after each further delay, this many times, and then orders neither leg.
constexpr int ReEntrustRounds = 5;

// Nothing of the order can fill any more: cancelled in part or whole, or ended otherwise, as one that filled
// whole before its cancel came.
bool IsCancelDone(IFutureEntrustRecord& Order) {
    return IsFinal(Order.GetStatusIndex());
}

// Asks the host about each order of a futures cancel list, one per line, and hands those it knows to Visit with
// their line, until Visit answers false. False when there is nothing to ask: no list, or no futures account.
bool VisitCancels(IBasisControllor& Controllor, const std::string& CancelList,
                  const std::function<bool(const std::string&, IFutureEntrustRecord&)>& Visit) {
    const auto Logic = Controllor.GetFutureLogic();
    const auto HostOrders = Logic ? Logic->GetEntrustList() : nullptr;
    if (CancelList.empty() || !HostOrders)
        return false;
    for (const std::string& Line : SplitLines(CancelList)) {
        const int EntrustNo = StrToIntDef(Line);
        HostOrders->QueryEntrust(EntrustNo);
        if (const auto Order = HostOrders->FindEntrust(EntrustNo); Order && !Visit(Line, *Order))
            break;
    }
    return true;
}

} // namespace

TReEntrusts::TReEntrusts(IBasisControllor& Controllor, TStockPlacement& Stocks, TFuturesOrders& Futures,
                         TDelayedCalls& Delayed, const TCallGate& Gate)
    : FControllor(Controllor), FStocks(Stocks), FFutures(Futures), FDelayed(Delayed), FGate(Gate),
      FHostLock(TBasisCommon::GetLocker({})) {}

// Nobody blocks on the lock. Its holder may be waiting for a window to take a notice, for a package that is
// queued behind the caller, or for the controller's end.
bool TReEntrusts::UnderLock(const std::function<bool()>& ReOrder) {
    const TEvent Pause;
    while (!(FHostLock ? FHostLock->TryLock() : FOwnLock.try_lock())) {
        if (FGate.IsClosed() || FStocks.IsHoldingUpOthers())
            return Refuse("上一笔补单尚未结束！");
        ProcessMessagesIfMainThread();
        Pause.WaitFor(LockRoundMs);
    }
    const TFinally Unlocked([this] { FHostLock ? FHostLock->Unlock() : FOwnLock.unlock(); });
    SetLastErrorText({});
    return ReOrder();
}

bool TReEntrusts::ReEntrust(IHoldBasket* HoldBasket, IHoldItem* Item, TArbSide Direct,
                            const TPriceLevelRec& Prices) {
    return UnderLock([&] {
        const auto Basket = Queries::InCurrentBook(FControllor, HoldBasket);
        const auto Own = Queries::ItemIn(Basket.Get(), Item);
        if (!Own)
            return false;
        if (Own->IsFutures())
            return ReEntrustFutures(*Basket, *Own, Direct, Prices);
        return PlaceRests(*Basket, Direct, TLogLevel::Success,
                          [&] { return Packages::PrepareItemReEntrust(FControllor, *Own, Direct, Prices); });
    });
}

// While the stocks are placed the windows run, and may have the book renewed or the controller ended.
bool TReEntrusts::ReEntrustBoth(IHoldBasket* HoldBasket, TArbSide Direct, const TPriceLevelRec& Prices,
                                TLeg Which) {
    std::optional<TCheckedPair> Checked;
    const auto ReEntrustStocks = [&] {
        const auto Basket = Queries::InCurrentBook(FControllor, HoldBasket);
        return Basket && ReEntrustStock(*Basket, Direct, Prices, Checked ? &*Checked : nullptr);
    };
    const auto ReEntrustFutuNested = [&] {
        if (IsMainThread() && FGate.IsClosed())
            return Refuse(NoFuturesAccountText);
        const auto Basket = Queries::InCurrentBook(FControllor, HoldBasket);
        if (!Basket)
            return false;
        if (!Checked)
            return ReEntrust(Basket.Get(), Basket->GetFutuHold().Get(), Direct, Prices);
        return UnderLock([&] {
            const auto Leg = Basket->GetFutuHold();
            return Leg && ReEntrustFutures(*Basket, *Leg, Direct, Prices, &*Checked);
        });
    };
    return UnderLock([&] {
        return (Which != TLeg::Both || CanBothGo(HoldBasket, Direct, Prices, Checked)) &&
               OnLegs(Which, ReEntrustStocks, ReEntrustFutuNested);
    });
}

// The orders of the side that can still change what a leg owes: those of the futures leg, and of the stocks
// that the re-order would order.
bool TReEntrusts::AreLegsAnswered(IHoldBasket* HoldBasket, TArbSide Direct, bool Logged, std::string* Reasons) {
    const auto Basket = Queries::InCurrentBook(FControllor, HoldBasket);
    if (!Basket)
        return true;
    std::vector<TLegTiming> Legs;
    if (Basket->GetSelectedCount() > 0)
        Legs.push_back({NameIn(LEG_NAMES, TLeg::Spot), {}, OrdersSeen(Basket.Get(), Direct)});
    if (const auto Leg = Basket->GetFutuHold())
        Legs.push_back({NameIn(LEG_NAMES, TLeg::Futures), Leg->GetName(), OrdersSeen(Leg.Get(), Direct)});
    return Basis::AreLegsAnswered(FControllor, Legs, Logged, Reasons);
}

// Works out both rests as they would go. Where one leg has nothing to order, the other goes by itself, once no
// answer of the side that could give it something to order is outstanding.
bool TReEntrusts::CanBothGo(IHoldBasket* HoldBasket, TArbSide Direct, const TPriceLevelRec& Prices,
                            std::optional<TCheckedPair>& Checked) {
    if (std::string Reasons; !AreLegsAnswered(HoldBasket, Direct, true, &Reasons))
        return Refuse(Reasons);
    const auto Basket = Queries::InCurrentBook(FControllor, HoldBasket);
    const auto Leg = Basket ? Basket->GetFutuHold() : nullptr;
    const int Lots = Leg ? Leg->GetEntrustAmountNeed(Direct) : 0;
    if (Lots <= 0 || Basket->GetSelectedCount() == 0)
        return true;
    const auto Package = Packages::PrepareStockReEntrust(FControllor, *Basket, Direct, Prices);
    if (!Package || Package->GetCount() == 0)
        return true;
    // The stocks are refused while this thread waits for an earlier stock order of the side.
    if (FStocks.IsPendingHere(Direct))
        return Refuse(Format("现货:%s\n\r", StillPending(Direct)));
    // The futures would wait for their open cancels, so the stocks wait with them. The list is read, written to
    // the log and given up here as the futures' re-order would have done, so the next request orders both.
    if (IsCancelPending(*Basket, Direct)) {
        AreCancelsComplete(*Basket, Direct);
        LogRefusals(FControllor, {{TLeg::Futures, Leg->GetName(), std::string(CancelsOpenText)}});
        return Refuse(Format("期货:%s", CancelsOpenText));
    }

    const std::optional<TLegRefusal> Stocks = PackageRefusal(FControllor, *Package, Prices);
    // A close of a contract that the host lists under neither hedge type is judged by the account's last
    // figure.
    const TFuturesVerdict Futures =
        FFutures.Check(Leg->GetName(), Prices, Lots, Direct, [Leg] { return Leg->GetHoldAmountAccE(); });
    if (!Stocks && Futures) {
        Checked = TCheckedPair{Futures.Order.Price, Lots, Package};
        return true;
    }
    std::vector<TLegRefusal> Refusals;
    std::string Reasons;
    if (Stocks) {
        Refusals.push_back(*Stocks);
        Reasons.append("现货:").append(Stocks->Reason).append("\n\r");
    }
    if (!Futures) {
        if (!Futures.Logged)
            Refusals.push_back({TLeg::Futures, Leg->GetName(), Futures.Refusal});
        Reasons.append("期货:").append(Futures.Refusal);
    }
    LogRefusals(FControllor, Refusals);
    return Refuse(Reasons);
}

bool TReEntrusts::ReEntrustStock(IHoldBasket& HoldBasket, TArbSide Direct, const TPriceLevelRec& Prices,
                                 const TCheckedPair* Checked) {
    if (HoldBasket.GetCount() == 0)
        return Refuse(NothingHeldText);
    if (HoldBasket.GetSelectedCount() == 0)
        return Refuse("没有选中需要补单的股票！");
    return PlaceRests(HoldBasket, Direct, TLogLevel::Progress, [&] {
        return Checked ? Checked->Stocks
                       : Packages::PrepareStockReEntrust(FControllor, HoldBasket, Direct, Prices);
    });
}

bool TReEntrusts::PlaceRests(IHoldBasket& HoldBasket, TArbSide Direct, TLogLevel StartLevel,
                             const std::function<Ref<IDataList2529>()>& Prepare) {
    // The lock lets its holder in again. A rest that was read now could be on its way by the time it is sent.
    if (FStocks.IsPendingHere(Direct))
        return Refuse(StillPending(Direct));
    const auto Package = Prepare();
    if (!Package)
        return Refuse("取补单信息失败！");
    if (Package->GetCount() == 0)
        return Refuse(NothingToOrderText);
    WriteBizLog(FControllor, "股票开始补单", StartLevel);
    return FStocks.DoEntrust1(&HoldBasket, Package.Get(), Direct, TEntrustKind::ReEntrust);
}

// A re-order checked with the stocks goes out at the price it was checked at, and for no more lots.
bool TReEntrusts::ReEntrustFutures(IHoldBasket& HoldBasket, IHoldItem& Leg, TArbSide Direct,
                                   const TPriceLevelRec& Prices, const TCheckedPair* Checked) {
    int Contracts = Leg.GetEntrustAmountNeed(Direct);
    if (Checked)
        Contracts = std::min(Contracts, Checked->Lots);
    if (Contracts == 0)
        return Refuse(NothingToOrderText);
    if (!AreCancelsComplete(HoldBasket, Direct))
        return false;
    WriteBizLog(FControllor, "期货开始补单", TLogLevel::Success);
    const auto Placed =
        Checked ? FFutures.DoEntrustPriced(Leg.GetName(), Prices, Contracts, Direct, TEntrustKind::ReEntrust,
                                           Checked->Price)
                : FFutures.DoEntrust(Leg.GetName(), Prices, Contracts, Direct, TEntrustKind::ReEntrust);
    return Placed != nullptr;
}

bool TReEntrusts::IsCancelPending(IHoldBasket& HoldBasket, TArbSide Direct) {
    bool Pending = false;
    VisitCancels(FControllor, HoldBasket.GetEntrustInfo(Direct),
                 [&](const std::string&, IFutureEntrustRecord& Order) {
                     Pending = !IsCancelDone(Order);
                     return !Pending;
                 });
    return Pending;
}

// Asks the counter about the orders of the cancel list. The list serves one check, so the next request orders
// regardless.
bool TReEntrusts::AreCancelsComplete(IHoldBasket& HoldBasket, TArbSide Direct) {
    const std::string CancelList = HoldBasket.GetEntrustInfo(Direct);
    const std::string_view Side = NameIn(ARB_SIDE_NAMES, Direct);
    const std::string_view Leg = NameIn(LEG_NAMES, TLeg::Futures);
    WriteBizLog(FControllor, Format("%s%s撤单委托列表%s", Side, Leg, CancelList), TLogLevel::Progress);

    bool Complete = true;
    const bool Asked =
        VisitCancels(FControllor, CancelList, [&](const std::string& Line, IFutureEntrustRecord& Order) {
            Complete &= IsCancelDone(Order);
            WriteBizLog(FControllor, Format("%s%s委托%s%s", Side, Leg, Line, Order.GetStatusName()),
                        TLogLevel::Progress);
            return true;
        });
    if (!Asked)
        return true;
    HoldBasket.SetEntrustInfo(Direct, {});
    return Complete;
}

bool TReEntrusts::CancelAndReEntrust(IHoldBasket* HoldBasket, IHoldItem* Item, TArbSide Direct,
                                     const TPriceLevelRec& Prices) {
    const auto Own = Queries::ItemIn(Queries::InCurrentBook(FControllor, HoldBasket).Get(), Item);
    IHoldItem* const Ordered = Own ? Own.Get() : Item;
    if (Queries::OpenEntrustsOf(Ordered, Direct).empty())
        return ReEntrust(HoldBasket, Item, Direct, Prices);
    const bool Cancelled = Cancels::OfItem(FControllor, Ordered, Direct);
    if (Cancelled)
        StartDelayedReEntrust({HoldBasket, Item, Direct, Prices, TLeg::Both});
    return Cancelled;
}

bool TReEntrusts::CancelAndReEntrustBoth(IHoldBasket* HoldBasket, TArbSide Direct, const TPriceLevelRec& Prices,
                                         TLeg Which) {
    const auto Basket = Queries::InCurrentBook(FControllor, HoldBasket);
    if (!FControllor.GetHoldText(Basket.Get(), Direct, Which))
        return ReEntrustBoth(HoldBasket, Direct, Prices, Which);
    const bool Cancelled = Cancels::OfLegs(FControllor, Basket.Get(), Direct, Which);
    if (Cancelled)
        StartDelayedReEntrust({HoldBasket, nullptr, Direct, Prices, Which});
    return Cancelled;
}

void TReEntrusts::StartDelayedReEntrust(const TReissueData& Data) {
    if (Data.HoldBasket)
        AddReEntrustTimer(Data);
}

// A pause that ends on the next day re-orders nothing: the rest that it was to order lapsed at midnight, as it
// would with a restart.
void TReEntrusts::AddReEntrustTimer(const TReissueData& Data) {
    const int DelayMs = std::max(FControllor.GetOtherParamList()->GetWaitTime(), ShortestDelayMs);
    FDelayed.Add(DelayMs, [this, Data, Day = TDayWatch::ServerDate()] {
        if (TDayWatch::ServerDate() == Day)
            DoDelayedReEntrust(Data);
        else
            WriteBizLog(FControllor, "撤补未能补单：交易日已变更，请重新下单！", TLogLevel::Failure);
    });
}

// Nobody reads this thread's last-error text, which therefore goes to the business log.
void TReEntrusts::DoDelayedReEntrust(const TReissueData& Data) {
    if (!Data.HoldItem && Data.Which == TLeg::Both && Data.Rounds < ReEntrustRounds &&
        !AreLegsAnswered(Data.HoldBasket.Get(), Data.Direct, false)) {
        TReissueData Again = Data;
        ++Again.Rounds;
        AddReEntrustTimer(Again);
        return;
    }
    const bool Ordered =
        Data.HoldItem ? ReEntrust(Data.HoldBasket.Get(), Data.HoldItem.Get(), Data.Direct, Data.PriceLevel)
                      : ReEntrustBoth(Data.HoldBasket.Get(), Data.Direct, Data.PriceLevel, Data.Which);
    if (const std::string Reason = GetLastErrorText(); !Ordered && !Reason.empty())
        WriteBizLog(FControllor, "撤补未能补单：" + Reason, TLogLevel::Failure);
}

} // namespace Vantrel::Basis
