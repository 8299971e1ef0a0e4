// A held basket's money: the sums that its items report, and what follows from them and the market.
#include "uHoldBasket.h"

#include "uBasisMonitorIntf.h"
#include "uLogs.h"
#include "uWorkTimer.h"

namespace Vantrel::Basis {

namespace {

// A fraction, so 0.18 is 18 percent. GetMarginRate falls back on it when the controller finds no
// contract under the basket's name.
constexpr Currency DefaultMarginRate = 0.18_cur;

// The completion check waits this long after the last deal of a side.
constexpr int DealCheckDelayMs = 200;

// In the order shown.
constexpr std::pair<THoldStatus, std::string_view> StatusTexts[] = {
    {THoldStatus::Flat, "双边空仓"},
    {THoldStatus::SpotOnly, "单边持仓，只有现货！"},
    {THoldStatus::FuturesOnly, "单边持仓，只有期货！"},
    {THoldStatus::Exposed, "现货风险敞口过大"},
    {THoldStatus::CloseEarly, "总盈亏 > 到期收益，建议提前平仓"},
    {THoldStatus::BelowCloseBasis, "基差小于平仓基差"},
    {THoldStatus::Watching, "持仓监控中"},
};

// The fallback also gives GetSpotExposure a divisor when the basket has no contract in the
// monitor.
int MultiplierOf(const Ref<IBasisMonitorItem>& Contract) {
    return Contract ? Contract->GetMultiplier() : DefaultMultiplier;
}

// The basis, and what it brings until expiry, rest on both prices.
bool IsQuoted(const Ref<IBasisMonitorItem>& Contract) {
    // The index price is required, but on the futures side either the last price or the buy price
    // will do. A null contract counts as unquoted.
    return Contract && Contract->GetIndexPrice() != 0 &&
           (Contract->GetFutuPrice() > 0 || Contract->GetFutuBuyPrice() > 0);
}

} // namespace

// Sums

void THoldBasket::ChangeValue(bool IsFutu, Currency ValueDiff, Currency ProfitDiff) {
    // A report that moves nothing leaves before the lock and Touch, so it does not mark the basket
    // as changed.
    if (ValueDiff == 0 && ProfitDiff == 0)
        return;
    const auto Guard = Locked();
    Touch(TChange::Passing);
    Currency& Value = IsFutu ? FFields.FutuValue : FFields.SpotValue;
    Currency& ProfitF = IsFutu ? FFields.FutuProfitF : FFields.SpotProfitF;
    const Currency OldProfitF = ProfitF;
    Value += ValueDiff;
    ProfitF += ProfitDiff;
    // With no contracts left, nothing can float. Both sums are set to exactly 0, so no remainder
    // of the added differences stays behind.
    if (IsFutu && GetFutuHoldAmount() == 0)
        Value = ProfitF = 0;
    // The indexed specifiers count from 0: %1:s repeats the label and %4:s prints the new profit.
    // The old profit had to be copied before the addition for this line.
    DebugLogFmt(GetClassName(), "ChangeValue %s%s%s AProfitDiff:%s%1:s%4:s", FFields.Name,
                IsFutu ? " FutuProfitF:" : " SpotProfitF:", OldProfitF, ProfitDiff, ProfitF);
}

// Realised profit has no figure of its own for the day, so FBookingPastDay plays no part here.
void THoldBasket::AddProfit(bool IsFutu, Currency Diff) {
    const auto Guard = Locked();
    Touch();
    (IsFutu ? FFields.FutuProfit : FFields.SpotProfit) += Diff;
}

void THoldBasket::AddBalance(TArbSide Side, bool IsFutu, Currency Diff) {
    const auto Guard = Locked();
    Touch();
    if (Side == TArbSide::Open) {
        (IsFutu ? FFields.OFutuBalance : FFields.OSpotBalance) += Diff;
        // The running balance above takes every deal, the day's only those of today. A stock
        // purchase of 1,000 booked for a past day raises OSpotBalance by 1,000 and leaves
        // DSOpenBalance alone.
        if (!FBookingPastDay)
            (IsFutu ? FDay.DFOpenBalance : FDay.DSOpenBalance) += Diff;
    } else {
        (IsFutu ? FFields.CFutuBalance : FFields.CSpotBalance) += Diff;
        if (!FBookingPastDay)
            (IsFutu ? FDay.DFCloseBalance : FDay.DSCloseBalance) += Diff;
    }
}

void THoldBasket::AddFare(TArbSide Side, bool IsFutu, Currency Diff) {
    const auto Guard = Locked();
    // Fees are kept for the day only, so a past day's fee has nowhere to go and the basket is not
    // even touched. The flag is read under the lock because it is set under it.
    if (FBookingPastDay)
        return;
    Touch();
    if (Side == TArbSide::Open)
        (IsFutu ? FDay.DFOpenFare : FDay.DSOpenFare) += Diff;
    else
        (IsFutu ? FDay.DFCloseFare : FDay.DSCloseFare) += Diff;
}

void THoldBasket::AddFutuDealAmount(TArbSide Side, int Amount, bool Apply) {
    if (!Apply)
        return;
    const auto Guard = Locked();
    Touch();
    const bool Opens = Side == TArbSide::Open;
    (Opens ? FFields.OFutuDealAmount : FFields.CFutuDealAmount) += Amount;
    if (!FBookingPastDay)
        (Opens ? FDay.DOFutuDealAmount : FDay.DCFutuDealAmount) += Amount;
}

// The sums are written without taking the lock here, so the caller must hold it.
void THoldBasket::ResetValues(bool WithDay) {
    Touch();
    for (Currency* Figure : {&FFields.FutuValue, &FFields.SpotValue, &FFields.FutuProfit, &FFields.SpotProfit,
                             &FFields.FutuProfitF, &FFields.SpotProfitF, &FFields.OFutuBalance,
                             &FFields.OSpotBalance, &FFields.CFutuBalance, &FFields.CSpotBalance})
        *Figure = 0;
    FFields.OFutuDealAmount = FFields.CFutuDealAmount = 0;
    for (const auto& Item : Members<THoldItem>())
        Item->SetProfit(0);
    // The leg is made on first use. A reset leaves a missing one missing.
    if (FFutuLeg)
        FFutuLeg->SetProfit(0);
    // This replaces the whole THoldBasketDay, so TJEntrustList is emptied along with the day's
    // sums.
    if (WithDay)
        ResetDayFigures();
}

// Arbitrage records

bool THoldBasket::UpdateDealByTradeId(TArbSide Side, int DealAmount, Currency DealBalance,
                                      std::string_view TradeId, std::string_view Code, bool IsFutu) {
    if (TradeId.empty()) {
        WriteBizLog(Controllor(), Format("股票：%s 交易编号为空", Code), TLogLevel::Abnormal);
        return false;
    }
    // Either figure alone is enough to go on. With both at 0 the record stays as it is and the
    // completion check is not put off.
    if (DealAmount == 0 && DealBalance == 0)
        return false;
    const TTimedWork Timed(Controllor(), TStatistic::UpdateBusinessInfo);
    const auto Progress = [&](const std::string& Text) {
        WriteBizLog(Controllor(), Text, TLogLevel::Progress, Controllor().GetEntrustListFlag());
    };
    Progress(Format("股票：%s 交易编号:%s 成交数量: %d;成交金额:%.2f", Code, TradeId, DealAmount, DealBalance));

    const auto Guard = Locked();
    // A basket without a record list is treated like a list that lacks this TradeId: the deal is
    // logged as abnormal and no record is made for it.
    const auto Record = FArbInfos ? FArbInfos->FindRecord(TradeId) : nullptr;
    if (!Record) {
        WriteBizLog(Controllor(), Format("股票：%s 交易编号:%s 交易对象为空", Code, TradeId),
                    TLogLevel::Abnormal);
        return false;
    }
    // Not the futures leg's: making a leg that is missing would write the basket back with half of this deal.
    const int Multiplier = FMultiplier.Get(Controllor(), FFields.Name);
    const Currency Before = Record->GetFundBalance();
    Record->AddDeal(IsFutu, DealBalance, Multiplier);
    Progress(Format("股票：%s 交易编号:%s 成交金额--更新前: %.2f 更新后%.2f", Code, TradeId, Before,
                    Record->GetFundBalance()));
    // A period of 0 makes the timer fire once, and each further deal of the side sets it anew:
    // after deals at 0 and 150 ms the check runs at about 350 ms. Each side has its own timer, so
    // opening deals do not delay the check of closing ones. The captured reference keeps the
    // record alive until then.
    FDealChecks[Side == TArbSide::Open ? 0 : 1].SetTimer(DealCheckDelayMs, 0,
                                                         [this, Record] { CheckArbFinished(*Record); });
    return false;
}

void THoldBasket::CheckArbFinished(IBasisArbInfoItem& Record) {
    Controllor().CheckTradeFinished(this, Record.GetTradeDir(), &Record);
}

// Derived figures. They ask the controller for its members, which may have to be made, so they hold no lock
// meanwhile.

Ref<IBasisMonitorItem> THoldBasket::GetMonitorItem() {
    // The basket's name serves as the contract's key. The result can be null, and callers have to
    // allow for that.
    return Controllor().GetMonitor()->FindItem(GetName());
}

int THoldBasket::GetFutuHoldAmount() {
    // Reads the field instead of calling FutuLeg, which would make a missing leg just to report 0
    // contracts.
    const auto Leg = Read(FFutuLeg);
    return Leg ? Leg->GetHoldAmount() : 0;
}

int THoldBasket::GetFutuHoldAmountAcc() {
    const auto Leg = GetFutuHold();
    return Leg ? Leg->GetHoldAmountAcc() : 0;
}

// The parameters are references so that the fields are read under the lock, as a pair from one
// moment. Passed by value, they would be copied before the lock is taken.
Currency THoldBasket::Sum(const Currency& Spot, const Currency& Futu) {
    const auto Guard = Locked();
    return Spot + Futu;
}

Currency THoldBasket::GetDayFares() {
    const auto Guard = Locked();
    return FDay.DFOpenFare + FDay.DFCloseFare + FDay.DSOpenFare + FDay.DSCloseFare;
}

Currency THoldBasket::Points(const Currency& FutuBalance, const Currency& SpotBalance) {
    const int Multiplier = MultiplierOf(GetMonitorItem());
    const auto Guard = Locked();
    return BasisPoints(FutuBalance, SpotBalance, Multiplier);
}

Currency THoldBasket::GetMarginRate() {
    const auto Contract = FindContract(Controllor(), GetName());
    return Contract ? Contract->GetMarginRatio() : DefaultMarginRate;
}

Currency THoldBasket::GetCapitalCost(int Days) {
    return CapitalCost(GetSpotValue(), GetFutuValue(), GetMarginRate(),
                       Controllor().GetOtherParamList()->GetFundRate(), Days);
}

// The interest of the days since the position was opened.
Currency THoldBasket::GetTotalProfit() {
    // An unnamed basket gets 0 here and in GetExpiryReturn, so the strict comparison in
    // GetStatusFlags never advises closing it early.
    if (GetName().empty())
        return 0;
    return GetFloatProfit() + GetClosedProfit() -
           GetCapitalCost(TBasisCommon::DaysToServerDate(GetCreateDate()));
}

// At expiry the basis is gone, and until then the position costs interest and tracking error. The total profit
// has paid the interest of the days gone by, so only those still to come are charged here.
Currency THoldBasket::GetExpiryReturn() {
    const auto Leg = Read(FFutuLeg);
    const int Contracts = Leg ? Leg->GetHoldAmount() : 0;
    if (Contracts == 0 || GetName().empty())
        return 0;
    const auto Contract = GetMonitorItem();
    // Without a contract nothing can be forecast. Returning the total profit makes both sides of
    // the early-close comparison equal, so it raises no warning.
    if (!Contract)
        return GetTotalProfit();
    // A negative basis is a gain still to come: a basis of -20 with a multiplier of 300 and 2
    // contracts adds 12,000. A positive one is subtracted.
    const Currency Convergence = -Contract->GetBasis() * Leg->GetMultiplier() * Contracts;
    const Currency TrackingCost = Contract->GetTrackingCost() * Contract->GetMultiplier() * Contracts;
    return GetTotalProfit() + Convergence - GetCapitalCost(Contract->GetDaysToExpiry()) - TrackingCost;
}

Currency THoldBasket::GetSpotExposure() {
    if (GetName().empty())
        return 0;
    const auto Leg = Read(FFutuLeg);
    const auto Contract = GetMonitorItem();
    // The futures are valued at the index price, not their own. Without a leg or a contract
    // nothing counts as hedged, and the whole spot value is exposed.
    const Currency Hedged =
        Leg && Contract ? Contract->GetIndexPrice() * Leg->GetMultiplier() * Leg->GetHoldAmount() : 0;
    // The result is money divided by the multiplier. Stocks of 2,500,000 against 2 contracts at an
    // index of 4,000 and a multiplier of 300 leave 100,000, which gives about 333.33. It is
    // negative when the futures outweigh the stocks.
    return (GetSpotValue() - Hedged) / MultiplierOf(Contract);
}

Currency THoldBasket::GetSpotLots() {
    // A price of 0 means there is none yet, and the check below keeps it from becoming a divisor.
    const Currency Index = TBasisCommon::GetPriceByCode(SpotIndexCode, TPriceKind::Last);
    return Index == 0 ? 0 : GetSpotValue() / (Index * DefaultMultiplier);
}

Currency THoldBasket::GetExposureLimit() {
    return Currency::FromFloat(Controllor().GetOtherParamList()->GetMaxExposure());
}

// A limit of 0 is none.
bool THoldBasket::IsOverExposed() {
    const Currency Limit = GetExposureLimit();
    // Too few stocks count as much as too many: with a limit of 300, both 333 and -333 are over
    // it, while exactly 300 is not. The limit is in the unit of GetSpotExposure, after the
    // division by the multiplier.
    return Limit > 0 && GetSpotExposure().Abs() > Limit;
}

bool THoldBasket::IsBelowCloseBasis() {
    const auto Contract = GetMonitorItem();
    if (!Contract || !Controllor().GetOtherParamList()->GetCodeWarning())
        return false;
    // The sign is turned so that a larger figure means dearer futures: a basis of -5 is a premium
    // of 5, which is below a close basis of 8 and warns.
    const Currency Premium =
        Contract->GetWarnBasis() ? Contract->GetLevelBasis(TArbSide::Close) : -Contract->GetBasis();
    return Premium < Contract->GetCloseBasis();
}

// A warning that rests on a price still missing would be of a figure that nobody knows. Stocks without a price
// are worth nothing yet, but they are held.
THoldStatusSet THoldBasket::GetStatusFlags() {
    if (IsEmpty())
        return Ord(THoldStatus::Flat);
    const bool HasStocks = HoldsStocks();
    const bool HasFutures = GetFutuHoldAmount() != 0;
    const auto Contract = GetMonitorItem();
    // Tells whether the exposure can be judged, not whether the position is hedged. The index
    // price matters only while futures are held, as otherwise the hedged value is 0 anyway.
    const bool Hedged = (!HasFutures || (Contract && Contract->GetIndexPrice() != 0)) && StocksPriced();
    // Without futures the expiry return is 0 and needs no quote, so a total profit above 0 is
    // enough for CloseEarly.
    const bool Converges = !HasFutures || !Contract || IsQuoted(Contract);
    const auto When = [](bool Holds, THoldStatus Status) { return Holds ? Ord(Status) : 0; };
    const int Flags = When(!HasFutures && HasStocks, THoldStatus::SpotOnly) |
                      When(HasFutures && !HasStocks, THoldStatus::FuturesOnly) |
                      When(Hedged && IsOverExposed(), THoldStatus::Exposed) |
                      When(Converges && GetTotalProfit() > GetExpiryReturn(), THoldStatus::CloseEarly) |
                      When(IsQuoted(Contract) && IsBelowCloseBasis(), THoldStatus::BelowCloseBasis);
    // Watching is set only when nothing else is, so it never appears beside a warning.
    return static_cast<THoldStatusSet>(Flags | When(Flags == 0, THoldStatus::Watching));
}

std::string THoldBasket::GetStatusText() {
    const THoldStatusSet Flags = GetStatusFlags();
    std::string Text;
    // The table's order decides the order of the words, not the flags' values. Each text is
    // followed by a space, the last one too.
    for (const auto& [Status, Words] : StatusTexts)
        if (Flags & Ord(Status))
            Text.append(Words).append(" ");
    return Text;
}

} // namespace Vantrel::Basis
