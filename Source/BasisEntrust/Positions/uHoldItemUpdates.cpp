// How orders, deals, quotes and transfers move a hold item's figures.
#include "uHoldItem.h"

#include "uBasisCommon.h"
#include "uClock.h"
#include "uCodeTables.h"
#include "uFutureLogicIntf.h"
#include "uHoldBasket.h"
#include "uLogs.h"
#include "uPackageIntf.h"
#include "uPushedOrderDay.h"
#include "uStockRecordIntf.h"
#include "uWorkTimer.h"

#include <algorithm>

namespace Vantrel::Basis {

namespace {

// A cancel that arrived after a re-order was sized is not covered by it. What lies beyond the plan, from
// rounding up to lots, is dropped.
int WantedBeyond(const THoldSide& Figures, int Ordered) {
    const int Unplaced = Figures.Total - Figures.DealAmount - Figures.HangAmount;
    return std::max(std::min(Figures.EntrustAmountNeed, Unplaced) - Ordered, 0);
}

} // namespace

// Orders

Ref<IEntrustItem> THoldItem::AddEntrustItem(std::string_view EntrustNo, std::string_view Date) {
    return FindOrAddEntrust(EntrustNo, EntrustDateOf(Date));
}

Ref<TEntrustItem> THoldItem::FindOrAddEntrust(std::string_view EntrustNo, int Date) {
    const TBookEdit Edit(Scope());
    if (EntrustNo.empty() || !Basket())
        return nullptr;
    if (auto Known = FindEntrust(EntrustNo, Date))
        return Known;
    auto Order = AddMember<TEntrustItem>(EntrustNo, Date);
    if (Order) {
        Order->SetExt(GetExchangeType());
        Order->SetStockType(FFields.StockType);
    }
    return Order;
}

std::optional<TArbSide> THoldItem::DoEntrustUpdate(std::string_view EntrustNo, std::string_view Date,
                                                   IInterface* Record, bool Create) {
    if (Record)
        return TakePush(EntrustNo, EntrustDateOf(Date), *Record, Create);
    DebugLog(GetClassName(), "DoEntrustUpdate: 指针为空");
    return std::nullopt;
}

// A stock push tells no date: it is of the book's day, unless it is of an order of the same number from an
// earlier day that was entered later in the day than now.
Ref<TEntrustItem> THoldItem::FindPushed(std::string_view EntrustNo, IInterface& Record) {
    const int Today = FBasket.OrderDay();
    auto Order = FindEntrust(EntrustNo, Today);
    const auto Pushed = Supports<IFundEntrustRecord>(&Record);
    if (!Pushed)
        return Order;
    const auto TodaysOrder = [&]() -> std::optional<TOrderTerms> {
        return Order ? std::optional(Order->Terms()) : std::nullopt;
    };
    const auto EarlierOrders = [&] {
        std::vector<std::pair<int, TOrderTerms>> Earlier;
        for (const auto& Member : GetEntrusts())
            if (const auto Known = Supports<TEntrustItem>(Member); Known && Known->GetEntrustNo() == EntrustNo)
                Earlier.emplace_back(Known->Date(), Known->Terms());
        return Earlier;
    };
    const int Day = DayOfPushedOrder(TermsOf(*Pushed), Clock::Now(), Today, TodaysOrder, EarlierOrders);
    return Day == Today ? Order : FindEntrust(EntrustNo, Day);
}

std::optional<TArbSide> THoldItem::TakePush(std::string_view EntrustNo, int Date, IInterface& Record,
                                            bool Create) {
    DebugLogAt(GetClassName(), "DoEntrustUpdate: ");
    Ref<TEntrustItem> Order;
    if (Create)
        Order = FindOrAddEntrust(EntrustNo, Date != 0 ? Date : FBasket.OrderDay());
    else
        Order = Date != 0 ? FindEntrust(EntrustNo, Date) : FindPushed(EntrustNo, Record);
    std::optional<TArbSide> Side;
    bool ETFDelivered = false;
    const auto IsFilled = [&] { return EntrustStateIndexOfChar(Order->GetStatus()) == TEntrustState::Filled; };
    if (Order && !Order->IsOpen() && Order->Date() < FBasket.OrderDay()) {
        const auto Guard = Locked();
        // A creation or redemption filled in the last moment of its day tells its step so as any other does.
        const bool AwaitsETF = Order->GetEntrustProp() == ETFEntrustProp && !IsFilled();
        FBasket.SetBookingPastDay(true);
        try {
            Side = Order->TakeLateFill(&Record, this);
        } catch (...) {
            FBasket.SetBookingPastDay(false);
            throw;
        }
        FBasket.SetBookingPastDay(false);
        if (Side && Basket())
            FBasket.QueueFollowUp({this, Order.Get(), *Side});
        ETFDelivered = AwaitsETF && IsFilled();
    } else if (Order) {
        const auto Guard = Locked();
        const bool AwaitsETF = Order->GetEntrustProp() == ETFEntrustProp && !IsFilled();
        Side = ApplyRecord(*Order, &Record);
        ETFDelivered = AwaitsETF && IsFilled();
    }
    if (ETFDelivered)
        Controllor().OnETFEntrustReply(GetFutuCode(), GetName(), Order->GetEntrustNo(), Order->GetTradeId());
    DebugLogAt(GetClassName(), "DoEntrustUpdate: ", NameIn(RESULT_TEXTS, Side.has_value()));
    return Side;
}

std::optional<TArbSide> THoldItem::UpdateEntrustItem(IInterface* Order, IInterface* Record) {
    const auto Own = Supports<TEntrustItem>(Order);
    return Own ? ApplyRecord(*Own, Record) : std::nullopt;
}

std::optional<TArbSide> THoldItem::ApplyRecord(TEntrustItem& Order, IInterface* Record) {
    const auto Guard = Locked();
    const auto Side = Order.DoEntrustUpdate(Record, this, true);
    if (Basket())
        FBasket.QueueFollowUp({this, &Order, Side.value_or(TArbSide::Open)});
    return Side;
}

bool THoldItem::DoDealUpdate(std::string_view EntrustNo, std::string_view Date, int Deal, Currency Balance) {
    const TBookEdit Edit(Scope());
    const auto Order = FindEntrust(EntrustNo, EntrustDateOf(Date));
    return Order && Order->DoDealUpdate(Deal, this, Balance);
}

bool THoldItem::CancelOldOpenEntrusts() {
    const TBookEdit Edit(Scope());
    const auto Copies = Supports<IEntrustListGet>(this)->GetOldOpenEntrusts();
    if (!Copies)
        return false;
    bool Cancelled = false;
    for (const auto& Copy : Copies->GetEntrusts())
        if (const auto Order = FindEntrust(Copy->GetEntrustNo(), Copy->GetTag()))
            Cancelled |= Order->CancelRest(this);
    return Cancelled;
}

// Placements

bool THoldItem::AdjustEntrustNeed(TArbSide Side, int Amount, bool Add) {
    return UpdateEntrustNeed(Side, Add ? Amount : -Amount, false);
}

bool THoldItem::UpdateEntrustNeed(TArbSide Side, int Amount, bool ToTotal) {
    if (Amount == 0)
        return false;
    const auto Guard = Locked();
    int& Figure = ToTotal ? Of(Side).Total : Of(Side).EntrustAmountNeed;
    Change(Figure, std::max(Figure + Amount, 0));
    // What a closing order takes is no longer free in the account.
    if (ToTotal && Side == TArbSide::Close && FFields.HoldAmountAccE != 0)
        FFields.HoldAmountAccE = std::max(FFields.HoldAmountAccE - Amount, 0);
    DeriveAmounts();
    return true;
}

bool THoldItem::ProcessEntrustReply(IEntrustPackItem* Item, TEntrustKind Stage, bool Before) {
    const auto Unnamed = FBasket.FindUnnamedFor(Stage);
    const TBookEdit Edit(Scope(), Unnamed ? &Unnamed->Scope() : nullptr);
    return Item && RecordReply(*Item, Stage, Before, Unnamed.Get());
}

bool THoldItem::RecordReply(IEntrustPackItem& Item, TEntrustKind Stage, bool Before, THoldBasket* Unnamed) {
    const TArbSide Side = SideOfStockOrder(DirectionIndexOfChar(Item.GetEntrustBs()));
    if (Stage == TEntrustKind::TakeOver)
        return TakeOver(Side, Item.GetCoveredAmount(), Unnamed);

    const bool Accepted = Item.GetResult() == TEntrustResult::Accepted;
    THoldSide& Figures = Of(Side);
    if (Stage != TEntrustKind::ReEntrust) {
        UpdateEntrustNeed(Side, Item.GetEntrustAmount(), true);
        if (!Accepted)
            UpdateEntrustNeed(Side, Item.GetEntrustAmount(), false);
    } else if (Before) {
        const int Later = WantedBeyond(Figures, Item.GetEntrustAmount());
        Figures.EntrustAmountNeedBak = std::exchange(Figures.EntrustAmountNeed, Later) - Later;
    } else if (const int Unplaced = std::exchange(Figures.EntrustAmountNeedBak, 0); !Accepted) {
        // Added, since a cancel may have arrived while the package was out.
        UpdateEntrustNeed(Side, Unplaced, false);
    }
    Change(FFields.StockLastEntrustPrice, Item.GetEntrustPrice());
    return Accepted ? RecordOrderItem(Item, Side) : Before;
}

// A stock order carries no date. One sent in the last moment of the book's day that the exchange took only
// after midnight is the new day's, numbered afresh: it rests there, and its fills come on that day.
bool THoldItem::RecordOrderItem(IEntrustPackItem& Item, TArbSide Side) {
    FFields.CName = Item.GetStockName();
    const int Day =
        DayOfEntry(FBasket.OrderDay(), TBasisCommon::ServerDateInt(), EntryTimeIn(Item.GetEntrustTime()));
    const auto Order = FindOrAddEntrust(Item.GetEntrustNo(), Day);
    if (!Order)
        return false;
    Order->SetTradeId(Controllor().NewArbNo(Side));
    ApplyRecord(*Order, &Item);
    return true;
}

bool THoldItem::AddFutuEntrust(int EntrustNo, TArbSide Side, int Amount, TEntrustKind Stage) {
    const bool Recorded = RecordFutuEntrust(EntrustNo, Side, Amount, Stage);
    if (Recorded)
        SaveDocument();
    return Recorded;
}

bool THoldItem::RecordFutuEntrust(int EntrustNo, TArbSide Side, int Amount, TEntrustKind Stage) {
    const TBookEdit Edit(Scope());
    bool Planned = true;
    if (Stage == TEntrustKind::First) {
        UpdateEntrustNeed(Side, Amount, false);
        Planned = UpdateEntrustNeed(Side, Amount, true);
    }
    // The host dates its futures orders by the day on which the exchange took them, which may already be the
    // next one; its numbers start afresh that day.
    const auto Logic = Controllor().GetFutureLogic();
    const auto HostOrders = Logic ? Logic->GetEntrustList() : nullptr;
    const auto Record = HostOrders ? HostOrders->FindEntrust(EntrustNo) : nullptr;
    const int Dated = Record && Record->GetEntrustDate() > 0 ? Record->GetEntrustDate() : FBasket.OrderDay();
    const auto Order = FindOrAddEntrust(IntToStr(EntrustNo), Dated);
    if (!Order)
        return false;
    Order->SetTradeId(Controllor().NewArbNo(Side));

    // Whatever was pushed until now found no order. The host's record holds all of it, unless the order is of
    // a day that the host has left behind; then those pushes come again, in the order they came.
    const auto Unclaimed = FBasket.TakeUnclaimedFutures(Dated, IntToStr(EntrustNo));
    if (Record) {
        Change(FFields.FutureLastEntrustPrice, Record->GetFutuEntrustPrice());
        Order->DoEntrustUpdate(Record.Get(), this, false);
        FBasket.PushAgain(*Record);
    } else {
        for (const auto& Pushed : Unclaimed)
            FBasket.PushAgain(*Pushed);
    }
    return Planned;
}

// Amounts and money

bool THoldItem::UpdateAmount(TArbSide Side, const TEntrustDiff& Diff) {
    const TTimedWork Timed(Controllor(), TStatistic::UpdateAmount);
    if (Diff == TEntrustDiff())
        return false;
    const auto Guard = Locked();
    Touch();
    THoldSide& Figures = Of(Side);
    Figures.EntrustAmount += Diff.Entrust;
    Figures.DealAmount += Diff.Deal;
    Figures.CancelAmount += Diff.Cancel;
    Figures.FeiDanAmount += Diff.FeiDan;

    // A futures order counts as placed only once the host shows it. What did not go through is wanted again.
    bool Changed = IsFutures() && UpdateEntrustNeed(Side, -Diff.Entrust, false);
    Changed |= UpdateEntrustNeed(Side, Diff.Cancel + Diff.FeiDan, false);
    DeriveAmounts();
    DebugLogFmt(GetClassName(),
                "UpdateAmount: Code=%s Direct=%s AEntrust=%d ADeal=%d ACancel=%d AFeiDan=%d HoldAmount=%d"
                " EntrustAmountNeed[ADir]%d EntrustAmount[ADir]=%d DealAmount[ADir]=%d CancelAmount[ADir]=%d"
                " FeiDanAmount[ADir]=%d HangAmount[ADir]=%d",
                FFields.Name, NameIn(ARB_SIDE_NAMES, Side), Diff.Entrust, Diff.Deal, Diff.Cancel, Diff.FeiDan,
                FFields.HoldAmount, Figures.EntrustAmountNeed, Figures.EntrustAmount, Figures.DealAmount,
                Figures.CancelAmount, Figures.FeiDanAmount, Figures.HangAmount);
    return UpdateAmount(Side, Diff.Deal, Diff.Balance, true) || Changed;
}

bool THoldItem::UpdateAmount(TArbSide Side, int Amount, Currency Balance, bool UpdateAcc) {
    if (Amount == 0 && Balance == 0)
        return false;
    const auto Guard = Locked();
    const int Step = Side == TArbSide::Open ? Amount : -Amount;
    FFields.HoldAmount = std::max(FFields.HoldAmount + Step, 0);
    if (UpdateAcc)
        MoveAccountHolding(Step);
    DeriveAmounts();
    DebugLogFmt(GetClassName(), "UpdateAmount: Code=%s Direct=%d HoldAmount=%d", FFields.Name, Ord(Side),
                FFields.HoldAmount);

    const Currency OldProfitF = FFields.ProfitF;
    const Currency ValueDiff =
        FFields.HoldAmount == 0 ? -FFields.Value : FFields.LPrice * Step * GetMultiplier();
    const Currency Level = Revalue(ValueDiff, FFields.LPrice, TChange::Lasting);
    if (IsDebugLogOn())
        DebugLogFmt(GetClassName(),
                    "UpdateAmount code: %s Amount:%d HoldAmount=%d FLevelBalance:%s FCostBalance:%s "
                    "FProfitF:%s FDiffPF:%s",
                    FFields.Name, Amount, FFields.HoldAmount, Level, GetCostBalance(), Level - GetCostBalance(),
                    FFields.ProfitF - OldProfitF);
    if (Basket())
        FBasket.AddFutuDealAmount(Side, Amount, IsFutures());
    return true;
}

// The stored figure may have come from the host after this deal, and then holds it already. So a purchase
// raises it no further than the host or this position vouch for, and a sale leaves at least what this position
// still holds.
void THoldItem::MoveAccountHolding(int Step) {
    // A purchase would turn "ask the account" into a figure that lacks what else the account holds.
    const int Before = Step > 0 ? GetHoldAmountAcc() : FFields.HoldAmountAcc;
    int After = Before + Step;
    if (Step > 0 && After > FFields.HoldAmount)
        After = std::clamp(std::max(AskAccount().A, FFields.HoldAmount), Before, After);
    else if (Step < 0)
        After = std::clamp(FFields.HoldAmount, After, Before);
    FFields.HoldAmountAcc = After;
    // Contracts can be closed on the day they were opened; stock cannot.
    if (IsFutures() && After > Before)
        FFields.HoldAmountAccE += After - Before;
}

Currency THoldItem::Revalue(Currency ValueDiff, Currency Price, TChange Change) {
    Currency Level;
    if (FFields.HoldAmount != 0) {
        const TTimedWork Timed(Controllor(), TStatistic::GetLevelBalance);
        Level = GetLevelBalance(Price);
    }
    // A holding that has had no price yet is worth nothing on the books, and would show its whole cost as a
    // loss (or, held short, as a gain) until its first quote.
    const bool Priced = FFields.HoldAmount == 0 || Level != 0;
    const Currency ProfitDiff = (Priced ? FloatingProfit(Holding(), Level) : Currency()) - FFields.ProfitF;
    Touch(Change);
    FFields.Value += ValueDiff;
    FFields.ProfitF += ProfitDiff;
    if (Basket())
        FBasket.ChangeValue(IsFutures(), ValueDiff, ProfitDiff);
    return Level;
}

bool THoldItem::DoQuotaUpdate(Currency Price) {
    const auto Guard = Locked();
    const Currency OldProfitF = FFields.ProfitF;
    const Currency Level =
        Revalue((Price - FFields.LPrice) * FFields.HoldAmount * GetMultiplier(), Price, TChange::Passing);
    if (IsDebugLogOn())
        DebugLogFmt(
            GetClassName(),
            "DoQuotaUpdate code: %s HoldAmount:%d LastPrice:%s APrice:%s dLevelBalance:%s dCostBalance:%s"
            " FProfitF:%s FDiffF:%s",
            FFields.Name, FFields.HoldAmount, FFields.LPrice, Price, Level, GetCostBalance(),
            Level - GetCostBalance(), FFields.ProfitF - OldProfitF);
    FFields.LPrice = Price;
    return true;
}

bool THoldItem::UpdateBizBalance(TArbSide Side, int Deal, Currency BizBalanceDiff, Currency Fee) {
    const TTimedWork Timed(Controllor(), TStatistic::UpdateBizBalance);
    DebugLogFmt(GetClassName(), "UpdateBizBalance: enter  ABizBalanceDiff=%s ADeal=%d", BizBalanceDiff, Deal);
    if (Deal == 0 && BizBalanceDiff == 0)
        return false;
    const auto Guard = Locked();
    Currency Realised;
    if (Side == TArbSide::Open) {
        Change(FFields.Cost, CostAfterOpening(Holding(), {Deal, BizBalanceDiff, Fee}));
        DebugLogFmt(GetClassName(), "UpdateBizBalance, dOpen, %.2n", FFields.Cost);
    } else {
        Realised = ClosingProfit(Holding(), {Deal, BizBalanceDiff, Fee});
        Change(FFields.Profit, FFields.Profit + Realised);
        DebugLogFmt(GetClassName(), "UpdateBizBalance, dClose, %.2n", Realised);
    }
    if (Basket()) {
        FBasket.AddProfit(IsFutures(), Realised);
        FBasket.AddBalance(Side, IsFutures(), BizBalanceDiff);
        FBasket.AddFare(Side, IsFutures(), Fee);
    }
    return true;
}

bool THoldItem::UpdateBusinessInfo(TArbSide Side, int Deal, Currency BizBalanceDiff, std::string_view TradeId,
                                   bool) {
    DebugLogFmt(GetClassName(), "UpdateBusinessInfo: enter  ABizBalanceDiff=%s ADeal=%d", BizBalanceDiff, Deal);
    const auto Guard = Locked();
    if ((Deal == 0 && BizBalanceDiff == 0) || !Basket())
        return false;
    FBasket.UpdateDealByTradeId(Side, Deal, BizBalanceDiff, TradeId, FFields.Name, IsFutures());
    return true;
}

// Transfers

bool THoldItem::MoveToHoldItem(TArbSide Side, int Amount, Currency Balance) {
    return UpdateBizBalance(Side, Amount, Balance, 0) && UpdateAmount(Side, Amount, 0, false);
}

// The shares come in at the last price, or at the close while the stock has not traded, as when suspended.
bool THoldItem::TakeOver(TArbSide Side, int Amount, THoldBasket* Unnamed) {
    if (Amount <= 0)
        return false;
    // An item that this package has just made has had no quote yet, and would get its shares for nothing.
    if (GetQuotePrice(TPriceKind::Last) == 0)
        if (const auto Latest = TBasisCommon::GetLatestQuote(FFields.Name))
            TakeQuote(*Latest);
    const Currency Last = GetQuotePrice(TPriceKind::Last);
    const Currency Price = Last != 0 ? Last : GetQuotePrice(TPriceKind::PrevClose);
    const Currency Value = Price * Amount;
    if (!MoveToHoldItem(Side, Amount, Value))
        return false;
    // They stand in for a purchase, so the arbitrage counts them as the basket's turnover does.
    UpdateBusinessInfo(Side, Amount, Value, Controllor().NewArbNo(Side), false);
    return MoveFromBlankBasket(Unnamed, Side, Amount, Price);
}

// Shares that an expired contract left behind are among those that the account holds, so a take-over draws on
// them first, and on the account beyond them. Those that the unnamed basket's sales have claimed stay. The
// others leave its purchases at their cost, so that those that stay keep theirs, and what the new basket pays
// for them beyond that cost is a gain, or a loss, that the unnamed basket realises.
bool THoldItem::MoveFromBlankBasket(THoldBasket* Unnamed, TArbSide Side, int Amount, Currency Price) {
    const auto LeftOver = Unnamed ? Unnamed->FindStock(FFields.Name) : nullptr;
    const int Given = LeftOver ? std::min(Amount, LeftOver->GetFreeAmount()) : 0;
    if (Given <= 0)
        return true;
    const Currency AtCost = LeftOver->GetCost() * Given * LeftOver->GetMultiplier();
    if (!LeftOver->MoveToHoldItem(Side, -Given, -AtCost))
        return false;
    LeftOver->Realise(Price * Given * LeftOver->GetMultiplier() - AtCost);
    return true;
}

void THoldItem::Realise(Currency Gain) {
    const auto Guard = Locked();
    Change(FFields.Profit, FFields.Profit + Gain);
    if (Basket())
        FBasket.AddProfit(IsFutures(), Gain);
}

bool THoldItem::Merge(IHoldItem& Source, Currency Ratio) {
    const auto From = Supports<THoldItem>(&Source);
    if (!From)
        return false;
    const TBookEdit Edit(Scope(), &From->Scope());
    // Whatever the ratio, no more arrives than leaves.
    const int Amount =
        std::min(Narrow<int>((Ratio * From->FFields.FreeAmount).Round()), From->FFields.HoldAmount);
    if (!IsSameText(From->FFields.Name, FFields.Name) || Amount <= 0)
        return true;

    // Exactly the cost of the shares that move, so that the source realises nothing.
    const Currency Balance = From->FFields.Cost * Amount * From->GetMultiplier();
    FFields.CName = From->FFields.CName;
    const bool Moved = MoveToHoldItem(TArbSide::Open, Amount, Balance) &&
                       From->MoveToHoldItem(TArbSide::Close, Amount, Balance);
    DebugLogFmt(GetClassName(), "Merge: %s, %d, %.2n, %s", FFields.CName, Amount, Balance,
                Moved ? "True" : "False");
    return Moved;
}

} // namespace Vantrel::Basis
