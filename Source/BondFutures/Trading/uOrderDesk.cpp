#include "uOrderDesk.h"

#include "uBasisCommon.h"
#include "uCodeTables.h"
#include "uHostEntries.h"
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
    return Record ? std::unique_lock((Record->*Orders)().ListLock()) : std::unique_lock<TCriticalSection>();
}

Currency BondPrice(const TLegOrder& Order) {
    if (Order.Rec.BondLevel == TPriceKind::Market)
        return MarketOrderPrice;
    const Currency Level = TBasisCommon::GetPriceByCode(Order.Code, Order.Rec.BondLevel);
    if (TBasisCommon::GetQuoteStateByCode(Order.Code) == TQuoteState::Suspended)
        return Level;
    return AdjustBondPrice(Order.Side, Order.Code, Order.Rec, Level);
}

// Bonds are bought in whole lots, and sold as they are held.
int BondAmountSent(TArbSide Side, int Amount) {
    return Side == TArbSide::Open ? TBasisCommon::RoundLot(Amount, true) : Amount;
}

void FillBondOrder(IEntrustPackItem& Item, const TLegOrder& Order, IBusinessLogicIntf& Logic) {
    const bool Buy = Order.Side == TArbSide::Open;
    const auto Bond = TBasisCommon::GetStockInfo(Order.Code);
    const std::string ExchangeType = Bond ? Bond->GetExchangeType() : std::string();
    Item.SetExchangeType(ExchangeType);
    Item.SetStockAccount(HolderAccount(&Logic, ExchangeType));
    Item.SetStockCode(Order.Code);
    Item.SetStockName(Bond ? Bond->GetName() : std::string());
    Item.SetEntrustPrice(BondPrice(Order));
    Item.SetEntrustAmount(BondAmountSent(Order.Side, Order.Amount));
    Item.SetEntrustBs(DirectionChar(Buy ? TBuySell::Buy : TBuySell::Sell));
    Item.SetEntrustProp(Order.Rec.BondLevel == TPriceKind::Market ? "" : LimitEntrustProp);
}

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

// Why the exchange would refuse a typed futures price, or empty. A price of 0 goes as a market order, and what
// the host does not tell (the tick, a limit) is left for it to judge.
std::string TypedPriceObjection(IFutureBizLogic& Logic, std::string_view Code, Currency Price) {
    if (Price <= 0)
        return {};
    const auto Contracts = Logic.GetContractList();
    const auto Contract = Contracts ? Contracts->FindContract(Code, true) : nullptr;
    const Currency Tick = Contract ? Contract->GetPriceTick() : Currency();
    if (Tick > 0 && Price.Raw() % Tick.Raw() != 0)
        return "委托价格不是最小变动价位的整数倍";
    const Currency Up = Logic.GetLevelPrice(Code, TPriceKind::LimitUp);
    const Currency Down = Logic.GetLevelPrice(Code, TPriceKind::LimitDown);
    if ((Up > 0 && Price > Up) || (Down > 0 && Price < Down))
        return "委托价格超过涨跌停范围";
    return {};
}

std::string CancelText(const THostReply& Reply) {
    return Reply ? "撤单命令已发出" : "失败" + Reply.ErrorText;
}

TLogLevel CancelLevel(const THostReply& Reply) {
    return Reply ? TLogLevel::Cancelled : TLogLevel::Failure;
}

} // namespace

void TOrderDesk::Log(TLogLevel Level, std::string_view Pattern, TFormatArgs Args) {
    if (const auto BizLog = FControllor.GetLog())
        BizLog->Write(Pattern, Args, Level);
}

THostReply TOrderDesk::PlaceFutures(const TLegOrder& Order) {
    CheckSide(Order.Side);
    const auto Logic = FutureLogicOf(FControllor);
    if (!Logic) {
        Log(TLogLevel::Failure, "委托失败！失败原因：%s", {NoFutuAccount().ErrorText});
        return NoFutuAccount();
    }
    const auto Sent = PriceFutures(Order, *Logic);
    return Sent ? SendFutures(Order, *Sent, *Logic) : THostReply();
}

