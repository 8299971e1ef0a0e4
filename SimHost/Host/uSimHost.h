// The stand-in host without its windows: services, market and exchange on one home folder. Made and ended on
// the main thread, one at a time in a process; it must outlive the library that uses it.
#pragma once

#include "uSimExchange.h"
#include "uSimMarket.h"
#include "uSimServices.h"

#include <string>

namespace Vantrel::Sim {

struct THostOptions {
    std::string Home;  // the host's folder; created when it is missing
    TDateTime Date{};  // the platform clock is moved to this day, keeping the time; empty for today
    unsigned Seed = 1; // the same seed and date give the same market
    bool DebugLog = false;
};

class TSimHost {
public:
    // Throws EOSError when the home folder cannot be used.
    explicit TSimHost(const THostOptions& Options);
    ~TSimHost();

    const std::string& Home() const { return FServices.Home(); }
    TSimServices& Services() { return FServices; }
    TMarket& Market() { return FMarket; }
    TExchange& Exchange() { return FExchange; }

    // Drops the replies that a stopped library still waits for, and lets the host's threads finish the calls
    // that they have begun or queued.
    void Drain();

private:
    // Keeps the process's application record set for as long as the host lives.
    class TApplicationScope {
    public:
        explicit TApplicationScope(const THostOptions& Options);
        ~TApplicationScope();

        const std::string Home;
    };

    TApplicationScope FApplication;
    TSimServices FServices;
    TMarket FMarket;
    TExchange FExchange{FServices, FMarket};
};

} // namespace Vantrel::Sim
