/*
 * Checks what the controllor works out before an order is placed: how many contracts a sum of
 * capital opens or closes, what a basket is worth and what of it will not trade, the warnings of
 * the opening and closing checks, and whether the quotes can be relied on. The fixture sets round
 * prices, so that each expected figure can be worked out by hand. Holdings are written straight
 * into the book instead of being traded. Tests that need valued baskets load them first and then
 * call LetQuotesFlow, since the checks read what the quotes have left behind.
 */
#include "uBasisTest.h"
#include "uOrderValue.h"
#include "uSimExchange.h"

namespace Vantrel::Basis {
namespace {

using enum TArbSide;
using Sim::FuturesAccountID;
using Sim::StockAccountID;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr TPriceLevelRec AtLastPrice;

// The index stands at 3500 and the nearest contract at 3520, with a margin of 12 %: one contract binds 126,720
// yuan of margin and 1,050,000 of stocks. Nothing costs a fee.
class TOrderCheckTest : public TBasisTest {
protected:
    TOrderCheckTest() {
        Exchange().SetFees({});
        Market().SetPrice(SpotIndexCode, 3500);
        // A point is worth 300 yuan: 3520 × 300 × 12 % = 126,720 of margin, and 3500 × 300 =
        // 1,050,000 of stocks.
        Market().SetPrice(NearContract, 3520);
        Market().SetPrice("600001", 10);
        Market().SetPrice("600002", 20);
    }

