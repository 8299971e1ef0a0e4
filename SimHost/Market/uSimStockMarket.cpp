/*
 * Invents the day's stocks, index basket, index futures and ETFs from a seed and a date, and
 * prices what derives from the basket. Chance is seeded by code alone within a seed, so usual
 * prices and amounts repeat on every date, while previous closes follow trends over time. The
 * constructor does all the listing; afterwards the pricing methods turn a basket value from the
 * caller into fair prices.
 */
#include "uSimStockMarket.h"

#include "uFormat.h"
#include "uSimCalendar.h"
#include "uSimChance.h"

#include <cmath>

namespace Vantrel::Sim {
namespace {

constexpr const char* Houses[] = {"澜川", "岚峰", "沐禾", "砚山", "汀洲", "朔原", "棠溪",
                                  "霁云", "屿宁", "珩泰", "芷江", "樾海", "皓岭", "沅丰",
                                  "璟川", "柘林", "湛远", "麓源", "翊华", "淇安"};
constexpr const char* Trades[] = {"银行", "证券", "电力", "钢铁", "医药", "地产", "汽车", "电子",
                                  "化工", "食品", "航运", "机械", "建设", "能源", "通信"};
// 20 houses times 15 trades gives 300 stocks, each with a name of its own.
constexpr int StockCount = std::size(Houses) * std::size(Trades);
constexpr int ShenzhenStocks = 120;
constexpr int FirstShanghaiCode = 600'000;
constexpr TQuoteState LastStocksStates[] = {
    TQuoteState::Suspended, TQuoteState::Suspended, TQuoteState::Suspended, TQuoteState::LimitUp,
    TQuoteState::LimitUp,   TQuoteState::LimitDown, TQuoteState::LimitDown};

constexpr int YuanPerPoint = 300;
// At 3000 points a basket is worth 900,000 yuan, and 300,000 shares to a basket make a share worth
// 3 yuan.
constexpr int ETFSharesPerBasket = 1000 * YuanPerPoint; // a share is worth a thousandth of the index
constexpr double Swing = 0.12;                          // of the whole market, and again of each stock
constexpr double CarryRate = 0.03;                      // interest less dividends

} // namespace

TStockMarket::TStockMarket(TDateTime Date, unsigned Seed) : FDate(Date.Date()) {
    for (int Number = 0; Number < StockCount; ++Number)
        ListStock(Number, Seed);
    // The ETFs copy the finished index basket, so they have to come after all the stocks.
    ListContracts();
    ListETF("510390", "沪市300ETF", 3, 1250.4_cur);
    ListETF("159990", "深市300ETF", 2, 860.75_cur);
}

void TStockMarket::ListStock(int Number, unsigned Seed) {
    const bool InShenzhen = Number < ShenzhenStocks;
    // Numbers 0 to 119 become 000001 to 000120, and 120 to 299 become 600000 to 600179, so the
    // list is sorted by code.
    const std::string Code =
        Format("%.6d", InShenzhen ? Number + 1 : FirstShanghaiCode + Number - ShenzhenStocks);
    const std::string Name =
        std::string(Houses[Number % std::size(Houses)]) + Trades[Number / std::size(Houses)];
    // The date is left out of the seed, and the order of the two draws below matters: swapping
    // them would change every price and amount.
    TChance Chance(Seed, Code);
    const double UsualPrice = 5 * std::pow(8, Chance.Between(0, 1)); // 5 to 40 yuan, more often low
    const double Weight = Chance.Between(1000, 5000);                // yuan in the index basket
    const TDateTime Close = PreviousWeekday(FDate);

    TStock& Stock = FStocks.emplace_back();
    Stock.Security = TSecurity::Of(TSecurityType::Stock,
                                   InShenzhen ? TExchangeId::Shenzhen : TExchangeId::Shanghai, Code, Name);
    // One trend is shared by all stocks, the other belongs to this code.
    Stock.PrevClose = UsualPrice * (1 + Swing * (Trend(Seed, "stocks", Close) + Trend(Seed, Code, Close)));
    // Late is negative for all but the last seven: number 293 gives 0, the first state, and 299
    // gives 6, the last.
    if (const int Late = Number + static_cast<int>(std::size(LastStocksStates)) - StockCount; Late >= 0)
        Stock.State = LastStocksStates[Late];
    // Divides by the usual price and not the previous close, so the amount does not depend on the
    // date. In lots of 100, 3000 yuan at 20 is 150 shares, rounded up to 200; no stock falls to
    // zero.
    FIndexBasket.push_back(
        {Code, SharesPerLot * static_cast<int>(std::ceil(Weight / UsualPrice / SharesPerLot))});
}

// The two nearest months and the two quarter months after them.
void TStockMarket::ListContracts() {
    const auto Expiry = [](TDateTime Month) { return NthFriday(Month, 3); };
    // On the expiry day itself the month's contract is still listed; the day after, the next month
    // is the nearest.
    const TDateTime Near = MonthStart(FDate).AddMonths(FDate > Expiry(MonthStart(FDate)) ? 1 : 0);
    // Starting two months on avoids listing the second month twice. From May the months are May,
    // June, September and December.
    const TDateTime Quarter = QuarterMonthFrom(Near.AddMonths(2));
    for (const TDateTime Month : {Near, Near.AddMonths(1), Quarter, Quarter.AddMonths(MonthsPerQuarter)}) {
        const std::string Digits = FormatDateTime("yymm", Month);
        FContracts.push_back(
            {TSecurity::Of(TSecurityType::IndexFutures, TExchangeId::Futures, "IF" + Digits, "沪深" + Digits),
             Expiry(Month)});
    }
}

void TStockMarket::ListETF(std::string_view Code, std::string_view Name, int Baskets, Currency Cash) {
    TETF ETF{std::string(Code), std::string(Name), Baskets * ETFSharesPerBasket, Cash, FIndexBasket};
    // Members is a copy, so the index basket itself stays as it is. Three baskets make a unit of
    // 900,000 shares with threefold amounts.
    for (TETFMember& Member : ETF.Members)
        Member.Amount *= Baskets;
    FETFs.push_back(std::move(ETF));
}

TSecurity TStockMarket::Index() {
    return TSecurity::Of(TSecurityType::Index, TExchangeId::Shanghai, IndexCode, "沪深300");
}

TSecurity TStockMarket::SecurityOf(const TETF& ETF) {
    const auto Exchange = ETF.Code.starts_with('5') ? TExchangeId::Shanghai : TExchangeId::Shenzhen;
    return TSecurity::Of(TSecurityType::ETF, Exchange, ETF.Code, ETF.Name);
}

double TStockMarket::IndexPoints(double BasketValue) {
    return BasketValue / YuanPerPoint;
}

double TStockMarket::FuturesPrice(const TIndexContract& Contract, double BasketValue) const {
    // Simple interest for the days left: 3000 points with a full year to go gives 3090, and on the
    // last trading day the factor is 1.
    return IndexPoints(BasketValue) * (1 + CarryRate * (Contract.LastTradingDay - FDate) / DaysPerYear);
}

double TStockMarket::ETFPrice(const TETF& ETF, double BasketValue) {
    // The number of baskets in a unit cancels out of the first term; only the cash is spread over
    // the unit's shares.
    return BasketValue / ETFSharesPerBasket + ETF.Cash.ToDouble() / ETF.UnitShares;
}

} // namespace Vantrel::Sim
