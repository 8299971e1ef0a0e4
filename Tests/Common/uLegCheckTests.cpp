// The checks of a single leg against the simulated exchange: each refusal that the check foresees is the one
// the exchange gives when the leg is sent anyway.
#include "uHostTest.h"
#include "uLegChecks.h"
#include "uLegTiming.h"

#include "uBasisCommon.h"
#include "uHostEntries.h"
#include "uLogs.h"
#include "uPackageIntf.h"

namespace Vantrel {
namespace {

using testing::IsEmpty;

// The refusal texts in the tables below spell this code out, so the two have to change together.
constexpr std::string_view Contract = "TF2406";

// Gives each test a bond and a futures contract with known books. The members are public because
// the Arrange callbacks reach them through a TLegCheckTest&, and a class derived from this one, as
// each TEST_F is, has no access to protected members by that way.
class TLegCheckTest : public THostTest {
public:
    // The bond is the first that the simulated market lists, so its code is not fixed here. It is
    // added again with a tick of 0.01 and two decimals, because the tests count in such ticks:
    // five above 100.14 is 100.19. Both quotes go out at once, so that a test starts with prices
    // for either leg.
    TLegCheckTest() : Bond(Market().Codes(Sim::TSecurityType::Bond).front()) {
        Sim::TSecurity Security = Market().FindSecurity(Bond).value();
        Security.Tick = 0.01_cur;
        Security.Decimals = 2;
        Market().AddSecurity(Security, 100.12_cur);
        SendQuote(BondQuote());
        SendQuote(ContractQuote());
    }

    // The book goes down from 100.10 and up from 100.14 in steps of 0.01, with 5000 at each of
    // five levels, so the deepest ask is 100.18. It returns the builder and not a record, so that
    // a case can replace one part, such as the last price, and keep the rest.
    Sim::TQuoteBuilder BondQuote() {
        return Quote(Bond)
            .PrevClose(100)
            .Last(100.12_cur)
            .Book(100.10_cur, 100.14_cur, 0.01_cur, 5000)
            .Limits(90, 110);
    }
    // Two lots stand at each of five levels 0.005 apart, so the asks run from 97.26 to 97.28 and
    // ten lots empty one side of the book.
    static Sim::TQuoteBuilder ContractQuote() {
        return Quote(Contract)
            .PrevClose(97)
            .Last(97.255_cur)
            .Book(97.25_cur, 97.26_cur, 0.005_cur, 2)
            .Limits(95, 99);
    }

    Ref<IFutureBizLogic> FuturesLogic() { return Exchange().FuturesAccount().GetFutureBizLogic(); }
    Ref<IBusinessLogicIntf> StockLogic() { return Exchange().StockAccount().GetBizLogic(); }

    // What the exchange answers when the leg is sent as the check worked it out.
    std::string SendFutures(const TFuturesOrder& Order) { return FuturesLogic()->Entrust(Order).ErrorText; }
    // Sends one item in a batch and gives back the refusal, or an empty text if the item was
    // taken. The price is a parameter of its own, since the leg holds a level and the check is
    // what turns it into a price.
    std::string SendStock(const TStockLeg& Leg, Currency Price) {
        const auto Package = TTradingEntry::DataByIDAs<IDataList2529>();
        const auto Item = Package->NewItem();
        Item->SetExchangeType(TBasisCommon::GetExchangeType(Leg.Code));
        // The holder account depends on the exchange that the code belongs to, so both are worked
        // out from the same code.
        Item->SetStockAccount(HolderAccount(StockLogic().Get(), TBasisCommon::GetExchangeType(Leg.Code)));
        Item->SetStockCode(Leg.Code);
        Item->SetEntrustPrice(Price);
        Item->SetEntrustAmount(Leg.Amount);
        Item->SetEntrustBs(Leg.EntrustBs == TBuySell::Buy ? "1" : "2");
        // The level decides whether this is a market order, not the price: a market order names no
        // property, and each other level goes as a limit order.
        Item->SetEntrustProp(Leg.Rec.BondLevel == TPriceKind::Market ? "" : LimitEntrustProp);
        const THostReply Reply = StockLogic()->BatchEntrust(*Package);
        // A batch can fail as a whole or in its item. The item's own text counts only if the host
        // took the batch; if it did not, the reply holds the reason.
        return Reply ? Package->GetItem(0)->GetErrorText() : Reply.ErrorText;
    }

