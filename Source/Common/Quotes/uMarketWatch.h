// The watchdogs of one quote service: a market whose quotes stop is marked abnormal until its next quote.
// Quotes arrive on the delivery threads and expiries on the timer-callback thread; any thread may use the rest.
#pragma once

#include "uClock.h"
#include "uRegQuota.h"
#include "uSync.h"
#include "uWaitableTimer.h"

#include <array>
#include <atomic>

namespace Vantrel {

class TMarketWatch {
public:
    ~TMarketWatch() { Close(); }

    // Takes no lock while the market's quotes keep coming: it only notes the time and the code.
    void ArmWatchdog(TCodeRecord Key);

    TConnState GetConnState(TMarketClass Market) const;
    void SetConnState(TMarketClass Market, TConnState State);
    void SetLog(Ref<ILog> Log) { FLog.Set(std::move(Log)); }
    void AddWatchCode(std::string_view Code);

    // Waits for an expiry that is being handled.
    void Close();

private:
    struct TMarket {
        std::atomic<TConnState> State{TConnState::Normal};
        std::atomic<bool> Armed{false};
        TRelaxed<TTicks> LastQuoteAt;
        TRelaxed<std::uint64_t> LastKey; // the bytes of a TCodeRecord
        TWaitableTimer Timer;
    };

    int TimeOutMs(TMarketClass Market);
    void CheckSilenceIn(TMarketClass Market, TTicks DelayMs);
    void CheckSilence(TMarketClass Market);
    void OnDataHitExt(TMarketClass Market, std::string_view Code, int TimeOutMs);

    TGuarded<Ref<ILog>> FLog;
    TGuarded<Ref<IQuotaUpdateTimeList>> FTimeOutList;
    TGuarded<TStrings> FWatchList;
    std::array<TMarket, MarketClassCount> FMarkets;
};

} // namespace Vantrel