std::optional<TFuturesOrder> TOrderDesk::PriceFutures(const TLegOrder& Order, IFutureBizLogic& Logic) {
    const bool Buy = Order.Side == TArbSide::Close;
    const Currency Price = GetFutuEntrustPrice(Logic, Order.Code, Order.Rec, Buy, FControllor.GetLog().Get());
    if (!IsFutuPriceUsable(Order.Rec, Price))
        return std::nullopt;
    return TFuturesOrder{Order.Code,
                         Order.Amount,
                         Price,
                         Buy ? TBuySell::Buy : TBuySell::Sell,
                         DirectionOf(Order.Side),
                         Order.Purpose.HedgeType};
}

// The account's own figure where the host lists the position, else the last one that it pushed. A contract that
// the host lists under the other hedge type only has no lots of this one, whatever was pushed last.
int TOrderDesk::ClosableLots(const TLegOrder& Order, IFutureBizLogic& Logic) {
    const THedgeType Kind = Order.Purpose.HedgeType;
    const THedgeType Other = Kind == THedgeType::Hedge ? THedgeType::Speculation : THedgeType::Hedge;
    if (const auto Holdings = Logic.GetHoldList()) {
        if (const auto Held = Holdings->FindHold(Order.Code, TBuySell::Sell, Kind))
            return Held->GetEnableAmount();
        if (Holdings->FindHold(Order.Code, TBuySell::Sell, Other))
            return 0;
    }
    const auto Record = FRecords.FindRecord(Order.ArbNo);
    return Record ? Record->GetFutuAccountHold() : 0;
}

THostReply TOrderDesk::SendFutures(const TLegOrder& Order, const TFuturesOrder& Sent, IFutureBizLogic& Logic) {
    Log(TLogLevel::Success, "期货委托：%s, %s, %s, %d, %.3f",
        {Sent.Code, NameIn(DIRECTION_NAMES, Sent.EntrustBs), NameIn(OPEN_CLOSE_NAMES, Sent.Direction),
         Sent.Amount, Sent.Price});

    THostReply Reply;
    try {
        const auto Record = FRecords.ExpectOrder(Order.ArbNo, Order.Code);
        const auto Held = Hold(Record.Get(), &TBondArbDataItem::FutuOrders);
        Reply = Logic.Entrust(Sent);
        if (!Reply) {
            Log(TLogLevel::Failure, "委托失败！失败原因：%s", {Reply.ErrorText});
            return Reply;
        }
        const int EntrustNo = Logic.GetLastEntrustNo();
        Log(TLogLevel::Success, "委托成功，委托号：%d", {EntrustNo});
        if (Record)
            RecordFutures(*Record, Order, Sent, EntrustNo, Logic);
    } catch (const std::exception& Error) {
        Log(TLogLevel::Failure, "期货委托异常：%s", {Error.what()});
    }
    return Reply;
}

// Remainders are marked before their replacement is listed: the host may have cancelled that one already, and
// it must not be taken for replaced too.
void TOrderDesk::RecordFutures(TBondArbDataItem& Record, const TLegOrder& Order, const TFuturesOrder& Sent,
                               int EntrustNo, IFutureBizLogic& Logic) {
    TFutuEntrustList& Orders = Record.FutuOrders();
    AnnounceIfFirst(Record);
    if (Order.Replaces)
        Orders.MarkReissued(Sent.Direction, Order.Purpose);
    Orders.Record(RowOf(Sent, EntrustNo, Order.Purpose.CombinId));

    const auto HostOrders = Logic.GetEntrustList();
    if (const auto Reported = HostOrders ? HostOrders->FindEntrust(EntrustNo) : nullptr)
        Orders.UpdateFromHost(Sent.Code, IntToStr(EntrustNo), Reported.Get());
    else
        Orders.Changed();
}

