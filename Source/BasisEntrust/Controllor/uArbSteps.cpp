#include "uArbSteps.h"

#include "uBasisCommon.h"
#include "uCodeTables.h"
#include "uLastError.h"
#include "uMath.h"
#include "uOrderPackages.h"
#include "uOrderPrice.h"
#include "uPairQueries.h"
#include "uStockLogicIntf.h"

#include <algorithm>
#include <optional>

namespace Vantrel::Basis {
namespace {

// Between the code and the entrust number in a line of a record's ETF information.
constexpr char ETFInfoSeparator = '|';

void NotifyModified(IHoldBasket& HoldBasket, IBasisArbInfoItem& Record) {
    if (const auto Records = HoldBasket.GetArbInfoList())
        Records->NotifyChange(TChangeKind::Modified, &Record);
}

// The step's own order of that number, of whichever day it was placed on: numbers start afresh each day, so a
// step that spans a night must not take another order of today for its own.
bool IsETFOrderFilled(IHoldBasket& HoldBasket, std::string_view ArbNo, std::string_view InfoLine) {
    const TStrings Fields = Split(InfoLine, ETFInfoSeparator);
    const auto Item = Fields.size() == 2 ? HoldBasket.GetHoldItem(Fields[0]) : nullptr;
    if (!Item)
        return false;
    return std::ranges::any_of(Item->GetEntrusts(), [&](const Ref<IEntrustItem>& Order) {
        return Order->GetEntrustNo() == Fields[1] && IsSameText(Order->GetTradeId(), ArbNo) &&
               EntrustStateIndexOfChar(Order->GetStatus()) == TEntrustState::Filled;
    });
}

Ref<IBasisArbInfoItem> FindRecord(IHoldBasket* HoldBasket, std::string_view ArbNo) {
    const auto Records = HoldBasket ? HoldBasket->GetArbInfoList() : nullptr;
    return Records ? Records->FindItemLocked(ArbNo) : nullptr;
}

// A query's copy of a record, and a record of a book that has been replaced, do not learn of the step that the
// book's own takes, and would have the orders placed a second time.
bool IsBooksOwn(IBasisControllor& Controllor, IHoldBasket& HoldBasket, IBasisArbInfoItem& Record) {
    const auto Current = Queries::InCurrentBook(Controllor, &HoldBasket);
    const auto Records = Current.Get() == &HoldBasket ? HoldBasket.GetArbInfoList() : nullptr;
    for (int Index = 0; Records && Index < Records->GetCount(); ++Index)
        if (Records->GetArbInfoAt(Index).Get() == &Record)
            return true;
    return false;
}

// The day of the step's own order of that number; 0 when the basket has none.
int OrderDayOf(IHoldBasket& HoldBasket, std::string_view Code, std::string_view EntrustNo,
               std::string_view ArbNo) {
    const auto Item = HoldBasket.GetHoldItem(Code);
    for (const auto& Order : Item ? Item->GetEntrusts() : std::vector<Ref<IEntrustItem>>())
        if (Order->GetEntrustNo() == EntrustNo && IsSameText(Order->GetTradeId(), ArbNo))
            return Order->GetTag();
    return 0;
}

// Under the basket's lock: a push that met the order before it is marked as an ETF's would book no delivery.
bool RecordETFOrder(IHoldBasket& HoldBasket, IBasisArbInfoItem& Record, IEntrustPackItem& Sent) {
    const std::string Code = Sent.GetStockCode();
    const std::string EntrustNo = Sent.GetEntrustNo();
    {
        const auto BasketLock = Supports<ILock>(&HoldBasket);
        const TLockGuard Guard(BasketLock.Get());
        const auto Item = HoldBasket.AddHoldItem(Code, Code, Sent.GetStockAccount(), Sent.GetExchangeType());
        const auto Order = Item ? Item->AddEntrustItem(EntrustNo) : nullptr;
        if (!Order)
            return false;
        Order->SetTradeId(Record.GetName());
        if (const auto Update = Supports<IHoldItemUpdate>(Item))
            Update->UpdateEntrustItem(Order.Get(), &Sent);
        Record.AddETFInfoLine(Code + ETFInfoSeparator + EntrustNo);
    }
    HoldBasket.Save(nullptr);
    return true;
}

// A deal under the order code or the cash code moves no security, unless that is the fund's own code too.
bool MovesSecurity(const TETFInfoRec& Fund, std::string_view Code) {
    return Code == FieldText(Fund.FundCode) ||
           (Code != FieldText(Fund.OrderCode) && Code != FieldText(Fund.CashCode));
}

struct TDelivery {
    Ref<IHoldItem> Item;
    int Shares = 0;
    Currency Value; // of the shares received, at the price that the item now carries
};

// A security that comes in before its first quote would be valued at nothing against the cost it carries, so
// it takes the host's latest, which is asked for before the basket is locked.
std::optional<TQuoteRec> LatestIfUnquoted(IHoldItem& Item) {
    return Item.GetQuotePrice(TPriceKind::Last) == 0 ? TBasisCommon::GetLatestQuote(Item.GetName())
                                                     : std::nullopt;
}

Currency PriceDelivered(IHoldItem& Item, const std::optional<TQuoteRec>& Latest) {
    if (const auto Update = Latest ? Supports<IHoldItemUpdate>(&Item) : nullptr) {
        Item.SetQuoteRecord(*Latest);
        const Currency Last = Item.GetQuotePrice(TPriceKind::Last);
        Update->DoQuotaUpdate(Last != 0 ? Last : Item.GetQuotePrice(TPriceKind::PrevClose));
    }
    return Item.GetLPrice();
}

// Gives the shares up, and answers the cost that they held. Shares beyond those of the basket come from what
// the account held besides; they had no cost here, and go in at their price.
Currency GiveUp(IHoldItem& Item, IHoldItemAmount& Amounts, int Shares) {
    const int Held = std::clamp(Item.GetHoldAmount(), 0, Shares);
    const Currency Cost = (Item.GetCost() * Held + Item.GetLPrice() * (Shares - Held)) * Item.GetMultiplier();
    Amounts.UpdateAmount(TArbSide::Close, Shares, 0, true);
    return Cost;
}

// What comes in carries the cost of what went out and of the cash settled with it, shared by value (by shares
// while a price is unknown), so that the exchange moves neither the floating nor the realised profit. It is no
// deal, and no turnover.
void TakeIn(std::vector<TDelivery>& Received, Currency Carried) {
    const bool Valued = std::ranges::none_of(Received, [](const TDelivery& In) { return In.Value == 0; });
    Currency Whole;
    for (const TDelivery& In : Received)
        Whole += Valued ? In.Value : Currency(In.Shares);
    Currency Left = Carried;
    for (std::size_t Index = 0; Index < Received.size(); ++Index) {
        const TDelivery& In = Received[Index];
        const Currency Part = Index + 1 == Received.size() || Whole == 0
                                  ? Left
                                  : Carried.MulDiv(Valued ? In.Value : Currency(In.Shares), Whole);
        Left -= Part;
        const std::int64_t Held = std::int64_t{In.Item->GetHoldAmount()} + In.Shares;
        if (Held > 0)
            In.Item->SetCost((In.Item->GetCostBalance() + Part) / (Held * In.Item->GetMultiplier()));
        if (const auto Amounts = Supports<IHoldItemAmount>(In.Item))
            Amounts->UpdateAmount(TArbSide::Open, In.Shares, 0, true);
    }
}

void RealiseCash(IHoldBasket& HoldBasket, IHoldItem& Given, Currency Gain) {
    if (Gain == 0)
        return;
    Given.SetProfit(Given.GetProfit() + Gain);
    if (const auto Values = Supports<IHoldBasketValue>(&HoldBasket))
        Values->AddProfit(Given.IsFutures(), Gain);
}

// What is settled in cash has a price, and leaves the holding alone. The amounts are booked in one go, so that
// no save sees a part of them.
void BookDeliveries(IHoldBasket& HoldBasket, const TETFInfoRec& Fund, IFundDealRecordList& Deals) {
    struct TInKind {
        Ref<IHoldItem> Item;
        Ref<IFundDealRecord> Deal;
        bool Gives = false;
        std::optional<TQuoteRec> Latest;
    };
    std::vector<TInKind> InKind;
    std::vector<Ref<IHoldItem>> Added;
    // The cash paid with what is given is part of the cost of what comes in; cash received takes its share
    // back out.
    Currency CashPaid;
    for (const auto& Deal : Deals.GetRecords()) {
        const std::string Code = Deal->GetStockCode();
        if (const Currency Price = Deal->GetBusinessPrice(); Price != 0) {
            const Currency Cash = Price * Deal->GetBusinessAmount();
            CashPaid += DirectionIndexOfChar(Deal->GetEntrustBs()) == TBuySell::Sell ? Cash : -Cash;
        }
        if (!MovesSecurity(Fund, Code))
            continue;
        const bool IsNew = !HoldBasket.GetHoldItem(Code);
        const auto Item = HoldBasket.AddHoldItem(Code, Deal->GetStockName(), Deal->GetStockAccount(),
                                                 Deal->GetExchangeType());
        if (Item && IsNew)
            Added.push_back(Item);
        if (!Item || Deal->GetBusinessPrice() != 0)
            continue;
        const bool Gives = DirectionIndexOfChar(Deal->GetEntrustBs()) == TBuySell::Sell;
        InKind.push_back({Item, Deal, Gives, Gives ? std::nullopt : LatestIfUnquoted(*Item)});
    }
    {
        const auto BasketLock = Supports<ILock>(&HoldBasket);
        const TLockGuard Guard(BasketLock.Get());
        Currency Carried = CashPaid;
        std::vector<TDelivery> Received;
        Ref<IHoldItem> Given;
        for (const TInKind& Delivery : InKind) {
            const int Shares = Narrow<int>(Delivery.Deal->GetBusinessAmount().Trunc());
            const auto Amounts = Supports<IHoldItemAmount>(Delivery.Item);
            if (!Amounts)
                continue;
            if (Delivery.Gives) {
                Carried += GiveUp(*Delivery.Item, *Amounts, Shares);
                Given = Delivery.Item;
            } else {
                Received.push_back(
                    {Delivery.Item, Shares, PriceDelivered(*Delivery.Item, Delivery.Latest) * Shares});
            }
        }
        // Cash received beyond the cost of what was given, or with nothing else received, is realised; what
        // comes in then carries no cost.
        if (Given && (Carried < 0 || Received.empty())) {
            RealiseCash(HoldBasket, *Given, -Carried);
            Carried = 0;
        }
        if (!Received.empty())
            TakeIn(Received, Carried);
    }
    // At once, since no push would bring them again.
    HoldBasket.Save(nullptr);
    for (const auto& Item : Added)
        HoldBasket.NotifyChange(TChangeKind::Added, Item.Get());
    for (const TInKind& Delivery : InKind)
        HoldBasket.NotifyChange(TChangeKind::Modified, Delivery.Item.Get());
}

} // namespace

struct TArbSteps::TETFStep {
    IHoldBasket& HoldBasket;
    IBasisArbInfoItem& Record;
    ITradeModeETFList& Funds;
    bool Creates;

