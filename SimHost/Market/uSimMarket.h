// The simulated market: invented securities, generated from a seed around the host's date, and their order
// books. It stands still until it is stepped or started. Any thread may use it; subscribers and the listener
// hear of every change on the feed thread.
//
// Volumes are in the units of an order: shares, bonds of 100 yuan face value, contracts.
//
// Lock order: the market's lock, then the quote hub's. Neither is held while a listener runs.
#pragma once

#include "uDateTime.h"
#include "uSimQuoteBuilder.h"
#include "uSimSecurities.h"
#include "uSimStockMarket.h"

#include <functional>
#include <memory>

namespace Vantrel::Sim {

class TBondMarket;
class TSimServices;

class TMarket {
public:
    using TListener = std::function<void(const TQuoteRec&)>;

    static constexpr int StepMs = 500;

    TMarket(TSimServices& Services, TDateTime Date, unsigned Seed);
    ~TMarket();

    TDateTime Date() const;
    std::optional<TSecurity> FindSecurity(std::string_view Code) const;
    // In the order of their codes, so futures come nearest first.
    TStrings Codes(TSecurityType Type) const;
    // The stocks that were in that state when the day began.
    TStrings StocksIn(TQuoteState State) const;
    const std::vector<TETF>& ETFs() const;
    // The 300 stocks in the amounts whose value is that of one index futures contract.
    const std::vector<TETFMember>& IndexBasket() const;
    const TBondMarket& Bonds() const;
    // Per 100 of face value; 0 for anything but a bond.
    Currency AccruedInterest(std::string_view Code) const;

    // The book as the exchange has it, also while its feed is stopped.
    std::optional<TQuoteRec> GetQuote(std::string_view Code) const;
    // For the exchange: hears of every book that has changed. Set it before the market moves.
    void SetListener(TListener Listener);

    // Moves the prices once and publishes every record.
    void Step();
    // Steps every StepMs of the platform clock, on the feed thread.
    void Start();
    void Stop();

    // These pin a code: steps publish its record again but no longer move it, until it is released.
    void SetQuote(const TQuoteRec& Rec);
    // The last price, with the best bid and ask a tick to either side. For a price beyond the day's limits, the
    // day starts afresh with that price as its previous close.
    void SetPrice(std::string_view Code, Currency Last);
    void Suspend(std::string_view Code);
    void Release(std::string_view Code);

    // Lists a security of a test's own, or replaces one, pinned at the price.
    void AddSecurity(const TSecurity& Security, Currency Price);

private:
    class TState;
    std::unique_ptr<TState> FState;
};

} // namespace Vantrel::Sim