    const std::string Bond;
};

// The typed price matters to the level Free. Left out it is 0, which the case of a typed price of
// 0 uses to get a market order.
TPriceLevelRec FuturesAt(TPriceKind Level, Currency Typed = {}) {
    return {.FutuPrice = Typed, .FutuLevel = Level};
}

// One row of the futures table. Arrange runs after the usual quote has been sent and may be empty,
// when the leg meets the market as the fixture left it.
struct TFuturesCase {
    std::string_view Name;
    std::function<void(TLegCheckTest&)> Arrange;
    TFuturesLeg Leg;
    std::string Refusal; // empty: it goes; the exchange takes it as worked out
};

// The side, the direction and the hedge type stay at the defaults of TFuturesLeg. The cases below
// count on a sale that opens, so a change of those defaults changes what they test.
TFuturesLeg SellOpen(TPriceLevelRec Rec, int Lots = 1) {
    return {.Code = std::string(Contract), .Rec = Rec, .Lots = Lots};
}

// Closes by buying, so it needs a short holding. UnlistedClosable is the caller's own figure for a
// contract that the host's list lacks; at 0 it cannot let a leg through when nothing is held.
TFuturesLeg BuyClose(TPriceLevelRec Rec, int Lots) {
    return {.Code = std::string(Contract),
            .Rec = Rec,
            .EntrustBs = TBuySell::Buy,
            .Direction = TOpenClose::Close,
            .Lots = Lots,
            .UnlistedClosable = [] { return 0; }};
}

TEST_F(TLegCheckTest, AFuturesLegIsRefusedForWhatTheExchangeWouldRefuseItFor) {
    // Turns the builder into a record while the table is being built and keeps that copy in the
    // callback. The quote goes out only when the case's turn comes, after the usual one, and so
    // replaces it.
    const auto Pin = [](Sim::TQuoteBuilder Builder) {
        return [Rec = TQuoteRec(Builder)](TLegCheckTest& Test) { Test.SendQuote(Rec); };
    };
    // The case of the funds comes before anything rests and ties margin up.
    const std::vector<TFuturesCase> Cases{
        // Ten lots bind some 194,500 yuan at the bid or the asks, but 196,000 at the last price.
        {"at market, the margin beyond the free funds at the last price",
         [](TLegCheckTest& Test) {
             // Ten lots bind 2,000 times the price: 98 gives 196,000, above the 195,000 set below,
             // while the bid of 97.25 gives 194,500 and would pass. The refusal therefore shows
             // that a market order is reckoned at the last price here.
             Test.SendQuote(ContractQuote().Last(98));
             // The loop does not put the futures cash back, so this sum also serves the cases that
             // follow, until the last one lowers it. One lot at the bid binds 19,450 of it, and a
             // case added in between has to fit into what is left.
             Test.Exchange().SetCash(Sim::FuturesAccountID, 195'000);
         },
         SellOpen(FuturesAt(TPriceKind::Market), 10), "可用资金不足"},
        {"at the bid", {}, SellOpen(FuturesAt(TPriceKind::Bid1)), ""},
        {"at market", {}, SellOpen(FuturesAt(TPriceKind::Market)), ""},
        {"suspended", Pin(ContractQuote().Suspended()), SellOpen(FuturesAt(TPriceKind::Last)), "该证券已停牌"},
        {"suspended without a book", Pin(Quote(Contract).PrevClose(97).Limits(95, 99).Suspended()),
         SellOpen(FuturesAt(TPriceKind::Bid1)), "该证券已停牌"},
        {"not listed", {}, {.Code = "TF9912", .Rec = FuturesAt(TPriceKind::Free, 97), .Lots = 1}, "合约不存在"},
        {"no bid to sell at", Pin(Quote(Contract).PrevClose(97).Last(97).Asks({{97.26_cur, 2}}).Limits(95, 99)),
         SellOpen(FuturesAt(TPriceKind::Bid1)), "TF2406 取不到委托价格，终止委托！"},
        {"at market into no bid",
         Pin(Quote(Contract).PrevClose(97).Last(97).Asks({{97.26_cur, 2}}).Limits(95, 99)),
         SellOpen(FuturesAt(TPriceKind::Market)), std::string(NoCounterpartText)},
        {"a typed price of 0 at market into no ask",
         Pin(Quote(Contract).PrevClose(97).Last(97).Bids({{97.25_cur, 2}})),
         BuyClose(FuturesAt(TPriceKind::Free), 1), std::string(NoCounterpartText)},
        {"typed off the tick",
         {},
         SellOpen(FuturesAt(TPriceKind::Free, 97.253_cur)),
         "委托价格不是最小变动价位的整数倍"},
        {"typed beyond the limit",
         {},
         SellOpen(FuturesAt(TPriceKind::Free, 99.5_cur)),
         "委托价格超过涨跌停范围"},
        {"a bid beyond the limit",
         Pin(Quote(Contract).PrevClose(97).Last(97).Book(99.5_cur, 99.51_cur, 0.005_cur, 2).Limits(95, 99)),
         SellOpen(FuturesAt(TPriceKind::Bid1)), "委托价格超过涨跌停范围"},
        {"no lots", {}, SellOpen(FuturesAt(TPriceKind::Bid1), 0), "委托数量不合法"},
        {"nothing held at all", {}, BuyClose(FuturesAt(TPriceKind::Ask1), 1), "可平仓位不足"},
        {"more to close than held",
         [](TLegCheckTest& Test) { Test.Exchange().GiveHolding(std::string(Contract), 1, 97); },
         BuyClose(FuturesAt(TPriceKind::Ask1), 2), "可平仓位不足"},
        {"the margin beyond the free funds",
         [](TLegCheckTest& Test) { Test.Exchange().SetCash(Sim::FuturesAccountID, 10'000); },
         SellOpen(FuturesAt(TPriceKind::Bid1), 10), "可用资金不足"},
    };
    // Orders that the exchange takes rest, and so change nothing for the cases after them.
    Exchange().SetFillMode(Sim::TFillMode::None);
    // The cases share one exchange, so their order matters. Cash, holdings and resting orders
    // carry over from one to the next; the quote alone is put back each time. The case that holds
    // one lot, for instance, has to come after the one that holds nothing.
    for (const TFuturesCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Undoes what the case before may have pinned, such as a suspension or an empty side. It
        // has to come before Arrange, or it would wipe out the case's own quote.
        SendQuote(ContractQuote());
        // Calling an empty std::function throws, and many cases have nothing to arrange.
        if (Case.Arrange)
            Case.Arrange(*this);
        // No log is given, so the check can report the reason only in its verdict, and Logged has
        // to stay false even for a leg without a price.
        const TFuturesVerdict Verdict = CheckFuturesLeg(*FuturesLogic(), Case.Leg, nullptr);
        EXPECT_EQ(Verdict.Refusal, Case.Refusal);
        EXPECT_FALSE(Verdict.Logged);
        // The exchange agrees, except where it takes a market order only to cancel it, or where the price was
        // never worked out.
        if (Case.Refusal == NoCounterpartText || Case.Refusal.ends_with("终止委托！") ||
            Case.Refusal == "合约不存在")
            continue;
        // The order sent is the one in the verdict, with the price that the check found. Comparing
        // with the same text pins the wording of both sides, and an empty text means that both let
        // the leg go.
        EXPECT_EQ(SendFutures(Verdict.Order), Case.Refusal);
    }
}

TEST_F(TLegCheckTest, AFuturesLegWithoutAPriceSaysSoInTheLog) {
    // The quote has neither a last price nor a book. The previous close of 97 does not stand in
    // for them, so the level Last finds no price.
    SendQuote(Quote(Contract).PrevClose(97).Limits(95, 99));
    const auto Log = TBizLogEntry::Instance().GetLog(Sim::FuturesAccountID);
    const TFuturesVerdict Verdict =
        CheckFuturesLeg(*FuturesLogic(), SellOpen(FuturesAt(TPriceKind::Last)), Log.Get());
    // A refused verdict converts to false. Logged tells the caller that the reason is already in
    // the log that it passed, so that it need not be written twice.
    EXPECT_FALSE(Verdict);
    EXPECT_TRUE(Verdict.Logged);
    EXPECT_TRUE(Logged("TF2406 取不到委托价格，终止委托！"));
}

TEST_F(TLegCheckTest, TheHostsHoldingListDecidesBeforeTheCallersFigure) {
    Exchange().GiveHolding(std::string(Contract), 3, 97, THedgeType::Hedge);
    // The library starts again with the holding already in place, and the logic is asked for only
    // afterwards, so that it belongs to the library now running.
    RestartLibrary();
    const auto Logic = FuturesLogic();
    // The side is that of the closing order, so a buy asks for the short lots. The three answers
    // differ in kind: 3 is what is held under this hedge type, 0 means that the contract is listed
    // but has nothing under it, and no value means that the list does not know the contract. Only
    // the last leaves the decision to the caller's figure.
    EXPECT_EQ(ListedClosableLots(*Logic, Contract, TBuySell::Buy, THedgeType::Hedge), 3);
    EXPECT_EQ(ListedClosableLots(*Logic, Contract, TBuySell::Buy, THedgeType::Speculation), 0);
    EXPECT_EQ(ListedClosableLots(*Logic, "TF2409", TBuySell::Buy, THedgeType::Speculation), std::nullopt);

    TFuturesLeg Leg = BuyClose(FuturesAt(TPriceKind::Ask1), 2);
    // The caller claims 5 lots, enough for the 2 wanted, yet the leg is refused: the list knows
    // the contract and says 0 for speculation.
    Leg.UnlistedClosable = [] { return 5; };
    EXPECT_EQ(CheckFuturesLeg(*Logic, Leg, nullptr).Refusal, "可平仓位不足");
    // Under this hedge type the list has 3 lots, which cover the 2.
    Leg.HedgeType = THedgeType::Hedge;
    EXPECT_TRUE(CheckFuturesLeg(*Logic, Leg, nullptr));
    // The list does not have this contract, so the caller's 5 lots decide and the leg may go.
    Leg.Code = "TF2409";
    EXPECT_TRUE(CheckFuturesLeg(*Logic, Leg, nullptr));
    // With neither a listed figure nor one from the caller there is nothing to refuse the leg by,
    // so the check lets it pass and leaves the holding to the exchange.
    Leg.UnlistedClosable = {};
    EXPECT_TRUE(CheckFuturesLeg(*Logic, Leg, nullptr));
}

// The row of the stock table, read as the futures one: an empty Arrange leaves the usual quote in
// place, and an empty Refusal means that the exchange takes the leg too.
struct TStockCase {
    std::string_view Name;
    std::function<void(TLegCheckTest&)> Arrange;
    TStockLeg Leg;
    std::string Refusal;
};

// The offset counts ticks unless another mode is given. An offset of 2 on the best ask makes a buy
// at 100.14 + 0.02 = 100.16.
TPriceLevelRec BondAt(TPriceKind Level, std::int32_t Offset = 0, TOffsetMode Mode = TOffsetMode::Ticks) {
    return {.FutuPrice = 0, .BondLevel = Level, .BondOffsetMode = Mode, .BondOffset = Offset};
}

TEST_F(TLegCheckTest, AStockLegIsRefusedForWhatTheExchangeWouldRefuseItFor) {
    // Takes a function where the futures test takes a builder: the quote is made when the case
    // runs, from the fixture handed to it. The function is kept by value, since the callback
    // outlives the call that made it.
    const auto Pin = [this](std::function<Sim::TQuoteBuilder(TLegCheckTest&)> Make) {
        return [Make](TLegCheckTest& Test) { Test.SendQuote(Make(Test)); };
    };
    // The cash cases rest on these 1000 bonds. At the best ask they cost 100,140, more than
    // 100,000. At market the deepest ask of 100.18 makes it 100,180, more than 100,150, although
    // the best ask and the last price of 100.12 would both still fit.
    const auto Buy = [this](TPriceLevelRec Rec, int Amount = 1000) {
        return TStockLeg{.Code = Bond, .EntrustBs = TBuySell::Buy, .Amount = Amount, .Rec = Rec};
    };
    const auto Sell = [this](TPriceLevelRec Rec, int Amount = 1000) {
        return TStockLeg{.Code = Bond, .EntrustBs = TBuySell::Sell, .Amount = Amount, .Rec = Rec};
    };
    TStockLeg Priced = Buy(BondAt(TPriceKind::Ask1));
    // The best ask of 100.14 lies on the step and would pass. The leg's own price is half a step
    // off, so the refusal shows that it goes before the level.
    Priced.Price = 100.145_cur;
    TStockLeg Unknown = Buy(BondAt(TPriceKind::Ask1));
    Unknown.Code = "999999";
    // The cases of the cash come before anything rests and ties cash up.
    const std::vector<TStockCase> Cases{
        {"more to buy than the cash",
         [](TLegCheckTest& Test) { Test.Exchange().SetCash(Sim::StockAccountID, 100'000); },
         Buy(BondAt(TPriceKind::Ask1), 1000), "可用资金不足"},
        {"at market beyond the cash at the deepest ask",
         [](TLegCheckTest& Test) { Test.Exchange().SetCash(Sim::StockAccountID, 100'150); },
         Buy(BondAt(TPriceKind::Market), 1000), "可用资金不足"},
        {"at market beyond the cash at the last price",
         [](TLegCheckTest& Test) {
             // At this last price 1000 bonds cost 100,500, above the 100,300 set next, while the
             // deepest ask would take just 100,180. So the higher of the two counts, and the last
             // price alone brings the refusal.
             Test.SendQuote(Test.BondQuote().Last(100.5_cur));
             Test.Exchange().SetCash(Sim::StockAccountID, 100'300);
         },
         Buy(BondAt(TPriceKind::Market), 1000), "可用资金不足"},
        {"at the ask", {}, Buy(BondAt(TPriceKind::Ask1, 2)), ""},
        {"at market", {}, Buy(BondAt(TPriceKind::Market)), ""},
        {"suspended", Pin([](TLegCheckTest& Test) { return Test.BondQuote().Suspended(); }),
         Buy(BondAt(TPriceKind::PrevClose)), "该证券已停牌"},
        {"not listed", {}, Unknown, "证券代码不存在"},
        {"no ask at the upper limit", Pin([](TLegCheckTest& Test) {
             // The price stands at its upper limit and nobody sells. The last price of 110 is not
             // taken in place of the missing ask, so the leg has no valid price.
             return Quote(Test.Bond).PrevClose(100).Last(110).Bids({{110, 5000}}).Limits(90, 110);
         }),
         Buy(BondAt(TPriceKind::Ask1)), "委托价格不合法"},
        {"at market into no bid", Pin([](TLegCheckTest& Test) {
             // The mirror image at the lower limit: asks but no bids, so a market sale finds
             // nobody to trade with.
             return Quote(Test.Bond).PrevClose(100).Last(90).Asks({{90, 5000}}).Limits(90, 110);
         }),
         Sell(BondAt(TPriceKind::Market)), std::string(NoCounterpartText)},
        {"a price of its own off the step", {}, Priced, "委托价格不是最小变动价位的整数倍"},
        {"an ask beyond the limit", Pin([](TLegCheckTest& Test) {
             // The last price and the bid lie within the limits and only the asks, from 111 up,
             // lie beyond 110, so the refusal must come from the price that the leg would use.
             return Quote(Test.Bond).PrevClose(100).Last(100).Book(109, 111, 0.01_cur, 5000).Limits(90, 110);
         }),
         Buy(BondAt(TPriceKind::Ask1)), "委托价格超过涨跌停范围"},
        {"more to sell than held", {}, Sell(BondAt(TPriceKind::Bid1)), "证券可用数量不足"},
    };
    // The buys that are taken must not fill: bonds received from them could cover the sale in the
    // last case, which needs an empty holding.
    Exchange().SetFillMode(Sim::TFillMode::None);
    for (const TStockCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Unlike the futures test, this one puts the cash back each time, since three cases lower
        // it. It has to happen before Arrange, which may lower it again.
        Exchange().SetCash(Sim::StockAccountID, 10'000'000);
        SendQuote(BondQuote());
        if (Case.Arrange)
            Case.Arrange(*this);
        const TStockVerdict Verdict = CheckStockLeg(StockLogic().Get(), Case.Leg);
        EXPECT_EQ(Verdict.Refusal, Case.Refusal);
        if (Case.Refusal == NoCounterpartText || Case.Refusal == "证券代码不存在")
            continue;
        EXPECT_EQ(SendStock(Case.Leg, Verdict.Price), Case.Refusal);
    }
}

TEST_F(TLegCheckTest, AStockLegIsPricedAsTheBondRuleSendsIt) {
    // A positive offset makes the order more eager on either side: a buy goes up from the ask,
    // 100.14 + 0.05 = 100.19, and a sale goes down from the bid, 100.10 - 0.05 = 100.05.
    EXPECT_EQ(StockLegPrice({.Code = Bond, .Rec = BondAt(TPriceKind::Ask1, 5)}), 100.19_cur);
    EXPECT_EQ(StockLegPrice({.Code = Bond, .EntrustBs = TBuySell::Sell, .Rec = BondAt(TPriceKind::Bid1, 5)}),
              100.05_cur);
    EXPECT_EQ(StockLegPrice({.Code = Bond, .Rec = BondAt(TPriceKind::Market)}), MarketOrderPrice);
    // While the bond is suspended, the previous close of 100 comes back without the offset of 5
    // ticks.
    SendQuote(BondQuote().Suspended());
    EXPECT_EQ(StockLegPrice({.Code = Bond, .Rec = BondAt(TPriceKind::PrevClose, 5)}), 100);
    // Without the account's figures only the security and its quote are checked.
    EXPECT_EQ(
        CheckStockLeg(nullptr, {.Code = Bond, .Amount = 100, .Rec = BondAt(TPriceKind::PrevClose)}).Refusal,
        "该证券已停牌");
    SendQuote(BondQuote());
    // No bonds are held, yet the sale passes, because without the account nothing is known about
    // the holding.
    EXPECT_TRUE(CheckStockLeg(
        nullptr, {.Code = Bond, .EntrustBs = TBuySell::Sell, .Amount = 100, .Rec = BondAt(TPriceKind::Bid1)}));
}

// A stock account's money rows as a host shows them.
class TMoneyRows final : public TInterfacedObject, public virtual IFundMoneyRecordList {
public:
    struct TRow final : TInterfacedObject, public virtual IFundMoneyRecord {
        TRow(std::string Type, Currency Free) : Type(std::move(Type)), Free(Free) {}
        std::string GetMoneyType() override { return Type; }
        Currency GetEnableBalance() override { return Free; }
        std::string Type;
        Currency Free;
    };

    // Keeps the rows in the order given, which the test below depends on, since the first yuan row
    // is the one that counts.
    explicit TMoneyRows(std::vector<std::pair<std::string, Currency>> Rows) {
        for (auto& [Type, Free] : Rows)
            FRows.push_back(Make<TRow>(Type, Free));
    }
    int GetCount() override { return static_cast<int>(FRows.size()); }
    std::vector<Ref<IFundMoneyRecord>> GetRecords() override { return FRows; }

private:
    std::vector<Ref<IFundMoneyRecord>> FRows;
};

TEST(TFreeYuanTest, TheFirstYuanRowCountsAndRowsWithoutYuanHaveNone) {
    // No list and a list without rows both mean that nothing is known, so there is no value. A
    // list that has rows, but none in yuan, is an answer, namely zero. A caller has to keep the
    // two apart.
    EXPECT_EQ(FreeYuan(nullptr), std::nullopt);
    EXPECT_EQ(FreeYuan(Make<TMoneyRows>(std::vector<std::pair<std::string, Currency>>{}).Get()), std::nullopt);
    EXPECT_EQ(FreeYuan(Make<TMoneyRows>(std::vector<std::pair<std::string, Currency>>{{"1", 500}}).Get()),
              Currency());
    // The result is 100: neither the 200 of the second yuan row, nor the sum of 300, nor the 500
    // in another currency.
    EXPECT_EQ(
        FreeYuan(Make<TMoneyRows>(
                     std::vector<std::pair<std::string, Currency>>{
                         {"1", 500}, {std::string(YuanMoneyType), 100}, {std::string(YuanMoneyType), 200}})
                     .Get()),
        Currency(100));
}

// A cancel sent for the order, and taken by the host, while the order showed the state given.
void CancelTaken(std::string_view Account, std::string_view EntrustNo,
                 TEntrustState Shown = TEntrustState::Reported) {
    // Sending notes the cancel before the request goes out, and Sent adds the host's reply. The
    // order of the two calls matters, since what the order shows in between already counts for
    // this cancel.
    TCancelsSent::Instance().Sending(Account, EntrustNo, Shown);
    TCancelsSent::Instance().Sent(Account, EntrustNo, true);
}

// A cancel sent a moment before midnight and taken by the host after it was of an order of the eve; the day's
// orders are numbered afresh, and the new day's order of that number has had no cancel.
TEST_F(TLegCheckTest, ACancelOfTheEveTakenAfterMidnightKeepsNoOrderOfTheNewDayWaiting) {
    TCancelsSent& Sent = TCancelsSent::Instance();
    Sent.Sending("A", "9", TEntrustState::Reported);
    // Moves the clock on to midnight: the difference is in days and the clock takes milliseconds,
    // so from ten o'clock it is 14 hours or 50,400,000.
    TManualClock::Advance(static_cast<std::int64_t>((Clock::Today().AddDays(1) - Clock::Now()) * MSecsPerDay));
    Sent.Sent("A", "9", true);
    // The account and the number are the same, but the cancel was noted on the day before. It
    // belongs to the day of Sending, not to that of Sent.
    EXPECT_EQ(UnansweredReason({"A", "9", TEntrustState::Reported}), "");
}

// What keeps a leg's figures open: a cancel sent or shown as pending, or an order not yet taken or numbered.
TEST_F(TLegCheckTest, AnOrderKeepsItsLegWaitingUntilTheExchangeHasAnsweredIt) {
    using enum TEntrustState;
    CancelTaken("A", "7");
    // The rows run in order against the same record of cancels. Order 7 of account A waits at
    // first; the row that shows it as cancelled ends that, and the last row finds nothing open.
    // The same number in account B is another order. An empty number and "0" both count as not yet
    // numbered.
    const struct {
        TOrderSeen Order;
        std::string_view Reason;
    } Cases[] = {
        {{"A", "5", Reported}, ""},
        {{"A", "5", PartFilled}, ""},
        {{"A", "7", Reported}, CancelsOpenText},
        {{"B", "7", Reported}, ""},
        {{"A", "5", CancelPending}, CancelsOpenText},
        {{"A", "5", PartFilledCancelPending}, CancelsOpenText},
        {{"A", "5", NotReported}, OrderUnansweredText},
        {{"A", "5", ToReport}, OrderUnansweredText},
        {{"A", "", Reported}, OrderUnansweredText},
        {{"A", "0", Reported}, OrderUnansweredText},
        {{"A", "5", Reported, false}, ""},
        {{"A", "7", Cancelled}, ""},
        // Once its order has ended, the cancel is answered for good.
        {{"A", "7", Reported}, ""},
    };
    // Asking is not a mere query: seeing an order at its end also lets go of the cancel noted for
    // it.
    for (const auto& [Order, Reason] : Cases)
        EXPECT_EQ(UnansweredReason(Order), Reason) << Order.Account << " " << Order.EntrustNo;

    // A leg waits for the most telling of its orders, and says which security it is.
    std::vector<std::string> Logged;
    const auto Log = [&](const std::string& Text) { Logged.push_back(Text); };
    // The first leg has nothing open. In the second, order 8 is free until its cancel is sent
    // below, while the other has no number and keeps the leg waiting from the start.
    const std::array Legs{
        TLegTiming{"期货", "IF2405", {{"A", "9", Reported}}},
        TLegTiming{"现货", {}, {{"A", "8", Reported, true, "600000"}, {"A", "", Reported, true, "600001"}}}};
    std::string Reasons;
    EXPECT_FALSE(MayLegsGo(Legs, Log, &Reasons));
    // Now both orders of the second leg hold it up. The open cancel is told before the missing
    // number, so the second line names 600000 although 600001 still waits.
    CancelTaken("A", "8");
    EXPECT_FALSE(MayLegsGo(Legs, Log));
    EXPECT_THAT(Logged,
                testing::ElementsAre("现货600001未委托：委托尚未确认", "现货600000未委托：撤单尚未完成"));
    // The text handed to the caller names the leg and the reason but not the security, which
    // stands only in the log. It comes from the first call, as the second was given no place for
    // it.
    EXPECT_EQ(Reasons, "现货:委托尚未确认");
    EXPECT_TRUE(MayLegsGo(std::span(Legs).first(1), Log));
}

// A refused cancel leaves its order resting and showing 撤废. That 撤废 answers a cancel sent afterwards only
// once the order has shown it again since, be it before the host replied to the request or after, and as many
// times as cancels of it wait for their answers.
TEST_F(TLegCheckTest, ARefusalAnswersOnlyACancelThatItFollows) {
    using enum TEntrustState;
    // Each row plays one cancel through: what the order showed when it was sent, what it showed
    // before and after the host's reply, and what it shows when asked. The reason expected is
    // empty once no cancel waits.
    const struct {
        const char* Name;
        // If this is already CancelRejected, that refusal is an old one and does not answer the
        // new cancel, but it does settle a cancel sent earlier.
        TEntrustState ShownWhenSent;
        std::vector<TEntrustState> BeforeTheReply;
        bool Accepted;
        std::vector<TEntrustState> AfterTheReply;
        TEntrustState Seen;
        std::string_view Reason;
        // Puts an accepted cancel ahead of the row's own, so that two may wait. One refusal then
        // leaves one open, and two refusals in a row leave none.
        bool EarlierCancelWaits = false;
    } Cases[] = {
        {"the earlier refusal, nothing shown since",
         CancelRejected,
         {},
         true,
         {},
         CancelRejected,
         CancelsOpenText},
        {"the new cancel's answer not read yet",
         CancelRejected,
         {},
         true,
         {CancelPending},
         CancelRejected,
         CancelsOpenText},
        {"refused again", CancelRejected, {}, true, {CancelRejected}, CancelRejected, ""},
        {"refused again before the reply", CancelRejected, {CancelRejected}, true, {}, CancelRejected, ""},
        {"filled in part, then refused again",
         CancelRejected,
         {},
         true,
         {PartFilled, CancelRejected},
         CancelRejected,
         ""},
        {"refused by the reply", CancelRejected, {}, false, {}, CancelRejected, ""},
        {"a refusal that it did not show before", Reported, {}, true, {}, CancelRejected, ""},
        {"refused by the reply, an earlier cancel waiting",
         Reported,
         {},
         false,
         {},
         Reported,
         CancelsOpenText,
         true},
        {"refused again, the earlier cancel answered",
         CancelRejected,
         {},
         true,
         {CancelRejected},
         CancelRejected,
         "",
         true},
        // Each refusal answers one cancel: the first may be the earlier one's, pushed late.
        {"the earlier cancel's refusal, shown after the new one went",
         Reported,
         {},
         true,
         {CancelRejected},
         CancelRejected,
         CancelsOpenText,
         true},
        {"the earlier cancel's refusal, shown before the reply",
         Reported,
         {CancelRejected},
         true,
         {},
         CancelRejected,
         CancelsOpenText,
         true},
        {"both refused, the earlier one late",
         Reported,
         {},
         true,
         {CancelRejected, CancelRejected},
         CancelRejected,
         "",
         true},
        // Once refused, the order rests with no cancel of it open, whatever it shows next.
        {"refused, then filled in part", Reported, {}, true, {CancelRejected, PartFilled}, PartFilled, ""},
    };
    TCancelsSent& Sent = TCancelsSent::Instance();
    // Each row gets an order number of its own, so that no cancel is left over for the next. The
    // first is 101, and the check after the loop means the third row by 103, so a row put in
    // before it shifts that number.
    int Number = 100;
    for (const auto& Case : Cases) {
        const std::string EntrustNo = IntToStr(++Number);
        if (Case.EarlierCancelWaits)
            CancelTaken("A", EntrustNo);
        Sent.Sending("A", EntrustNo, Case.ShownWhenSent);
        for (const TEntrustState State : Case.BeforeTheReply)
            Sent.Showing("A", EntrustNo, State);
        // A refusal by the reply takes back this cancel alone; an earlier one that the host
        // accepted goes on waiting.
        Sent.Sent("A", EntrustNo, Case.Accepted);
        for (const TEntrustState State : Case.AfterTheReply)
            Sent.Showing("A", EntrustNo, State);
        EXPECT_EQ(UnansweredReason({"A", EntrustNo, Case.Seen}), Case.Reason) << Case.Name;
    }

    // A refusal that answered is let go of: the order rests as it did.
    EXPECT_EQ(UnansweredReason({"A", "103", Reported}), "");
}

} // namespace
} // namespace Vantrel