    std::string_view Name() const { return NameIn(ETF_DIRECTION_NAMES, Creates); }
};

bool TArbSteps::DoArbStep(IHoldBasket& HoldBasket, IBasisArbInfoItem& Record) {
    const std::string ModeName = Record.GetTradeDir() == TArbSide::Open ? Record.GetModelName() : std::string();
    const auto Mode = ModeName.empty() ? nullptr : FControllor.GetTradeModeList()->FindMode(ModeName);
    if (!ModeName.empty() && !Mode)
        return false;

    if (!Mode || !Mode->GetOpenUseETFSS()) {
        if (Record.GetIsFinished()) {
            Record.SetArbStatus(TArbStatus::Ended);
            NotifyModified(HoldBasket, Record);
            WriteBizLog(FControllor, Format("套利编号%s交易结束", Record.GetName()), TLogLevel::Progress);
        }
        return true;
    }

    const auto Funds = Mode->GetETFList();
    if (Funds->GetCount() == 0 || !Record.GetIsFinished())
        return false;
    const TETFStep Step{HoldBasket, Record, *Funds, Mode->GetOpenETFSS()};
    if (Record.GetArbStatus() == TArbStatus::Started) {
        if (!IsBooksOwn(FControllor, HoldBasket, Record) ||
            (Step.Creates && !CheckShortfallRatio(HoldBasket, *Mode)))
            return false;
        PlaceETFOrders(Step);
    }
    EndIfDelivered(Step);
    return true;
}

// What is still unbought of a member at its upper limit cannot be bought, and the creation would have to
// replace it with cash. A member that was bought before it reached the limit is no shortfall. The ratio is of
// the baskets ordered, their cash included, not of one.
bool TArbSteps::CheckShortfallRatio(IHoldBasket& HoldBasket, IBasisTradeModeItem& Mode) {
    const auto Live = LiveBasketOf(FControllor, TArbSide::Open);
    Currency Whole;
    Currency Unbought;
    Currency Multiples = 1;
    for (const auto& Member : Live->GetMembersExt()) {
        Multiples = Member->GetMultiples() > 0 ? Member->GetMultiples() : Currency(1);
        Whole += Member->GetPrice() * Member->GetAmount() * Multiples;
        if (Member->GetStatus() != TQuoteState::LimitUp)
            continue;
        const auto Item = HoldBasket.GetHoldItem(Member->GetCode());
        const int Unfilled = Item ? Item->GetTotalAmount(TArbSide::Open) - Item->GetDealAmount(TArbSide::Open)
                                  : Member->GetEntrustAmount();
        Unbought += Member->GetPrice() * std::max(Unfilled, 0);
    }
    // Every member of a live basket is ordered by the same multiple.
    Whole += Live->GetBasketBalance() * Multiples;
    if (Whole <= 0)
        return false;

    const Currency Shortfall = Unbought.MulDiv(WholePercent, Whole);
    const Currency Limit = Mode.GetOpenLessRatio();
    if (Shortfall > Limit)
        WriteBizLog(FControllor, Format("不足比例%.2f超出模板设置的比例%.2f，申购终止！", Shortfall, Limit),
                    TLogLevel::Abnormal);
    return Shortfall <= Limit;
}

void TArbSteps::PlaceETFOrders(const TETFStep& Step) {
    {
        const std::scoped_lock Guard(FGuard);
        if (Step.Record.GetArbStatus() != TArbStatus::Started)
            return;
        Step.Record.SetArbStatus(Step.Creates ? TArbStatus::Creating : TArbStatus::Redeeming);
        FPlacing.push_back(&Step.Record);
    }
    const TFinally Placed([&] {
        const std::scoped_lock Guard(FGuard);
        std::erase(FPlacing, &Step.Record);
    });
    // The step is in the file before an order is out, so that no restart places it again.
    Step.HoldBasket.Save(nullptr);
    WriteBizLog(FControllor, Format("套利编号%s开始%s", Step.Record.GetName(), Step.Name()),
                TLogLevel::Progress);
    NotifyModified(Step.HoldBasket, Step.Record);

    const TPlacementScope Placing(FControllor.GetHoldBasketList());
    for (int Index = 0; Index < Step.Funds.GetCount(); ++Index)
        if (const auto Entry = Step.Funds.GetItem(Index))
            DoETFEntrust(Step, *Entry);
}

bool TArbSteps::DoETFEntrust(const TETFStep& Step, ITradeModeETFItem& Entry) {
    const std::string Code = Entry.GetETFCode();
    const auto Failed = [&](std::string_view Reason) {
        WriteBizLog(FControllor,
                    Format("套利编号%s 申赎代码%s %s失败%s", Step.Record.GetName(), Code, Step.Name(), Reason),
                    TLogLevel::Failure);
        return false;
    };
    const Queries::TETFInfo Fund = Queries::FindETFInfo(Code);
    if (!Fund)
        return Failed("取不到ETF信息");
    const auto Logic = FControllor.GetStockLogic();
    if (!Logic)
        return Failed(NoStockAccountText);
    const std::int64_t Shares = std::int64_t{Entry.GetETFNum()} * Fund->UnitShares;
    if (!std::in_range<int>(Shares))
        return Failed("申赎数量过大");

    const auto Package = Packages::PrepareETFEntrust(
        FControllor, {Code, Code, static_cast<int>(Shares), std::string(1, Fund->Market),
                      Step.Creates ? TBuySell::Buy : TBuySell::Sell,
                      TBasisCommon::GetPriceByCode(Code, TPriceKind::Last), std::string(ETFEntrustProp)});
    if (!Package)
        return Failed({});
    if (const THostReply Reply = Logic->ETFEntrust(*Package); !Reply)
        return Failed(Reply.ErrorText);

    const auto Sent = Package->GetItem(0);
    WriteBizLog(FControllor,
                Format("套利编号%s 申赎代码%s %s成功，委托号=%s", Step.Record.GetName(), Code, Step.Name(),
                       Sent->GetEntrustNo()),
                TLogLevel::Progress);
    return RecordETFOrder(Step.HoldBasket, Step.Record, *Sent) || RecordInNewBook(Step, *Sent) ||
           Failed("委托未能记录");
}

// The host may have freed an account meanwhile. The new book may then have dropped the order's pushes already,
// so they are asked for again.
bool TArbSteps::RecordInNewBook(const TETFStep& Step, IEntrustPackItem& Sent) {
    FMembers.AwaitRenewal();
    const auto HoldBasket = Queries::InCurrentBook(FControllor, &Step.HoldBasket);
    const auto Record = FindRecord(HoldBasket.Get(), Step.Record.GetName());
    if (!Record || !RecordETFOrder(*HoldBasket, *Record, Sent))
        return false;
    if (const auto Logic = FControllor.GetStockLogic())
        Logic->RefreshData(DataKinds(TDataKind::Entrusts));
    return true;
}

// A record without any order has created or redeemed nothing, and stays where it is.
void TArbSteps::EndIfDelivered(const TETFStep& Step) {
    {
        const std::scoped_lock Guard(FGuard);
        const TArbStatus Status = Step.Record.GetArbStatus();
        if ((Status != TArbStatus::Creating && Status != TArbStatus::Redeeming) ||
            std::ranges::count(FPlacing, &Step.Record) > 0)
            return;
        const TStrings Orders = Step.Record.GetETFInfoList();
        if (Orders.empty() || !std::ranges::all_of(Orders, [&](const std::string& Line) {
                return IsETFOrderFilled(Step.HoldBasket, Step.Record.GetName(), Line);
            }))
            return;
        Step.Record.SetArbStatus(TArbStatus::Ended);
    }
    NotifyModified(Step.HoldBasket, Step.Record);
    WriteBizLog(FControllor, Format("套利编号%s%s结束", Step.Record.GetName(), Step.Name()),
                TLogLevel::Progress);
}

void TArbSteps::OnETFEntrustReply(std::string_view HoldBasketName, std::string_view ETFCode,
                                  std::string_view EntrustNo, std::string_view ArbNo) {
    const auto Book = FControllor.GetHoldBasketList();
    const auto HoldBasket = Book->FindBasket(HoldBasketName);
    const Queries::TETFInfo Fund = Queries::FindETFInfo(ETFCode);
    const auto Logic = FControllor.GetStockLogic();
    if (!HoldBasket || !Fund || !Logic)
        return;
    // The host lists the deals of the day, and the exchange numbers afresh each day: for an order of an earlier
    // day, filled in its last moment, the list holds nothing of it, or another order's. Its step is over all
    // the same, and the trader has to bring the holdings in line.
    if (const int Day = OrderDayOf(*HoldBasket, ETFCode, EntrustNo, ArbNo);
        Day != 0 && Day < StrToIntDef(Book->GetTradeDate())) {
        WriteBizLog(FControllor,
                    Format("套利编号%s 申赎代码%s 委托%s于%d成交，其成交明细已无法取得，持仓未按申赎调整，"
                           "请核对账户持仓",
                           ArbNo, ETFCode, EntrustNo, Day),
                    TLogLevel::Failure);
        if (const auto Record = FindRecord(HoldBasket.Get(), ArbNo))
            DoArbStep(*HoldBasket, *Record);
        return;
    }
    const auto Deals = Logic->GetDealsOfEntrust(std::string(1, Fund->Market), EntrustNo);
    if (!Deals)
        return;
    BookDeliveries(*HoldBasket, *Fund, *Deals);
    WriteBizLog(FControllor, Format("套利编号%s 申赎代码%s 委托%s成功", ArbNo, ETFCode, EntrustNo),
                TLogLevel::Progress);

    if (const auto Record = FindRecord(HoldBasket.Get(), ArbNo))
        DoArbStep(*HoldBasket, *Record);
}

} // namespace Vantrel::Basis
