#include "uBondEntrustData.h"

#include "uClock.h"
#include "uCodeTables.h"
#include "uDBModule.h"
#include "uLogs.h"
#include "uPushedOrderDay.h"

#include <type_traits>

namespace Vantrel::Bond {
namespace {

std::string OrderKey(std::string_view Date, std::string_view Code, std::string_view EntrustNo) {
    return UpperCase(Format("%s|%s|%s", Date, Code, EntrustNo));
}
std::string OrderKey(const TFutuEntrustRow& Order) {
    return OrderKey(Order.EntrustDate, Order.ContractCode, Order.EntrustNo);
}
std::string OrderKey(const TBondEntrustRow& Order) {
    return OrderKey(Order.EntrustDate, Order.StockCode, Order.EntrustNo);
}

const std::string& CodeOf(const TFutuEntrustRow& Order) {
    return Order.ContractCode;
}
const std::string& CodeOf(const TBondEntrustRow& Order) {
    return Order.StockCode;
}

TArbSide FutuSide(TOpenClose Direction) {
    return Direction == TOpenClose::Open ? TArbSide::Open : TArbSide::Close;
}
TArbSide BondSide(bool Sell) {
    return Sell ? TArbSide::Close : TArbSide::Open;
}

} // namespace

std::string EntrustDateToday() {
    return EntrustDateOf(Clock::Now());
}

std::string EntrustDateOf(TDateTime Moment) {
    return IntToStr(Moment.ToYMD());
}

std::string EntrustDateOf(TDateTime Sent, std::optional<int> Entered) {
    return IntToStr(DayOfEntry(Sent.ToYMD(), Clock::Now().ToYMD(), Entered));
}

template <class TItem>
void TEntrustList<TItem>::Load() {
    TDBModule& File = GetDBModule();
    std::vector<TRow> Rows;
    if constexpr (std::is_same_v<TItem, TFutuEntrustItem>) {
        File.FixFutuCancelAmount();
        Rows = File.LoadBondFutuEntrust(FArbNo);
    } else {
        File.FixStockCancelAmount();
        Rows = File.LoadBondStockEntrust(FArbNo);
    }
    this->Clear();
    FByKey.clear();
    FTally = std::make_shared<TEntrustTally>();
    FDay = EntrustDateToday();
    ++FLoads;
    for (TRow& Order : Rows)
        Append(Make<TItem>(std::move(Order)));
}

template <class TItem>
bool TEntrustList<TItem>::StartDay() {
    const std::scoped_lock Guard(this->ListLock());
    bool Started = false;
    if (StoreOwed()) {
        try {
            Load();
            Started = true;
        } catch (const std::exception& Error) {
            DebugLogFmt("TEntrustList", "StartDay: %s", Error.what());
        }
    }
    FDayStartOwed.store(!Started, std::memory_order_release);
    return Started;
}

template <class TItem>
int TEntrustList<TItem>::Append(Ref<TItem> Item) {
    if (!Item)
        return -1;
    const std::scoped_lock Guard(this->ListLock());
    Item->CountIn(FTally);
    FByKey[OrderKey(Item->GetRow())] = Item;
    return this->Add(std::move(Item));
}

template <class TItem>
void TEntrustList<TItem>::Record(TRow Order, std::string Day, int EntryTime) {
    Order.ArbNo = FArbNo;
    Order.EntrustDate = std::move(Day);
    const std::string Code = CodeOf(Order);
    const std::string EntrustNo = Order.EntrustNo;
    const auto Item = Make<TItem>(std::move(Order));
    Append(Item);
    NoteEntryTime(Item->GetRow().EntrustDate, Code, EntrustNo, EntryTime);
    Item->StoreNew();
}

template <class TItem>
bool TEntrustList<TItem>::StoreOwed() {
    for (const auto& Item : this->LockList())
        if (!Item->StoreIfOwed())
            return false;
    return true;
}

template <class TItem>
Ref<TItem> TEntrustList<TItem>::Match(std::string_view Date, std::string_view Code, std::string_view EntrustNo,
                                      IInterface* Record) {
    const std::string Key = OrderKey(Date, Code, EntrustNo);
    const std::scoped_lock Guard(this->ListLock());
    const auto Found = FByKey.find(Key);
    if (Found == FByKey.end() || !Found->second->UpdateFromHost(Record))
        return nullptr;
    Ref<TItem> Taken = Found->second;
    if (Date < FDay && StartDay())
        if (const auto Loaded = FByKey.find(Key); Loaded != FByKey.end())
            Taken = Loaded->second;
    return Taken;
}

template <class TItem>
void TEntrustList<TItem>::NoteEntryTime(std::string_view Date, std::string_view Code,
                                        std::string_view EntrustNo, int Time) {
    if (Time <= 0)
        return;
    std::string Key = OrderKey(Date, Code, EntrustNo);
    const std::scoped_lock Guard(this->ListLock());
    if (FByKey.contains(Key))
        FEntryTimes.insert_or_assign(std::move(Key), Time);
}

template <class TItem>
TOrderTerms TEntrustList<TItem>::TermsOf(const TRow& Order) const {
    if constexpr (std::is_same_v<TItem, TFutuEntrustItem>) {
        return {Order.EntrustBs, Order.EntrustAmount, StrToIntDef(Order.EntrustTime)};
    } else {
        const auto Heard = FEntryTimes.find(OrderKey(Order));
        return {DirectionIndexOfChar({&Order.EntrustBs, 1}), Order.EntrustAmount,
                Heard == FEntryTimes.end() ? 0 : Heard->second};
    }
}

template <class TItem>
std::string TEntrustList<TItem>::DayOfPush(TDateTime Came, std::string_view Code, std::string_view EntrustNo,
                                           const TOrderTerms& Pushed) const {
    const std::string Today = EntrustDateOf(Came);
    const std::scoped_lock Guard(this->ListLock());
    const auto TodaysOrder = [&]() -> std::optional<TOrderTerms> {
        const auto Found = FByKey.find(OrderKey(Today, Code, EntrustNo));
        return Found == FByKey.end() ? std::nullopt : std::optional(TermsOf(Found->second->GetRow()));
    };
    const auto EarlierOrders = [&] {
        std::vector<std::pair<int, TOrderTerms>> Earlier;
        for (const auto& Item : this->LockList())
            if (const TRow Order = Item->GetRow();
                IsSameText(CodeOf(Order), Code) && Order.EntrustNo == EntrustNo)
                Earlier.emplace_back(StrToIntDef(Order.EntrustDate), TermsOf(Order));
        return Earlier;
    };
    return IntToStr(DayOfPushedOrder(Pushed, Came, StrToIntDef(Today), TodaysOrder, EarlierOrders));
}

template <class TItem>
TEntrustStats TEntrustList<TItem>::Sums(int Multiplier) const {
    const std::scoped_lock Guard(this->ListLock());
    TEntrustStats Result = FTally->Get();
    for (TEntrustStat* Side : {&Result.Open, &Result.Close})
        if (Side->BusinessBalance > 0 && Side->BusinessAmount > 0)
            Side->AvgPrice = Side->BusinessBalance / (std::int64_t{Side->BusinessAmount} * Multiplier);
    return Result;
}

template <class TItem>
auto TEntrustList<TItem>::OpenOrders(TArbSide Side) const -> std::vector<TRow> {
    const std::string Today = EntrustDateToday();
    std::vector<TRow> Result;
    const auto Items = this->LockList();
    for (auto Item = Items.rbegin(); Item != Items.rend(); ++Item) {
        TRow Order = (*Item)->GetRow();
        if (Order.EntrustDate != Today)
            break;
        if (SideOf(Order) == Side && Order.EntrustAmount - Order.BusinessAmount != Order.CancelAmount)
            Result.push_back(std::move(Order));
    }
    return Result;
}

template <class TItem>
std::vector<Ref<TItem>> TEntrustList<TItem>::UnReissuedOrders(TArbSide Side) const {
    std::vector<Ref<TItem>> Result;
    for (const auto& Item : this->LockList())
        if (const TRow Order = Item->GetRow();
            SideOf(Order) == Side && !Order.IsReissued && Order.CancelAmount > 0)
            Result.push_back(Item);
    return Result;
}

template <class TItem>
TReEntrustLeg TEntrustList<TItem>::Plan(TArbSide Side, bool CancelFirst,
                                        const std::function<bool(const TRow&)>& Wanted) const {
    const std::string Today = EntrustDateToday();
    TReEntrustLeg Leg;
    for (const auto& Item : UnReissuedOrders(Side)) {
        if (const TRow Order = Item->GetRow(); Wanted(Order)) {
            Leg.Cancelled += Order.CancelAmount;
            if (Order.EntrustDate != Today)
                Leg.Earlier += Order.CancelAmount;
        }
    }
    if (CancelFirst)
        for (const TRow& Order : OpenOrders(Side))
            if (Wanted(Order))
                Leg.Open += Order.EntrustAmount - Order.BusinessAmount - Order.CancelAmount;
    return Leg;
}

template <class TItem>
void TEntrustList<TItem>::Mark(const std::vector<Ref<TItem>>& Reissued, bool Stored) {
    for (const auto& Item : Reissued) {
        Item->SetIsReissued(true);
        if (!Stored)
            Item->OweUpdate();
    }
}

template class TEntrustList<TFutuEntrustItem>;
template class TEntrustList<TBondEntrustItem>;

TFutuEntrustList::TFutuEntrustList(int ArbNo) : TEntrustList(ArbNo) {
    Load();
}

void TFutuEntrustList::UpdateFromHost(std::string_view Code, std::string_view EntrustNo, IInterface* Record) {
    UpdateFromHost(EntrustDateToday(), Code, EntrustNo, Record);
}

bool TFutuEntrustList::UpdateFromHost(std::string_view Date, std::string_view Code, std::string_view EntrustNo,
                                      IInterface* Record) {
    const auto Item = Match(Date, Code, EntrustNo, Record);
    if (!Item)
        return false;
    FNotifier.Notify(TChangeKind::Refresh, Item.Get());
    Changed();
    return true;
}

bool TFutuEntrustList::TakePush(TDateTime Came, IFutuEntrustRecord& Record) {
    const std::string Code = Record.GetContractCode();
    const std::string EntrustNo = IntToStr(Record.GetEntrustNo());
    const TOrderTerms Terms = Vantrel::TermsOf(Record);
    const std::string Day = Record.GetEntrustDate() != 0 ? IntToStr(Record.GetEntrustDate())
                                                         : DayOfPush(Came, Code, EntrustNo, Terms);
    return UpdateFromHost(Day, Code, EntrustNo, &Record) && Day == EntrustDateToday();
}

TStrings TFutuEntrustList::GetCancelList(TOpenClose Direction, const std::optional<TOrderPurpose>& Purpose) {
    TStrings Numbers;
    for (const TRow& Order : OpenOrders(FutuSide(Direction)))
        if (!Purpose || Order.Purpose() == *Purpose)
            Numbers.push_back(Order.EntrustNo);
    return Numbers;
}

TReEntrustLeg TFutuEntrustList::PlanReissue(TArbSide Side, bool CancelFirst,
                                            const std::optional<TOrderPurpose>& Purpose) const {
    return Plan(Side, CancelFirst, [&](const TRow& Order) { return !Purpose || Order.Purpose() == *Purpose; });
}

std::vector<TFutuRemainder> TFutuEntrustList::GetRemainders(TArbSide Side) const {
    std::vector<TFutuRemainder> Result;
    for (const auto& Item : UnReissuedOrders(Side)) {
        const TRow Order = Item->GetRow();
        const auto Same = std::find_if(Result.begin(), Result.end(), [&](const TFutuRemainder& Known) {
            return Known.Purpose == Order.Purpose();
        });
        if (Same == Result.end())
            Result.push_back({Order.Purpose(), Order.CancelAmount});
        else
            Same->Lots += Order.CancelAmount;
    }
    return Result;
}

void TFutuEntrustList::MarkReissued(TOpenClose Direction, const std::optional<TOrderPurpose>& Purpose) {
    {
        const std::scoped_lock Guard(ListLock());
        auto Orders = UnReissuedOrders(FutuSide(Direction));
        std::erase_if(Orders,
                      [&](const auto& Item) { return Purpose && Item->GetRow().Purpose() != *Purpose; });
        Mark(Orders, SaveIfPossible([&] { GetDBModule().SetFutuReissued(FArbNo, Direction, Purpose); }));
    }
    Changed();
}

TBondEntrustList::TBondEntrustList(int ArbNo) : TEntrustList(ArbNo) {
    Load();
}

void TBondEntrustList::UpdateFromHost(std::string_view Code, std::string_view EntrustNo, IInterface* Record) {
    UpdateFromHost(EntrustDateToday(), Code, EntrustNo, Record);
}

bool TBondEntrustList::UpdateFromHost(std::string_view Date, std::string_view Code, std::string_view EntrustNo,
                                      IInterface* Record) {
    if (!Match(Date, Code, EntrustNo, Record))
        return false;
    Changed();
    return true;
}

bool TBondEntrustList::TakePush(TDateTime Came, IStockEntrustRecord& Record) {
    const std::string Code = Record.GetStockCode();
    const std::string EntrustNo = Record.GetEntrustNo();
    const TOrderTerms Terms = Vantrel::TermsOf(Record);
    const std::string Day = DayOfPush(Came, Code, EntrustNo, Terms);
    const bool Taken = UpdateFromHost(Day, Code, EntrustNo, &Record);
    NoteEntryTime(Day, Code, EntrustNo, Terms.Time);
    return Taken && Day == EntrustDateToday();
}

void TBondEntrustList::GetCancelPackage(IWithdrawPackage& Package, bool Sell) {
    for (const TRow& Order : OpenOrders(BondSide(Sell))) {
        const auto Cancel = Package.NewItem();
        Cancel->SetExchangeType({&Order.ExchangeType, 1});
        Cancel->SetStockCode(Order.StockCode);
        Cancel->SetEntrustNo(Order.EntrustNo);
    }
}

TReEntrustLeg TBondEntrustList::PlanReissue(TArbSide Side, bool CancelFirst) const {
    return Plan(Side, CancelFirst, [](const TRow&) { return true; });
}

void TBondEntrustList::MarkReissued(bool Sell) {
    {
        const std::scoped_lock Guard(ListLock());
        Mark(UnReissuedOrders(BondSide(Sell)),
             SaveIfPossible([&] { GetDBModule().SetStockReissued(FArbNo, Sell); }));
    }
    Changed();
}

} // namespace Vantrel::Bond
