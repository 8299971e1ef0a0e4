// Follows the exchange's repo quotes and fetches the repo rates between banks. It belongs to the main thread;
// quotes and replies arrive on the host's threads, and none reaches it once it has ended.
#pragma once

#include "uMessages.h"
#include "uQuoteIntf.h"
#include "uRequestIntf.h"
#include "uSync.h"

#include <optional>
#include <string>
#include <vector>

namespace Vantrel::Bond {

// Percent a year, as the quote or the host gave it; nothing until known.
struct TRepoRateTexts {
    std::optional<std::string> ExchangeDay;
    std::optional<std::string> ExchangeWeek;
    std::optional<std::string> InterbankDay;
    std::optional<std::string> InterbankWeek;
};

class TRepoRates {
public:
    // The pause before asking again doubles from the first.
    static constexpr int FirstRetryMs = 1000;
    static constexpr int MaxRetries = 5;

    // OnChange runs on the main thread.
    explicit TRepoRates(TCall OnChange);
    ~TRepoRates();

    // Asks for the interbank rates anew, and registers the quotes unless that is done.
    void Refresh();
    // The interbank rates are a day's: on a new one they are unknown until asked for again.
    void StartDay();
    TRepoRateTexts Get() const { return FRates.Get(); }

private:
    void RegisterQuotes();
    void OnQuoteData(const TQuoteRec& Rec);

    void Query();
    void OnReply(IRequestData_Std& Request);
    void ScheduleRetry();

    TGuarded<TRepoRateTexts> FRates;
    TMergedCall FChanged;
    Ref<IRequest> FQuotes;
    std::vector<int> FQuoteHandles;
    int FRetries = 0;
    TMergedCall FFailed;
    TWindowTimer FRetryTimer;
    TCallGate FGate;
};

} // namespace Vantrel::Bond
