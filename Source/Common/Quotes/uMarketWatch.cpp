/*
 * Watches each market for silence and tells the log when its quotes stop or return. A quote stamps
 * its time and key on the market's entry, sets the state to normal and arms a one-shot timer
 * unless one is pending. When the timer fires, it waits out what is left of the time-out or marks
 * the market abnormal, with a further line if the last code is on the watch list. After that no
 * timer runs until the next quote. Close must end the timers before the object goes, as their
 * callbacks hold a bare pointer to it.
 */
#include "uMarketWatch.h"

#include "uCodeTables.h"
#include "uHostEntries.h"
#include "uLogs.h"
#include "uMath.h"

#include <algorithm>
#include <bit>

namespace Vantrel {
namespace {

constexpr std::string_view LogSource = "TRegQuota";
constexpr int StockTimeOutMs = 5000;
constexpr int OtherTimeOutMs = 2000;

// Guards every index into FMarkets: a class outside the array is never armed and always reads as
// normal.
bool IsWatched(TMarketClass Market) {
    return Ord(Market) < MarketClassCount;
}

// A service that the host still holds may get a quote after the library has stopped.
Ref<IQuotaUpdateTimeList> HostTimeOutList() {
    const auto Account = TSingleton::HasRegistry() ? CurrentHostAccount() : nullptr;
    const auto Params = Account ? Account->GetParamObj() : nullptr;
    return Params ? Params->GetQuotaUpdateTimeList() : nullptr;
}

} // namespace

void TMarketWatch::ArmWatchdog(TCodeRecord Key) {
    const TMarketClass Market = MarketClassOfKind(Key.Kind);
    if (!IsWatched(Market))
        return;
    TMarket& Watched = FMarkets[Ord(Market)];
    // Stamped before the timer is looked at, so a check that is already pending finds the new time
    // and waits on.
    Watched.LastQuoteAt = Clock::Ticks();
    Watched.LastKey = std::bit_cast<std::uint64_t>(Key);
    if (Watched.State != TConnState::Normal)
        SetConnState(Market, TConnState::Normal);
    if (!Watched.Armed)
        CheckSilenceIn(Market, TimeOutMs(Market));
}

void TMarketWatch::CheckSilenceIn(TMarketClass Market, TTicks DelayMs) {
    TMarket& Watched = FMarkets[Ord(Market)];
    // The exchange lets one caller alone set the timer when several threads find it unarmed.
    if (!Watched.Armed.exchange(true))
        Watched.Timer.SetTimer(DelayMs, 0, [this, Market] { CheckSilence(Market); });
}

void TMarketWatch::CheckSilence(TMarketClass Market) {
    TMarket& Watched = FMarkets[Ord(Market)];
    // First of all, so that a quote which comes during the check, or after one that failed, arms it again.
    Watched.Armed = false;
    try {
        const int TimeOut = TimeOutMs(Market);
        // Quotes do not restart a pending timer; the check makes up for it. With a time-out of
        // 5000, a last quote at 12000 and a check at 15000, 2000 are left and the timer is set for
        // those.
        if (const TTicks Left = Watched.LastQuoteAt + TimeOut - Clock::Ticks(); Left > 0)
            CheckSilenceIn(Market, Left);
        else
            OnDataHitExt(Market, std::bit_cast<TCodeRecord>(Watched.LastKey.Get()).CodeText(), TimeOut);
    } catch (const std::exception& Error) {
        DebugLogFmt(LogSource, "OnDataHitExt: %s", Error.what());
    }
}

void TMarketWatch::OnDataHitExt(TMarketClass Market, std::string_view Code, int TimeOutMs) {
    const std::string_view MarketName = NameIn(MARKET_NAMES, Market);
    DebugLogFmt(LogSource, "OnDataHitExt: %s%d", MarketName, reinterpret_cast<std::intptr_t>(this));
    SetConnState(Market, TConnState::Abnormal);
    DebugLogFmt(LogSource, "OnDataHitExt: %s", BoolToStr(GetConnState(Market) == TConnState::Abnormal));

    const bool OnWatchList = FWatchList.Update([&](const TStrings& Codes) {
        return std::ranges::any_of(Codes, [&](const auto& Watched) { return IsSameText(Watched, Code); });
    });
    if (const auto Log = FLog.Get(); Log && OnWatchList)
        Log->Write("%s代码[%s]超过%d秒没有收到行情数据更新！", {MarketName, Code, TimeOutMs / 1000},
                   TLogLevel::Abnormal);
}

// The host's list is kept once found. While there is none, each call asks again and the built-in
// time-outs apply, as they do for a market that the list lacks.
int TMarketWatch::TimeOutMs(TMarketClass Market) {
    auto List = FTimeOutList.Get();
    if (!List) {
        List = HostTimeOutList();
        FTimeOutList.Set(List);
    }
    if (const auto Item = List ? List->GetMarketItem(Market) : nullptr)
        return Item->GetTimeOut();
    return Market == TMarketClass::Stock ? StockTimeOutMs : OtherTimeOutMs;
}

TConnState TMarketWatch::GetConnState(TMarketClass Market) const {
    return IsWatched(Market) ? FMarkets[Ord(Market)].State.load() : TConnState::Normal;
}

void TMarketWatch::SetConnState(TMarketClass Market, TConnState State) {
    // The exchange gives the former state, so each change is logged once, however many quotes or
    // checks report the same state.
    if (!IsWatched(Market) || FMarkets[Ord(Market)].State.exchange(State) == State)
        return;
    const auto Log = FLog.Get();
    if (Log && State == TConnState::Normal)
        Log->Write("%s连接正常", {NameIn(MARKET_NAMES, Market)}, TLogLevel::Restored);
    else if (Log)
        Log->Write("%s连接异常", {NameIn(MARKET_NAMES, Market)}, TLogLevel::Abnormal);
}

void TMarketWatch::AddWatchCode(std::string_view Code) {
    FWatchList.Update([&](TStrings& Codes) {
        if (std::ranges::find(Codes, Code) == Codes.end())
            Codes.emplace_back(Code);
    });
}

void TMarketWatch::Close() {
    for (TMarket& Market : FMarkets)
        Market.Timer.Close();
}

} // namespace Vantrel
