// Turns the figures of a planned order into the texts and flags that the trader sees. Plain functions of plain
// values; money is in yuan, and ratios are in percent unless stated.
#pragma once

#include "uBasisMonitorIntf.h"
#include "uOrderValue.h"
#include "uPairQueries.h"

#include <optional>
#include <string>

namespace Vantrel::Basis {

struct TContractFigures {
    Currency IndexPrice;
    Currency Premium;     // futures less index
    Currency MarginRatio; // a fraction
    int Multiplier = DefaultMultiplier;
};

// An opening futures order against its account and the trader's limits.
struct TFuturesFacts {
    Currency Margin;  // of the new contracts
    int Position = 0; // the account's, after the order
    std::optional<Queries::TFutureFunds> Funds;
    int HoldLimit = 0;
    Currency LeaveBalance;
    Currency MaxRiskRatio; // 0 for no limit
    // What the exchange would refuse the order for, in its words; empty when nothing.
    std::string Refusal{};
};

struct TOrderFacts {
    TLeg Mode = TLeg::Both;
    Currency Contracts;
    TContractFigures Contract;
    TOrderValue Value;
    bool HasSelection = true;
    std::string TimeWarning;
    bool QuoteOK = true;
    std::optional<Currency> BasisLimit; // empty when the basis is not checked
    Currency ExceptRatio;               // 0 when every member has to be ordered
};

struct TOpenFacts : TOrderFacts {
    TFuturesFacts Futures;
    std::optional<Currency> StockFunds; // empty when the account shows no money at all
};

struct TCloseFacts : TOrderFacts {
    bool IsMonitored = true; // otherwise Contract is a stand-in that only knows the index
    Currency SpotValue;
    int HeldContracts = 0;
    int FreeContracts = 0;
    // Why the exchange would refuse the buy-back whatever its price, in its words; empty when nothing.
    std::string BuyBackRefusal;
};

TCheckResult ReportOpening(const TOpenFacts& Facts);
TCheckResult ReportClosing(const TCloseFacts& Facts);
// The futures findings of an opening, without their figures.
std::string ReportFutuBail(const TFuturesFacts& Facts);

} // namespace Vantrel::Basis
