/*
 * Brings the host up and down through the order of its members. The application scope comes first,
 * because it moves the clock and sets the application record; the market then reads its day from
 * the moved clock, and the exchange is built on services and market.
 */
#include "uSimHost.h"

#include "uApplication.h"
#include "uErrors.h"
#include "uFiles.h"
#include "uSimThreads.h"

namespace Vantrel::Sim {

TSimHost::TApplicationScope::TApplicationScope(const THostOptions& Options)
    : Home(IncludeTrailingPathDelimiter(ExpandFileName(Options.Home))) {
    if (Options.Home.empty() || !ForceDirectories(Home))
        throw EOSError("Cannot use \"" + Options.Home + "\" as the home folder");
    if (!Options.Date.IsEmpty())
        Clock::SetNow(Options.Date.Date() + Clock::Now().Time());
    TApplication Application;
    Application.ExeName = Home + "simhost";
    Application.Title = "simhost";
    SetApplication(Application);
}

TSimHost::TApplicationScope::~TApplicationScope() {
    SetApplication(std::nullopt);
}

TSimHost::TSimHost(const THostOptions& Options)
    : FApplication(Options), FServices(FApplication.Home, Options.DebugLog),
      FMarket(FServices, Clock::Today(), Options.Seed) {}

TSimHost::~TSimHost() {
    // The members are destroyed only after this body, so the services stop while the exchange and
    // the market still exist.
    FServices.Stop();
}

void TSimHost::Drain() {
    FServices.Requests().DropPending();
    AwaitQueued(FServices.Quotes().FeedThread());
    FExchange.Pushes().AwaitDelivery();
}

} // namespace Vantrel::Sim
