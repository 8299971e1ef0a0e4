// Places, cancels and re-places the orders of one account pair, records them, and tells the business log each
// step. Main thread only.
#pragma once

#include "uBondArbData.h"
#include "uLegChecks.h"

namespace Vantrel::Bond {

// One leg of an order.
struct TLegOrder {
    int ArbNo = 0;
    std::string Code;
    TArbSide Side = TArbSide::Open;
    TPriceLevelRec Rec;
    int Amount = 0;          // lots or bonds
    bool Replaces = false;   // it stands for the side's cancelled remainders
    TOrderPurpose Purpose{}; // of a futures order
};

class TOrderDesk {
public:
    TOrderDesk(IVantrelControllor& Controllor, TBondArbDataList& Records)
        : FControllor(Controllor), FRecords(Records) {}

    // Priced: a price checked beforehand, which goes out in place of the one the levels would give now.
    THostReply PlaceFutures(const TLegOrder& Order, std::optional<Currency> Priced = {});
    THostReply PlaceBond(const TLegOrder& Order);
    THostReply PlaceBoth(const TLegOrder& Bond, const TLegOrder& Futures);
    // With a purpose, only the futures orders placed for it.
    bool Cancel(int ArbNo, TArbSide Side, const std::optional<TOrderPurpose>& Only = {});
    bool Replace(int ArbNo, TArbSide Side, const TPriceLevelRec& Rec,
                 const std::optional<TOrderPurpose>& Only = {});
    TReEntrustPlan Plan(int ArbNo, TArbSide Side, bool CancelFirst, const std::optional<TOrderPurpose>& Only);
    // Whether the exchange has answered every cancel and order of the side that can change what either leg
    // owes, so that both may be ordered again. With Logged, each leg that waits is written to the log; Reasons
    // gathers them.
    bool AreLegsAnswered(int ArbNo, TArbSide Side, const std::optional<TOrderPurpose>& Only, bool Logged,
                         std::string* Reasons = nullptr);

private:
    // Empty when the order has no price to go out at; the log tells why.
    std::optional<TFuturesOrder> PriceFutures(const TLegOrder& Order, IFutureBizLogic& Logic,
                                              std::optional<Currency> Priced = {});
    // Each leg worked out as it would go, with the reason the exchange would refuse it.
    TFuturesVerdict CheckFutures(const TLegOrder& Order, IFutureBizLogic& Logic);
    TStockVerdict CheckBond(const TLegOrder& Order);
    // Writes the refusal of a leg that was not sent in the words of its own refusals, and answers it.
    THostReply RefuseFutures(const TFuturesVerdict& Verdict);
    THostReply RefuseBond(const TStockVerdict& Verdict);
    // Both legs of a re-order, before either goes. False when the exchange would refuse one; the log says why.
    // Checked: the prices that the legs were checked at, which they go out at.
    struct TCheckedPrices {
        std::optional<Currency> Futures;
        std::optional<Currency> Bonds;
    };
    bool CheckReplacement(TBondArbDataItem& Record, TArbSide Side, const TPriceLevelRec& Rec,
                          const std::optional<TOrderPurpose>& Only, TCheckedPrices& Checked);
    THostReply SendFutures(const TLegOrder& Order, const TFuturesOrder& Sent, IFutureBizLogic& Logic);
    // SentAt: the moment just before the host was asked.
    void RecordFutures(TBondArbDataItem& Record, const TLegOrder& Order, const TFuturesOrder& Sent,
                       int EntrustNo, TDateTime SentAt, IFutureBizLogic& Logic);
    THostReply PlaceBond(const TLegOrder& Order, std::optional<Currency> Priced);
    THostReply SendBond(const TLegOrder& Order, std::optional<Currency> Priced);
    void RecordBonds(TBondArbDataItem& Record, const TLegOrder& Order, IDataList2529& Package,
                     TDateTime SentAt);
    void AnnounceIfFirst(TBondArbDataItem& Record);

    bool CancelFutures(TBondArbDataItem& Record, TArbSide Side, const std::optional<TOrderPurpose>& Only);
    bool CancelBonds(TBondArbDataItem& Record, TArbSide Side);
    bool AreLegsAnswered(TBondArbDataItem& Record, TArbSide Side, const std::optional<TOrderPurpose>& Only,
                         bool Logged, std::string* Reasons = nullptr);
    std::string FutuAccountID();
    std::string StockAccountID();
    // Empty when there was nothing to place.
    std::optional<bool> ReplaceFutures(TBondArbDataItem& Record, TArbSide Side, const TPriceLevelRec& Rec,
                                       const std::optional<TOrderPurpose>& Only,
                                       std::optional<Currency> Priced);
    std::optional<bool> ReplaceBonds(TBondArbDataItem& Record, TArbSide Side, const TPriceLevelRec& Rec,
                                     std::optional<Currency> Priced);

    void Log(TLogLevel Level, std::string_view Text) { WriteBizLog(FControllor, Text, Level); }
    void Log(TLogLevel Level, std::string_view Pattern, TFormatArgs Args);

    IVantrelControllor& FControllor;
    TBondArbDataList& FRecords;
};

} // namespace Vantrel::Bond
