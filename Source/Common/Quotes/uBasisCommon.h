// Prices, quote states and book walks that both engines share. Safe on any thread; the caller keeps a record
// stable for the call. A null record gives price 0 and the normal state.
#pragma once

#include "uCoreIntf.h"
#include "uMath.h"
#include "uPriceLevelRec.h"
#include "uQuoteIntf.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Vantrel {

// Nothing has traded and nothing is bid or offered.
bool IsQuoteEmpty(const TPriceBlock& Prices);
bool HasOnlyBidVolume(const TPriceBlock& Prices);
bool HasOnlyAskVolume(const TPriceBlock& Prices);

// Throws EMathError for a change from 0.
inline Currency PercentChange(Currency From, Currency To) {
    return (To - From).MulDiv(WholePercent, From);
}

// The Format pattern that shows every decimal of a price step: "%.2f" for 0.01, "%.0f" for 1.
std::string FloatFormatOfStep(Currency Step);

// How a security is priced. The defaults are those of a code that the host does not list.
struct TPriceUnit {
    int Decimals = 2;
    Currency Step;
};

class TBasisCommon {
public:
    TBasisCommon() = delete;

    static void Log(std::string_view Text);

    // Operations without a TPriceUnit look the code up in the host's security list. A quote handler keeps the
    // unit of each of its securities and passes it.
    static TPriceUnit GetPriceUnit(std::string_view Code);

    // In thousandths. The last price of a security that has not traded is its previous close.
    static std::int32_t GetQuotePriceRaw(const TQuoteRec* Rec, TPriceKind Kind);
    // A missing price is replaced by the last price unless the security is suspended.
    static Currency GetQuotePrice(const TQuoteRec* Rec, TPriceKind Kind);
    static Currency GetQuotePrice(const TQuoteRec* Rec, TPriceKind Kind, const TPriceUnit& Unit);
    static Currency GetQuotePriceCurr(const TQuoteRec* Rec, TPriceKind Kind) {
        return GetQuotePrice(Rec, Kind);
    }
    // A missing price is replaced by the nearest level's, a missing day price (open to low) by the last price.
    // TPriceKind::Fill gives the level that fills the amount, or the deepest priced level when none does.
    static Currency GetFillPrice(const TQuoteRec* Rec, TPriceKind Kind, const TLevelRatios& Ratios, bool Sell,
                                 std::int64_t Amount);
    static Currency GetFillPrice(const TQuoteRec* Rec, TPriceKind Kind, const TLevelRatios& Ratios, bool Sell,
                                 std::int64_t Amount, const TPriceUnit& Unit);
    // In thousandths: the first priced level of the book after Kind, toward the asks for a sale and the bids
    // for a purchase.
    static std::int32_t NearestLevelPrice(const TQuoteRec* Rec, TPriceKind Kind, bool Sell);

    static bool IsSuspended(const TQuoteRec* Rec);
    static TQuoteState GetQuoteState(const TQuoteRec* Rec);
    static TQuoteState GetQuoteState(const TQuoteRec* Rec, const TPriceUnit& Unit);

    // The value of an amount walked through the book.
    static Currency StockBalance(const TQuoteRec* Rec, const TLevelRatios& Ratios, bool Sell,
                                 std::int64_t Amount, bool Dump);
    static Currency StockBalance(const TQuoteRec* Rec, const TLevelRatios& Ratios, bool Sell,
                                 std::int64_t Amount, bool Dump, const TPriceUnit& Unit);
    static Currency StockBalanceOf(const TQuoteRec* Rec, const TLevelRatios& Ratios, bool Sell,
                                   std::int64_t Amount);

    // On the host's latest record of the code. GetPriceByCode does not fall back to the last price.
    static std::optional<TQuoteRec> GetLatestQuote(std::string_view Code, bool SecondOnly = false);
    static Currency GetPriceByCode(std::string_view Code, TPriceKind Kind, bool SecondOnly = false);
    static TQuoteState GetQuoteStateByCode(std::string_view Code);
    static Currency StockBalanceByCode(std::string_view Code, const TLevelRatios& Ratios, bool Sell,
                                       std::int64_t Amount);

    // To whole lots. A negative amount comes back unchanged.
    static int RoundLot(int Amount, bool Up);
    static Currency RoundPrice(std::string_view Code, Currency Price);
    static Currency GetPriceTick(std::string_view Code);
    static std::string GetExchangeType(std::string_view Code);
    static Ref<IStockInfoItem> GetStockInfo(std::string_view Code);

    // Empty when the host has no server time; FormatServerTime then answers the pattern itself.
    static TDateTime ServerNow();
    static std::string FormatServerTime(std::string_view Pattern = {});
    static int ServerDateInt();
    // Today unless the text has eight characters; throws EConvertError for an impossible date.
    static TDateTime YMDToDate(std::string_view Text);
    static int DaysToServerDate(std::string_view Text);

    static Ref<ILock> GetLocker(const std::string& Name);

    // Fetched on first use and kept until the library stops. Null when the host has none.
    static IRequest* GetRequest();
    static IRequest* GetRequest2();
    static IServerTime* ServerTimeIntf();
    static IStockInfoList* StockInfoListIntf();
};

} // namespace Vantrel
