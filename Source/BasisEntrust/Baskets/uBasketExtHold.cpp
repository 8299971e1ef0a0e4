// How a live basket follows the held basket of its futures contract.
//
// A notice of the former contract may still be under way during a rebuild. A rebuild names the new contract
// before it makes the new members, so each handler takes its members first and asks whom it follows afterwards.

#include "uBasketExt.h"

#include "uCodeTables.h"
#include "uLogs.h"
#include "uPositionIntf.h"
#include "uWorkTimer.h"

namespace Vantrel::Basis {

Ref<IHoldBasket> TBasketExt::GetHoldBasket() {
    const std::scoped_lock Guard(FHoldGuard);
    return FHoldBasket;
}

void TBasketExt::SetHoldBasket(IHoldBasket* Hold) {
    const auto Notifier = Supports<IChangeNotify>(Hold);
    Ref<IHoldBasket> Former; // ends outside the guard
    const std::scoped_lock Guard(FHoldGuard);
    const bool Follow = !FGate.IsClosed();
    Former = std::exchange(FHoldBasket, Follow ? Hold : nullptr);
    // First, because the new subscription may be the same one.
    FHoldSubscription = {};
    if (Follow)
        FHoldSubscription = TSubscription(Notifier.Get(), this, GetHoldChangeHandler());
}

void TBasketExt::OnHoldBasketChange(TChangeKind Kind, IInterface* Source) {
    DebugLogFmt(GetClassName(), "OnHoldBasketChange enter%s", NameIn(CHANGE_KIND_NAMES, Kind));
    if (const auto HoldItem = Supports<IHoldItem>(Source)) {
        OnHoldItemChange(Kind, *HoldItem);
        return;
    }
    const auto Hold = Supports<IHoldBasket>(Source);
    if (Hold && Kind == TChangeKind::Refresh)
        OnHoldBasketRefresh(*Hold);
    else if (Hold && Kind == TChangeKind::Deleted)
        OnHoldBasketDelete(*Hold);
}

void TBasketExt::OnHoldBasketDelete(IHoldBasket& Hold) {
    TLiveMembers All = LiveMembers();
    if (GetHoldBasket().Get() != &Hold)
        return;
    DoNotify(TChangeKind::Modified, Hold.GetFutuHold().Get());
    for (; !All.empty(); All.pop_back())
        LoseHoldItem(*All.back());
}

// The list of changed codes can be taken only once, and both live baskets may be following.
void TBasketExt::OnHoldBasketRefresh(IHoldBasket& Hold) {
    Hold.NotifyChange(TChangeKind::Modified, Hold.GetFutuHold().Get());
    const TStrings Codes = Hold.TakeReplyCodeList();
    if (Codes.empty())
        return;

    const auto Other = Controllor().GetBasketList()->GetBasketExt(FDirect == TArbSide::Open ? TArbSide::Close
                                                                                            : TArbSide::Open);
    const TChangeHandler TellOther =
        Other && Other->GetHoldBasket().Get() == &Hold ? Other->GetHoldChangeHandler() : nullptr;
    for (const std::string& Code : Codes)
        if (const auto HoldItem = Hold.GetHoldItem(Code)) {
            if (const auto Member = AsLive(LookupItem(Code)); GetHoldBasket().Get() == &Hold)
                FollowHoldItem(Member.Get(), *HoldItem);
            TellOther(TChangeKind::Added, HoldItem.Get());
        }
}

void TBasketExt::OnHoldItemChange(TChangeKind Kind, IHoldItem& HoldItem) {
    const std::string Code = HoldItem.GetName();
    DebugLogFmt(GetClassName(), "OnHoldBasketChange code%s", Code);
    if (HoldItem.IsFutures()) {
        if (Code != GetFutuCode())
            return;
        // A basket of held stocks counts its costs per contract still held.
        if (!FValuationOn)
            SetIndexNum(HoldItem.GetHoldAmount());
        DoNotify(TChangeKind::Modified, &HoldItem);
        return;
    }
    const auto Member = AsLive(LookupItem(Code));
    if (const std::string FutuCode = HoldItem.GetFutuCode(); !FutuCode.empty() && FutuCode != GetFutuCode())
        return;

    if (Kind == TChangeKind::Added) {
        FollowHoldItem(Member.Get(), HoldItem);
    } else if (Kind == TChangeKind::Modified) {
        const TTimedWork Timed(Controllor(), TStatistic::HoldNotify);
        FollowHoldItem(Member.Get(), HoldItem);
    } else if (Kind == TChangeKind::Deleted && Member) {
        LoseHoldItem(*Member);
    }
}

void TBasketExt::FollowHoldItem(TBasketItemExt* Member, IHoldItem& HoldItem) {
    if (!Member)
        return;
    SetHoldInfo(*Member, HoldItem);
    RecalcSale(*Member);
}

void TBasketExt::LoseHoldItem(TBasketItemExt& Member) {
    if (FValuationOn) {
        Member.ResetHoldFigures();
        RecalcSale(Member);
    } else {
        DoNotify(TChangeKind::Deleted, &Member);
        RemoveItem(&Member);
    }
}

void TBasketExt::UpdateHoldAmounts(IHoldItem* HoldItem) {
    const auto Member = HoldItem ? AsLive(LookupItem(HoldItem->GetName())) : nullptr;
    if (!Member)
        return;
    Member->SetHoldAmountAcc(HoldItem->GetHoldAmountAcc());
    Member->SetHoldAmountAccE(HoldItem->GetHoldAmountAccE());
    Member->SetHoldAmount(HoldItem->GetHoldAmount());
    Member->SetFreeAmount(HoldItem->GetFreeAmount());
    RecalcSale(*Member);
}

// Only a sale is limited by what is held.
void TBasketExt::RecalcSale(TBasketItemExt& Member) {
    if (FDirect == TArbSide::Close)
        Member.CalcEntrustAmount();
}

// Two threads may copy one item at once, and the older figures may be written last. So whoever has written
// looks again, until the copy is true.
void TBasketExt::SetHoldInfo(TBasketItemExt& Member, IHoldItem& HoldItem) {
    TFollowedHold Figures = HoldItem.GetFollowedHold(FDirect);
    for (bool Current = false; !Current;) {
        Member.SetFollowedHold(Figures);
        if (FDirect == TArbSide::Close && !FValuationOn)
            ChangeAmount(Member, Figures.Sellable());
        const TFollowedHold Written = std::exchange(Figures, HoldItem.GetFollowedHold(FDirect));
        Current = Written == Figures;
    }
    if (IsDebugLogOn())
        DebugLogFmt(
            GetClassName(),
            "SetHoldInfo: Code=%s Direct=%s WaitForEntrustAmount%d DealAmount=%d HangAmount=%d HoldAmount=%d",
            Member.GetCode(), DirectName(), Figures.StillToOrder, Figures.DealAmount, Figures.HangAmount,
            Figures.HoldAmount);
}

// Keeps the market value and the fees equal to the sums over the members.
void TBasketExt::ChangeAmount(TBasketItemExt& Member, int Amount) {
    const TLockGuard Guard(this);
    const bool InBasket = LookupItem(Member.GetCode()).Get() == &Member;
    if (InBasket)
        FMarketBalance = GetMarketBalance() + Member.GetPrice() * (Amount - Member.GetAmount());
    Member.SetAmount(Amount);
    if (InBasket)
        CountFees(Member);
}

} // namespace Vantrel::Basis
