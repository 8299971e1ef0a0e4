// How the controller makes its monitor.
#pragma once

#include "uBasisMonitorIntf.h"

namespace Vantrel::Basis {

class IBasisControllor;

// Chooses the day's contracts and asks the controller for nothing. The owner calls Start and ShutDown.
Ref<IBasisMonitor> CreateBasisMonitor(Ref<IBasisControllor> Controllor);

} // namespace Vantrel::Basis