THostReply TOrderDesk::PlaceBond(const TLegOrder& Order) {
    CheckSide(Order.Side);
    DebugLogFmt(LogSource, "国债套利国债委托开始: %d", GetTickCountEx());
    Log(TLogLevel::Success, Order.Side == TArbSide::Open ? "国债买入：委托开始" : "国债卖出：委托开始");
    THostReply Reply = SendBond(Order);
    if (!Reply)
        Log(TLogLevel::Failure, "失败原因：" + Reply.ErrorText);
    return Reply;
}

THostReply TOrderDesk::SendBond(const TLegOrder& Order) {
    const auto Logic = StockLogicOf(FControllor);
    if (!Logic)
        return NoStockAccount();
    const auto Package = TTradingEntry::DataByIDAs<IDataList2529>();
    if (!Package)
        return {};
    FillBondOrder(*Package->NewItem(), Order, *Logic);

    const auto Record = FRecords.ExpectOrder(Order.ArbNo, Order.Code);
    const auto Held = Hold(Record.Get(), &TBondArbDataItem::BondOrders);
    THostReply Reply = Logic->BatchEntrust(*Package);
    if (Reply && Record)
        RecordBonds(*Record, Order, *Package);
    return Reply;
}

void TOrderDesk::RecordBonds(TBondArbDataItem& Record, const TLegOrder& Order, IDataList2529& Package) {
    TBondEntrustList& Orders = Record.BondOrders();
    AnnounceIfFirst(Record);
    if (Order.Replaces)
        Orders.MarkReissued(Order.Side == TArbSide::Close);
    for (int Index = 0; Index < Package.GetCount(); ++Index)
        Orders.Record(RowOf(*Package.GetItem(Index)));
    Orders.Changed();
}

// The frames show a record from its first order on.
void TOrderDesk::AnnounceIfFirst(TBondArbDataItem& Record) {
    if (!Record.HasEntrusts())
        FRecords.Notify(TChangeKind::Added, &Record);
}

THostReply TOrderDesk::PlaceBoth(const TLegOrder& Bond, const TLegOrder& Futures) {
    DebugLogFmt(LogSource, "国债套利双边委托开始: %d", GetTickCountEx());
    CheckSide(Futures.Side);
    // Bonds are not traded for a hedge that is known to be impossible: no account, no price, a typed price that
    // the exchange would refuse, or fewer lots to close than the order would buy back. The futures leg goes out
    // at the price it was judged by.
    const auto Logic = FutureLogicOf(FControllor);
    if (!Logic) {
        Log(TLogLevel::Failure, "失败原因：" + NoFutuAccount().ErrorText);
        return NoFutuAccount();
    }
    const auto Sent = PriceFutures(Futures, *Logic);
    if (!Sent)
        return {};
    std::string Objection;
    if (Futures.Rec.FutuLevel == TPriceKind::Free)
        Objection = TypedPriceObjection(*Logic, Futures.Code, Sent->Price);
    if (Objection.empty() && Futures.Side == TArbSide::Close && Futures.Amount > ClosableLots(Futures, *Logic))
        Objection = "可平仓位不足";
    if (!Objection.empty()) {
        const THostReply Refused{false, std::move(Objection)};
        Log(TLogLevel::Failure, "委托失败！失败原因：%s", {Refused.ErrorText});
        return Refused;
    }
    const THostReply Reply = PlaceBond(Bond);
    return Reply ? SendFutures(Futures, *Sent, *Logic) : Reply;
}

