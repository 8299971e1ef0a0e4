// The brokerage's fees: the tables that the accounts hand out, and what the exchange charges by them.
#pragma once

#include "uFeeIntf.h"
#include "uLedgerRecords.h"

namespace Vantrel::Sim {

struct TFuturesFee {
    double Rate = 0;
    Currency PerLot{};
    Currency Minimum{};
    Currency Maximum{};
};

// Bonds and funds pay the commission alone.
struct TFeeSchedule {
    TFeeRate Commission{};
    TFeeRate StampDuty{};   // on sales
    TFeeRate TransferFee{}; // a share, in Shanghai
    TFuturesFee IndexFutures{};
    TFuturesFee BondFutures{};
};

inline constexpr TFeeSchedule UsualFees{.Commission = {0.0003, 5},
                                        .StampDuty = {0.001, 0},
                                        .TransferFee = {0.0006, 0},
                                        .IndexFutures = {.Rate = 0.000025},
                                        .BondFutures = {.PerLot = 3}};

struct TFeeLists {
    Ref<IFeeList> Stocks{};
    Ref<IFutuFeeList> Futures{};
};

TFeeLists NewFeeLists(const TFeeSchedule& Schedule);

// The whole fee of an order once it has been filled that far, so a minimum is paid once.
Currency FeeOf(const TFeeLists& Lists, const TOrder& Order, int Filled, Currency Balance);

} // namespace Vantrel::Sim
