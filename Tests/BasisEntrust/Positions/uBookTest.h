// The fixture of the position book's tests: orders rest until a test fills them, both stocks stand at 10 and
// the contract at 3600. The fees are 0.03 % but at least 5, 0.1 % more on a sale, and 0.0025 % on futures.
#pragma once

#include "uBasisTest.h"
#include "uBookOrders.h"
#include "uSimRecords.h"

namespace Vantrel::Basis {

inline const std::string Stock = "000001";
inline const std::string OtherStock = "000002";
inline constexpr TArbSide Opening = TArbSide::Open;
inline constexpr TArbSide Closing = TArbSide::Close;

class TBookTest : public TBasisTest {
protected:
    explicit TBookTest(const TRigOptions& Options = {}) : TBasisTest(Options) { Arrange(); }

    // The constructor runs this, and Reopen does so again after the restart, so that a test finds
    // the same prices and fill mode on both sides of it.
    void Arrange() {
        Exchange().SetFillMode(Sim::TFillMode::None);
        Market().SetPrice(Stock, 10);
        Market().SetPrice(OtherStock, 10);
        // The near contract is no longer listed when a test starts on a day after its expiry.
        if (Market().FindSecurity(NearContract))
            Market().SetPrice(NearContract, 3600);
    }

    void Reopen(TDateTime Day = {}, const TCall& WhileDown = {}) {
        Restart(Day, WhileDown);
        Arrange();
        Controllor();
    }

    Ref<IHoldItem> Item(std::string_view Code = Stock) { return Held()->GetHoldItem(Code); }
    Ref<IHoldItem> Leg() { return Held()->GetFutuHold(); }

    // The package holds a single stock, so the exchange's last order is the one just placed. It
    // rests unfilled unless the test has changed the fill mode.
    Sim::TOrder Place(TArbSide Side, int Amount, const std::string& Code = Stock,
                      TEntrustKind Kind = TEntrustKind::First) {
        PlacePackage(*this, *Held(), *NewStockPackage(*this, Side, {{Code, Amount}}), Kind);
        Settle();
        return Exchange().LastOrder();
    }

    // Sent but not recorded.
    int SendFutures(TArbSide Side, int Amount) {
        const auto Logic = Controllor().GetFutureLogic();
        // The futures leg is short against the shares, so opening sells contracts and closing buys
        // them back.
        const bool Opens = Side == Opening;
        EXPECT_TRUE(
            Logic->Entrust({std::string(NearContract), Amount, 3600, Opens ? TBuySell::Sell : TBuySell::Buy,
                            Opens ? TOpenClose::Open : TOpenClose::Close}));
        return Logic->GetLastEntrustNo();
    }

    int PlaceFutures(TArbSide Side, int Amount) {
        const int No = SendFutures(Side, Amount);
        // The book learns of the order only here, by the number the host gave it.
        EXPECT_TRUE(Held()->AddFutuEntrust(No, Side, Amount, TEntrustKind::First));
        Settle();
        return No;
    }

    void Fill(int No, int Amount, std::optional<Currency> Price = {}) {
        Exchange().Fill(No, Amount, Price);
        Settle();
    }

    // The fill must cover the whole order, or the rest would stay open and show up in later
    // checks.
    void Buy(int Amount, const std::string& Code = Stock) { Fill(Place(Opening, Amount, Code).No, Amount); }

    // Past the ledger.
    void Push(const Sim::TOrder& Order, TEntrustState State, int Filled, Currency Balance) {
        // The exchange's own order stays as it was; only subscribers see this state. There is no
        // Settle, so a caller that needs the push processed has to wait for it.
        Exchange().StockAccount().Push(TDataKind::Entrusts, TChangeKind::Modified,
                                       StockPush(Order, State, Filled, Balance).Get());
    }
};

} // namespace Vantrel::Basis
