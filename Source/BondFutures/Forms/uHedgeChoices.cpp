/*
 * Reads the contract codes from the monitor and the combination names from TBondCombin, afresh on
 * each call.
 */
#include "uHedgeChoices.h"

#include "uBondCombin.h"
#include "uVantrelMonitor.h"

namespace Vantrel::Bond {

TStrings ContractCodes() {
    return CodesOf(*GetVantrelMonitor()->GetBondFutuList());
}

TStrings CombinNames() {
    TStrings Names;
    for (const auto& Combin : ItemsOf(TBondCombin::Instance()))
        Names.push_back(Combin->GetCombinName());
    return Names;
}

// Where two names differ in letter case alone, the first in the list wins.
Ref<IBondCombinItem> FindCombinByName(std::string_view Name) {
    for (const auto& Combin : ItemsOf(TBondCombin::Instance()))
        if (IsSameText(Combin->GetCombinName(), Name))
            return Combin;
    return nullptr;
}

} // namespace Vantrel::Bond
