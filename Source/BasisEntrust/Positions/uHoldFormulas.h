// The arithmetic of the position book, as functions of plain values.
#pragma once

#include "uHoldItemIntf.h"

namespace Vantrel::Basis {

// The host gives amounts of stock as Currency.
int WholeShares(Currency Amount);

// An order's totals so far.
struct TEntrustFigures {
    int Entrust = 0;
    int Deal = 0;
    int Withdraw = 0;
    int FeiDan = 0;
    Currency DealBalance = 0;
};

TEntrustDiff EntrustDiff(const TEntrustFigures& Before, const TEntrustFigures& After);

// The futures leg is short, so its profit runs against its value and its fees lower its entry price.
struct THolding {
    int Amount = 0;
    Currency Cost = 0;
    int Multiplier = 1;
    bool IsShort = false;
};

struct TDeal {
    int Amount = 0;
    Currency Balance = 0;
    Currency Fee = 0;
};

Currency CostBalance(const THolding& Holding);
// The average cost after an opening deal; the same as before when nothing is held then.
Currency CostAfterOpening(const THolding& Holding, const TDeal& Deal);
// What a closing deal realises. Contracts or shares beyond those held do not count: they had no cost here.
Currency ClosingProfit(const THolding& Holding, const TDeal& Deal);
// LevelBalance is what closing the holding through the order book would turn over.
Currency FloatingProfit(const THolding& Holding, Currency LevelBalance);

// Percent, at most 100.
Currency CalcDealRate(int Deal, int Total);

// In index points of one contract.
Currency BasisPoints(Currency FutuBalance, Currency SpotBalance, int Multiplier);

// Interest on the stock and on the futures' margin. FundRate is percent per year of 360 days.
Currency CapitalCost(Currency SpotValue, Currency FutuValue, Currency MarginRate, double FundRate, int Days);

} // namespace Vantrel::Basis
