// The exchanges' rules for a single order, as plain functions of the security and its quote.
#pragma once

#include "uLedgerRecords.h"
#include "uQuoteRec.h"
#include "uSimMarket.h"

namespace Vantrel::Sim {

// A creation or a redemption.
bool IsFundOrder(const TOrder& Order);
// It takes what the book offers, and its rest is cancelled.
bool IsAtMarket(const TOrder& Order);

// Throws for a code that the market does not list.
TSecurity ListedSecurity(const TMarket& Market, std::string_view Code);
// An empty record for a code that has no book.
TQuoteRec QuoteOf(const TMarket& Market, std::string_view Code);
TTerms TermsOf(const TSecurity& Security);

// The account's shareholder number at that exchange; empty for an exchange that has none.
std::string HolderID(std::string_view AccountID, std::string_view ExchangeType);

// 0 when the record has no such price.
Currency PriceOf(const TQuoteRec& Quote, TPriceKind Kind);
// The last price, or the previous close of a security that has not traded.
Currency LatestPrice(const TQuoteRec& Quote);

// Why the exchange will not take the order, whoever sends it; empty when it will.
std::string Objection(const TOrder& Order, const TSecurity& Security, const TQuoteRec& Quote);

} // namespace Vantrel::Sim
