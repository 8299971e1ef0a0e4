// The tables that hold whole rows. Each lists its columns once, in the file's order; that list drives creating,
// loading and saving. Key names the columns that address a row.
#pragma once

#include "uBondRows.h"

#include <array>
#include <string_view>

namespace Vantrel::Bond {

// TConnection's templates use this type and those below by their shared member names: TRow, Name,
// Key and Columns. EnsureTables creates missing tables but adds no column to an existing one, so a
// column added here is absent from older files, and Load would fail on them.
struct TArbTable {
    using TRow = TBondArbRow;
    static constexpr std::string_view Name = "BondArbMain";
    // These must be spelled exactly as in Columns, since Update compares the texts to choose
    // between its set and where parts. The index made from them is not unique, so a repeated key
    // is not refused.
    static constexpr std::array Key{"ArbNo"};

    // Row is const when a table is created or saved and writable when it is loaded, which is why
    // its type is left open. The field's type picks the column's: INTEGER for whole numbers, flags
    // and enums, MONEY for Currency, TEXT for the rest, char included. Insert walks the list once
    // for names and again for values, so the order must be the same on every call.
    static void Columns(auto& Row, auto Visit) {
        Visit("ArbNo", Row.ArbNo);
        Visit("BasisNo", Row.BasisNo);
        Visit("FutuCode", Row.FutuCode);
        Visit("StockCode", Row.StockCode);
        Visit("StockName", Row.StockName);
        Visit("FutuArbHold", Row.FutuArbHold);
        Visit("FutuAccountHold", Row.FutuAccountHold);
        Visit("StockArbHold", Row.StockArbHold);
        Visit("StockAccountHold", Row.StockAccountHold);
        Visit("StockCost", Row.StockCost);
        Visit("StockRevenue", Row.StockRevenue);
        Visit("FutuCost", Row.FutuCost);
        Visit("FutuRevenue", Row.FutuRevenue);
        Visit("FutuOpenCostPrice", Row.FutuOpenCostPrice);
        Visit("FutuCloseCostPrice", Row.FutuCloseCostPrice);
        Visit("StockBuyCostPrice", Row.StockBuyCostPrice);
        Visit("StockSellCostPrice", Row.StockSellCostPrice);
        Visit("FutuFloatProfit", Row.FutuFloatProfit);
        Visit("StockFloatProfit", Row.StockFloatProfit);
        Visit("FutuOpenTotal", Row.FutuOpenTotal);
        Visit("FutuCloseTotal", Row.FutuCloseTotal);
        Visit("StockBuyTotal", Row.StockBuyTotal);
        Visit("StockSellTotal", Row.StockSellTotal);
        Visit("FutuAdjustTotal", Row.FutuAdjustTotal);
        Visit("StockAdjustTotal", Row.StockAdjustTotal);
    }
};

struct TStockEntrustTable {
    using TRow = TBondEntrustRow;
    static constexpr std::string_view Name = "BondStockEntrust";
    // ArbNo stands first so that the index also serves statements that search by ArbNo alone, such
    // as DeleteRecord. Update follows the order of Columns instead: it binds the 13 other values,
    // then ArbNo, EntrustDate, EntrustNo and StockCode.
    static constexpr std::array Key{"ArbNo", "StockCode", "EntrustNo", "EntrustDate"};

    static void Columns(auto& Row, auto Visit) {
        Visit("ArbNo", Row.ArbNo);
        Visit("EntrustDate", Row.EntrustDate);
        Visit("EntrustNo", Row.EntrustNo);
        Visit("ReportNo", Row.ReportNo);
        Visit("StockCode", Row.StockCode);
        Visit("StockName", Row.StockName);
        Visit("ExchangeType", Row.ExchangeType);
        Visit("EntrustBs", Row.EntrustBs);
        Visit("EntrustPrice", Row.EntrustPrice);
        Visit("EntrustAmount", Row.EntrustAmount);
        Visit("BusinessPrice", Row.BusinessPrice);
        Visit("BusinessAmount", Row.BusinessAmount);
        // CancelEarlierDays names this column, EntrustDate, EntrustAmount and BusinessAmount in
        // its SQL for both order tables, so a new name here has to be made there too.
        Visit("CancelAmount", Row.CancelAmount);
        Visit("BusinessBalance", Row.BusinessBalance);
        Visit("EntrustStatus", Row.EntrustStatus);
        Visit("StockAccount", Row.StockAccount);
        // MarkStockReissued sets this in the file only. Update writes every column outside the
        // key, so a row loaded before the mark and saved after it would put the old value back.
        Visit("IsReissued", Row.IsReissued);
    }
};

struct TFutuEntrustTable {
    using TRow = TFutuEntrustRow;
    static constexpr std::string_view Name = "BondFutuEntrust";
    static constexpr std::array Key{"ArbNo", "ContractCode", "EntrustNo", "EntrustDate"};

    static void Columns(auto& Row, auto Visit) {
        Visit("ArbNo", Row.ArbNo);
        Visit("EntrustDate", Row.EntrustDate);
        Visit("EntrustNo", Row.EntrustNo);
        Visit("FundAccount", Row.FundAccount);
        Visit("FutuExchType", Row.FutuExchType);
        Visit("ContractCode", Row.ContractCode);
        // MarkFutuReissued compares this with a literal 0, so the numbers of the direction's codes
        // must not be rearranged.
        Visit("FuturesDirection", Row.FuturesDirection);
        Visit("FutuEntrustPrice", Row.FutuEntrustPrice);
        Visit("EntrustBs", Row.EntrustBs);
        Visit("HedgeType", Row.HedgeType);
        Visit("EntrustStatus", Row.EntrustStatus);
        Visit("EntrustTime", Row.EntrustTime);
        Visit("ReportTime", Row.ReportTime);
        Visit("BusinessAmount", Row.BusinessAmount);
        Visit("EntrustAmount", Row.EntrustAmount);
        Visit("CancelAmount", Row.CancelAmount);
        Visit("BusinessBalance", Row.BusinessBalance);
        Visit("IsReissued", Row.IsReissued);
        Visit("EntrustSeatNo", Row.EntrustSeatNo);
        // UnusedCombinId searches this column before it gives out a number, so the number must be
        // stored as IntToStr writes it.
        Visit("CombinId", Row.CombinId);
    }
};

struct TBondInfoTable {
    using TRow = TBondInfoRow;
    // DeleteBond has this name written out in its own SQL.
    static constexpr std::string_view Name = "bondinfo";
    // StoreBond replaces the whole row by this code, so a field left unset in the new row does not
    // keep its earlier value.
    static constexpr std::array Key{"StockCode"};

    static void Columns(auto& Row, auto Visit) {
        Visit("StockCode", Row.StockCode);
        Visit("FaceValue", Row.FaceValue);
        Visit("CouponRate", Row.CouponRate);
        Visit("VirtualRate", Row.VirtualRate);
        Visit("IssueDate", Row.IssueDate);
        Visit("ValueDate", Row.ValueDate);
        Visit("MaturityDate", Row.MaturityDate);
        Visit("CouponFrequency", Row.CouponFrequency);
    }
};

} // namespace Vantrel::Bond
