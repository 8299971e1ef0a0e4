// Counts one run of a piece of work, and the time until the end of its scope, in the controller's statistics.
#pragma once

#include "uBasisControllorIntf.h"
#include "uSystemFunc.h"

namespace Vantrel::Basis {

class TTimedWork {
public:
    TTimedWork(IBasisControllor& Controllor, TStatistic Work) : FControllor(Controllor), FWork(Work) {}
    ~TTimedWork() { FControllor.AddStatistic(FWork, FStopwatch.ElapsedMs()); }
    TTimedWork(const TTimedWork&) = delete;
    TTimedWork& operator=(const TTimedWork&) = delete;

private:
    IBasisControllor& FControllor;
    TStatistic FWork;
    TStopwatch FStopwatch;
};

} // namespace Vantrel::Basis
