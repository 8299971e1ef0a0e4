/*
 * Measures one record's futures and stock legs against that record's own orders. Each entry point
 * builds a short-lived TCheck and hands Judge the test to run; the test sums orders through
 * ProgressOf and, unless the record is futures-only, tallies basket members through CountMembers,
 * which also stores the counts. The live check then combines the verdict with the end of ordering,
 * notifies the record list and runs the next step, in that order. The hold check just stores its
 * verdict. No state survives a call except what was written to the record.
 */
#include "uTradeCompletion.h"

#include "uArbSteps.h"
#include "uBasisCommon.h"
#include "uControllorLog.h"
#include "uOrderValue.h"
#include "uPairMembers.h"
#include "uStockLogicIntf.h"
#include "uSystemFunc.h"

#include <algorithm>

namespace Vantrel::Basis::Completion {
namespace {

// A combination whose name contains this is the position itself.
constexpr std::string_view HeldCombName = "持仓组合";

// In the order of TStatistic.
constexpr std::array<std::string_view, StatisticCount> StatisticLabels{
    "CheckTradeFinished UpdateBizBalance: 次=",
    "UpdateAmount: 次=",
    "UpdateBusinessInfo: 次=",
    "DoEntrustUpdate: 次=",
    "DoUpdate: 次=",
    "HoldNotify: 次=",
    "FindHold: 次=",
    "FindEntrust: 次=",
    "GetEntrustFee: 次=",
    "GetLevelBalance: 次="};

struct TMemberState {
    std::string Code;
    TQuoteState State;
};
using TMemberStates = std::vector<TMemberState>;

struct TProgress {
    int Ordered = 0;
    int Filled = 0;

    // Also true for 0 of 0, so an item without orders leaves nothing open. IsFilled demands at
    // least one ordered unit: 0 of 0 fails it, 300 of 300 passes both.
    bool NothingOpen() const { return Ordered <= Filled; }
    bool IsFilled() const { return Ordered > 0 && NothingOpen(); }
};

class TCheck {
public:
    TCheck(IBasisControllor& Controllor, IHoldBasket& HoldBasket, TArbSide Direct, IBasisArbInfoItem& Record)
        : FControllor(Controllor), FHoldBasket(HoldBasket), FDirect(Direct), FRecord(Record) {}

    bool IsLiveTradeDone() {
        const TLeg Legs = FRecord.GetTradeAction();
        const bool FuturesDone = ProgressOf(FHoldBasket.GetFutuHold()).IsFilled();
        // A futures-only record returns before CountMembers, so its stored counts stay untouched.
        if (HasFutures(Legs) && IsFuturesOnly())
            return FuturesDone;
        // Runs before the legs are told apart, so the counts are stored even while the futures are
        // still open. Without a stock leg the list is empty: the member counts become 0, and the
        // false result is not used below.
        const bool StocksDone = CountMembers(HasStocks(Legs) ? LiveMembers() : TMemberStates());
        if (Legs == TLeg::Both)
            return FuturesDone && StocksDone;
        return Legs == TLeg::Futures ? FuturesDone : StocksDone;
    }

    bool IsHoldTradeDone() {
        const bool FuturesDone = ProgressOf(FHoldBasket.GetFutuHold()).NothingOpen();
        // CountMembers stands before FuturesDone because the && would otherwise skip it, and with
        // it the storing of the counts, while futures are open. NothingOpen is used here, so a
        // record without futures orders is not held up by them.
        return (IsFuturesOnly() || CountMembers(NamedMembers())) && FuturesDone;
    }

    // The record's own verdict when the check fails.
    bool Judge(bool (TCheck::*IsDone)()) {
        // A test may throw, as NamedMembers does for an unknown basket. Returning the stored flag
        // makes the caller start from the earlier verdict instead of a false one.
        try {
            Log(Format("检查交易编号: %s股票的完成情况", FRecord.GetName()));
            return (this->*IsDone)();
        } catch (const std::exception& Error) {
            ControllorLog("CheckTradeFinished 异常: %s", Error.what());
            return FRecord.GetIsFinished();
        }
    }

private:
    void Log(std::string_view Text) {
        WriteBizLog(FControllor, Text, TLogLevel::Progress, FControllor.GetEntrustListFlag());
    }

