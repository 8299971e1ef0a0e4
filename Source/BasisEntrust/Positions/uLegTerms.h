// What the host's accounts say about a contract and about the fee of a deal. Safe under any lock of the book.
#pragma once

#include "uBasisControllorIntf.h"
#include "uFutureRecordIntf.h"
#include "uSync.h"

namespace Vantrel::Basis {

// Null when the futures account is not there or does not know the code.
Ref<IFutureContract> FindContract(IBasisControllor& Controllor, std::string_view Code);

// Asks the host until it has an answer, and keeps that.
class TContractMultiplier {
public:
    int Get(IBasisControllor& Controllor, std::string_view Code);

private:
    TRelaxed<int> FKnown;
};

Currency StockDealFee(IBasisControllor& Controllor, TArbSide Side, std::string_view ExchangeType,
                      std::string_view StockType, Currency Balance, Currency Amount);
Currency FutuDealFee(IBasisControllor& Controllor, TArbSide Side, std::string_view Code, Currency Balance,
                     Currency Amount);

// A stock order closes exactly when it sells.
constexpr TArbSide SideOfStockOrder(TBuySell Direction) {
    return Direction == TBuySell::Sell ? TArbSide::Close : TArbSide::Open;
}

} // namespace Vantrel::Basis