    int ContractsFor(Currency Capital, TArbSide Direct = Open) {
        return Controllor().CalFAmountByBalance(NearContract, nullptr, Direct, Capital);
    }
    // Gives the exchange's account and the book the same shares without an order, at a cost of 10
    // whatever the code. Both sides are needed: the closing figures are taken from the book, while
    // the account has to have the shares too.
    void HoldStock(const std::string& Code, int Amount) {
        Exchange().GiveHolding(Code, Amount, 10);
        const auto Item = Held()->AddHoldItem(Code, Code, Controllor().GetStockAccountValue("1"), "1");
        Supports<IHoldItemAmount>(Item)->UpdateAmount(Open, Amount, 0, false);
        Item->SetHoldAmountAcc(Amount);
        Item->SetHoldAmountAccE(Amount);
        // Announced only after the amounts are set, so that whoever hears of the new item finds
        // them in place.
        Held()->NotifyChange(TChangeKind::Added, Item.Get());
        Settle();
    }
    // Changes the futures item of the book alone; nothing is called on the exchange here.
    void HoldContracts(int Amount) {
        Supports<IHoldItemAmount>(Held()->GetFutuHold())->UpdateAmount(Open, Amount, 0, true);
    }
    // Lets the market run until the live baskets have been valued against their books.
    void LetQuotesFlow() {
        // The clock moves before each market step, so the quotes of the last step are fresh when
        // the loop ends.
        for (int Step = 0; Step < 4; ++Step) {
            Pass(Sim::TMarket::StepMs);
            Market().Step();
        }
        Settle();
    }
    // Starts from the quote the code has now, so that only what Change touches differs. The code
    // must have a quote already, for the result is dereferenced unchecked.
    void Reissue(std::string_view Code, const std::function<void(Sim::TQuoteBuilder&)>& Change) {
        Sim::TQuoteBuilder Builder(*Market().GetQuote(Code));
        Change(Builder);
        SendQuote(Builder);
    }
};

TEST_F(TOrderCheckTest, OpensTheFewestContractsThatAnyLimitAllows) {
    // In each row one limit binds and the result is rounded down. A contract takes 1,050,000 of
    // stocks and, at a risk ratio of 30 %, 126,720 / 0.3 = 422,400 of futures funds, together
    // 1,472,400; three need 4,417,200. Risk: 600,000 / 126,720 = 4.7 gives 4. A ratio of 0 sets no
    // limit, so 2,000,000 / 126,720 = 15.8 gives 15. Stock funds: 7,000,000 / 1,050,000 = 6.7
    // gives 6.
    const struct {
        std::string_view Limit;
        Currency Capital, FuturesCash, StockCash;
        double MaxRisk;
        int Contracts;
    } Cases[] = {{"capital, at 1,472,400 each", 4'417'200, 90'000'000, 90'000'000, 30, 3},
                 {"capital, a little short", 4'417'000, 90'000'000, 90'000'000, 30, 2},
                 {"risk: 600,000 of margin", 90'000'000, 2'000'000, 90'000'000, 30, 4},
                 {"futures funds", 90'000'000, 2'000'000, 90'000'000, 0, 15},
                 {"stock funds", 90'000'000, 90'000'000, 7'000'000, 30, 6},
                 {"no capital", -1, 90'000'000, 90'000'000, 30, 0}};
    for (const auto& Case : Cases) {
        Exchange().SetCash(FuturesAccountID, Case.FuturesCash);
        Exchange().SetCash(StockAccountID, Case.StockCash);
        Params()->SetMaxRiskRatio(Case.MaxRisk);
        Controllor().InitParams();
        EXPECT_EQ(ContractsFor(Case.Capital), Case.Contracts) << Case.Limit;
    }
    // An unknown contract gives no contracts rather than an exception.
    EXPECT_EQ(Controllor().CalFAmountByBalance("IF9999", nullptr, Open, 90'000'000), 0);

    // 1 % of commission each way makes 1,071,000 of stocks; 1 % of the contract makes 137,280 with its margin.
    Exchange().SetFees(Sim::NewFeeLists({.Commission = {0.01, 0}, .IndexFutures = {.Rate = 0.01}}));
    // A thousand short of two contracts' 2 × 1,071,000 = 2,142,000, so one is left.
    Exchange().SetCash(StockAccountID, 2'141'000);
    EXPECT_EQ(ContractsFor(90'000'000), 1);
    Exchange().SetCash(StockAccountID, 90'000'000);
    Exchange().SetCash(FuturesAccountID, 1'370'000);
    // With the ratio off, the funds alone decide: ten contracts would need 1,372,800, which is
    // more than 1,370,000.
    Params()->SetMaxRiskRatio(0);
    EXPECT_EQ(ContractsFor(90'000'000), 9);
}

TEST_F(TOrderCheckTest, ClosesWholeContractsInProportionToTheCapital) {
    // With nothing held there is nothing to take a proportion of, and the answer is 0.
    EXPECT_EQ(ContractsFor(1'000'000, Close), 0);
    EXPECT_EQ(Controllor().CalHoldPercentByBalance("IF9999", 1), 0);
    HoldStock("600001", 300'000);
    // Without contracts the percentage is the plain share of the stocks: 750,000 of 300,000 × 10.
    EXPECT_EQ(Controllor().CalHoldPercentByBalance(NearContract, 750'000), 25);

    // 3,000,000 in stocks and 380,160 of margin.
    HoldContracts(3);
    // Exactly half of the 3,380,160 held is 1.5 contracts, which rounds up to 2; 1,680,000 is 1.49
    // and rounds to 1. Capital beyond the holding closes no more than the 3 held.
    EXPECT_EQ(ContractsFor(1'690'080, Close), 2);
    EXPECT_EQ(ContractsFor(1'680'000, Close), 1);
    EXPECT_EQ(ContractsFor(9'000'000, Close), 3);
    // The percentage follows the whole contracts, 2 of 3, and not the capital's own 50 %.
    EXPECT_EQ(Controllor().CalHoldPercentByBalance(NearContract, 1'690'080), 66.67_cur);

    const auto Basket = LoadLive(Open, {{"600001", 42'000}});
    // Three contracts stand for 3,150,000 of stocks, and the basket is worth 42,000 × 10 =
    // 420,000, hence 7.5. An empty basket gives 0 instead of a division by zero.
    EXPECT_EQ(Controllor().CalMultiplesByFAmount(NearContract, Basket.Get(), 3), 7.5_cur);
    EXPECT_EQ(Controllor().CalMultiplesByFAmount(NearContract, Live(Close).Get(), 3), 0);
}

TEST_F(TOrderCheckTest, ValuesWhatWillNotTrade) {
    SendQuote(Quote("600003").PrevClose(30).Suspended());
    // Last price at the upper limit with bids and no asks: nobody sells, so a purchase counts as
    // blocked.
    SendQuote(Quote("600004").PrevClose(10).Limits(9, 11).Last(11).Bids({{11, 500}}));
    const auto Buying = LoadLive(
        Open, {{"600001", 1000}, {"600002", 40}, {"600003", 300}, {"600004", 100}, {"600005", 5000}}, 2);
    // Members that are not selected enter neither sum, and this one has been given no quote
    // either.
    Buying->GetItemExtByCode("600005")->SetSelected(false);
    const TOrderValue Bought = CalEntrustMarketValue(Controllor(), Open);
    // Amounts are doubled by the multiple of 2. The 80 shares of 600002 do not fill a lot of 100
    // and are missing, not blocked.
    EXPECT_EQ(Bought.Blocked, 600 * 30 + 200 * 11);
    EXPECT_EQ(Bought.Missing, 80 * 20);
    EXPECT_EQ(Bought.MissingCodes, "600002 ");
    // In index points, and of the suspended member only; the one at its limit is left out.
    EXPECT_EQ(Controllor().CalBasketMarketValue(Open), 600 * 30 / 300);
    // A suspended member whose quote has not come today stands at the last price it had.
    Buying->AddItem("600099", "", 100, 0);
    // Set again once the new member has joined, whose 100 shares then count as 200 × 12 = 2,400.
    Buying->SetMultiples(2);
    const auto Unquoted = Buying->GetItemExtByCode("600099");
    Unquoted->SetPrice(12);
    Unquoted->SetStatus(TQuoteState::Suspended);
    EXPECT_EQ(Controllor().CalBasketMarketValue(Open), (600 * 30 + 200 * 12) / 300);

    // Of the second member nothing is held, and that is missing once.
    HoldStock("600001", 600);
    LoadLive(Close, {{"600001", 1000}, {"600002", 100}});
    const TOrderValue Sold = CalEntrustMarketValue(Controllor(), Close);
    // Of the 1,000 wanted 600 are held: 6,000 can be sold and 4,000 is missing. MissingCodes names
    // only the member of which nothing is held, ShortCodes also the one held in part.
    EXPECT_EQ(Sold.Ordered, 6000);
    EXPECT_EQ(Sold.Missing, 400 * 10 + 100 * 20);
    EXPECT_EQ(Sold.MissingCodes, "600002 ");
    EXPECT_EQ(Sold.ShortCodes, "600001 600002 ");
}

TEST_F(TOrderCheckTest, ChecksAnOpeningAgainstTheAccountsAndTheMarket) {
    // Twice 453,000 and 600,000 make 2,106,000, or 7020 points. Two contracts at an index of 3500
    // stand for 7000, so the deviation is 20 points, 10 for each contract.
    LoadLive(Open, {{"600001", 45'300}, {"600002", 30'000}}, 2);
    LetQuotesFlow();
    TCheckResult Result = Controllor().CheckOpenInfo(NearContract, AtLastPrice, 2, TLeg::Both);
    EXPECT_EQ(Result.Info, "现货市值：2106000.00(7020.00点)\r\n跟踪偏差：10.00点\r\n"
                           "新增期货保证金：253440.00\r\n建仓后风险率：1.27%\r\n");
    EXPECT_EQ(Result.Warnings, "");
    EXPECT_EQ(Result.Flags, "00");

    Params()->SetCodeWarning(true);
    // Each setting is just missed: the basis is 3520 - 3500 = 20, the position becomes 8 + 2 = 10,
    // and 2,110,000 covers the stocks but not the estimated costs added to them.
    Params()->SetOpenBasis(25);
    Params()->SetFutuHoldLimit(9);
    Held()->GetFutuHold()->SetHoldAmountAcc(8);
    Exchange().SetCash(StockAccountID, 2'110'000);
    Result = Controllor().CheckOpenInfo(NearContract, AtLastPrice, 2, TLeg::Both);
    EXPECT_EQ(Result.Warnings,
              "当前基差20.00小于最小建仓基差25.00！\r\n期货下单后，期货持仓10将会超出单边持仓限额9！\r\n"
              "现货账户可用资金不足：现货市值+预估费用大于可用资金！\r\n");
    EXPECT_EQ(Result.Flags, "11");
    // An empty account is short of money too.
    Exchange().SetCash(StockAccountID, 0);
    Params()->SetCodeWarning(false);
    // With the stocks alone, the warnings on basis and position limit fall away, though both
    // settings still stand.
    Result = Controllor().CheckOpenInfo(NearContract, AtLastPrice, 2, TLeg::Spot);
    EXPECT_EQ(Result.Flags + Result.Warnings, "10现货账户可用资金不足：现货市值+预估费用大于可用资金！\r\n");
    // 8 + 1 reaches the limit of 9 and passes; 8 + 2 exceeds it. A price of -1 is reported as a
    // market not open yet.
    EXPECT_EQ(Controllor().CheckFutuBail(NearContract, 1, AtLastPrice), "");
    EXPECT_EQ(Controllor().CheckFutuBail(NearContract, 2, {.FutuPrice = -1, .FutuLevel = TPriceKind::Free}),
              "期货可能还没开盘，取不到期货价格！\r\n期货下单后，期货持仓将会超出单边持仓限额！\r\n");
}

// The host would place the basket, and then the exchange would refuse the contracts.
TEST_F(TOrderCheckTest, AnOpeningFlagsAFuturesOrderThatTheExchangeWouldRefuse) {
    LoadLive(Open, {{"600001", 45'300}, {"600002", 30'000}}, 2);
    LetQuotesFlow();
    const auto Typed = [](Currency Price) {
        return TPriceLevelRec{.FutuPrice = Price, .FutuLevel = TPriceKind::Free};
    };
    const auto Check = [&](const TPriceLevelRec& Prices, TLeg Mode = TLeg::Both) {
        const TCheckResult Result = Controllor().CheckOpenInfo(NearContract, Prices, 2, Mode);
        return Result.Flags + Result.Warnings;
    };
    // The contract moves in steps of 0.2, so 3520.2 is a valid price and 3520.1 is not.
    EXPECT_EQ(Check(Typed(3520.2_cur)), "00");
    EXPECT_EQ(Check(Typed(3520.1_cur)), "10委托价格不是最小变动价位的整数倍\r\n");
    EXPECT_EQ(Check(Typed(9000)), "10委托价格超过涨跌停范围\r\n");
    EXPECT_EQ(Check(Typed(3520.1_cur), TLeg::Futures), "10委托价格不是最小变动价位的整数倍\r\n");
    EXPECT_EQ(Check(Typed(3520.1_cur), TLeg::Spot), "00");

    // The check's own line on the funds, which keeps the balance to be left, is the only one.
    Exchange().SetCash(FuturesAccountID, 100'000);
    const std::string Short = Check(AtLastPrice);
    EXPECT_THAT(Short, HasSubstr("期货账户可用资金不足："));
    // First and last occurrence coincide only if the phrase stands there once.
    EXPECT_EQ(Short.find("可用资金不足"), Short.rfind("可用资金不足"));
    // At market the check's own figures hold no margin, so the exchange's words stand in their place.
    EXPECT_EQ(Check({.FutuPrice = 0, .FutuLevel = TPriceKind::Market}), "10可用资金不足\r\n");

    // Opening sells contracts, so a market order needs a bid to meet.
    Reissue(NearContract, [](auto& Rec) { Rec.Bids({}); });
    EXPECT_EQ(Check({.FutuPrice = 0, .FutuLevel = TPriceKind::Market}),
              "10建仓行情存在异常！\r\n市价委托无对手方报价\r\n");
}

TEST_F(TOrderCheckTest, ChecksAClosingAgainstTheBook) {
    // 3,150,000 is 10,500 points, just what three contracts hedge. Selling 1,080,000 leaves 6,900
    // points against two contracts' 7,000, hence the exposure of -100.
    HoldStock("600001", 315'000);
    HoldContracts(3);
    LoadLive(Close, {{"600001", 108'000}});
    LetQuotesFlow();
    TCheckResult Result = Controllor().CheckCloseInfo(NearContract, TLeg::Both, 1);
    EXPECT_EQ(Result.Info, "平仓后敞口：-100.00点\r\n现货市值：1080000.00元\r\n");
    EXPECT_EQ(Result.Flags + Result.Warnings, "00");

    // Beyond what the account can close, the exchange would refuse the buy-back after the basket was sold.
    Result = Controllor().CheckCloseInfo(NearContract, TLeg::Futures, 8);
    EXPECT_EQ(Result.Flags + Result.Warnings, "11期货合约的委托手数8大于套利持仓数3\r\n可平仓位不足\r\n");
    // For an unknown contract the exposure line is left out and the value of the stocks remains.
    EXPECT_EQ(Controllor().CheckCloseInfo("IF9999", TLeg::Both, 1).Info, "现货市值：1080000.00元\r\n");

    // So would it a suspended contract's, whatever price the host's form then chooses; the stocks alone are not
    // the futures' concern.
    Market().Suspend(NearContract);
    Settle();
    EXPECT_THAT(Controllor().CheckCloseInfo(NearContract, TLeg::Both, 1).Warnings, HasSubstr("该证券已停牌"));
    EXPECT_THAT(Controllor().CheckCloseInfo(NearContract, TLeg::Spot, 1).Warnings,
                Not(HasSubstr("该证券已停牌")));
}

TEST_F(TOrderCheckTest, WarnsOfTheHourAndOfTheLastTradingDay) {
    const auto Warning = [&] { return Controllor().CheckFutuBail(NearContract, 1, AtLastPrice); };
    const TDateTime Expiry = EncodeDate(2024, 5, 17);
    Restart(Expiry);
    // The same day gives no warning until SetPermitEntrust turns these checks on.
    EXPECT_EQ(Warning(), "");
    EXPECT_FALSE(Logged("本地北京时间"));

    Params()->SetPermitEntrust(true);
    EXPECT_EQ(Warning(), "\r\nIF2405合约是最后交易日！\r\n");
    // The 900 ms show that the logged time is cut to the second, not rounded.
    Clock::SetNow(Expiry + EncodeTime(11, 28, 40, 900));
    Exchange().FuturesAccount().SetValue("FutuRangeTime", "20");
    EXPECT_EQ(Warning(), "即将收盘！\r\nIF2405合约是最后交易日！\r\n");
    EXPECT_TRUE(Logged("本地北京时间：11:28:40"));
}

TEST_F(TOrderCheckTest, QuoteStatesFollowTheFeed) {
    const auto States = [&] {
        return std::pair(Controllor().GetQuoteOK(Open), Controllor().GetQuoteOK(Close));
    };
    Currency Index = 3500;
    const auto MoveIndex = [&](int Minute) {
        Reissue(SpotIndexCode,
                [&](auto& Rec) { Rec.Last(Index += 1).Volume(int(Index.Trunc())).Stamp(Minute, 0); });
    };
    LoadLive(Open, {{"600001", 100}});
    LoadLive(Close, {{"600002", 100}});
    LetQuotesFlow();
    const struct {
        int Minute;
        // Stamps up to minute 237 pass and 238 fails. The state is not sticky: 237 after 238, and
        // 31 after 240, are good again.
        bool Ok;
    } Steps[] = {{30, true}, {238, false}, {237, true}, {240, false}, {31, true}};
    for (const auto [Minute, Ok] : Steps) {
        MoveIndex(Minute);
        EXPECT_EQ(States(), std::pair(Ok, Ok)) << Minute;
    }

    // Closing buys the futures, so it needs an ask in the contract that the baskets trade against; another
    // contract's book says nothing about it.
    const auto CloseWarnings = [&] {
        return Controllor().CheckCloseInfo(NearContract, TLeg::Both, 1).Warnings;
    };
    Reissue("IF2412", [](auto& Rec) { Rec.Asks({}); });
    EXPECT_EQ(States(), std::pair(true, true));
    EXPECT_THAT(CloseWarnings(), testing::Not(HasSubstr("平仓行情存在异常！")));
    Reissue(NearContract, [](auto& Rec) { Rec.Asks({}); });
    EXPECT_EQ(States(), std::pair(true, false));
    EXPECT_THAT(CloseWarnings(), HasSubstr("平仓行情存在异常！"));
    // The opening basket's member jumps from 10 to 13, which spoils the opening too; the closing
    // still lacks its ask.
    Reissue("600001", [](auto& Rec) { Rec.Last(13); });
    MoveIndex(32);
    EXPECT_EQ(States(), std::pair(false, false));
}

TEST_F(TOrderCheckTest, ASilentFeedOrAFailedCheckIsUnhealthy) {
    LoadLive(Open, {{"600001", 100}});
    LetQuotesFlow();
    Exchange().StockAccount().SetQuoteTimeOut(TMarketClass::Stock, 300);
    // The time-out is inclusive: at 300 the feed is still good, and one more makes it stale.
    Pass(300);
    EXPECT_TRUE(Controllor().CheckQuote(Open, true));
    Pass(1, 1);
    // The result says that the check ran, not that the quotes are good; the stale feed shows in
    // GetQuoteOK.
    EXPECT_TRUE(Controllor().CheckQuote(Open, false));
    EXPECT_THAT(Controllor().CheckOpenInfo(NearContract, AtLastPrice, 1, TLeg::Futures).Warnings,
                HasSubstr("建仓行情存在异常！"));
    EXPECT_FALSE(Controllor().GetQuoteOK(Open));
    // Exactly one entry, although the opening check met the same stale feed again.
    EXPECT_THAT(LogTexts("行情异常"), ElementsAre("建仓行情异常: 指数连接异常 "));

    LetQuotesFlow();
    Exchange().StockAccount().SetQuoteTimeOut(TMarketClass::Futures, 0);
    // Here the check itself fails, so it returns false and logs an error of its own.
    EXPECT_FALSE(Controllor().CheckQuote(Open, true));
    EXPECT_TRUE(Logged("计算建仓行情信息异常: "));
}

TEST_F(TOrderCheckTest, TheBrokerageCanSwitchTheQuoteCheckOff) {
    Exchange().FuturesAccount().SetValue("FutuCheckHQInfo", "0");
    // Asked for once the setting is in place and before the clock moves, so that ten seconds
    // without a new quote follow.
    Controllor();
    Pass(10'000, 1000);
    EXPECT_TRUE(Controllor().CheckQuote(Close, true));
}

} // namespace
} // namespace Vantrel::Basis