    bool IsFuturesOnly() { return FRecord.GetCombName().empty(); }

    bool IsRecordsOwn(IEntrustItem& Order) {
        return Order.GetDIR() == FDirect && IsSameText(Order.GetTradeId(), FRecord.GetName());
    }

    // What the record has ordered of the item on its side, and what of that is filled: the item's figures
    // also hold the orders of every other record, which may have filled what this one is still waiting for. A
    // rest that was cancelled or refused counts as ordered while the item still wants it ordered again.
    TProgress ProgressOf(const Ref<IHoldItem>& Item) {
        // Example: an order of 1000 with 400 dealt and 600 withdrawn adds 400 to both sums. If the
        // item still needs 600, Ordered ends at 1000 against 400 filled, so the trade stays open.
        // Without that need it would count as filled.
        TProgress Progress;
        bool HasOrders = false;
        // A null item yields an empty list, so HasOrders stays false and Item is not dereferenced
        // below.
        for (const auto& Order : Item ? Item->GetEntrusts() : std::vector<Ref<IEntrustItem>>()) {
            if (!IsRecordsOwn(*Order))
                continue;
            HasOrders = true;
            const int Deal = Order->GetDeal();
            Progress.Filled += Deal;
            // The lower bound of 0 keeps an order's share of Ordered from falling below its deal
            // when the parts add up to more than was entrusted.
            Progress.Ordered +=
                Deal + std::max(Order->GetEntrust() - Deal - Order->GetWithdraw() - Order->GetFeiDan(), 0);
        }
        // The need belongs to the whole item, so it is charged to this record only if the record
        // has ordered the item at all.
        if (HasOrders)
            Progress.Ordered += std::max(Item->GetEntrustAmountNeed(FDirect), 0);
        return Progress;
    }

    // An item that holds nothing and awaits nothing is no longer part of the position, unless this record
    // traded it.
    bool IsInPosition(IHoldItem& Item) {
        if (!Item.IsEmpty())
            return true;
        const auto Orders = Item.GetEntrusts();
        return std::ranges::any_of(Orders,
                                   [&](const Ref<IEntrustItem>& Order) { return IsRecordsOwn(*Order); });
    }

    TMemberStates LiveMembers() {
        TMemberStates Members;
        for (const auto& Member : LiveBasketOf(FControllor, FDirect)->GetMembersExt())
            Members.push_back({Member->GetCode(), Member->GetStatus()});
        return Members;
    }

    TMemberStates NamedMembers() {
        TMemberStates Members;
        const std::string Name = FRecord.GetCombName();
        // A substring is enough: such a name is never looked up in the basket list, and the
        // members come from the hold items instead.
        if (Name.find(HeldCombName) != std::string::npos) {
            for (const auto& Item : FHoldBasket.GetHoldItems())
                if (IsInPosition(*Item))
                    Members.push_back({Item->GetName(), Item->GetSTOCKSTATUS()});
            return Members;
        }
        const auto Basket = FControllor.GetBasketList()->FindBasket(Name);
        // Judge catches this before CountMembers has run, so both the counts and the verdict stay
        // as they were.
        if (!Basket)
            throw EControllorError(Format("There is no basket named %s", Name));
        for (const auto& Member : Basket->GetMembers())
            Members.push_back({Member->GetCode(), TBasisCommon::GetQuoteStateByCode(Member->GetCode())});
        return Members;
    }

    bool IsMemberFilled(const std::string& Code) {
        const auto Item = FHoldBasket.GetHoldItem(Code);
        const TProgress Progress = ProgressOf(Item);
        if (Item)
            Log(Format("code: %s; TotalEntrustAmount: %d; TotalDealAmount: %d", Code, Progress.Ordered,
                       Progress.Filled));
        // Without a hold item the progress is 0 of 0, which IsFilled rejects.
        return Progress.IsFilled();
    }

