/*
 * Builds a stock package for one side of the trade, sends it through the controller's stock logic
 * and has a held basket process it. PlacePackage hands the same package object first to the
 * sending and then to the basket, so the order of these two calls matters.
 */
#include "uBookOrders.h"

#include "uBasisCommon.h"
#include "uCodeTables.h"
#include "uSimPackages.h"
#include "uSimRecords.h"

namespace Vantrel::Basis {

Ref<IDataList2529> NewStockPackage(TBasisRig& Rig, TArbSide Side, const std::vector<TStockOrder>& Orders) {
    IBasisControllor& Controllor = Rig.Controllor();
    auto Package = Supports<IDataList2529>(Sim::NewPackage(IDataList2529::IID, -1));
    for (const TStockOrder& Order : Orders) {
        const auto Item = Package->NewItem();
        const std::string Market = TBasisCommon::GetExchangeType(Order.Code);
        Item->SetStockCode(Order.Code);
        Item->SetStockName("股票" + Order.Code);
        Item->SetExchangeType(Market);
        // The stock account depends on the exchange, so the market is worked out from each code
        // first.
        Item->SetStockAccount(Controllor.GetStockAccountValue(Market));
        Item->SetEntrustBs(DirectionChar(Side == TArbSide::Open ? TBuySell::Buy : TBuySell::Sell));
        Item->SetEntrustAmount(Order.Amount);
        Item->SetEntrustPrice(Order.Price);
        Item->SetEntrustProp(LimitEntrustProp);
        Item->SetCoveredAmount(Order.Covered);
    }
    return Package;
}

void PlacePackage(TBasisRig& Rig, IHoldBasket& Basket, IDataList2529& Package, TEntrustKind Kind) {
    // Lives to the end of the function, so it covers the sending and the processing after it.
    const TPlacementScope Placing(Rig.Book());
    // A ReEntrust package goes to the basket twice, with true before the sending and with false
    // after it.
    if (Kind == TEntrustKind::ReEntrust)
        Basket.ProcessEntrustReplies(Package, Kind, true);
    Rig.Controllor().GetStockLogic()->BatchEntrust(Package);
    Basket.ProcessEntrustReplies(Package, Kind, false);
}

Ref<IFundEntrustRecord> StockPush(Sim::TOrder Order, TEntrustState State, int Filled, Currency Balance) {
    Order.State = State;
    Order.Filled = Filled;
    Order.Balance = Balance;
    return Sim::NewStockRecord(Order);
}

} // namespace Vantrel::Basis
