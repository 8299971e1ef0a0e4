// Baskets of any width, for which the market lists stocks of their own.
#pragma once

#include "uBasisRig.h"

namespace Vantrel::Basis {

inline constexpr Currency ListedPrice = 10;

inline TBasisRig::TMembers ListStocks(TBasisRig& Rig, std::int64_t Count, int SharesOfEach) {
    Sim::TSecurity Stock = *Rig.Market().FindSecurity("600001");
    TBasisRig::TMembers Members;
    for (int Number = 0; Number < Count; ++Number) {
        Stock.Code = IntToStr(601000 + Number);
        Rig.Market().AddSecurity(Stock, ListedPrice);
        Members.push_back({Stock.Code, SharesOfEach});
    }
    return Members;
}

} // namespace Vantrel::Basis
