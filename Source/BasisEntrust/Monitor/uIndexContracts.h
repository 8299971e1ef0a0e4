// The calendar of the stock-index futures: which contracts are listed, and when they expire.
#pragma once

#include "uBasisMonitorIntf.h"
#include "uDateTime.h"

#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::Basis {

inline constexpr int ListedContractCount = 4;

struct TListedContract {
    std::string Code;
    TContractKind Kind;
};

TDateTime ThirdFriday(int Year, int Month);

// The last trading day of a code such as "IF1306", in the century of today; empty for any other text.
TDateTime ExpiryOfCode(std::string_view Code, TDateTime Today);

// The contract of that kind while the given month is the nearest. Month 13 is the next year's January.
std::string ContractCode(int Year, int Month, TContractKind Kind);

// The server's time, or this machine's when the host has none.
TDateTime ServerSystemTime();

// In the order of their kinds. After an expiry the host is asked whether it lists the new contract yet; until
// it does, the set is the one it lists still, less the expired month, whose book stays empty.
std::vector<TListedContract> GetContractCodes(TDateTime Now);

} // namespace Vantrel::Basis
