// An account's fee tables, and the fee of a futures trade by them. Safe on any thread.
#pragma once

#include "uAccountIntf.h"

#include <string_view>

namespace Vantrel {

// Empty without an account or a table.
Ref<IFeeList> FeeListOf(IAccount* Account);
Ref<IFutuFeeList> FutuFeeListOf(IAccount* Account);

// Of Count contracts that are worth Value together. A negative value, which takes a trade back, gives a
// negative fee. 0 without a table or an entry.
Currency CalcFee(IFutuFeeList* FeeList, TFutuFeeKind Kind, std::string_view Code, Currency Value,
                 Currency Count);

// The same by the value of one contract.
inline Currency CalcFeeOpen(IFutuFeeList* FeeList, TFutuFeeKind Kind, std::string_view Code, Currency Price,
                            int Amount) {
    return CalcFee(FeeList, Kind, Code, Price * Amount, Amount);
}

} // namespace Vantrel
