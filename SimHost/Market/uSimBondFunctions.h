// What the information service answers about the bond market.
#pragma once

#include "uSimBondMarket.h"
#include "uSimRequests.h"

#include <memory>

namespace Vantrel::Sim {

void ProvideBondFunctions(TInfoService& Service, const std::shared_ptr<const TBondMarket>& Market);

} // namespace Vantrel::Sim
