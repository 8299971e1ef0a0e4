#include "uPositionCheck.h"

#include "uCodeTables.h"
#include "uFormat.h"

#include <map>

namespace Vantrel::Sim {
namespace {

constexpr std::string_view IndexFuturesPrefix = "IF";

// Figures by name. One that is missing is 0.
using TFigures = std::map<std::string, Currency>;

// The names under which both sides give their figures. A roll books its stocks as sold by one basket and
// bought by the other, and a take-over as bought by one and taken out of the unnamed basket's purchases, so
// only their net turnover is comparable.
constexpr const char* StockTurnover = "today's stock purchases less sales";

std::string Holding(std::string_view Code) {
    return Format("%s holding", Code);
}

std::string OfSide(std::string_view Code, bool Opens, std::string_view What) {
    return Format("%s %s %s", Code, Opens ? "opening" : "closing", What);
}

std::string OrderName(std::string_view Code, int Date, std::string_view No) {
    return Format("%s order %s of %d", Code, No, Date);
}

void NoteOrder(TFigures& Figures, const std::string& Name, int Amount, int Filled, int Open, Currency Money) {
    Figures[Name + " amount"] += Amount;
    Figures[Name + " filled"] += Filled;
    Figures[Name + " open"] += Open;
    Figures[Name + " money"] += Money;
}

bool IsIndexBusiness(const TTerms& Terms) {
    return Terms.IsFutures() ? Terms.Code.starts_with(IndexFuturesPrefix) : Terms.Goods != TGoods::Bond;
}

void NoteItem(TFigures& Figures, Basis::IHoldItem& Item) {
    const std::string Code = Item.GetName();
    Figures[Holding(Code)] += Item.GetHoldAmount();
    Figures[OfSide(Code, true, "pending")] += Item.GetHangAmount(TArbSide::Open);
    Figures[OfSide(Code, false, "pending")] += Item.GetHangAmount(TArbSide::Close);
    for (const auto& Order : Item.GetEntrusts()) {
        const bool IsOver = IsFinal(EntrustStateIndexOfChar(Order->GetStatus()));
        NoteOrder(Figures, OrderName(Code, Order->GetTag(), Order->GetEntrustNo()), Order->GetEntrust(),
                  Order->GetDeal(), IsOver ? 0 : Order->GetEntrust() - Order->GetDeal(),
                  Order->GetDealBalance());
    }
}

TFigures FiguresOf(Basis::IHoldBasketList& Book, const TBesideBook& Beside) {
    TFigures Figures{{StockTurnover, -Beside.TakenOver}};
    for (const auto& [Code, Amount] : Beside.Held)
        Figures[Holding(Code)] += Amount;
    for (const auto& Basket : Book.GetBaskets()) {
        for (const auto& Item : Basket->GetHoldItems())
            NoteItem(Figures, *Item);
        Figures[StockTurnover] += Basket->GetDSOpenBalance() - Basket->GetDSCloseBalance();

        const std::string Contract = Basket->GetName();
        if (const auto Leg = Contract.empty() ? nullptr : Basket->GetFutuHold())
            NoteItem(Figures, *Leg);
        Figures[OfSide(Contract, true, "turnover of today")] += Basket->GetDFOpenBalance();
        Figures[OfSide(Contract, false, "turnover of today")] += Basket->GetDFCloseBalance();
    }
    return Figures;
}

// A hold item that was emptied may have left the book with its orders. So an order that is over is compared
// only when the book has it; its fills count in the holding and the turnover either way.
TFigures FiguresOf(TCounter& Exchange, const TFigures& Booked) {
    TFigures Figures;
    for (const std::string& AccountID : {StockAccountID, FuturesAccountID})
        for (const THolding& Held : Exchange.Holdings(AccountID))
            if (IsIndexBusiness(Held.Terms))
                Figures[Holding(Held.Terms.Code)] += Held.Amount;

    const int Today = Clock::Today().ToYMD();
    for (const TOrder& Order : Exchange.Orders()) {
        if (!IsIndexBusiness(Order.Terms))
            continue;
        const std::string& Code = Order.Terms.Code;
        const std::string Name = OrderName(Code, Order.Date, IntToStr(Order.No));
        if (Order.IsOpen() || Booked.contains(Name + " amount"))
            NoteOrder(Figures, Name, Order.Amount, Order.Filled, Order.Rest(), Order.Balance);
        if (Order.Date != Today || IsFundOrder(Order))
            continue;
        Figures[OfSide(Code, Order.Opens(), "pending")] += Order.Rest();
        if (Order.Terms.IsFutures())
            Figures[OfSide(Code, Order.Opens(), "turnover of today")] += Order.Balance;
        else
            Figures[StockTurnover] += Order.Opens() ? Order.Balance : -Order.Balance;
    }
    return Figures;
}

} // namespace

TStrings LedgerDifferences(TCounter& Exchange, Basis::IHoldBasketList& Book, const TBesideBook& Beside) {
    TFigures Booked = FiguresOf(Book, Beside);
    TFigures Ledger = FiguresOf(Exchange, Booked);
    for (const auto& Figure : Booked)
        Ledger.try_emplace(Figure.first);

    TStrings Lines;
    for (const auto& [Name, True] : Ledger)
        if (Booked[Name] != True)
            Lines.push_back(Format("%s: the book has %s, the ledger has %s", Name, Booked[Name], True));
    return Lines;
}

} // namespace Vantrel::Sim