bool TOrderDesk::Cancel(int ArbNo, TArbSide Side, const std::optional<TOrderPurpose>& Only) {
    CheckSide(Side);
    const auto Record = FRecords.FindRecord(ArbNo);
    if (!Record)
        return false;
    FRecords.ConnectAccounts();
    const bool FuturesSent = CancelFutures(*Record, Side, Only);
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
    THostReply Overall;
    for (const std::string& Number : Numbers) {
        const int EntrustNo = StrToIntDef(Number);
        const THostReply Reply = Logic ? Logic->CancelEntrust(EntrustNo) : NoFutuAccount();
        Log(CancelLevel(Reply), "委托号%d 撤单%s", {EntrustNo, CancelText(Reply)});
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
    Record.BondOrders().GetCancelPackage(*Package, Side == TArbSide::Close);
    if (Package->GetCount() == 0) {
        Log(TLogLevel::Cancelled, "国债" + Record.GetStockCode() + "无可撤委托！");
        return false;
    }
    const auto Logic = StockLogicOf(FControllor);
    const THostReply Reply = Logic ? Logic->BatchCancel(*Package) : NoStockAccount();
    Log(CancelLevel(Reply), "国债撤单结果：%s", {CancelText(Reply)});
    return Reply.Accepted;
}

bool TOrderDesk::Replace(int ArbNo, TArbSide Side, const TPriceLevelRec& Rec,
                         const std::optional<TOrderPurpose>& Only) {
    CheckSide(Side);
    const auto Record = FRecords.FindRecord(ArbNo);
    if (!Record)
        return false;
    const auto Futures = ReplaceFutures(*Record, Side, Rec, Only);
    // Bonds placed again without their futures would be a leg alone.
    if (Futures == false) {
        Log(TLogLevel::Failure, "期货补单失败，国债不补单！");
        return false;
    }
    const auto Bonds = ReplaceBonds(*Record, Side, Rec);
    return (Futures || Bonds) && Futures.value_or(true) && Bonds.value_or(true);
}

// Each leg reads its remainders under the lock that it keeps until they are marked, so that a cancel reported
// in between is not marked without having been placed.
std::optional<bool> TOrderDesk::ReplaceFutures(TBondArbDataItem& Record, TArbSide Side,
                                               const TPriceLevelRec& Rec,
                                               const std::optional<TOrderPurpose>& Only) {
    const auto Held = Hold(&Record, &TBondArbDataItem::FutuOrders);
    auto Remainders = Record.FutuOrders().GetRemainders(Side);
    std::erase_if(Remainders, [&](const TFutuRemainder& Owed) { return Only && Owed.Purpose != *Only; });
    if (Remainders.empty()) {
        Log(TLogLevel::Progress, "期货无可补委托！");
        return std::nullopt;
    }

    Log(TLogLevel::Success, "期货开始补单");
    THostReply Overall{true, {}};
    for (const auto& [Purpose, Lots] : Remainders)
        if (auto Reply =
                PlaceFutures({Record.GetArbNo(), Record.GetFutuCode(), Side, Rec, Lots, true, Purpose});
            !Reply)
            Overall = std::move(Reply);
    Log(TLogLevel::Success, "期货补单结束: %s", {Overall.ErrorText});
    return Overall.Accepted;
}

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
    Plan.Bonds.LotRounding = BondAmountSent(Side, Plan.Bonds.Total()) - Plan.Bonds.Total();
    return Plan;
}

std::optional<bool> TOrderDesk::ReplaceBonds(TBondArbDataItem& Record, TArbSide Side,
                                             const TPriceLevelRec& Rec) {
    const auto Held = Hold(&Record, &TBondArbDataItem::BondOrders);
    const int Quantity = Record.BondOrders().GetStat().Of(Side).UnReissuedCancel;
    if (Quantity <= 0) {
        Log(TLogLevel::Progress, "国债无可补委托！");
        return std::nullopt;
    }

    const THostReply Reply = PlaceBond({Record.GetArbNo(), Record.GetStockCode(), Side, Rec, Quantity, true});
    Log(TLogLevel::Success, "国债补单结束: %s", {Reply.ErrorText});
    return Reply.Accepted;
}

} // namespace Vantrel::Bond
