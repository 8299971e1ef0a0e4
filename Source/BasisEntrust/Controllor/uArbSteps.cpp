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

// What is settled in cash has a price, and leaves the holding alone. The amounts are booked in one go, so that
// no save sees a part of them.
void BookDeliveries(IHoldBasket& HoldBasket, const TETFInfoRec& Fund, IFundDealRecordList& Deals) {
    std::vector<std::pair<Ref<IHoldItem>, Ref<IFundDealRecord>>> InKind;
    std::vector<Ref<IHoldItem>> Added;
    for (const auto& Deal : Deals.GetRecords()) {
        const std::string Code = Deal->GetStockCode();
        if (!MovesSecurity(Fund, Code))
            continue;
        const bool IsNew = !HoldBasket.GetHoldItem(Code);
        const auto Item = HoldBasket.AddHoldItem(Code, Deal->GetStockName(), Deal->GetStockAccount(),
                                                 Deal->GetExchangeType());
        if (Item && IsNew)
            Added.push_back(Item);
        if (Item && Deal->GetBusinessPrice() == 0)
            InKind.emplace_back(Item, Deal);
    }
    {
        const auto BasketLock = Supports<ILock>(&HoldBasket);
        const TLockGuard Guard(BasketLock.Get());
        for (const auto& [Item, Deal] : InKind) {
            const bool Gives = DirectionIndexOfChar(Deal->GetEntrustBs()) == TBuySell::Sell;
            if (const auto Amounts = Supports<IHoldItemAmount>(Item))
                Amounts->UpdateAmount(Gives ? TArbSide::Close : TArbSide::Open,
                                      Narrow<int>(Deal->GetBusinessAmount().Trunc()), 0, true);
        }
    }
    // At once, since no push would bring them again.
    HoldBasket.Save(nullptr);
    for (const auto& Item : Added)
        HoldBasket.NotifyChange(TChangeKind::Added, Item.Get());
    for (const auto& Delivery : InKind)
        HoldBasket.NotifyChange(TChangeKind::Modified, Delivery.first.Get());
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
    const auto HoldBasket = FControllor.GetHoldBasketList()->FindBasket(HoldBasketName);
    const Queries::TETFInfo Fund = Queries::FindETFInfo(ETFCode);
    const auto Logic = FControllor.GetStockLogic();
    const auto Deals = HoldBasket && Fund && Logic
                           ? Logic->GetDealsOfEntrust(std::string(1, Fund->Market), EntrustNo)
                           : nullptr;
    if (!Deals)
        return;
    BookDeliveries(*HoldBasket, *Fund, *Deals);
    WriteBizLog(FControllor, Format("套利编号%s 申赎代码%s 委托%s成功", ArbNo, ETFCode, EntrustNo),
                TLogLevel::Progress);

    if (const auto Record = FindRecord(HoldBasket.Get(), ArbNo))
        DoArbStep(*HoldBasket, *Record);
}

} // namespace Vantrel::Basis
