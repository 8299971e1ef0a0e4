/*
 * Sets up one bond and futures pair with known quotes, trades it, and compares the engine's
 * records with the exchange's ledger. For the comparison each record is turned into two leg books,
 * and each order on either side into a line of text under the same kind of key. The legs are
 * compared by the simulator's own check and the orders by matching texts, and both add to one list
 * of differences.
 */
#include "uBondRig.h"

#include "uBookCheck.h"
#include "uMath.h"

namespace Vantrel::Bond {
namespace {

using Sim::Quote;

// How each order stands, by its date, code and number.
using TOrderStates = std::map<std::string, std::string>;

// Appends rather than assigns, so an order booked twice gets its text twice and differs from a
// ledger that has it once.
void NoteOrder(TOrderStates& States, std::string_view Date, std::string_view Code, std::string_view No,
               int Ordered, int Filled, int Pending) {
    States[Format("%s %s #%s", Date, Code, No)] +=
        Format("[%d ordered, %d filled, %d pending]", Ordered, Filled, Pending);
}

template <class IList, class TRow>
void NoteOrders(TOrderStates& States, IList& Orders, std::string TRow::*Code) {
    for (int Index = 0; Index < Orders.GetCount(); ++Index) {
        const TRow Order = Orders.GetItem(Index)->GetRow();
        // Pending is what is neither filled nor cancelled: 10 ordered, 4 filled and 1 cancelled
        // leave 5.
        NoteOrder(States, Order.EntrustDate, Order.*Code, Order.EntrustNo, Order.EntrustAmount,
                  Order.BusinessAmount, Order.EntrustAmount - Order.BusinessAmount - Order.CancelAmount);
    }
}

TOrderStates LedgerOrders(Sim::TExchange& Exchange) {
    TOrderStates States;
    // Orders for other goods are left out here, or they would be reported as unknown to the books.
    for (const Sim::TOrder& Order : Exchange.Orders())
        if (Order.Terms.Goods == Sim::TGoods::Bond || Order.Terms.Code.starts_with("TF"))
            NoteOrder(States, IntToStr(Order.Date), Order.Terms.Code, IntToStr(Order.No), Order.Amount,
                      Order.Filled, Order.Rest());
    return States;
}

// The adjustments are taken out of the holding, which leaves the part that trades account for: a
// hold of 5 with an adjustment of 2 gives 3.
Sim::TLegBook FutuLeg(const TBondArbFigures& Record) {
    return {Record.FutuCode,
            Narrow<int>(Record.FutuArbHold - Record.FutuAdjustTotal),
            {Record.FutuCost, Narrow<int>(Record.FutuOpenTotal), Record.FutuOpenPending},
            {Record.FutuRevenue, Narrow<int>(Record.FutuCloseTotal), Record.FutuClosePending}};
}

Sim::TLegBook BondLeg(const TBondArbFigures& Record) {
    return {Record.StockCode,
            Narrow<int>(Record.StockArbHold - Record.StockAdjustTotal),
            {Record.StockCost, Narrow<int>(Record.StockBuyTotal), Record.StockBuyPending},
            {Record.StockRevenue, Narrow<int>(Record.StockSellTotal), Record.StockSellPending}};
}

} // namespace

TPriceLevelRec TakingPrices(TArbSide Side) {
    TPriceLevelRec Rec;
    Rec.FutuLevel = Side == TArbSide::Open ? TPriceKind::Bid1 : TPriceKind::Ask1;
    Rec.BondLevel = Side == TArbSide::Open ? TPriceKind::Ask1 : TPriceKind::Bid1;
    return Rec;
}

std::string PinPair(THostRig& Rig) {
    Sim::TSecurity Bond =
        Rig.Market().FindSecurity(Rig.Market().Codes(Sim::TSecurityType::Bond).front()).value();
    Bond.Tick = 0.01_cur;
    Bond.Decimals = 2;
    Rig.Market().AddSecurity(Bond, 100.12_cur);
    Rig.SendQuote(Quote(Bond.Code)
                      .PrevClose(100)
                      .Last(100.12_cur)
                      .Book(100.10_cur, 100.14_cur, Bond.Tick, 5000)
                      .Limits(90, 110));
    Rig.SendQuote(Quote(NearContract)
                      .PrevClose(97)
                      .Last(97.255_cur)
                      .Book(97.25_cur, 97.26_cur, 0.005_cur, 2)
                      .Limits(95, 99));
    return Bond.Code;
}

TStrings LedgerDifferences(Sim::TExchange& Exchange, IBondArbDataList& Records) {
    std::vector<Sim::TLegBook> Legs;
    TOrderStates Booked;
    for (int Index = 0; Index < Records.GetCount(); ++Index) {
        const auto Record = Records.GetItem(Index);
        const TBondArbFigures Figures = Record->GetRow();
        for (const Sim::TLegBook& Leg : {FutuLeg(Figures), BondLeg(Figures)})
            if (!Leg.Code.empty())
                Legs.push_back(Leg);
        NoteOrders(Booked, *Record->GetFutuEntrustList(), &TFutuEntrustRow::ContractCode);
        NoteOrders(Booked, *Record->GetBondEntrustList(), &TBondEntrustRow::StockCode);
    }

    TStrings Lines = Sim::LedgerDifferences(Exchange, Legs);
    TOrderStates Ledger = LedgerOrders(Exchange);
    // Gives each booked order an entry in the ledger's map, so the one loop below also reaches
    // orders that the exchange does not have. Entries already there keep their text.
    for (const auto& [Order, State] : Booked)
        Ledger.try_emplace(Order, "[nothing]");
    for (const auto& [Order, State] : Ledger)
        if (const std::string& Known = Booked.try_emplace(Order, "[nothing]").first->second; Known != State)
            Lines.push_back(Format("%s: the books have %s, the ledger has %s", Order, Known, State));
    return Lines;
}

Ref<IVantrelControllor> TBondRig::Controllor() {
    return VantrelCList()->GetControllor(Sim::FuturesAccountID, Sim::StockAccountID);
}

THostReply TBondRig::TradePair(TArbSide Side, int Bonds, int Lots) {
    // The reply is taken before the settling, so what becomes of the orders afterwards shows in
    // PairFigures or Differences, not in it.
    THostReply Reply = Controllor()->DoBothEntrust(Pair()->GetArbNo(), BondCode, NearContract, Side,
                                                   TakingPrices(Side), Bonds, Lots);
    Settle();
    return Reply;
}

TBondArbFigures TBondRig::PairFigures() {
    // The record is fetched first because that may make the controller, and the settling then
    // covers that work before the figures are read.
    const auto Record = Pair();
    Settle();
    return Record->GetRow();
}

TStrings TBondRig::Differences() {
    const auto List = Records();
    Settle();
    return LedgerDifferences(Exchange(), *List);
}

} // namespace Vantrel::Bond
