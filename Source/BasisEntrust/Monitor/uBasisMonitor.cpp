/*
 * Feeds the day's futures contracts with their own quotes and the index's, and watches whether
 * both feeds keep moving. The contracts are built right after construction; Start then loads their
 * parameters and registers for quotes. OnQuota sends each quote down one of two paths, futures or
 * index. Each path first updates the feed watch and then the prices, and listeners are told only
 * of a change. The futures path also chooses the main contract, the only one whose quotes feed the
 * futures watch. After ShutDown, Start has no effect.
 */
#include "uBasisMonitor.h"

#include "uBasisCommon.h"
#include "uBasisMonitorFactory.h"
#include "uBasisMonitorItem.h"
#include "uCodeTables.h"
#include "uEnumerable.h"
#include "uFutureLogicIntf.h"
#include "uIndexContracts.h"
#include "uLogs.h"

#include <algorithm>

namespace Vantrel::Basis {
namespace {

constexpr std::string_view LogSource = "TBasisMonitor";

// Index quotes count the minutes of the stock session.
constexpr int CallAuctionMinute = 238;
constexpr int SessionMinutes = 240;

// The futures open this much before the stocks, and their quotes count minutes from 1.
constexpr int FuturesHeadStartSeconds = 900;
constexpr int SecondsPerMinute = 60;

constexpr TPriceUnit IndexUnit{.Decimals = 2, .Step = 0};

// Presents the contracts as an enumerable. Its reference keeps the monitor alive for as long as
// the enumerable is in use.
class TBasisMonitorEnumerable final : public TEnumerable {
public:
    explicit TBasisMonitorEnumerable(Ref<IBasisMonitor> Monitor) : FMonitor(std::move(Monitor)) {}

