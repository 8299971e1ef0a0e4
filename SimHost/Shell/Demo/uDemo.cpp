/*
 * Runs the demo's two days against one report and one home folder. The first day leaves an index
 * position behind; the second starts a new host on the same home and closes it. The clock and the
 * folder are created before the days and so outlive both.
 */
#include "uDemo.h"

#include "uBondDemo.h"
#include "uFiles.h"
#include "uIndexDemo.h"
#include "uSimCalendar.h"

namespace Vantrel::Sim {
namespace {

constexpr TDateTime Morning = EncodeTime(10, 0);

TDateTime NextWeekday(TDateTime Day) {
    // From a Friday it passes Saturday and Sunday and returns Monday; the given day itself is
    // never returned.
    return IsWeekday(Day.AddDays(1)) ? Day.AddDays(1) : NextWeekday(Day.AddDays(1));
}

} // namespace

bool RunDemo(const TDemoOptions& Options) {
    const TDateTime FirstDay = Options.Host.Date.IsEmpty() ? Clock::Today() : Options.Host.Date;
    const TDateTime SecondDay = NextWeekday(FirstDay);
    const TManualClock Time(FirstDay + Morning);
    const TTempFolder Home;
    TDemoReport Report(Options.Print);
    Report.Line(Format("Vantrel on a simulated market: %s, seed %d", FormatDateTime("yyyy-mm-dd", FirstDay),
                       Options.Host.Seed));

    std::string Contract;
    {
        TDemoDay Day(Options, Home.Path(), FirstDay + Morning, Report);
        Report.Chapter("Bond futures, through the frames' own controls");
        TradeBondPair(Day);
        Report.Chapter("Index futures, through BasisCList");
        Contract = OpenIndexPosition(Day, SecondDay);
    }
    {
        // The first day's block has ended, so its host is gone before another one opens the same
        // home.
        TDemoDay Day(Options, Home.Path(), SecondDay + Morning, Report);
        Report.Chapter("Index futures, after a restart on " + FormatDateTime("yyyy-mm-dd", SecondDay));
        CloseIndexPosition(Day, Contract);
    }
    return Report.Conclude();
}

} // namespace Vantrel::Sim
