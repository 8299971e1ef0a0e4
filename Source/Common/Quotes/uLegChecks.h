// Whether the exchange would take one leg of a two-leg order, judged before either leg goes out, so that a pair
// is sent whole or not at all. Each check works the leg out exactly as it would be sent and holds it against
// what the host shows of the security, its book and the account. What the host does not show (a missing list, a
// contract without a margin ratio, a fee table without an entry for the deal) is left for the exchange to
// judge. A refusal is worded as the exchange words it, so that the log reads the same whichever of the two
// refused.
//
// Any thread may call them. They read the host's latest quote and the account's lists as they stand at the call
// and hold no lock of their own; what moves between the check and the sending is the exchange's to judge.
#pragma once

#include "uFeeIntf.h"
#include "uFutureLogicIntf.h"
#include "uLogIntf.h"
#include "uPriceLevelRec.h"
#include "uStockLogicIntf.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Vantrel {

// The refusals of which the exchange has no words of its own: it takes a market order into an empty side and
// cancels it at once.
inline constexpr std::string_view NoCounterpartText = "市价委托无对手方报价";
// The exchange's words for an opening or a purchase that the account's free funds do not cover.
inline constexpr std::string_view NoFundsText = "可用资金不足";

// A futures order as the trader describes it.
struct TFuturesLeg {
    std::string Code;
    TPriceLevelRec Rec{}; // its futures fields
    TBuySell EntrustBs = TBuySell::Sell;
    TOpenClose Direction = TOpenClose::Open;
    int Lots = 0;
    THedgeType HedgeType = THedgeType::Speculation;
    // For a close: the lots that may be closed when the host's holding list shows the contract under neither
    // hedge type. Without it such a close is not checked.
    std::function<int()> UnlistedClosable{};
    // The account's fee table: the exchange takes an opening's fee out of the free funds with its margin.
    Ref<IFutuFeeList> Fees{};
};

struct TFuturesVerdict {
    // As it goes out; on a refusal as far as it was worked out.
    TFuturesOrder Order;
    // Empty when the exchange would take it.
    std::string Refusal;
    // The check has written the reason to the log already (the level had no price).
    bool Logged = false;

    explicit operator bool() const { return Refusal.empty(); }
};

// Prices the order by the futures rule (the log, which may be null, hears of a level without a price) and
// checks it: a listed contract, not suspended, a price at its level or, at market, one on the side it trades
// against, on the tick and within the day's limits, lots that the account can close, and margin with the fee
// within the account's free funds where the contract's ratio is known.
TFuturesVerdict CheckFuturesLeg(IFutureBizLogic& Logic, const TFuturesLeg& Leg, ILog* Log);

// What the exchange would refuse the order for whatever its price: a contract it does not list or that is not
// trading, no lots, or more to close than the account can close. For a caller that does not know the price yet.
std::string CheckFuturesLegAtAnyPrice(IFutureBizLogic& Logic, const TFuturesLeg& Leg);

// The lots of a contract and hedge type that the account may close now, as the host's holding list shows them;
// 0 when it lists the contract under the other hedge type only, empty when it lists neither or has no list.
std::optional<int> ListedClosableLots(IFutureBizLogic& Logic, std::string_view Code, TBuySell CloseSide,
                                      THedgeType HedgeType);

// A bond or stock order as the trader describes it.
struct TStockLeg {
    std::string Code;
    TBuySell EntrustBs = TBuySell::Buy;
    int Amount = 0; // bonds or shares, as sent
    // Its bond fields give the level, the offset and whether it goes at market.
    TPriceLevelRec Rec{};
    // A price that the caller has worked out by a rule of its own; else the level's price with the offset.
    std::optional<Currency> Price{};
    // The account's fee table: a purchase must leave the cash for its fee as well.
    Ref<IFeeList> Fees{};
};

struct TStockVerdict {
    Currency Price; // as it goes out
    std::string Refusal;

    explicit operator bool() const { return Refusal.empty(); }
};

// The price of the leg from the latest quote: the level's price with the offset, or at market the placeholder
// price; a suspended security gets its level's price unchanged.
Currency StockLegPrice(const TStockLeg& Leg);

// The free yuan that a stock account's money rows show: those of its first yuan row; 0 when it shows rows but
// none in yuan, as it has no yuan to spend; empty when it shows none, as they are not known yet.
std::optional<Currency> FreeYuan(IFundMoneyRecordList* Funds);

// Checks the leg as it would be sent: a listed code, not suspended, a price at its level or, at market, one on
// the side it trades against, on the price step and within the day's limits, no more to sell than the account
// may sell, and no more to buy than its free yuan cover with the fee. The logic may be null; its figures are
// then not checked.
TStockVerdict CheckStockLeg(IBusinessLogicIntf* Logic, const TStockLeg& Leg);

} // namespace Vantrel
