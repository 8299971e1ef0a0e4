// The stocks, their index, its futures and the two ETFs that are listed on a day. The stocks, their amounts in
// the index and the ETFs are the same on every day. It never changes, and any thread may read it.
#pragma once

#include "uDateTime.h"
#include "uSimSecurities.h"

#include <vector>

namespace Vantrel::Sim {

inline constexpr std::string_view IndexCode = "1B0300";

struct TETFMember {
    std::string Code;
    int Amount = 0; // shares
};

struct TETF {
    std::string Code;
    std::string Name;
    int UnitShares = 0;              // fund shares in one creation unit
    Currency Cash;                   // what a unit holds besides its members
    std::vector<TETFMember> Members; // of one unit
};

struct TStock {
    TSecurity Security;
    double PrevClose = 0;
    TQuoteState State = TQuoteState::Normal; // all day
};

struct TIndexContract {
    TSecurity Security;
    TDateTime LastTradingDay;
};

class TStockMarket {
public:
    TStockMarket(TDateTime Date, unsigned Seed);

    // In the order of their codes; the few that are suspended or at a limit come last.
    const std::vector<TStock>& Stocks() const { return FStocks; }
    // In the same order. Its value is the index times the futures' multiplier.
    const std::vector<TETFMember>& IndexBasket() const { return FIndexBasket; }
    const std::vector<TIndexContract>& Contracts() const { return FContracts; }
    const std::vector<TETF>& ETFs() const { return FETFs; }

    static TSecurity Index();
    static TSecurity SecurityOf(const TETF& ETF);
    // Fair prices for a value of the index basket.
    static double IndexPoints(double BasketValue);
    double FuturesPrice(const TIndexContract& Contract, double BasketValue) const;
    static double ETFPrice(const TETF& ETF, double BasketValue);

private:
    void ListStock(int Number, unsigned Seed);
    void ListContracts();
    void ListETF(std::string_view Code, std::string_view Name, int Baskets, Currency Cash);

    const TDateTime FDate;
    std::vector<TStock> FStocks;
    std::vector<TETFMember> FIndexBasket;
    std::vector<TIndexContract> FContracts;
    std::vector<TETF> FETFs;
};

} // namespace Vantrel::Sim