    int GetCount() override { return FMonitor->GetCount(); }
    Ref<IInterface> GetItem(int Index) override { return FMonitor->GetItem(Index); }

private:
    const Ref<IBasisMonitor> FMonitor;
};

} // namespace

Ref<IBasisMonitor> CreateBasisMonitor(Ref<IBasisControllor> Controllor) {
    return Make<TBasisMonitor>(std::move(Controllor));
}

TBasisMonitor::TBasisMonitor(Ref<IBasisControllor> Controllor)
    : FControllor(std::move(Controllor)), FRegQuota(CreateRegQuota(TDeliveryMode::Direct)) {}

// Each request for IEnumerable makes a new object; other interfaces are left to the notifier.
Ref<IInterface> TBasisMonitor::QueryInterface(const TGuid& Wanted) {
    if (Wanted == IEnumerable::IID)
        return Make<TBasisMonitorEnumerable>(this);
    return FNotifier.Query(Wanted);
}

// The one place that adds to FItems. It runs before any quote is registered, which is why the
// other methods can walk the list without a lock.
void TBasisMonitor::BuildItems() {
    for (TListedContract& Contract : GetContractCodes(ServerSystemTime()))
        FItems.emplace_back(Make<TBasisMonitorItem>(FControllor, std::move(Contract.Code), Contract.Kind));
}

void TBasisMonitor::Start() {
    if (FShutDown)
        return;
    // The parameters come before the registration, so that the first quote already finds them
    // loaded.
    LoadParams();
    RegisterQuotes();
}

void TBasisMonitor::ShutDown() {
    // The flag is set before the closing, so that a later Start does not register again.
    // BeforeDestruction calls this too, so it may run more than once.
    FShutDown = true;
    FRegQuota->Close();
}

void TBasisMonitor::RegisterQuotes() {
    TStrings Codes;
    GetCodes(&Codes);
    // The handler and the log are set before the codes are registered, so that no early quote
    // finds them unset.
    FRegQuota->SetOnQuota(Delegate<&TBasisMonitor::OnQuota>(this));
    FRegQuota->SetLog(FControllor->GetBizLog());
    FRegQuota->AddWatchCode(Codes.front());
    FRegQuota->AddWatchCode(SpotIndexCode);
    FRegQuota->RegList(Codes, FUTURES_MARKET, true);
    FRegQuota->Reg(SpotIndexCode, STOCK_MARKET, true);
}

Ref<IBasisMonitorItem> TBasisMonitor::GetItem(int Index) {
    // An index out of range gives null, not an error.
    return Index >= 0 && Index < GetCount() ? FItems[static_cast<std::size_t>(Index)] : nullptr;
}

// Null for a code that is not among the day's contracts; callers rely on this to ignore such
// quotes.
Ref<IBasisMonitorItem> TBasisMonitor::FindItem(std::string_view Code) {
    for (const auto& Item : FItems)
        if (IsSameText(Item->GetCode(), Code))
            return Item;
    return nullptr;
}

int TBasisMonitor::GetCodes(TStrings* Codes) {
    if (!Codes)
        return 0;
    Codes->clear();
    for (const auto& Item : FItems)
        Codes->push_back(Item->GetCode());
    return GetCount();
}

void TBasisMonitor::LoadParams() {
    for (const auto& Item : FItems)
        Item->LoadParams();
}

void TBasisMonitor::RefreshItems() {
    for (const auto& Item : FItems)
        Item->Refresh();
}

// Quotes of other kinds are ignored. Exceptions are logged here and not let out to the host's
// quote thread, so one bad quote does not stop the next. The feed check runs before the prices are
// set, so a listener told of the change already sees the main contract this quote led to.
void TBasisMonitor::OnQuota(const TQuoteRec& Rec) {
    const TStopwatch Stopwatch;
    try {
        if (IsFuturesKind(Rec.Key.Kind)) {
            CheckFutuFeed(Rec);
            SetFutuQuote(Rec);
        } else if (IsStockIndexKind(Rec.Key.Kind)) {
            CheckIndexFeed(Rec);
            SetIndexQuote(Rec);
        }
    } catch (const std::exception& Error) {
        DebugLogFmt(LogSource, "OnQuota: ACode: %s 异常: %s", Rec.Key.CodeText(), Error.what());
    }
    if (IsDebugLogOn())
        TBasisCommon::Log(
            Format("TBasisMonitor.OnQuota end code: %s 用时=%d", Rec.Key.CodeText(), Stopwatch.ElapsedMs()));
}

void TBasisMonitor::SetFutuQuote(const TQuoteRec& Rec) {
    const auto Logic = FControllor->GetFutureLogic();
    const auto Item = FindItem(Rec.Key.CodeText());
    if (!Logic || !Item)
        return;
    const auto Price = [&](TPriceKind Kind) { return Logic->GetQuotePrice(Rec, Kind); };
    // The listener is given the contract itself, since a futures quote concerns that one only.
    if (Item->SetFutuPrice(Price(TPriceKind::Last), Price(TPriceKind::Bid1), Price(TPriceKind::Ask1),
                           Price(TPriceKind::PrevClose)))
        FNotifier.Notify(TChangeKind::Quote, Item.Get());
}

void TBasisMonitor::SetIndexQuote(const TQuoteRec& Rec) {
    const Currency Price = TBasisCommon::GetQuotePrice(&Rec, TPriceKind::Last, IndexUnit);
    const Currency PreClose = TBasisCommon::GetQuotePrice(&Rec, TPriceKind::PrevClose, IndexUnit);
    bool Changed = false;
    for (const auto& Item : FItems)
        Changed = Item->SetIndexPrice(Price, PreClose) || Changed;
    // One notice for the whole monitor, because the index price is shared by all contracts.
    if (Changed)
        FNotifier.Notify(TChangeKind::Quote, this);
}

void TBasisMonitor::CheckIndexFeed(const TQuoteRec& Rec) {
    FIndexQuoteTick = GetTickCountEx();
    // Minutes 1 to 239 count as trading. Of these, 238 and 239 are also the call auction: 237 is
    // trading only, and 240 is neither.
    FInTrading = Rec.Minute > 0 && Rec.Minute < SessionMinutes;
    NotifyCallAuction(Rec.Minute >= CallAuctionMinute && Rec.Minute < SessionMinutes);

    const int Limit = FControllor->GetFutuBasisCount();
    const auto Verdict = FIndexFeed.CheckFeed(TFeedWatchdog::IndexSnapshot(Rec), Limit);
    // Renewed with each stale quote but not emptied on recovery, so the text says something about
    // the present only while IsIndexFeedStale is true.
    if (Verdict.Stale)
        FIndexStaleText.Set(Format("成交量：%d 次：%d", int{Rec.Prices.Volume}, Verdict.Repeats));
    // Written only when the verdict turns, so a feed that stays stale gives one log line and not
    // one per quote.
    if (Verdict.Changed && Verdict.Stale)
        WriteBizLog(*FControllor, Format("沪深300指数成交量连续%d次没发生变化 ", Limit), TLogLevel::Abnormal);
    else if (Verdict.Changed)
        WriteBizLog(*FControllor, "沪深300指数正常", TLogLevel::Progress);
}

void TBasisMonitor::NotifyCallAuction(bool InAuction) {
    // The exchange tests and sets in one step. If two threads report the same phase, only one of
    // them sees the change and writes the log line.
    if (FCallAuction.exchange(InAuction) == InAuction)
        return;
    if (InAuction)
        WriteBizLog(*FControllor, "进入集合竞价阶段 ", TLogLevel::Abnormal);
    else
        WriteBizLog(*FControllor, "集合竞价阶段结束 ", TLogLevel::Progress);
}

void TBasisMonitor::CheckFutuFeed(const TQuoteRec& Rec) {
    FFutuQuoteTick = GetTickCountEx();
    // Read before the choice, so the quote that brings the first main contract is not itself
    // checked; the watch starts with a later quote.
    const bool HadMain = !GetMainCode().empty();
    if (!FMainSettled)
        ChooseMainContract(Rec);
    if (!HadMain)
        return;
    // Read again, because ChooseMainContract may just have given the role to another contract.
    const std::string MainCode = GetMainCode();
    if (!IsSameText(Rec.Key.CodeText(), MainCode))
        return;
    // Seconds since the stocks opened: minute 16, second 30 gives 15 * 60 + 30 - 900 = 30. An
    // earlier time is negative and wraps in the unsigned type: minute 1, second 0 gives -900,
    // stored as 64636.
    FMainQuoteSeconds =
        static_cast<std::uint16_t>((Rec.Minute - 1) * SecondsPerMinute + Rec.Second - FuturesHeadStartSeconds);

    const int Limit = FControllor->GetFutuCodeCount();
    const auto Verdict = FFutuFeed.CheckFeed(TFeedWatchdog::FuturesSnapshot(Rec), Limit);
    if (Verdict.Changed && Verdict.Stale)
        WriteBizLog(*FControllor, Format("期货主力合约%s行情状态连续%d次没发生变化 ", MainCode, Limit),
                    TLogLevel::Abnormal);
    else if (Verdict.Changed)
        WriteBizLog(*FControllor, "期货主力合约行情状态正常", TLogLevel::Progress);
}

// The most traded of the contracts that show a real order book, chosen as soon as one does: a contract locked
// at its limit, or one that the host does not quote, must not leave the feed unwatched all day. Until all of
// them show one, a later quote may hand the role on to a contract that has traded more; then the choice stays.
void TBasisMonitor::ChooseMainContract(const TQuoteRec& Rec) {
    const auto Quoted = FindItem(Rec.Key.CodeText());
    if (!Quoted)
        return;
    const TBookSide Bids = Rec.Prices.Bids;
    // The best bid must be above 0 and differ from the second. An empty book or two equal levels
    // does not count as ready, and until the choice is settled a later quote can take the
    // readiness back.
    Quoted->SetQuoteReady(Bids[0].Price > 0 && Bids[0].Price != Bids[1].Price);
    Quoted->SetVolume(Rec.Prices.Volume);

    // A contract that has not traded is never taken; of equals the first in list order is.
    Ref<IBasisMonitorItem> Main;
    // With volumes of 500 (not ready), 300 and 300 (both ready), the second contract wins: the
    // first is skipped and the third does not exceed 300.
    for (const auto& Item : FItems)
        if (Item->GetQuoteReady() && Item->GetVolume() > (Main ? Main->GetVolume() : 0))
            Main = Item;
    if (!Main)
        return;
    // Worked out before the return below, so that the choice also settles when the last contract
    // becomes ready without a change of role. From then on CheckFutuFeed no longer calls this
    // method.
    FMainSettled = std::ranges::all_of(FItems, &IBasisMonitorItem::GetQuoteReady);
    const std::string Former = GetMainCode();
    if (IsSameText(Former, Main->GetCode()))
        return;
    // At the first choice there is no former contract to demote. Demoting before promoting means a
    // reader may briefly see no main contract, but not two.
    if (const auto Demoted = FindItem(Former))
        Demoted->SetMainContract(false);
    Main->SetMainContract(true);
    // Published last, so whoever looks up the contract by this code finds its main flag already
    // set.
    FMainCode.Set(Main->GetCode());
}

} // namespace Vantrel::Basis
