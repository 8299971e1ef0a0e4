// How placements, pushes, merges and a new trading day reach a held basket's items.
#include "uHoldBasket.h"

#include "uBasketIntf.h"
#include "uHoldBasketList.h"
#include "uLogs.h"
#include "uPackageIntf.h"
#include "uWorkThreads.h"
#include "uWorkTimer.h"

#include <algorithm>

namespace Vantrel::Basis {

// Placements

bool THoldBasket::ProcessEntrustReplies(IDataList2529& Package, TEntrustKind Stage, bool Before) {
    const TStopwatch Stopwatch;
    DebugLogAt(GetClassName(), "期现套利更新数据开始: ");
    if (Package.GetCount() == 0)
        return false;

    TStrings TakenOver;
    if (Stage == TEntrustKind::TakeOver)
        for (int Index = 0; Index < Package.GetCount(); ++Index)
            if (const auto Reply = Package.GetItem(Index); Reply && Reply->GetCoveredAmount() > 0)
                TakenOver.push_back(Reply->GetStockCode());
    const std::optional<bool> Changed = RecordPackage(Package, Stage, Before);
    if (!Changed) {
        const auto Successor = FindSuccessor();
        if (!Successor)
            return false;
        // Its book may be parking for another placement, but it did not for this one.
        const bool Recorded = Successor->ProcessEntrustReplies(Package, Stage, Before);
        Successor->FBook.Pushes().ReadFundEntrusts();
        return Recorded;
    }

    // Orders that went out while nobody parked their pushes may have been answered already.
    if (!Before && !FBook.Pushes().IsParking())
        FBook.Pushes().ReadFundEntrusts();
    if (*Changed) {
        SaveFile();
        NotifyChange(TChangeKind::Refresh, this);
        NotifyDrawnOn(TakenOver);
    } else if (!Before) {
        // Re-ordering what was refused takes its prices from the items' quotes.
        RegisterQuotes();
    }
    DebugLogFmt(GetClassName(), "期现套利更新数据结束: %d 用时=%d", GetTickCountEx(), Stopwatch.ElapsedMs());
    return *Changed;
}

std::optional<bool> THoldBasket::RecordPackage(IDataList2529& Package, TEntrustKind Stage, bool Before) {
    const auto Unnamed = FindUnnamedFor(Stage);
    IChangeNotifyEx* Notifier = FNotifier.Get();
    if (Notifier)
        Notifier->BeginUpdate();
    const TFinally EndUpdate([&] {
        if (Notifier)
            Notifier->EndUpdate();
    });
    const TBookEdit Edit(Scope(), Unnamed ? &Unnamed->Scope() : nullptr);
    if (Scope().IsClosed())
        return std::nullopt;

    StampCreateDate();
    const bool IsTakeOver = Stage == TEntrustKind::TakeOver;
    bool Changed = false;
    for (int Index = Package.GetCount() - 1; Index >= 0; --Index) {
        const auto Reply = Package.GetItem(Index);
        if (!Reply || (IsTakeOver && Reply->GetCoveredAmount() <= 0))
            continue;
        const auto Item = FindOrAddItem(Reply->GetStockCode(), Reply->GetStockName(), Reply->GetStockAccount(),
                                        Reply->GetExchangeType());
        if (!Item)
            continue;
        const bool Recorded = Item->RecordReply(*Reply, Stage, Before, Unnamed.Get());
        const bool OrdersNothing = Recorded && IsTakeOver && Reply->GetEntrustAmount() == 0;
        if (OrdersNothing)
            Package.Delete(Index);
        if (OrdersNothing || !Recorded)
            FReplyCodes.push_back(Item->GetName());
        Changed |= Recorded;
    }
    return Changed;
}

bool THoldBasket::AddFutuEntrust(int EntrustNo, TArbSide Side, int Amount, TEntrustKind Stage) {
    std::optional<bool> Recorded;
    {
        const TBookEdit Edit(Scope());
        StampCreateDate();
        if (const auto Leg = FutuLeg(); Leg && !Scope().IsClosed())
            Recorded = Leg->RecordFutuEntrust(EntrustNo, Side, Amount, Stage);
    }
    if (!Recorded) {
        const auto Successor = FindSuccessor();
        return Successor && Successor->AddFutuEntrust(EntrustNo, Side, Amount, Stage);
    }
    if (*Recorded)
        SaveFile();
    RegisterQuotes();
    return *Recorded;
}

bool THoldBasket::AdjustFutuEntrustNeed(TArbSide Side, int Amount, bool Add) {
    {
        const auto Guard = Locked();
        StampCreateDate();
        const auto Leg = FutuLeg();
        if (!Leg || !Leg->AdjustEntrustNeed(Side, Amount, Add))
            return false;
    }
    SaveFile();
    return true;
}

// A basket can be shut down under a placement, as when the host frees an account. The orders are out all the
// same, so they go to the basket of this name in the controller's new book.
Ref<THoldBasket> THoldBasket::FindSuccessor() {
    Ref<THoldBasket> Successor;
    try {
        Successor = Supports<THoldBasket>(Controllor().GetHoldBasketList()->AddBasket(GetName()));
    } catch (const Exception& Error) {
        DebugLog(GetClassName(), Error.what());
    }
    if (Successor && Successor.Get() != this)
        return Successor;
    ReportFailure(Format("持仓组合%s已关闭，委托未能记录", GetName()));
    return nullptr;
}

// A live basket that follows the unnamed basket would otherwise still offer for sale the shares that it has
// given up, and these now hedge this basket's contract.
void THoldBasket::NotifyDrawnOn(const TStrings& Codes) {
    const auto Unnamed = Codes.empty() ? nullptr : FindUnnamedFor(TEntrustKind::TakeOver);
    if (!Unnamed)
        return;
    for (const std::string& Code : Codes)
        if (const auto Item = Unnamed->FindStock(Code))
            Unnamed->NotifyChange(TChangeKind::Modified, Item.Get());
}

Ref<THoldBasket> THoldBasket::FindUnnamedFor(TEntrustKind Stage) {
    const auto Unnamed = Stage == TEntrustKind::TakeOver ? FBook.FindCachedBasket("") : nullptr;
    return Unnamed.Get() == this ? nullptr : Unnamed;
}

// A push that names no date, and an order placed before midnight but recorded after it, belong to the day that
// the book stands on until it has been brought to the next.
int THoldBasket::OrderDay() {
    return FBook.OrderDay();
}

// A new holding period begins when a flat basket is traded again. What the position given up had realised and
// turned over is not of the one now opened, whose profits and points would otherwise count it again; the
// turnovers and fees of today stay today's.
void THoldBasket::StampCreateDate() {
    const bool Flat = IsEmpty();
    if (!FFields.CreateDate.empty() && !Flat)
        return;
    Change(FFields.CreateDate, ServerDateText());
    if (Flat)
        ResetValues(false);
}

// What could not be saved is left to the book's timer.
void THoldBasket::SaveFile() {
    Scope().TakeUnsaved();
    if (!SaveDocument()) {
        const auto Guard = Locked();
        Touch();
    }
}

TStrings THoldBasket::TakeReplyCodeList() {
    const auto Guard = Locked();
    return std::exchange(FReplyCodes, {});
}

bool THoldBasket::HasOpenEntrusts(TArbSide Side, TLeg Leg) {
    const auto IsWanted = [&](const Ref<THoldItem>& Stock) {
        return Stock->GetEntrustAmountNeed(Side) > 0 &&
               Stock->GetTotalAmount(Side) > Stock->GetDealAmount(Side) &&
               TBasisCommon::GetQuoteStateByCode(Stock->GetName()) != TQuoteState::Suspended;
    };
    if (Leg != TLeg::Futures && std::ranges::any_of(Members<THoldItem>(), IsWanted))
        return true;
    const auto Futures = Read(FFutuLeg);
    return Leg != TLeg::Spot && Futures && Futures->GetEntrustAmountNeed(Side) > 0;
}

// Pushes

void THoldBasket::PushAgain(IInterface& Record) {
    FBook.Pushes().OnFutureEntrustChange(TChangeKind::Modified, &Record);
}

std::vector<Ref<IInterface>> THoldBasket::TakeUnclaimedFutures(int Date, std::string_view EntrustNo) {
    return FBook.Pushes().TakeUnclaimedFutures(Date, EntrustNo);
}

bool THoldBasket::DoEntrustUpdate(std::string_view Code, std::string_view EntrustNo, int Date,
                                  IInterface* Record, bool CreateMissing) {
    DebugLogAt(GetClassName(), "DoEntrustUpdate: ");
    if (!Record)
        return false;
    const auto Item = [&] {
        const TTimedWork Timed(Controllor(), TStatistic::FindHold);
        return FindByCode(Code);
    }();
    if (!Item)
        return false;

    std::optional<TStopwatch> Stopwatch;
    if (IsDebugLogOn()) {
        Stopwatch.emplace();
        DebugLogFmt(GetClassName(), "DoEntrustUpdate begin: %d %s %s", GetTickCountEx(), Code, EntrustNo);
    }
    const auto Side = Item->TakePush(EntrustNo, Date, *Record, CreateMissing);
    if (Stopwatch)
        DebugLogFmt(GetClassName(), "DoEntrustUpdate end: %d %d", GetTickCountEx(), Stopwatch->ElapsedMs());
    return Side.has_value();
}

bool THoldBasket::UpdateHold(std::string_view Code, std::string_view Account, int Acc, int AccE) {
    const auto Item = FindByCode(Code);
    if (!Item || (!Item->IsFutures() && Item->GetStockAccount() != Account) ||
        !Item->SetAccountHolding(Acc, AccE))
        return false;
    NotifyChange(TChangeKind::Modified, Item.Get());
    return true;
}

// One call on the timer-callback thread serves every update that has come in until it starts.
void THoldBasket::QueueFollowUp(TInterfaceData FollowUp) {
    const auto Guard = Locked();
    if (Scope().IsClosed())
        return;
    FFollowUps.push_back(std::move(FollowUp));
    if (FFollowUps.size() == 1)
        TAPCWorkThread::QueueWork(FGate.Guard([this] { PocessExtAndEntrustInfo(); }));
}

void THoldBasket::PocessExtAndEntrustInfo() {
    std::vector<TInterfaceData> FollowUps;
    {
        const auto Guard = Locked();
        FollowUps.swap(FFollowUps);
    }
    WriteBack();
    for (const auto& [Item, Order, Side] : FollowUps) {
        try {
            if (IsDebugLogOn())
                DebugLogFmt("THoldItem", "PocessExtAndEntrustInfo: code=%s entrustno=%s", Item->GetName(),
                            Order->GetEntrustNo());
            if (Item->IsFutures())
                continue;
            const auto Baskets = Controllor().GetBasketList();
            for (const TArbSide Direction : {Side, Side == TArbSide::Open ? TArbSide::Close : TArbSide::Open})
                if (const auto Live = Baskets->GetBasketExt(Direction))
                    Live->GetHoldChangeHandler()(TChangeKind::Modified, Item.Get());
        } catch (const std::exception& Error) {
            DebugLogFmt("THoldItem", "PocessExtAndEntrustInfo 异常: %s", Error.what());
        }
    }
}

// Merges

bool THoldBasket::MergeFrom(IHoldBasket* Source, Currency Ratio) {
    const auto From = Supports<THoldBasket>(Source);
    if (!From || From.Get() == this)
        return false;
    const bool Changed = MergeItems(*From, Ratio);
    RegisterQuotes();
    if (Changed) {
        NotifyChange(TChangeKind::Refresh, this);
        From->NotifyChange(From->GetCount() == 0 ? TChangeKind::Deleted : TChangeKind::Refresh, From.Get());
    }
    return Changed;
}

bool THoldBasket::MergeItems(THoldBasket& Source, Currency Ratio) {
    const TBookEdit Edit(Scope(), &Source.Scope());
    if (Scope().IsClosed() || Source.Scope().IsClosed())
        return false;
    auto Offered = Source.Members<THoldItem>();
    bool Changed = Offered.empty();
    for (; !Offered.empty(); Offered.pop_back()) {
        THoldItem& From = *Offered.back();
        try {
            const auto Item =
                FindOrAddItem(From.GetName(), From.GetCName(), From.GetStockAccount(), From.GetExchangeType());
            if (!Item || !Item->Merge(From, Ratio))
                continue;
            if (From.IsEmpty())
                Source.RemoveMember(From);
            Changed = true;
        } catch (const std::exception& Error) {
            DebugLogFmt(GetClassName(), "MergeFrom: %s %s", From.GetName(), Error.what());
        }
    }
    return Changed;
}

// Trading days

void THoldBasket::RefreshItems() {
    for (const auto& Item : AllItems()) {
        if (!Item->IsFutures())
            Item->SetSelected(true);
        if (Item->SetAccountHolding(0, 0))
            NotifyChange(TChangeKind::Modified, Item.Get());
    }
}

void THoldBasket::RollTradeDay() {
    for (const auto& Item : AllItems()) {
        Item->CancelOldOpenEntrusts();
        NotifyChange(TChangeKind::Modified, Item.Get());
    }
    ClearOpenEntrustAmounts();
}

void THoldBasket::ClearOpenEntrustAmounts() {
    const auto Items = AllItems();
    {
        const TBookEdit Edit(Scope());
        for (const TArbSide Side : {TArbSide::Open, TArbSide::Close}) {
            SetEntrustInfo(Side, {});
            for (const auto& Item : Items) {
                const int Unplaced = Item->GetEntrustAmountNeed(Side);
                Item->UpdateEntrustNeed(Side, -Unplaced, false);
                Item->UpdateEntrustNeed(Side, -Unplaced, true);
            }
        }
    }
    for (const auto& Item : Items)
        NotifyChange(TChangeKind::Modified, Item.Get());
}

} // namespace Vantrel::Basis
