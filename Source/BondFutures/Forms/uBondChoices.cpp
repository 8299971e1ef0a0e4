/*
 * Answers the bond windows from the shared monitor, the shared combinations and the host's tables,
 * and keeps nothing itself. The monitor is asked for its list on each call, so a replaced list
 * counts from the next look-up.
 */
#include "uBondChoices.h"

#include "uBondCombin.h"
#include "uFormat.h"
#include "uHostEntries.h"
#include "uLogs.h"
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

Ref<IBondFutuItem> FindContract(std::string_view Code) {
    return GetVantrelMonitor()->GetBondFutuList()->FindByCode(Code);
}

Ref<IBondItem> FindBond(std::string_view Code) {
    return GetVantrelMonitor()->GetBondList()->FindByCode(Code);
}

Ref<IBondCombinItem> FindCombinByName(std::string_view Name) {
    // The first match wins when two combinations share a name.
    for (const auto& Combin : ItemsOf(TBondCombin::Instance()))
        if (IsSameText(Combin->GetCombinName(), Name))
            return Combin;
    return nullptr;
}

std::string GetSecurityName(std::string_view Code) {
    // Longer codes are cut to six characters; a shorter or empty one passes whole, as substr
    // throws only for a start beyond the end.
    return FindSecurityName(Code.substr(0, BondCodeLength), STOCK_MARKET).value_or("");
}

std::string PriceText(Currency Price) {
    return Price > 0 ? CurrToStr(Price) : std::string();
}

bool HasCTDMoved(std::string_view FutuCode, const Ref<IVantrelMonitorItem>& WorkedOutWith,
                 std::string_view Source) {
    try {
        return GetVantrelMonitor()->GetCTDItem(FutuCode) != WorkedOutWith;
    } catch (const Exception& Error) {
        DebugLog(Source, Error.what());
        return false;
    }
}

} // namespace Vantrel::Bond
