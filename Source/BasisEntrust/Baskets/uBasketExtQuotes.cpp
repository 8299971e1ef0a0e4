// What a live basket makes of its members' quotes: the watch over them, and its value against their books.

#include "uBasketExt.h"

#include "uClock.h"
#include "uFiles.h"
#include "uLogs.h"
#include "uSystemConst.h"

namespace Vantrel::Basis {
namespace {

// " bp1: 9990 bp2: 9980 ..."
std::string LevelsText(std::string_view Label, TBookSide Side, std::int32_t TBookLevel::*Figure) {
    std::string Text;
    for (int Number = 1; const TBookLevel& Level : Side)
        Text += Format(" %s%d: %d", Label, Number++, int{Level.*Figure});
    return Text;
}

std::string BookLine(std::string_view Code, const TQuoteRec& Rec) {
    const TPriceBlock Prices = Rec.Prices;
    return Format("code: %s np: %d pp: %d", Code, int{Prices.Last}, int{Rec.PrevClose}) +
           LevelsText("bp", Prices.Bids, &TBookLevel::Price) +
           LevelsText("ba", Prices.Bids, &TBookLevel::Volume) +
           LevelsText("sp", Prices.Asks, &TBookLevel::Price) +
           LevelsText("sa", Prices.Asks, &TBookLevel::Volume) + " ";
}

} // namespace

bool TBasketExt::UpdateItemPrice(TBasketItem& Item, Currency NewPrice) {
    return static_cast<TBasketItemExt&>(Item).FollowPrice(NewPrice);
}

void TBasketExt::CanNotify(TBasketItem& Item, Currency LastPrice) {
    auto& Member = static_cast<TBasketItemExt&>(Item);
    CountFirstQuote(Member);
    const bool Abnormal = Member.HasAbnormalQuote(LastPrice);
    if (Abnormal && !Member.GetAbnormal() && IsDebugLogOn()) {
        const TPriceBlock Prices = Member.GetQuoteRec().Prices;
        DebugLogFmt(GetClassName(), "CanNotify: Code: %s 行情异常: OldPrice: %.3f NewPrice: %.3f%s%s",
                    Member.GetCode(), Member.GetPrice(), LastPrice,
                    LevelsText("bp", Prices.Bids, &TBookLevel::Price),
                    LevelsText("sp", Prices.Asks, &TBookLevel::Price));
    }
    CountAbnormal(Member, Abnormal);
}

// No quote of it will come any more, so the watch must not wait for one.
void TBasketExt::MemberRemoved(TBasketItem& Item) {
    auto& Member = static_cast<TBasketItemExt&>(Item);
    if (!FAllReceived)
        CountFirstQuote(Member);
    CountAbnormal(Member, false);
}

void TBasketExt::CountFirstQuote(TBasketItemExt& Member) {
    if (Member.GetQuoteReceived())
        return;
    Member.SetQuoteReceived(true);
    FAllReceived = FReceivedCount.Add(1) == FCodeCount;
    if (FAllReceived)
        WriteBizLog(Controllor(), Format("%s组合收到所有代码的行情", DirectName()), TLogLevel::Progress);
}

void TBasketExt::CountAbnormal(TBasketItemExt& Member, bool Abnormal) {
    if (Member.GetAbnormal() == Abnormal)
        return;
    Member.SetAbnormal(Abnormal);
    const int Count = FAbnormalCount.Add(Abnormal ? 1 : -1);
    FHasAbnormal = Count > 0;
    if (Abnormal && Count == 1)
        WriteBizLog(Controllor(), Format("%s组合存在异常代码", DirectName()), TLogLevel::Abnormal);
    else if (!Abnormal && Count == 0)
        WriteBizLog(Controllor(), Format("%s组合已无异常代码", DirectName()), TLogLevel::Abnormal);
}

Currency TBasketExt::GetUnitLevelBalance() {
    const Currency Multiples = FMultiples;
    return Multiples > 0 ? FLevelBalance.Get() / Multiples : 0;
}

void TBasketExt::CalLevelBalance() {
    DebugLog(GetClassName(), "CalLevelBalance: begin");
    try {
        const int Rebuilds = FRebuilds;
        const TLiveMembers All = LiveMembers();
        const TLockGuard Guard(FValuationLock.Get());
        if (!FValuationOn || FCodeCount == 0 || Rebuilds != FRebuilds)
            return;
        // While a member cannot be valued the basket has no value against the books: the last complete one is
        // of books that have gone, and would pass for a price at which the whole basket can be dealt.
        const auto Total = ValueAgainstBooks(All);
        if (!Total && FLevelBalance.Get() == 0)
            return;
        FLevelBalance = Total.value_or(0);
    } catch (const std::exception& Error) {
        DebugLogFmt(GetClassName(), "CalLevelBalance: 异常: %s", Error.what());
        return;
    }
    DoNotify(TChangeKind::BookFigures, nullptr);
}

// Empty while a member cannot be valued.
std::optional<Currency> TBasketExt::ValueAgainstBooks(const TLiveMembers& All) {
    if (!FAllReceived) {
        DebugLogFmt(GetClassName(), "CalLevelBalance: CodeCount: %d AllCodeCount: %d", GetCodeCount(),
                    GetReceivedCount());
        WriteBizLog(Controllor(),
                    Format("计算%s盘口市值没有收到所有代码的行情：代码个数: %d 收到个数: %d", DirectName(),
                           GetCodeCount(), GetReceivedCount()),
                    TLogLevel::Progress);
    }

    // Without a multiple there is nothing to value.
    const Currency Multiples = FMultiples;
    if (Multiples <= 0)
        return std::nullopt;
    const TLevelRatios Ratios = GetLevelRatios();
    const bool Dump = Controllor().GetFutuLevelMsgOut();
    Currency Total = GetBasketBalance() * Multiples;
    std::string BadCodes;
    for (const auto& Member : All) {
        const Currency Value = Member->LevelBalance(Ratios, FDirect, Dump);
        if (Value == 0)
            BadCodes += Member->GetCode() + ' ';
        Total += Value;
    }

    DebugLogFmt(GetClassName(), "CalLevelBalance:  name=%s dTotalBalance=%s dMarkateValue=%s", GetName(), Total,
                GetMarketBalance());
    if (BadCodes.empty())
        return Total;
    DebugLogFmt(GetClassName(), "CalLevelBalance:  name：%s 异常代码：%s", GetName(), BadCodes);
    return std::nullopt;
}

// The level balance holds every basket of the multiple, the market value one, and a point is one index unit's
// value at the contract's multiplier: so the impact is that of one basket, per index unit, in index points.
Currency TBasketExt::UnitImpactPoint() {
    const auto Contract = FOwner->Get().Contract;
    const int Known = Contract ? Contract->GetMultiplier() : 0;
    const int Multiplier = Known > 0 ? Known : DefaultMultiplier;
    const int IndexNum = GetIndexNum();
    return IndexNum > 0 ? (GetUnitLevelBalance() - FMarketBalance.Get()) / IndexNum / Multiplier : Currency();
}

void TBasketExt::WriteCodeHQDetail(Currency ImpactPoint) {
    const Currency Market = FMarketBalance;
    const Currency Level = FLevelBalance;
    std::string Block =
        Format("记录%s组合%s中的代码行情 基差监控异常冲击点位%f当前组合市值%f盘口市值%f组合冲击点位%f",
               DirectName(), GetName(), ImpactPoint, Market, Level, UnitImpactPoint());
    for (const auto& Member : Members())
        Block.append(LineBreak).append(BookLine(Member->GetCode(), Member->GetQuoteRec()));
    Block.append(LineBreak).append(LineBreak);

    try {
        AppendToFile(GetSystemConst().SysLogPath() + FormatDateTime("YYYYMMDD", Clock::Today()) +
                         "CodeHQDetail.log",
                     Block);
    } catch (const EOSError& Error) {
        DebugLog(GetClassName(), Error.what());
    }
}

} // namespace Vantrel::Basis
