// Stock orders that go to the exchange and into a held basket directly, past the controller's order flow.
#pragma once

#include "uBasisRig.h"

namespace Vantrel::Basis {

struct TStockOrder {
    std::string Code;
    int Amount = 0;
    Currency Price = 10;
    int Covered = 0;
};

Ref<IDataList2529> NewStockPackage(TBasisRig& Rig, TArbSide Side, const std::vector<TStockOrder>& Orders);

// Sends the package and records it, with its pushes parked meanwhile. Nothing is settled.
void PlacePackage(TBasisRig& Rig, IHoldBasket& Basket, IDataList2529& Package,
                  TEntrustKind Kind = TEntrustKind::First);

// The push of an order that has come that far.
Ref<IFundEntrustRecord> StockPush(Sim::TOrder Order, TEntrustState State, int Filled, Currency Balance);

} // namespace Vantrel::Basis
