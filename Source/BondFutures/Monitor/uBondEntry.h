// Bonds that the trader enters or changes by hand. Window thread only.
#pragma once

#include "uBondMonitorIntf.h"

#include <string>

namespace Vantrel::Bond {

struct TBondEntry {
    std::string Code;
    std::string Name;
    Currency FaceValue;
    Currency CouponRate;
    Currency VirtualRate;
    TDateTime IssueDate;
    TDateTime ValueDate;
    TDateTime MaturityDate;
    int CouponFrequency = 0;
};

// Appends the bond to the monitor, with the coupon text, term and market that its figures need. A bond of the
// same code is deleted first and hands on what the entry has no field for.
Ref<IBondItem> EnterBond(IVantrelMonitor& Monitor, const TBondEntry& Entry);

} // namespace Vantrel::Bond
