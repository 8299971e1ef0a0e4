// Shows the business log. Lines may be written on any thread; the pane belongs to the main thread.
#pragma once

#include "uGrid.h"
#include "uMessages.h"
#include "uSimLogs.h"
#include "uSync.h"

namespace Vantrel::Sim {

class TLogPane : public TGrid {
public:
    explicit TLogPane(TLogBook& Log);
    ~TLogPane() override;

private:
    void ShowPending();

    TLogBook& FLog;
    TGuarded<std::vector<TLogLine>> FPending;
    TMergedCall FShowPending{[this] { ShowPending(); }};
    int FListener;
};

} // namespace Vantrel::Sim
