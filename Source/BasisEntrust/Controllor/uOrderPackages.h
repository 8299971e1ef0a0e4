// The packages in which stock orders go to the host. They keep no state, and any thread may make one.
//
// A package is null when there is nothing to make it from or the host gives none, and empty when nothing is to
// be ordered.
#pragma once

#include "uBasisControllorIntf.h"
#include "uPackageIntf.h"

namespace Vantrel::Basis::Packages {

struct TOrderTerms {
    std::string Code;
    std::string Name;
    int Amount = 0;
    std::string Market;
    TBuySell Side = TBuySell::Buy;
    Currency Price{};
    std::string EntrustProp{};
};

// The selected members that are not suspended. The template, which may be null, cuts large amounts up.
Ref<IDataList2529> PrepareEntrustData(IBasisControllor& Controllor, IBasketExt& Live, TArbSide Direct,
                                      const TPriceLevelRec& Prices, IBasisTradeModeItem* Mode);

// What is still to be ordered of the selected hold items, and of one.
Ref<IDataList2529> PrepareStockReEntrust(IBasisControllor& Controllor, IHoldBasket& HoldBasket, TArbSide Direct,
                                         const TPriceLevelRec& Prices);
Ref<IDataList2529> PrepareItemReEntrust(IBasisControllor& Controllor, IHoldItem& Item, TArbSide Direct,
                                        const TPriceLevelRec& Prices);

// A purchase is rounded up to whole lots.
Ref<IDataList2529> PrepareSingleEntrust(IBasisControllor& Controllor, std::string_view Code,
                                        std::string_view Name, Currency Price, int Amount, TArbSide Direct,
                                        std::string_view EntrustProp);

// A creation or redemption, which is no batch.
Ref<IDataList2529> PrepareETFEntrust(IBasisControllor& Controllor, const TOrderTerms& Terms);

} // namespace Vantrel::Basis::Packages
