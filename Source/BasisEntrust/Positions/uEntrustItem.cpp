/*
 * Brings orders up to date from the host's records and books the changes on the holding.
 * DoEntrustUpdate takes the lock, tells the kind of record and passes it to a handler, which
 * builds the new figures and calls DoUpdate; that works out the fee for the newly filled part, and
 * TakeFigures stores the figures and reports the differences. Figures are running totals, so fills
 * that are reported twice are booked once. Futures orders go through TakeRecord instead, with fee
 * and price rules of their own. The other fields are set around DoUpdate, under the same lock.
 */
#include "uEntrustItem.h"

#include "uCodeTables.h"
#include "uFutureRecordIntf.h"
#include "uLegTiming.h"
#include "uLogs.h"
#include "uPackageIntf.h"
#include "uStockRecordIntf.h"
#include "uWorkTimer.h"

namespace Vantrel::Basis {

namespace {

// Serves loading and saving alike, so a renamed attribute would no longer find the values in
// existing documents. The order number is stored as the name. The date is not listed, as
// ReadElement takes it from the element's tag.
constexpr TStoredAttr<TEntrustFields> EntrustAttrs[] = {
    {"Name", &TEntrustFields::EntrustNo},
    {"Code", &TEntrustFields::Code},
    {"TradeId", &TEntrustFields::TradeId},
    {"Account", &TEntrustFields::Account},
    {"Ext", &TEntrustFields::Ext},
    {"StockType", &TEntrustFields::StockType},
    {"BS", &TEntrustFields::BS},
    {"DIR", &TEntrustFields::DIR},
    {"Entrust", &TEntrustFields::Entrust},
    {"EntrustPrice", &TEntrustFields::EntrustPrice},
    {"Deal", &TEntrustFields::Deal},
    {"DealBalance", &TEntrustFields::DealBalance},
    {"DealPrice", &TEntrustFields::DealPrice},
    {"Withdraw", &TEntrustFields::Withdraw},
    {"FeiDan", &TEntrustFields::FeiDan},
    {"Status", &TEntrustFields::Status},
    {"Time", &TEntrustFields::Time},
    {"RNO", &TEntrustFields::RNO},
    {"StatusN", &TEntrustFields::StatusN},
    {"EntrustProp", &TEntrustFields::EntrustProp},
};

bool IsCancelled(TEntrustState State) {
    return State == TEntrustState::PartCancelled || State == TEntrustState::Cancelled;
}

// The known figures, with those that the record gives in their place.
TEntrustFigures ReadRecordFigures(IFundEntrustRecord& Record, TEntrustFigures Figures) {
    Figures.Entrust = WholeShares(Record.GetEntrustAmount());
    Figures.Deal = WholeShares(Record.GetBusinessAmount());
    Figures.Withdraw = WholeShares(Record.GetCancelAmount());
    Figures.DealBalance = Record.GetBusinessBalance();
    return Figures;
}

// An answer gives a price and no money, so the money is the price times the filled shares, 10.5 *
// 200 = 2100, and the filled amount has to be read first. Withdraw keeps its known value until the
// caller works it out.
TEntrustFigures ReadRecordFigures(IFundEntrustAnsItem& Item, TEntrustFigures Figures) {
    Figures.Entrust = WholeShares(StrToCurrDef(Item.GetEntrustAmount()));
    Figures.Deal = WholeShares(StrToCurrDef(Item.GetBusinessAmount()));
    Figures.DealBalance = StrToCurrDef(Item.GetBusinessPrice()) * Figures.Deal;
    return Figures;
}

// A creation or redemption moves no money and is booked from its deliveries, so its order reports to nobody.
IHoldItemAmount* UnlessETF(std::string_view EntrustProp, IHoldItemAmount* Hold) {
    return EntrustProp == ETFEntrustProp ? nullptr : Hold;
}

} // namespace

// Order 1001 of 20240115 becomes "20240115 1001", so a number that comes again on another day gets
// a key of its own.
std::string TEntrustItem::KeyOf(std::string_view EntrustNo, int Date) {
    return IntToStr(Date).append(" ").append(EntrustNo);
}

void TEntrustItem::ReadElement() {
    LoadAttrs(*this, EntrustAttrs, FFields);
    FDate = GetTag();
}

void TEntrustItem::NoteChanges() {
    FChanges.Note(EntrustAttrs, FFields);
}

void TEntrustItem::WriteElement() {
    FChanges.Save(*this, EntrustAttrs);
}

// A final state alone does not close an order: with 1000 ordered, 900 filled and none withdrawn it
// stays open, so a record with the missing amounts is still taken.
bool TEntrustItem::IsOpen() const {
    return !IsFinal(EntrustStateIndexOfChar(FFields.Status)) ||
           FFields.Deal + FFields.Withdraw != FFields.Entrust;
}

// Fewer fills than known, or a state that is not final after a final one, mark a record that was
// overtaken. Equal fills pass, as the state or the cancelled amount may be what is new.
bool TEntrustItem::IsOlder(int Deal, TEntrustState State) const {
    return Deal < FFields.Deal || (IsFinal(EntrustStateIndexOfChar(FFields.Status)) && !IsFinal(State));
}

// Negative amounts or money, or more filled and cancelled than ordered. Such a record is logged.
bool TEntrustItem::IsImpossible(const TEntrustFigures& Figures) const {
    const bool Impossible = Figures.Deal < 0 || Figures.Withdraw < 0 || Figures.DealBalance < 0 ||
                            std::int64_t{Figures.Deal} + Figures.Withdraw > Figures.Entrust;
    if (Impossible)
        DebugLogFmt(GetClassName(), "impossible record dropped: entrustno=%s deal=%d withdraw=%d of %d",
                    FFields.EntrustNo, Figures.Deal, Figures.Withdraw, Figures.Entrust);
    return Impossible;
}

// Charges only what is new: with 300 known and 500 in the record, 200 shares and their money. It
// compares with FFields, so it has to run before TakeFigures, after which no difference is left
// and the fee would be 0.
Currency TEntrustItem::FeeUpTo(const TEntrustFigures& Figures) {
    const TEntrustDiff Diff = EntrustDiff(FFields, Figures);
    return Diff.Deal > 0 ? CalcDealFee(Side(), Diff.Balance, Diff.Deal) : 0;
}

// The differences are taken before the assignment, which replaces the figures and leaves the
// order's other fields alone. The holding gets differences, not totals. With a null Hold the
// figures are stored and nothing is booked.
void TEntrustItem::TakeFigures(const TEntrustFigures& Figures, IHoldItemAmount* Hold, Currency Fee) {
    const TEntrustDiff Diff = EntrustDiff(FFields, Figures);
    static_cast<TEntrustFigures&>(FFields) = Figures;
    // Queues the order even when no figure has moved, as the callers also set the price, state and
    // report number under this lock, and the next writing has to take them along.
    Touch(Diff == TEntrustDiff() ? TChange::Passing : TChange::Lasting);
    if (!Hold)
        return;
    Hold->UpdateBizBalance(Side(), Diff.Deal, Diff.Balance, Fee);
    Hold->UpdateAmount(Side(), Diff);
    Hold->UpdateBusinessInfo(Side(), Diff.Deal, Diff.Balance, FFields.TradeId, IsFutures());
}

bool TEntrustItem::CancelRest(IHoldItemAmount* Hold) {
    const TBookEdit Edit(Scope());
    const int Rest = FFields.Entrust - FFields.Deal - FFields.FeiDan;
    if (!Hold || Rest == 0)
        return false;
    // Of 1000 ordered with 400 filled and 100 already withdrawn, Rest is 600. Withdraw becomes
    // 600, but the holding is told of 500, as 100 were counted before.
    const int Cancelled = Rest - std::exchange(FFields.Withdraw, Rest);
    Change(FFields.Status, EntrustStateChar(TEntrustState::Cancelled));
    return !UnlessETF(FFields.EntrustProp, Hold) || Hold->UpdateAmount(Side(), {.Cancel = Cancelled});
}

TOrderTerms TEntrustItem::Terms() {
    const auto Guard = Locked();
    // The book does not tell a purchase from an order whose side it has not learnt.
    const auto Side = static_cast<TBuySell>(FFields.BS);
    return {FFields.BS != 0 ? Side : TBuySell::Unknown, FFields.Entrust, StrToIntDef(FFields.Time)};
}

// The rest lapsed with the day, and went with the day's owed rests, so what is filled of it now was not owed:
// it is planned again before the fill is booked, which then leaves the owed rest as it stands.
std::optional<TArbSide> TEntrustItem::TakeLateFill(IInterface* Record, IHoldItemAmount* Hold) {
    const auto Guard = Locked();
    TEntrustFigures Figures = FFields;
    if (const auto Stock = Supports<IFundEntrustRecord>(Record)) {
        Figures.Deal = WholeShares(Stock->GetBusinessAmount());
        Figures.DealBalance = Stock->GetBusinessBalance();
    } else if (const auto Futures = Supports<IFutureEntrustRecord>(Record)) {
        Figures.Deal = Futures->GetBusinessAmount();
        Figures.DealBalance = Futures->GetBusinessBalance();
    } else {
        return std::nullopt;
    }
    // With 1000 ordered, 400 filled and 600 withdrawn, a record of 700 gives Withdraw 300 and
    // Filled 300: the late shares move from withdrawn to filled.
    Figures.Withdraw = Figures.Entrust - Figures.Deal - Figures.FeiDan;
    const int Filled = Figures.Deal - FFields.Deal;
    // A record without new fills ends here, so the same late fill is not booked twice.
    if (Filled <= 0 || IsImpossible(Figures))
        return std::nullopt;
    DebugLogFmt(GetClassName(), "TakeLateFill: Code=%s entrustno=%s date=%d Deal=%d DealBalance=%s",
                FFields.Code, FFields.EntrustNo, FDate, Figures.Deal, Figures.DealBalance);
    Hold = UnlessETF(FFields.EntrustProp, Hold);
    if (Hold) {
        Hold->UpdateEntrustNeed(Side(), Filled, true);
        Hold->UpdateEntrustNeed(Side(), Filled, false);
    }
    TakeFigures(Figures, Hold, Hold ? FeeUpTo(Figures) : 0);
    FFields.DealPrice = DealPriceOf(Figures);
    if (Figures.Withdraw == 0)
        FFields.Status = EntrustStateChar(TEntrustState::Filled);
    return Side();
}

// Also passes the state on to TCancelsSent, together with the account, so callers set
// FFields.Account first.
void TEntrustItem::TakeStatus(std::string_view Status) {
    FFields.Status = Status;
    TCancelsSent::Instance().Showing(FFields.Account, FFields.EntrustNo, EntrustStateIndexOfChar(Status));
}

Currency TEntrustItem::DealPriceOf(const TEntrustFigures& Figures) {
    return Figures.Deal == 0 ? 0 : Figures.DealBalance / Figures.Deal;
}

std::optional<TArbSide> TEntrustItem::DoEntrustUpdate(IInterface* Record, IHoldItemAmount* Hold, bool) {
    const TTimedWork Timed(Controllor(), TStatistic::DoEntrustUpdate);
    const auto Guard = Locked();
    DebugLogAt(GetClassName(), "DoEntrustUpdate: ");
    bool Taken = false;
    // A closed order takes nothing more here. The kinds are tried in this order, and the first
    // interface that the record supports decides.
    if (IsOpen()) {
        if (const auto Pushed = Supports<IFundEntrustRecord>(Record))
            Taken = DealWith2522(*Pushed, Hold);
        else if (const auto Placed = Supports<IEntrustPackItem>(Record))
            Taken = DealWith2529(*Placed, Hold);
        else if (const auto Queried = Supports<IFundEntrustAnsItem>(Record))
            Taken = DealWithAnsItem(*Queried, Hold);
    }
    DebugLogAt(GetClassName(), "DoEntrustUpdate: ", NameIn(RESULT_TEXTS, Taken));
    return Taken ? std::optional(Side()) : std::nullopt;
}

// Has to come before DoUpdate, which books nothing while BS is unknown and whose fee depends on
// Ext. Handlers that can refuse a record call it after their checks, so a refused record leaves
// these fields untouched.
template <class IRecord>
void TEntrustItem::TakeIdentity(IRecord& Record) {
    const TBuySell Direction = DirectionIndexOfChar(Record.GetEntrustBs());
    FFields.Ext = Record.GetExchangeType();
    FFields.Code = Record.GetStockCode();
    FFields.Account = Record.GetStockAccount();
    FFields.BS = Ord(Direction);
    FFields.DIR = Ord(SideOfStockOrder(Direction));
    FFields.Time = Record.GetEntrustTime();
}

bool TEntrustItem::DealWith2522(IFundEntrustRecord& Record, IHoldItemAmount* Hold) {
    // The state comes first: of a record that moves on meanwhile, a final state must not meet earlier amounts.
    const std::string Status = Record.GetEntrustStatus();
    const TEntrustState State = EntrustStateIndexOfChar(Status);
    TEntrustFigures Figures = ReadRecordFigures(Record, FFields);
    DebugLogFmt(
        GetClassName(),
        "DealWith2522: Code=%s entrustno=%s DealAmount=%d BusinessBalance=%s WithDrawAmount=%d EntrustStatus=%s"
        " AIntf.BusinessAmount=%d AIntf.BusinessBalance=%s AIntf.CancelAmount=%d AIntf.EntrustStatus=%s",
        FFields.Code, FFields.EntrustNo, FFields.Deal, FFields.DealBalance, FFields.Withdraw, FFields.Status,
        Figures.Deal, Figures.DealBalance, Figures.Withdraw, Status);
    if (IsOlder(Figures.Deal, State))
        return false;

    // Hosts do not fill in the cancelled amount reliably.
    if (IsCancelled(State)) {
        // The rest is worked out, whatever the record says: 1000 ordered and 300 filled give 700.
        // The record gets the same amount, so that later readers of it agree with the order.
        Figures.Withdraw = Figures.Entrust - Figures.Deal;
        Record.SetCancelAmount(Figures.Withdraw);
        DebugLogFmt(GetClassName(), "DealWith2522: Code=%s entrustno=%s AIntf.CancelAmount=%d", FFields.Code,
                    FFields.EntrustNo, Figures.Withdraw);
    }
    // Comes after the correction above, so a wrong cancelled amount alone does not cost the
    // record. More filled than ordered still fails, as Withdraw is then negative.
    if (IsImpossible(Figures))
        return false;
    if (State == TEntrustState::Rejected)
        Figures.FeiDan = Figures.Entrust;

    TakeIdentity(Record);
    DoUpdate(Figures, UnlessETF(Record.GetEntrustProp(), Hold));
    FFields.RNO = Record.GetReportNo();
    FFields.DealPrice = Record.GetBusinessPrice();
    // A missing price follows from the totals: 5000 for 400 shares gives 12.5.
    if (FFields.DealPrice == 0 && Figures.Deal > 0)
        FFields.DealPrice = Figures.DealBalance / Figures.Deal;
    TakeStatus(Status);
    return true;
}

// What a package item says is filled has no money with it and is pushed as well, so it is left to the push.
bool TEntrustItem::DealWith2529(IEntrustPackItem& Item, IHoldItemAmount* Hold) {
    DebugLogFmt(GetClassName(), "DealWith2529: Code=%s entrustno=%s EntrustStatus=%s AIntf.EntrustStatus=%s",
                FFields.Code, FFields.EntrustNo, FFields.Status, Item.GetEntrustStatus());
    TEntrustFigures Figures = FFields;
    // Only the ordered amount is new, so the difference holds no fills and no fee arises. The
    // item's state is logged but not taken.
    Figures.Entrust = Item.GetEntrustAmount();
    TakeIdentity(Item);
    FFields.EntrustPrice = Item.GetEntrustPrice();
    FFields.EntrustProp = Item.GetEntrustProp();
    DoUpdate(Figures, UnlessETF(FFields.EntrustProp, Hold));
    return true;
}

// A queried order is over: what is not filled is gone.
bool TEntrustItem::DealWithAnsItem(IFundEntrustAnsItem& Item, IHoldItemAmount* Hold) {
    const std::string Status = Item.GetEntrustStatus();
    const TEntrustState State = EntrustStateIndexOfChar(Status);
    TEntrustFigures Figures = ReadRecordFigures(Item, FFields);
    if (IsOlder(Figures.Deal, State))
        return false;

    const int Rest = Figures.Entrust - Figures.Deal;
    if (State == TEntrustState::Rejected)
        Figures.FeiDan = Figures.Entrust;
    else
        Figures.Withdraw = Rest;
    TakeIdentity(Item);
    DoUpdate(Figures, Hold);
    // After a rejection Withdraw is set only now, past the booking, so the holding does not hear
    // of the same shares both as FeiDan and as cancelled. It also closes the order, as IsOpen
    // wants filled and withdrawn to add up to ordered.
    FFields.Withdraw = Rest;
    FFields.RNO = Item.GetReportNo();
    FFields.DealPrice = StrToCurrDef(Item.GetBusinessPrice());
    TakeStatus(Status);
    return true;
}

void TEntrustItem::DoUpdate(const TEntrustFigures& Figures, IHoldItemAmount* Hold) {
    const TTimedWork Timed(Controllor(), TStatistic::DoUpdate);
    // Without a holding, or while the side is unknown, the figures are stored but nothing is
    // charged or booked.
    if (!Hold || FFields.BS == Ord(TBuySell::Unknown))
        return TakeFigures(Figures, nullptr, 0);
    const Currency Fee = FeeUpTo(Figures);
    if (Figures.Deal > FFields.Deal)
        DebugLogFmt(GetClassName(), "Code=%s Direct=%d Deal=%d DealBalance=%s DealFee=%s", FFields.Code,
                    FFields.BS, Figures.Deal - FFields.Deal, Figures.DealBalance - FFields.DealBalance, Fee);
    TakeFigures(Figures, Hold, Fee);
}

Currency TEntrustItem::CalcDealFee(TArbSide Side, Currency Balance, Currency Amount) {
    const TTimedWork Timed(Controllor(), TStatistic::GetEntrustFee);
    return StockDealFee(Controllor(), Side, FFields.Ext, FFields.StockType, Balance, Amount);
}

std::optional<TArbSide> TEntrustFutuItem::DoEntrustUpdate(IInterface* Record, IHoldItemAmount* Hold,
                                                          bool ProcessDeal) {
    const auto Guard = Locked();
    DebugLogFmt(GetClassName(), "DoEntrustUpdate-1:  entrustno=%s EntrustStatus=%s AProcessDeal=%s",
                FFields.EntrustNo, FFields.Status, BoolToStr(ProcessDeal));
    const auto Pushed = Supports<IFutureEntrustRecord>(Record);
    if (!Pushed || !IsOpen())
        return std::nullopt;
    if (IsDebugLogOn())
        DebugLogFmt(GetClassName(), "DoEntrustUpdate0:  entrustno=%s xml=%s", FFields.EntrustNo, GetXML());
    // An exception ends as a log line and an empty result, which the caller cannot tell from a
    // refused record.
    try {
        if (TakeRecord(*Pushed, Hold, ProcessDeal))
            return Side();
    } catch (const std::exception& Error) {
        DebugLogFmt(GetClassName(), "DoEntrustUpdate3: entrustno=%s Code=%s 异常:%s", FFields.EntrustNo,
                    FFields.Code, Error.what());
    }
    return std::nullopt;
}

bool TEntrustFutuItem::TakeRecord(IFutureEntrustRecord& Record, IHoldItemAmount* Hold, bool ProcessDeal) {
    const TEntrustState State = Record.GetStatusIndex();
    TEntrustFigures Figures{Record.GetEntrustAmount(), Record.GetBusinessAmount(), Record.GetCancelAmount(),
                            FFields.FeiDan, Record.GetBusinessBalance()};
    DebugLogFmt(GetClassName(),
                "DoEntrustUpdate1:  entrustno=%s Code=%s Direct=%d FIntf.DealBalance=%s DealBalance=%s"
                " FIntf.BusinessAmount=%d DealAmount=%d FIntf.EntrustStatus=%d EntrustStatus=%s",
                FFields.EntrustNo, FFields.Code, FFields.BS, Figures.DealBalance, FFields.DealBalance,
                Figures.Deal, FFields.Deal, Ord(State), FFields.Status);
    if (IsOlder(Figures.Deal, State) || IsImpossible(Figures))
        return false;
    // Without ProcessDeal only the ordered amount is taken. With 2 filled so far and 5 in the
    // record the order stays at 2, so the other 3 are still a difference when they come with
    // ProcessDeal set.
    if (!ProcessDeal)
        Figures = {Figures.Entrust, FFields.Deal, FFields.Withdraw, FFields.FeiDan, FFields.DealBalance};
    else if (State == TEntrustState::Rejected)
        Figures.FeiDan = Figures.Entrust;

    FFields.Code = Record.GetContractCode();
    FFields.Ext = NameIn(FUTURES_EXCHANGE_CODES, Record.GetFutuExchType());
    FFields.BS = Ord(Record.GetEntrustBs());
    FFields.DIR = Ord(Record.GetFuturesDirection() == TOpenClose::Open ? TArbSide::Open : TArbSide::Close);
    DoUpdate(Figures, Hold);
    FFields.Account = Record.GetFundAccount();
    FFields.RNO = Record.GetReportNo();
    FFields.EntrustPrice = Record.GetFutuEntrustPrice();
    FFields.Time = IntToStr(Record.GetEntrustTime());
    // Price and state move together with the fills. A final state stored ahead of them would make
    // IsOlder refuse later records that are not final.
    if (ProcessDeal) {
        FFields.DealPrice = DealPriceOf(Figures);
        TakeStatus(EntrustStateChar(State));
    }
    DebugLogFmt(
        GetClassName(),
        "DoEntrustUpdate2: entrustno=%s Code=%s Direct=%d DealBalance=%s DealAmount=%d EntrustStatus=%s",
        FFields.EntrustNo, FFields.Code, FFields.BS, FFields.DealBalance, FFields.Deal, FFields.Status);
    return true;
}

void TEntrustFutuItem::DoUpdate(const TEntrustFigures& Figures, IHoldItemAmount* Hold) {
    DebugLogFmt(GetClassName(),
                "DoUpdate1: entrustno=%s Code=%s Direct=%d FIntf.BusinessBalance=%s DealBalance=%s"
                " FIntf.BusinessAmount=%d DealAmount=%d",
                FFields.EntrustNo, FFields.Code, FFields.BS, Figures.DealBalance, FFields.DealBalance,
                Figures.Deal, FFields.Deal);
    const Currency Fee = FeeUpTo(Figures);
    DebugLogFmt(GetClassName(),
                "DoUpdate2: entrustno=%s Code=%s Direct=%d Deal=%d DiffDealBalance=%s DealFee=%s"
                " FIntf.BusinessAmount=%d DealAmount=%d",
                FFields.EntrustNo, FFields.Code, FFields.BS, Figures.Deal - FFields.Deal,
                Figures.DealBalance - FFields.DealBalance, Fee, Figures.Deal, FFields.Deal);
    TakeFigures(Figures, Hold, Fee);
}

bool TEntrustFutuItem::DoDealUpdate(int Deal, IHoldItemAmount* Hold, Currency Balance) {
    const auto Guard = Locked();
    // Fills are totals, so fewer than known is an older figure, which must not take fills back.
    if (Deal <= FFields.Deal)
        return false;
    // Deal and Balance are totals, and what is not filled counts as withdrawn: 10 ordered and 7
    // filled leave 3.
    const TEntrustFigures Figures{FFields.Entrust, Deal, FFields.Entrust - Deal, FFields.FeiDan, Balance};
    const Currency Fee = FeeUpTo(Figures);
    DebugLogFmt(GetClassName(),
                "DoDealUpdate:Code=%s Direct=%d Deal=%d DealBalance=%s DealFee=%s FIntf.BusinessAmount=%d "
                "DealAmount=%d",
                FFields.Code, FFields.BS, Deal - FFields.Deal, Balance - FFields.DealBalance, Fee, Deal, Deal);
    TakeFigures(Figures, Hold, Fee);
    return false;
}

Currency TEntrustFutuItem::DealPriceOf(const TEntrustFigures& Figures) {
    // The money includes the contract multiplier: 2400000 for 2 lots at a multiplier of 300 gives
    // 2400000 / 600 = 4000. The product is made in 64 bits, as it could overflow an int.
    return Figures.Deal == 0 ? 0 : Figures.DealBalance / (std::int64_t{Figures.Deal} * GetMultiplier());
}

// Futures are charged by contract code, where stocks go by exchange and stock type, so TakeRecord
// stores the code before it calls DoUpdate.
Currency TEntrustFutuItem::CalcDealFee(TArbSide Side, Currency Balance, Currency Amount) {
    return FutuDealFee(Controllor(), Side, FFields.Code, Balance, Amount);
}

} // namespace Vantrel::Basis
