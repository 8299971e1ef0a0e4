// How many contracts and baskets a capital stands for. Any thread may ask; a contract that the monitor or the
// book does not know, and a figure that is missing, give 0.
#pragma once

#include "uBasisControllorIntf.h"

namespace Vantrel::Basis::Sizing {

// The fewest that the capital, the risk limit and the funds of both accounts allow.
int ContractsToOpen(IBasisControllor& Controllor, std::string_view Code, Currency Capital);
// The held contracts whose margin and stocks make up the capital.
int ContractsToClose(IBasisControllor& Controllor, std::string_view Code, Currency Capital);
Currency PercentToClose(IBasisControllor& Controllor, std::string_view Code, Currency Capital);
Currency BasketsPerContracts(IBasisControllor& Controllor, std::string_view Code, IBasket* Basket,
                             Currency Contracts);

} // namespace Vantrel::Basis::Sizing
