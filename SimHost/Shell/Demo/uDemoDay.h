// One run of the host in the demo, from loading the library to unloading it. Main thread only.
#pragma once

#include "uDemo.h"
#include "uDemoReport.h"
#include "uWorkstation.h"

#include <memory>

namespace Vantrel::Sim {

class TDemoDay {
public:
    // Moves the manual clock to Start, and returns with the frames open and showing quotes.
    TDemoDay(const TDemoOptions& Options, const std::string& Home, TDateTime Start, TDemoReport& Report);
    ~TDemoDay();

    TSimHost& Host() { return *FHost; }
    TWorkstation& Workstation() { return *FWorkstation; }
    TDemoReport& Report() { return FReport; }

    // Lets the market move. Throws when the demo is to stop, or when a window's handler has failed.
    void Pass(int MSecs);
    // Lets it move until the condition holds; throws after a minute of the market's time.
    void Await(std::string_view What, const std::function<bool()>& Condition);
    // Prints what the business log has brought to the trader's view since the last call.
    void PrintLog();

private:
    const TDemoOptions& FOptions;
    TDemoReport& FReport;
    std::unique_ptr<TSimHost> FHost;
    std::unique_ptr<TWorkstation> FWorkstation;
    std::shared_ptr<TStrings> FFailures = std::make_shared<TStrings>();
};

} // namespace Vantrel::Sim
