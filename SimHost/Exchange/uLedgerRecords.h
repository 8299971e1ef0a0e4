// What the exchange's ledger knows of orders, deals, holdings and money. Plain values.
#pragma once

#include "uCodes.h"
#include "uCurrency.h"
#include "uFutureRecordIntf.h"
#include "uMath.h"

#include <optional>
#include <string>

namespace Vantrel::Sim {

enum class TGoods : std::uint8_t { Stock = 0, Bond = 1, Fund = 2, Futures = 3 };

// What settling a security takes. An order carries it, so the ledger can be read without the market.
struct TTerms {
    TGoods Goods = TGoods::Stock;
    std::string Code;
    std::string Name;
    std::string ExchangeType;
    int Multiplier = 1;
    Currency MarginRatio = 1; // the share of its value that a position ties up

    bool IsFutures() const { return Goods == TGoods::Futures; }
    Currency ValueOf(int Amount, Currency Price) const { return Price * Amount * Multiplier; }
};

// Stocks, bonds and funds are opened by buying and closed by selling.
struct TOrder {
    int Date = 0; // YYYYMMDD
    int No = 0;   // unique within the day, over all accounts
    int Time = 0; // hhmmss
    std::string AccountID;
    TTerms Terms;
    TBuySell Side = TBuySell::Buy;
    TOpenClose Direction = TOpenClose::Open;
    THedgeType Hedge = THedgeType::Speculation;
    std::string EntrustProp;
    Currency Price;        // as ordered
    Currency ReservePrice; // what the unfilled rest of an opening order ties up money at
    int Amount = 0;

    TEntrustState State = TEntrustState::Reported;
    int Filled = 0;
    int Cancelled = 0;
    Currency Balance; // the value of the fills, without fees
    Currency Fee;

    bool Opens() const { return Direction == TOpenClose::Open; }
    bool IsOpen() const { return !IsFinal(State); }
    int Rest() const { return IsOpen() ? Amount - Filled : 0; }
};

// A fill, or a delivery for the creation or redemption of a fund: at price 0 in kind, otherwise in cash.
struct TDeal {
    int OrderNo = 0;
    std::string AccountID;
    TTerms Terms;
    TBuySell Side = TBuySell::Buy;
    int Amount = 0;
    Currency Price;
};

struct THolding {
    std::string AccountID;
    TTerms Terms;
    TBuySell Side = TBuySell::Buy; // Sell for a short position
    THedgeType Hedge = THedgeType::Speculation;
    int Amount = 0;
    int BoughtToday = 0; // of a stock or fund, which cannot be sold before tomorrow
    int Reserved = 0;    // by open closing orders
    Currency Cost;       // of the whole amount, without fees

    int Free() const { return Amount - BoughtToday - Reserved; }
};

struct TMoney {
    Currency Cash;     // deposits, proceeds and realised futures profit, less purchases and fees
    Currency Reserved; // by open orders
    Currency Margin;   // tied up by futures positions
};

struct TFunds {
    Currency Available;
    Currency Equity; // the cash, and what the futures positions have gained at their last prices
    Currency Margin;

    // Percent, as it would be with that much more margin in use.
    Currency RiskRatio(Currency MoreMargin = 0) const {
        return Equity > 0 ? (Margin + MoreMargin).MulDiv(WholePercent, Equity) : Currency(WholePercent);
    }
};

// Picks orders; a field left empty matches all.
struct TOrderFilter {
    std::string Code{};
    std::optional<TBuySell> Side{};
    std::optional<THedgeType> Hedge{};
    std::string AccountID{};
    bool TodayOnly = false;
};

struct TOrderTotals {
    int Orders = 0;
    int Ordered = 0;
    int Filled = 0;
    int Cancelled = 0;
    int Rejected = 0;
    int Open = 0;
    Currency Balance;
    Currency Fees;
};

} // namespace Vantrel::Sim
