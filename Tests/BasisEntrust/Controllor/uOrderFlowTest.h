// The fixture of the order flow's tests. Orders rest until a test fills them. Three stocks stand at 10, 20 and
// 5 and two contracts at 3600 and 3620, each with its best bid and ask a tick away. Every test ends with the
// book equal to the ledger.
#pragma once

#include "uBasisTest.h"
#include "uErrors.h"
#include "uPositionCheck.h"
#include "uSimExchange.h"

namespace Vantrel::Basis {

inline const std::string StockA = "600001";
inline const std::string StockB = "000002";
inline const std::string StockC = "600003";
inline const std::string Near(NearContract);
inline const std::string Next = "IF2406";

inline constexpr TPriceLevelRec ToOpen{
    .FutuPrice = 0, .FutuLevel = TPriceKind::Bid1, .BondLevel = TPriceKind::Ask1};
inline constexpr TPriceLevelRec ToClose{
    .FutuPrice = 0, .FutuLevel = TPriceKind::Ask1, .BondLevel = TPriceKind::Bid1};

class TOrderFlowTest : public TBasisTest {
protected:
    TOrderFlowTest() { Arrange(); }

    void TearDown() override {
        Exchange().OnBatchEntrust.Set({});
        Exchange().OnFuturesEntrust.Set({});
        Drain();
        EXPECT_THAT(Differences(), testing::IsEmpty());
    }

    void Arrange() {
        Exchange().SetFillMode(Sim::TFillMode::None);
        Market().SetPrice(StockA, 10);
        Market().SetPrice(StockB, 20);
        Market().SetPrice(StockC, 5);
        // The near contract is listed until it expires.
        if (Market().FindSecurity(Near))
            Market().SetPrice(Near, 3600);
        Market().SetPrice(Next, 3620);
    }

    TStrings Differences() { return Sim::LedgerDifferences(Exchange(), *Book(), FBeside); }

    // Long enough for parked pushes, and for the completion check that follows them.
    static void Drain() { Pass(400, 200); }
    static void PassUntil(TDateTime Moment, int StepMs) {
        Pass(static_cast<std::int64_t>((Moment - Clock::Now()) * MSecsPerDay), StepMs);
    }

    void FillAll() {
        Exchange().FillAll();
        Drain();
    }

    TOrderResult Buy(const TMembers& Members, IBasisTradeModeItem* Mode = nullptr) {
        LoadLive(TArbSide::Open, Members);
        return BuyLive(Mode);
    }
    TOrderResult BuyLive(IBasisTradeModeItem* Mode = nullptr) {
        return Controllor().BuyStockBasket(Held().Get(), ToOpen, Mode);
    }
    Ref<IHoldBasket> SellFutures(int Contracts) {
        return Controllor().DoFutuEntrust(Near, ToOpen, Contracts, TArbSide::Open);
    }

    // The orders that follow belong to it.
    Ref<IBasisArbInfoItem> NewArbitrage(TArbSide Direct, TLeg Legs, int Members) {
        Controllor().InitArbNoCounter(Held().Get(), Direct, Legs, 0);
        auto Record = Held()->GetArbInfoList()->FindItemLocked(Controllor().NewArbNo(Direct));
        Record->SetCombName(Direct == TArbSide::Open ? "open" : "close");
        Record->SetEntrustNum(Members);
        Record->SetIsEntrustEnd(true);
        return Record;
    }

    // Its price is then 11, and nobody sells.
    void PinAtLimitUp(const std::string& Code) {
        Market().SetPrice(Code, 10);
        Market().SetQuote(Quote(Code).PrevClose(10).Limits(9, 11).Last(11).Volume(1000).Bids({{11, 1000}}));
        Settle();
    }

    // The ledger's orders from that one on, each as "code amount@price", with a minus for a sale.
    TStrings Sent(std::size_t First = 0) {
        TStrings Lines;
        for (const Sim::TOrder& Order : Exchange().Orders({.TodayOnly = true}))
            Lines.push_back(Format("%s %d@%s", Order.Terms.Code,
                                   Order.Side == TBuySell::Buy ? Order.Amount : -Order.Amount, Order.Price));
        Lines.erase(Lines.begin(), Lines.begin() + static_cast<std::ptrdiff_t>(std::min(First, Lines.size())));
        return Lines;
    }
    int NoOf(const std::string& Code) { return Exchange().Orders({.Code = Code}).back().No; }
    Ref<IHoldItem> Item(const std::string& Code) { return Held()->GetHoldItem(Code); }

    std::optional<TLogLevel> LevelOf(std::string_view Fragment) {
        const auto Lines = LogLines(Fragment);
        return Lines.empty() ? std::nullopt : std::optional(Lines.back().Level);
    }

    // The host frees the account, and the user logs it in again.
    void LogInAgain(const std::string& AccountID, TAccountKind Kind) {
        Exchange().FreeAccount(AccountID);
        Exchange().AddAccount({AccountID, Kind});
    }

    void Crash() {
        RestartUnsaved();
        Arrange();
    }

    Sim::TBesideBook FBeside;
};

} // namespace Vantrel::Basis
