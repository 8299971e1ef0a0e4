// What the bond engine remembers between runs, as plain values: one struct for each kind of row in its
// database. Dates are 'YYYYMMDD'.
#pragma once

#include "uCodes.h"
#include "uCurrency.h"
#include "uFutureRecordIntf.h"
#include "uText.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Vantrel::Bond {

// A one-character field from the host's text; 0 for an empty one.
constexpr char FirstChar(std::string_view Text) {
    return Text.empty() ? '\0' : Text.front();
}

// A futures contract held against a bond, or against nothing when it hedges.
struct TBondArbRow {
    int ArbNo = 0;
    int BasisNo = 0;
    std::string FutuCode;
    std::string StockCode;
    std::string StockName;
    int FutuArbHold = 0; // lots that this record holds
    int FutuAccountHold = 0;
    int StockArbHold = 0;
    int StockAccountHold = 0;
    Currency StockCost;    // money of the buys
    Currency StockRevenue; // money of the sells
    Currency FutuCost;     // money of the opening trades
    Currency FutuRevenue;  // money of the closing trades
    Currency FutuOpenCostPrice;
    Currency FutuCloseCostPrice;
    Currency StockBuyCostPrice;
    Currency StockSellCostPrice;
    Currency FutuFloatProfit;
    Currency StockFloatProfit;
    std::int64_t FutuOpenTotal = 0; // ordered and not cancelled
    std::int64_t FutuCloseTotal = 0;
    std::int64_t StockBuyTotal = 0;
    std::int64_t StockSellTotal = 0;
    std::int64_t FutuAdjustTotal = 0; // added to the holding; only ever entered into the file by hand
    std::int64_t StockAdjustTotal = 0;

    bool operator==(const TBondArbRow&) const = default;
};

struct TBondEntrustRow {
    int ArbNo = 0;
    std::string EntrustDate;
    std::string EntrustNo;
    std::string ReportNo;
    std::string StockCode;
    std::string StockName;
    char ExchangeType = 0;
    char EntrustBs = 0; // '1' buy, '2' sell
    Currency EntrustPrice;
    int EntrustAmount = 0;
    Currency BusinessPrice;
    int BusinessAmount = 0;
    int CancelAmount = 0;
    Currency BusinessBalance;
    char EntrustStatus = 0; // one of ENTRUST_STATE_CHARS
    std::string StockAccount;
    bool IsReissued = false; // the cancelled remainder was placed again

    bool operator==(const TBondEntrustRow&) const = default;
};

// What a futures order is for. The default is the futures leg of a basis position.
struct TOrderPurpose {
    THedgeType HedgeType = THedgeType::Speculation;
    std::string CombinId;

    bool operator==(const TOrderPurpose&) const = default;
};

// What placing a side's remainders again would send on one leg, in lots or bonds. Cancelled counts the
// remainders owed already and Earlier those of them ordered on an earlier day: their unfilled rest counts as
// cancelled, though the host may have filled it after the program stopped. Open is what is still open today
// and would be owed once a cancel goes through. LotRounding is what a bond buy adds to go out in whole lots.
struct TReEntrustLeg {
    std::string Code;
    int Cancelled = 0;
    int Earlier = 0;
    int Open = 0;
    int LotRounding = 0;

    int Total() const { return Cancelled + Open + LotRounding; }
};

struct TReEntrustPlan {
    TReEntrustLeg Futures;
    TReEntrustLeg Bonds;

    bool IsEmpty() const { return Futures.Total() == 0 && Bonds.Total() == 0; }
};

struct TFutuEntrustRow {
    int ArbNo = 0;
    std::string EntrustDate;
    std::string EntrustNo;
    std::string FundAccount;
    TFutuExchange FutuExchType{};
    std::string ContractCode;
    TOpenClose FuturesDirection = TOpenClose::Open;
    Currency FutuEntrustPrice;
    TBuySell EntrustBs = TBuySell::Buy;
    THedgeType HedgeType = THedgeType::Speculation;
    TEntrustState EntrustStatus = TEntrustState::NotReported;
    std::string EntrustTime; // the host's number, as text
    std::string ReportTime;
    int BusinessAmount = 0;
    int EntrustAmount = 0;
    int CancelAmount = 0;
    Currency BusinessBalance; // price x 10000 x lots
    bool IsReissued = false;
    std::string EntrustSeatNo;
    std::string CombinId; // the combination that a hedging order hedges

    TOrderPurpose Purpose() const { return {HedgeType, CombinId}; }
    bool operator==(const TFutuEntrustRow&) const = default;
};

// A bond entered by hand.
struct TBondInfoRow {
    std::string StockCode;
    Currency FaceValue;
    Currency CouponRate;
    Currency VirtualRate;
    std::string IssueDate;
    std::string ValueDate;
    std::string MaturityDate;
    int CouponFrequency = 0;
};

struct TBondCombinRow {
    int CombinId = 0;
    std::string CombinName;
    std::uint8_t DistributeKind = 0; // 0: the weights are fractions of the money; 1: they are quantities
    TStrings Members;                // each a bond code, a comma and a weight

    bool operator==(const TBondCombinRow&) const = default;
};

} // namespace Vantrel::Bond
