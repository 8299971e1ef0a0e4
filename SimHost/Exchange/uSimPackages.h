// The order and cancel packages, as DataByID makes them and the stock logic reads them.
#pragma once

#include "uCounter.h"
#include "uPackageIntf.h"

namespace Vantrel::Sim {

// A new, empty package of the wanted kind; nothing for any other request.
Ref<IInterface> NewPackage(const TGuid& Wanted, int Id);

// These take only packages made by NewPackage.
std::vector<TOrderRequest> RequestsIn(IDataList2529& Package);
void Answer(IDataList2529& Package, const std::vector<TPlacement>& Placements);
std::vector<int> OrderNumbersIn(IWithdrawPackage& Package);

// The exchange's own number of an order.
std::string ReportNoOf(int OrderNo);

} // namespace Vantrel::Sim
