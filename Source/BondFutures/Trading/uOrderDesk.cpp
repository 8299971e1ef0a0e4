/*
 * Sends, cancels and re-orders the bond and futures legs of an arbitrage record. An order is
 * priced or checked, sent while its record's order list is locked, and entered in that list before
 * the lock goes, so that a push about it finds it there. Orders for both legs are judged before
 * the first is sent, and bonds go before futures, except in a re-order, where futures go first. A
 * re-order reads the cancelled remainders, places them and has them marked as replaced under one
 * hold of each list's lock. Refusals are written to the business log, and the replies tell the
 * caller whether the host accepted.
 */
#include "uOrderDesk.h"

#include "uBasisCommon.h"
#include "uClock.h"
#include "uCodeTables.h"
#include "uFutuFees.h"
#include "uHostEntries.h"
#include "uLegTiming.h"
#include "uLogs.h"
#include "uOrderPrice.h"
#include "uSystemFunc.h"

namespace Vantrel::Bond {
namespace {

constexpr std::string_view LogSource = "TVantrelControllor";

THostReply NoFutuAccount() {
    return {false, "期货账户未登录"};
}
THostReply NoStockAccount() {
    return {false, "股票账户未登录"};
}
// An order without its record could be neither followed nor undone, so it does not go out.
THostReply NoRecord(int ArbNo) {
    return {false, Format("套利记录%d不存在，委托无法记录", ArbNo)};
}

// Throws on a value outside the enumeration. The code after it tests for one side and takes
// anything else as the other, so a stray value would trade in a wrong direction.
void CheckSide(TArbSide Side) {
    if (Side != TArbSide::Open && Side != TArbSide::Close)
        throw Exception("TBasisControllor.DoEntrust: Invalid Direct.");
}

TOpenClose DirectionOf(TArbSide Side) {
    return Side == TArbSide::Open ? TOpenClose::Open : TOpenClose::Close;
}

// Holds the list of a record, if there is a record.
template <class TList>
std::unique_lock<TCriticalSection> Hold(TBondArbDataItem* Record, TList& (TBondArbDataItem::*Orders)()) {
    // Without a record the result owns no mutex, so callers can hold it first and test the record
    // afterwards. A re-order holds the lock already when the sending takes it again on the same
    // thread, so it has to be one that nests.
    return Record ? std::unique_lock((Record->*Orders)().ListLock()) : std::unique_lock<TCriticalSection>();
}

// Bonds are bought in whole lots, and sold as they are held.
int BondAmountSent(TArbSide Side, int Amount) {
    return Side == TArbSide::Open ? TBasisCommon::RoundLot(Amount, true) : Amount;
}

// Used for checking as well as for pricing, so that the quantity judged is the rounded one that is
// sent.
TStockLeg BondLegOf(const TLegOrder& Order, std::optional<Currency> Priced = {}) {
    return {Order.Code, Order.Side == TArbSide::Open ? TBuySell::Buy : TBuySell::Sell,
            BondAmountSent(Order.Side, Order.Amount), Order.Rec, Priced};
}

void FillBondOrder(IEntrustPackItem& Item, const TLegOrder& Order, std::optional<Currency> Priced,
                   IBusinessLogicIntf& Logic) {
    const bool Buy = Order.Side == TArbSide::Open;
    // A code that is not found leaves exchange type and name empty, and the order is filled in all
    // the same.
    const auto Bond = TBasisCommon::GetStockInfo(Order.Code);
    const std::string ExchangeType = Bond ? Bond->GetExchangeType() : std::string();
    Item.SetExchangeType(ExchangeType);
    Item.SetStockAccount(HolderAccount(&Logic, ExchangeType));
    Item.SetStockCode(Order.Code);
    Item.SetStockName(Bond ? Bond->GetName() : std::string());
    Item.SetEntrustPrice(StockLegPrice(BondLegOf(Order, Priced)));
    Item.SetEntrustAmount(BondAmountSent(Order.Side, Order.Amount));
    Item.SetEntrustBs(DirectionChar(Buy ? TBuySell::Buy : TBuySell::Sell));
    Item.SetEntrustProp(Order.Rec.BondLevel == TPriceKind::Market ? "" : LimitEntrustProp);
}

// Read after the host has answered, when the package holds the order's number and status. The day
// is not in it and is handed to the list separately.
TBondEntrustRow RowOf(IEntrustPackItem& Item) {
    TBondEntrustRow Row;
    Row.EntrustNo = Item.GetEntrustNo();
    Row.ReportNo = Item.GetReportNo();
    Row.StockCode = Item.GetStockCode();
    Row.StockName = Item.GetStockName();
    Row.ExchangeType = FirstChar(Item.GetExchangeType());
    Row.EntrustBs = FirstChar(Item.GetEntrustBs());
    Row.EntrustPrice = Item.GetEntrustPrice();
    Row.EntrustAmount = Item.GetEntrustAmount();
    Row.EntrustStatus = FirstChar(Item.GetEntrustStatus());
    Row.StockAccount = Item.GetStockAccount();
    return Row;
}

// With all that was sent, so that the order counts and can be cancelled even before the host has reported it.
TFutuEntrustRow RowOf(const TFuturesOrder& Sent, int EntrustNo, std::string_view CombinId) {
    TFutuEntrustRow Row;
    Row.EntrustNo = IntToStr(EntrustNo);
    Row.ContractCode = Sent.Code;
    Row.FuturesDirection = Sent.Direction;
    Row.FutuEntrustPrice = Sent.Price;
    Row.EntrustBs = Sent.EntrustBs;
    Row.HedgeType = Sent.HedgeType;
    Row.EntrustAmount = Sent.Amount;
    Row.CombinId = CombinId;
    return Row;
}

// Acceptance means only that the request to cancel went out. The cancelled amount comes with a
// later report, so nothing is marked or counted here.
std::string CancelText(const THostReply& Reply) {
    return Reply ? "撤单命令已发出" : "失败" + Reply.ErrorText;
}

TLogLevel CancelLevel(const THostReply& Reply) {
    return Reply ? TLogLevel::Cancelled : TLogLevel::Failure;
}

} // namespace

// Without a business log the text is dropped; no order depends on its being written.
void TOrderDesk::Log(TLogLevel Level, std::string_view Pattern, TFormatArgs Args) {
    if (const auto BizLog = FControllor.GetLog())
        BizLog->Write(Pattern, Args, Level);
}

THostReply TOrderDesk::PlaceFutures(const TLegOrder& Order, std::optional<Currency> Priced) {
    CheckSide(Order.Side);
    const auto Logic = FutureLogicOf(FControllor);
    if (!Logic) {
        Log(TLogLevel::Failure, "委托失败！失败原因：%s", {NoFutuAccount().ErrorText});
        return NoFutuAccount();
    }
    const auto Sent = PriceFutures(Order, *Logic, Priced);
    // Without a usable price the reply is a refusal with no text, and nothing is sent.
    return Sent ? SendFutures(Order, *Sent, *Logic) : THostReply();
}

// Works out the order without sending it. Empty when the price that was looked up cannot be used.
std::optional<TFuturesOrder> TOrderDesk::PriceFutures(const TLegOrder& Order, IFutureBizLogic& Logic,
                                                      std::optional<Currency> Priced) {
    // Futures are the short leg: sold to open the arbitrage and bought back to close it, the
    // reverse of the bonds.
    const bool Buy = Order.Side == TArbSide::Close;
    const Currency Price =
        Priced ? *Priced : GetFutuEntrustPrice(Logic, Order.Code, Order.Rec, Buy, FControllor.GetLog().Get());
    // A price that was handed in is neither looked up nor tested again, so that an order goes out
    // at the one it was judged by.
    if (!Priced && !IsFutuPriceUsable(Order.Rec, Price))
        return std::nullopt;
    return TFuturesOrder{Order.Code,
                         Order.Amount,
                         Price,
                         Buy ? TBuySell::Buy : TBuySell::Sell,
                         DirectionOf(Order.Side),
                         Order.Purpose.HedgeType};
}

// Where the host lists the position neither as a hedge nor as speculation, the last figure that it pushed
// counts.
TFuturesVerdict TOrderDesk::CheckFutures(const TLegOrder& Order, IFutureBizLogic& Logic) {
    const bool Buy = Order.Side == TArbSide::Close;
    TFuturesLeg Leg{Order.Code,
                    Order.Rec,
                    Buy ? TBuySell::Buy : TBuySell::Sell,
                    DirectionOf(Order.Side),
                    Order.Amount,
                    Order.Purpose.HedgeType};
    // The record is looked up when the check asks for the figure, not now; 0 lots count as
    // closable if it is gone by then.
    Leg.UnlistedClosable = [this, ArbNo = Order.ArbNo] {
        const auto Record = FRecords.FindRecord(ArbNo);
        return Record ? Record->GetFutuAccountHold() : 0;
    };
    Leg.Fees = FutuFeeListOf(FControllor.GetFutuAccount().Get());
    return CheckFuturesLeg(Logic, Leg, FControllor.GetLog().Get());
}

// A missing login comes back as a refusal with its text, so callers treat it like one by the check
// itself.
TStockVerdict TOrderDesk::CheckBond(const TLegOrder& Order) {
    const auto Logic = StockLogicOf(FControllor);
    if (!Logic)
        return {{}, NoStockAccount().ErrorText};
    TStockLeg Leg = BondLegOf(Order);
    Leg.Fees = FeeListOf(FControllor.GetStockAccount().Get());
    return CheckStockLeg(Logic.Get(), Leg);
}

// Where the check has already logged its reason, the reply carries no text and the refusal is not
// logged a second time.
THostReply TOrderDesk::RefuseFutures(const TFuturesVerdict& Verdict) {
    if (Verdict.Logged)
        return {};
    Log(TLogLevel::Failure, "委托失败！失败原因：%s", {Verdict.Refusal});
    return {false, Verdict.Refusal};
}

THostReply TOrderDesk::RefuseBond(const TStockVerdict& Verdict) {
    Log(TLogLevel::Failure, "失败原因：" + Verdict.Refusal);
    return {false, Verdict.Refusal};
}

THostReply TOrderDesk::SendFutures(const TLegOrder& Order, const TFuturesOrder& Sent, IFutureBizLogic& Logic) {
    Log(TLogLevel::Success, "期货委托：%s, %s, %s, %d, %.3f",
        {Sent.Code, NameIn(DIRECTION_NAMES, Sent.EntrustBs), NameIn(OPEN_CLOSE_NAMES, Sent.Direction),
         Sent.Amount, Sent.Price});

    THostReply Reply;
    try {
        // Nothing reaches the host before the record is found and its list is held. Without a
        // record the reply is a refusal and Entrust is not called.
        const auto Record = FRecords.ExpectOrder(Order.ArbNo, Order.Code);
        const auto Held = Hold(Record.Get(), &TBondArbDataItem::FutuOrders);
        // Taken after waiting for the lock and before the host is called: a time from after the
        // answer could lie past a midnight that the order did not.
        const TDateTime SentAt = Clock::Now();
        Reply = Record ? Logic.Entrust(Sent) : NoRecord(Order.ArbNo);
        if (!Reply) {
            Log(TLogLevel::Failure, "委托失败！失败原因：%s", {Reply.ErrorText});
            return Reply;
        }
        // The reply does not carry the number, so it is fetched before another order goes out
        // through the same logic.
        const int EntrustNo = Logic.GetLastEntrustNo();
        Log(TLogLevel::Success, "委托成功，委托号：%d", {EntrustNo});
        RecordFutures(*Record, Order, Sent, EntrustNo, SentAt, Logic);
    } catch (const std::exception& Error) {
        Log(TLogLevel::Failure, "期货委托异常：%s", {Error.what()});
    }
    // After an exception this is the reply as it stood. One from Entrust leaves the initial
    // refusal; one from the recording leaves the acceptance, because the order is live at the host
    // and must not be sent again.
    return Reply;
}

// Remainders are marked before their replacement is listed: the host may have cancelled that one already, and
// it must not be taken for replaced too.
void TOrderDesk::RecordFutures(TBondArbDataItem& Record, const TLegOrder& Order, const TFuturesOrder& Sent,
                               int EntrustNo, TDateTime SentAt, IFutureBizLogic& Logic) {
    TFutuEntrustList& Orders = Record.FutuOrders();
    AnnounceIfFirst(Record);
    // Only remainders of this order's purpose are marked. Those of other purposes have orders of
    // their own coming and stay owed until then.
    if (Order.Replaces)
        Orders.MarkReissued(Sent.Direction, Order.Purpose);
    // The host's list may not show the order yet. Its day is then worked out from the time of
    // sending, and the row holds just what was sent.
    const auto HostOrders = Logic.GetEntrustList();
    const auto Reported = HostOrders ? HostOrders->FindEntrust(EntrustNo) : nullptr;
    // The host dates its futures orders by the day on which the exchange took them, which may already be the
    // next one.
    const std::string Dated = Reported && Reported->GetEntrustDate() != 0
                                  ? IntToStr(Reported->GetEntrustDate())
                                  : EntrustDateOf(SentAt, Reported && Reported->GetEntrustTime() > 0
                                                              ? std::optional(Reported->GetEntrustTime())
                                                              : std::nullopt);
    // The order must be listed before the report is applied, and under the same day, since the
    // report finds it by day, code and number.
    Orders.Record(RowOf(Sent, EntrustNo, Order.Purpose.CombinId), Dated);
    if (Reported)
        Orders.UpdateFromHost(Dated, Sent.Code, IntToStr(EntrustNo), Reported.Get());
    else
        Orders.Changed();
}

THostReply TOrderDesk::PlaceBond(const TLegOrder& Order) {
    return PlaceBond(Order, std::nullopt);
}

// SendBond logs none of its refusals; they are logged here, once, from the reply.
THostReply TOrderDesk::PlaceBond(const TLegOrder& Order, std::optional<Currency> Priced) {
    CheckSide(Order.Side);
    DebugLogFmt(LogSource, "国债套利国债委托开始: %d", GetTickCountEx());
    Log(TLogLevel::Success, Order.Side == TArbSide::Open ? "国债买入：委托开始" : "国债卖出：委托开始");
    THostReply Reply = SendBond(Order, Priced);
    if (!Reply)
        Log(TLogLevel::Failure, "失败原因：" + Reply.ErrorText);
    return Reply;
}

THostReply TOrderDesk::SendBond(const TLegOrder& Order, std::optional<Currency> Priced) {
    const auto Logic = StockLogicOf(FControllor);
    if (!Logic)
        return NoStockAccount();
    // Without a package there is nothing to send, and the refusal has no text.
    const auto Package = TTradingEntry::DataByIDAs<IDataList2529>();
    if (!Package)
        return {};
    // Filled in before the lock is taken, so pushes to the list need not wait for the look-ups of
    // a single order.
    FillBondOrder(*Package->NewItem(), Order, Priced, *Logic);

    const auto Record = FRecords.ExpectOrder(Order.ArbNo, Order.Code);
    const auto Held = Hold(Record.Get(), &TBondArbDataItem::BondOrders);
    if (!Record)
        return NoRecord(Order.ArbNo);
    const TDateTime SentAt = Clock::Now();
    // The host's numbers come back in the same package, from which RecordBonds reads them. A
    // refused batch leaves no trace in the list, and remainders that it was to replace stay owed.
    THostReply Reply = Logic->BatchEntrust(*Package);
    if (Reply)
        RecordBonds(*Record, Order, *Package, SentAt);
    return Reply;
}

// A bond order carries no date: the host's entry time tells the day of one sent a moment before midnight.
void TOrderDesk::RecordBonds(TBondArbDataItem& Record, const TLegOrder& Order, IDataList2529& Package,
                             TDateTime SentAt) {
    TBondEntrustList& Orders = Record.BondOrders();
    AnnounceIfFirst(Record);
    // Bond orders have no purpose, so the whole side's remainders are marked: true stands for
    // sales, the closing side.
    if (Order.Replaces)
        Orders.MarkReissued(Order.Side == TArbSide::Close);
    for (int Index = 0; Index < Package.GetCount(); ++Index) {
        const auto Item = Package.GetItem(Index);
        // An order sent at 23:59:58 and answered after midnight is dated the next day if the host
        // entered it at 000001, and the day of sending if at 235959. Without an entry time 0 is
        // recorded, which the list takes as unknown.
        const std::optional<int> Time = EntryTimeIn(Item->GetEntrustTime());
        Orders.Record(RowOf(*Item), EntrustDateOf(SentAt, Time), Time.value_or(0));
    }
    // Told once after the loop, so that the handlers find the whole batch listed.
    Orders.Changed();
}

// The frames show a record from its first order on.
void TOrderDesk::AnnounceIfFirst(TBondArbDataItem& Record) {
    // Asked before the new order is listed, which is why both recording functions call this first;
    // afterwards the record would already have an order.
    if (!Record.HasEntrusts())
        FRecords.Notify(TChangeKind::Added, &Record);
}

THostReply TOrderDesk::PlaceBoth(const TLegOrder& Bond, const TLegOrder& Futures) {
    DebugLogFmt(LogSource, "国债套利双边委托开始: %d", GetTickCountEx());
    CheckSide(Futures.Side);
    // Bonds are not traded for a hedge that is known to be impossible, nor futures sold against bonds that
    // cannot be bought. The legs are judged in the order in which they go, so that a pair of which both would
    // be refused is refused for its bonds, as the exchange would refuse it. Each leg goes out at the price it
    // was judged by.
    const TStockVerdict Bonds = CheckBond(Bond);
    // Up to the sending of the bonds a refusal leaves both legs untouched.
    if (!Bonds)
        return RefuseBond(Bonds);
    const auto Logic = FutureLogicOf(FControllor);
    if (!Logic) {
        Log(TLogLevel::Failure, "失败原因：" + NoFutuAccount().ErrorText);
        return NoFutuAccount();
    }
    const TFuturesVerdict Hedge = CheckFutures(Futures, *Logic);
    if (!Hedge)
        return RefuseFutures(Hedge);
    const THostReply Reply = PlaceBond(Bond, Bonds.Price);
    if (!Reply)
        return Reply;
    // The order is sent just as the check returned it, without being priced anew.
    THostReply Hedged = SendFutures(Futures, Hedge.Order, *Logic);
    // The bonds are not withdrawn here. A refusal from this function can therefore mean that one
    // leg is at the exchange, which the text tells the trader.
    if (!Hedged)
        Log(TLogLevel::Failure, "国债已委托，期货委托失败！");
    return Hedged;
}

bool TOrderDesk::Cancel(int ArbNo, TArbSide Side, const std::optional<TOrderPurpose>& Only) {
    CheckSide(Side);
    const auto Record = FRecords.FindRecord(ArbNo);
    if (!Record)
        return false;
    FRecords.ConnectAccounts();
    const bool FuturesSent = CancelFutures(*Record, Side, Only);
    // CancelBonds stands first on purpose: behind a true FuturesSent the || would skip it, and the
    // bonds would stay on the book. True means that at least one leg had a request accepted. Only
    // narrows the futures; bonds are cancelled for the whole side.
    return CancelBonds(*Record, Side) || FuturesSent;
}

bool TOrderDesk::CancelFutures(TBondArbDataItem& Record, TArbSide Side,
                               const std::optional<TOrderPurpose>& Only) {
    const TStrings Numbers = Record.FutuOrders().GetCancelList(DirectionOf(Side), Only);
    if (Numbers.empty()) {
        Log(TLogLevel::Cancelled, "期货" + Record.GetFutuCode() + "无可撤委托！");
        return false;
    }

    Log(TLogLevel::Progress, "期货开始撤单");
    const auto Logic = FutureLogicOf(FControllor);
    // Read for the states alone. The numbers were read earlier, so an order may have ended since
    // and be missing here; it is then noted as Reported.
    const std::vector<TFutuEntrustRow> Shown = Record.FutuOrders().OpenOrders(Side);
    TCancelsSent& Sent = TCancelsSent::Instance();
    THostReply Overall;
    for (const std::string& Number : Numbers) {
        const int EntrustNo = StrToIntDef(Number);
        const auto Order = std::ranges::find(Shown, Number, &TFutuEntrustRow::EntrustNo);
        // Noted before the request goes out, since the answer can be pushed while the call is
        // still running; Sent then adds whether the host accepted it.
        Sent.Sending(FutuAccountID(), Number,
                     Order != Shown.end() ? Order->EntrustStatus : TEntrustState::Reported);
        const THostReply Reply = Logic ? Logic->CancelEntrust(EntrustNo) : NoFutuAccount();
        Sent.Sent(FutuAccountID(), Number, Reply.Accepted);
        Log(CancelLevel(Reply), "委托号%d 撤单%s", {EntrustNo, CancelText(Reply)});
        // One accepted request makes the whole a success. The reasons of the refused ones are in
        // their own log lines, so the closing line has none.
        Overall.Accepted |= Reply.Accepted;
    }
    Log(CancelLevel(Overall), "期货撤单结果：%s", {CancelText(Overall)});
    return Overall.Accepted;
}

bool TOrderDesk::CancelBonds(TBondArbDataItem& Record, TArbSide Side) {
    const auto Package = TTradingEntry::DataByIDAs<IWithdrawPackage>();
    if (!Package)
        return false;

    Log(TLogLevel::Progress, "国债开始撤单");
    const std::vector<TBondEntrustRow> Orders = Record.BondOrders().OpenOrders(Side);
    Record.BondOrders().GetCancelPackage(*Package, Side == TArbSide::Close);
    if (Package->GetCount() == 0) {
        Log(TLogLevel::Cancelled, "国债" + Record.GetStockCode() + "无可撤委托！");
        return false;
    }
    const auto Logic = StockLogicOf(FControllor);
    TCancelsSent& Sent = TCancelsSent::Instance();
    // The package goes as one batch with one reply, but the requests are noted order by order, as
    // each order is answered separately. The reply then holds for all of them.
    for (const TBondEntrustRow& Order : Orders)
        Sent.Sending(StockAccountID(), Order.EntrustNo, EntrustStateIndexOfChar({&Order.EntrustStatus, 1}));
    const THostReply Reply = Logic ? Logic->BatchCancel(*Package) : NoStockAccount();
    for (const TBondEntrustRow& Order : Orders)
        Sent.Sent(StockAccountID(), Order.EntrustNo, Reply.Accepted);
    Log(CancelLevel(Reply), "国债撤单结果：%s", {CancelText(Reply)});
    return Reply.Accepted;
}

bool TOrderDesk::Replace(int ArbNo, TArbSide Side, const TPriceLevelRec& Rec,
                         const std::optional<TOrderPurpose>& Only) {
    CheckSide(Side);
    const auto Record = FRecords.FindRecord(ArbNo);
    // Carries the checked prices to the placing. They stay empty when only one leg has something
    // to place, which then looks up its own.
    TCheckedPrices Checked;
    // The order of the tests matters: the record must exist before it is used, and remainders are
    // worth checking only when no answer is outstanding that could change them.
    if (!Record || !AreLegsAnswered(*Record, Side, Only, true) ||
        !CheckReplacement(*Record, Side, Rec, Only, Checked))
        return false;
    // Three outcomes: empty when there was nothing to place, true when everything was accepted,
    // false when something was refused. Only false stops the bonds; a futures leg without
    // remainders does not.
    const auto Futures = ReplaceFutures(*Record, Side, Rec, Only, Checked.Futures);
    // Bonds placed again without their futures would be a leg alone.
    if (Futures == false) {
        Log(TLogLevel::Failure, "期货补单失败，国债不补单！");
        return false;
    }
    const auto Bonds = ReplaceBonds(*Record, Side, Rec, Checked.Bonds);
    if (Futures == true && Bonds == false)
        Log(TLogLevel::Failure, "期货已补单，国债补单失败！");
    // At least one leg must have had something to place, and neither may have failed. Futures true
    // with bonds empty gives true; both empty gives false, as does true with false.
    return (Futures || Bonds) && Futures.value_or(true) && Bonds.value_or(true);
}

// Cancel requests are noted under this ID, and AreLegsAnswered names its orders by it, so both
// must take it from here. Empty without an account.
std::string TOrderDesk::FutuAccountID() {
    const auto Account = FControllor.GetFutuAccount();
    return Account ? Account->GetAccountID() : std::string();
}

std::string TOrderDesk::StockAccountID() {
    const auto Account = FControllor.GetStockAccount();
    return Account ? Account->GetAccountID() : std::string();
}

// A record that does not exist has no order to wait for and counts as answered.
bool TOrderDesk::AreLegsAnswered(int ArbNo, TArbSide Side, const std::optional<TOrderPurpose>& Only,
                                 bool Logged, std::string* Reasons) {
    const auto Record = FRecords.FindRecord(ArbNo);
    return !Record || AreLegsAnswered(*Record, Side, Only, Logged, Reasons);
}

// A cancel confirmed on one leg and not yet on the other would have the first ordered again alone, and the
// second's remainder left owed with nothing to hedge it; an order not yet answered may still be refused and
// become owed. So both legs wait for every such answer of the side, whichever leg it concerns.
bool TOrderDesk::AreLegsAnswered(TBondArbDataItem& Record, TArbSide Side,
                                 const std::optional<TOrderPurpose>& Only, bool Logged, std::string* Reasons) {
    // Only futures orders can be narrowed by purpose. The bonds serve all purposes together, so
    // each open bond order of the side counts.
    TLegTiming Futures{"期货", Record.GetFutuCode(), {}};
    for (const TFutuEntrustRow& Order : Record.FutuOrders().OpenOrders(Side))
        if (!Only || Order.Purpose() == *Only)
            Futures.Orders.push_back({FutuAccountID(), Order.EntrustNo, Order.EntrustStatus});
    TLegTiming Bonds{"国债", Record.GetStockCode(), {}};
    for (const TBondEntrustRow& Order : Record.BondOrders().OpenOrders(Side))
        Bonds.Orders.push_back(
            {StockAccountID(), Order.EntrustNo, EntrustStateIndexOfChar({&Order.EntrustStatus, 1})});
    const std::array Legs{std::move(Futures), std::move(Bonds)};
    const auto ToLog = [this](const std::string& Text) { Log(TLogLevel::Failure, Text); };
    // Without Logged an empty function is handed over and nothing is written to the log; Reasons
    // is passed on either way.
    return MayLegsGo(Legs, Logged ? ToLog : std::function<void(const std::string&)>(), Reasons);
}

// Only a re-order of both legs is checked here; one of a single leg is the exchange's to judge, as a single
// order is. The remainders are read again when they are placed: what a push adds in between goes out unchecked.
// The remainders of a side go out together, so they are checked together: those of one hedge type against the
// lots of that type that may be closed, all of them against the free funds of an opening.
bool TOrderDesk::CheckReplacement(TBondArbDataItem& Record, TArbSide Side, const TPriceLevelRec& Rec,
                                  const std::optional<TOrderPurpose>& Only, TCheckedPrices& Checked) {
    // The lock is held for the reading alone, so the checks that follow do not keep pushes
    // waiting.
    auto Remainders = [&] {
        const auto Held = Hold(&Record, &TBondArbDataItem::FutuOrders);
        return Record.FutuOrders().GetRemainders(Side);
    }();
    std::erase_if(Remainders, [&](const TFutuRemainder& Owed) { return Only && Owed.Purpose != *Only; });
    const int Bonds = [&] {
        const auto Held = Hold(&Record, &TBondArbDataItem::BondOrders);
        return Record.BondOrders().GetStat().Of(Side).UnReissuedCancel;
    }();
    // With one leg at most there is no pair to keep together, so the re-order passes with no price
    // set.
    if (Remainders.empty() || Bonds <= 0)
        return true;

    const auto Logic = FutureLogicOf(FControllor);
    if (!Logic) {
        RefuseFutures({{}, NoFutuAccount().ErrorText});
        return false;
    }
    // With 3 speculation lots and 2 hedge lots owed, an opening is checked for 5 under either
    // type, as both draw on the same funds. A closing is checked for 3 and for 2, as each type
    // closes its own lots.
    const auto LotsTogether = [&](THedgeType Hedge) {
        int Lots = 0;
        for (const TFutuRemainder& Owed : Remainders)
            if (Side == TArbSide::Open || Owed.Purpose.HedgeType == Hedge)
                Lots += Owed.Lots;
        return Lots;
    };
    for (const THedgeType Hedge : {THedgeType::Speculation, THedgeType::Hedge}) {
        // The first remainder of the type lends its purpose to the check; the lots come from the
        // sum, not from this one entry.
        const auto Owed = std::ranges::find(Remainders, Hedge,
                                            [](const TFutuRemainder& Owed) { return Owed.Purpose.HedgeType; });
        if (Owed == Remainders.end())
            continue;
        const TFuturesVerdict Verdict = CheckFutures(
            {Record.GetArbNo(), Record.GetFutuCode(), Side, Rec, LotsTogether(Hedge), true, Owed->Purpose},
            *Logic);
        if (!Verdict) {
            RefuseFutures(Verdict);
            Log(TLogLevel::Failure, "期货补单失败，国债不补单！");
            return false;
        }
        // A second pass replaces the price of the first, and ReplaceFutures uses the one left here
        // for every remainder.
        Checked.Futures = Verdict.Order.Price;
    }
    // Reached only when the futures have passed. Nothing has been sent yet, so a refusal here
    // still leaves both legs as they were.
    const TStockVerdict Verdict = CheckBond({Record.GetArbNo(), Record.GetStockCode(), Side, Rec, Bonds, true});
    if (!Verdict) {
        RefuseBond(Verdict);
        Log(TLogLevel::Failure, "国债补单失败，期货不补单！");
        return false;
    }
    Checked.Bonds = Verdict.Price;
    return true;
}

// Each leg reads its remainders under the lock that it keeps until they are marked, so that a cancel reported
// in between is not marked without having been placed.
std::optional<bool> TOrderDesk::ReplaceFutures(TBondArbDataItem& Record, TArbSide Side,
                                               const TPriceLevelRec& Rec,
                                               const std::optional<TOrderPurpose>& Only,
                                               std::optional<Currency> Priced) {
    const auto Held = Hold(&Record, &TBondArbDataItem::FutuOrders);
    auto Remainders = Record.FutuOrders().GetRemainders(Side);
    std::erase_if(Remainders, [&](const TFutuRemainder& Owed) { return Only && Owed.Purpose != *Only; });
    if (Remainders.empty()) {
        Log(TLogLevel::Progress, "期货无可补委托！");
        return std::nullopt;
    }

    Log(TLogLevel::Success, "期货开始补单");
    // Starts as accepted and is turned by a refusal, the last of which leaves its text. The other
    // purposes are still tried: if the first of two is refused and the second accepted, the result
    // is false, yet only the first stays owed.
    THostReply Overall{true, {}};
    // The remainders are a copy, so the orders that are listed and marked during the loop do not
    // disturb it.
    for (const auto& [Purpose, Lots] : Remainders)
        if (auto Reply =
                PlaceFutures({Record.GetArbNo(), Record.GetFutuCode(), Side, Rec, Lots, true, Purpose}, Priced);
            !Reply)
            Overall = std::move(Reply);
    Log(TLogLevel::Success, "期货补单结束: %s", {Overall.ErrorText});
    return Overall.Accepted;
}

// Shows what a re-order would place without sending or marking anything. The plan is empty when
// the record does not exist.
TReEntrustPlan TOrderDesk::Plan(int ArbNo, TArbSide Side, bool CancelFirst,
                                const std::optional<TOrderPurpose>& Only) {
    CheckSide(Side);
    const auto Record = FRecords.FindRecord(ArbNo);
    if (!Record)
        return {};
    TReEntrustPlan Plan{Record->FutuOrders().PlanReissue(Side, CancelFirst, Only),
                        Record->BondOrders().PlanReissue(Side, CancelFirst)};
    Plan.Futures.Code = Record->GetFutuCode();
    Plan.Bonds.Code = Record->GetStockCode();
    // The difference that rounding to whole lots makes: 105 bonds sent as 110 would give 5. It is
    // 0 for a sale, which is not rounded.
    Plan.Bonds.LotRounding = BondAmountSent(Side, Plan.Bonds.Total()) - Plan.Bonds.Total();
    return Plan;
}

std::optional<bool> TOrderDesk::ReplaceBonds(TBondArbDataItem& Record, TArbSide Side, const TPriceLevelRec& Rec,
                                             std::optional<Currency> Priced) {
    const auto Held = Hold(&Record, &TBondArbDataItem::BondOrders);
    // Read under the lock that is kept until RecordBonds has marked the side, so the quantity
    // placed and the remainders marked are the same ones.
    const int Quantity = Record.BondOrders().GetStat().Of(Side).UnReissuedCancel;
    if (Quantity <= 0) {
        Log(TLogLevel::Progress, "国债无可补委托！");
        return std::nullopt;
    }

    // The true marks the order as a replacement; without it the remainders would stay owed and be
    // placed again the next time.
    const THostReply Reply =
        PlaceBond({Record.GetArbNo(), Record.GetStockCode(), Side, Rec, Quantity, true}, Priced);
    Log(TLogLevel::Success, "国债补单结束: %s", {Reply.ErrorText});
    // False means refused, unlike the empty result above, so that Replace can tell a failed leg
    // from one with nothing to do.
    return Reply.Accepted;
}

} // namespace Vantrel::Bond