    // Stores the counts. The stocks are done when each member that was ordered is filled or cannot be, for
    // being at its price limit.
    bool CountMembers(const TMemberStates& Members) {
        int Filled = 0;
        int Blocked = 0;
        for (const auto& [Code, State] : Members) {
            // A suspended member is not even looked up. A member at its limit that is already
            // filled counts as filled and not as blocked as well, so nothing enters the sum below
            // twice.
            if (State != TQuoteState::Suspended && IsMemberFilled(Code))
                ++Filled;
            else if (State == BlockingLimit(FDirect))
                ++Blocked;
        }
        Log(Format("完成股票个数: %d", Filled));

        const auto CountOf = [&](TQuoteState State) {
            return static_cast<int>(std::ranges::count(Members, State, &TMemberState::State));
        };
        const int Ordered = FRecord.GetEntrustNum();
        // Orders may have filled more members than the record's number: 52 filled against 50
        // ordered is stored as 50.
        FRecord.SetFinishedNum(std::min(Filled, Ordered));
        FRecord.SetAllNum(static_cast<int>(Members.size()));
        FRecord.SetStopNum(CountOf(TQuoteState::Suspended));
        FRecord.SetUpNum(CountOf(TQuoteState::LimitUp));
        FRecord.SetDownNum(CountOf(TQuoteState::LimitDown));
        // With 50 ordered, 48 filled and 2 blocked the stocks are done. The first condition is
        // needed because 0 >= 0 would pass a record that ordered nothing.
        return Ordered > 0 && Filled + Blocked >= Ordered;
    }

    IBasisControllor& FControllor;
    IHoldBasket& FHoldBasket;
    const TArbSide FDirect;
    IBasisArbInfoItem& FRecord;
};

void LogStatistics(IBasisControllor& Controllor) {
    TStrings Pairs;
    for (const std::string_view Label : StatisticLabels) {
        // The number of pairs so far is the index of the current label, so each turn must push
        // exactly one pair and the labels must keep the order of the enumeration.
        const auto Work = static_cast<TStatistic>(Pairs.size());
        Pairs.push_back(Format("%s%d 时间=%d", Label, Controllor.GetStatisticCount(Work),
                               Controllor.GetStatisticTime(Work)));
    }
    ControllorLog("%s", Join(Pairs, " "));

    const auto Book = Controllor.GetHoldBasketList();
    if (const auto Logic = Controllor.GetStockLogic())
        ControllorLog("CheckTradeFinished OnFundEntrustChange次数: %d OnFundEntrustChangeAPC时间: %d"
                      " OnFundHoldChangeAPC: %d 确认时间: %d 成交时间: %d 增加委托时间: %d",
                      Book->GetPushCount(), Book->GetAPCTime(), Book->GetHoldAPCTime(), Logic->GetConfirmTime(),
                      Logic->GetDealTime(), Logic->GetAddEntrustTime());
}

} // namespace

void CheckTradeFinished(IBasisControllor& Controllor, TArbSteps& Steps, IHoldBasket& HoldBasket,
                        TArbSide Direct, IBasisArbInfoItem& Record) {
    const TStopwatch Stopwatch;
    ControllorLog("CheckTradeFinished begin %d", GetTickCountEx());
    // Set once: another thread's step must not see a record as finished whose ordering has not ended.
    const bool Done = TCheck(Controllor, HoldBasket, Direct, Record).Judge(&TCheck::IsLiveTradeDone);
    Record.SetIsFinished(Done && Record.GetIsEntrustEnd());
    // Follows the setting of the flag, so a subscriber that reads the record finds the new
    // verdict.
    if (const auto Records = HoldBasket.GetArbInfoList())
        Records->NotifyChange(TChangeKind::Modified, &Record);
    // Runs whatever the verdict was; the step gets the record with its flag and counts already
    // updated.
    Steps.DoArbStep(HoldBasket, Record);

    // The figures below are about stock orders.
    if (HasFutures(Record.GetTradeAction()) && Record.GetCombName().empty())
        return;
    ControllorLog("CheckTradeFinished end %d 用时=%d", GetTickCountEx(), Stopwatch.ElapsedMs());
    if (IsDebugLogOn())
        LogStatistics(Controllor);
}

void CheckHoldTradeFinished(IBasisControllor& Controllor, IHoldBasket& HoldBasket, TArbSide Direct,
                            IBasisArbInfoItem& Record) {
    // Unlike the live check, this does not ask whether ordering has ended.
    Record.SetIsFinished(TCheck(Controllor, HoldBasket, Direct, Record).Judge(&TCheck::IsHoldTradeDone));
}

} // namespace Vantrel::Basis::Completion
