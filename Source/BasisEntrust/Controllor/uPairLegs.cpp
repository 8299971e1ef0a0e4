/*
 * Puts the engine's orders into the form that the shared leg checks take, and their answers into
 * refusals and log lines. A futures leg is built directly from the direction, while a stock
 * package is tried order by order. OrdersSeen gathers the open orders by which the timing of a leg
 * is judged, and AreLegsAnswered passes the legs on to that judgement.
 */
#include "uPairLegs.h"

#include "uBasisCommon.h"
#include "uCodeTables.h"
#include "uFormat.h"
#include "uFutuFees.h"
#include "uLastError.h"
#include "uLegTiming.h"
#include "uPairMembers.h"
#include "uPairQueries.h"

namespace Vantrel::Basis {

TFuturesLeg FuturesLegOf(std::string_view Code, const TPriceLevelRec& Prices, int Lots, TArbSide Direct,
                         THedgeType Hedge) {
    const bool Opens = Direct == TArbSide::Open;
    // Once other values are ruled out here, not opening means closing in the choices below.
    if (!Opens && Direct != TArbSide::Close)
        throw EControllorError("TBasisControllor.DoEntrust: Invalid Direct.");
    return {.Code = std::string(Code),
            .Rec = Prices,
            .EntrustBs = Opens ? TBuySell::Sell : TBuySell::Buy,
            .Direction = Opens ? TOpenClose::Open : TOpenClose::Close,
            .Lots = Lots,
            .HedgeType = Hedge};
}

std::optional<TLegRefusal> PackageRefusal(IBasisControllor& Controllor, IDataList2529& Package,
                                          const TPriceLevelRec& Prices) {
    const auto Logic = Controllor.GetStockLogic();
    // Without the account no order of the package is placed.
    if (const auto Head = Package.GetCount() > 0 ? Package.GetItem(0) : nullptr; !Logic && Head)
        return TLegRefusal{TLeg::Spot, Head->GetStockCode(), std::string(NoStockAccountText)};
    // At market no price goes into the check; otherwise each order is checked at its own price
    // from the package.
    const bool AtMarket = Prices.BondLevel == TPriceKind::Market;
    const auto Fees = FeeListOf(Controllor.GetFundAccount().Get());
    std::optional<TLegRefusal> First;
    for (int Index = 0; Index < Package.GetCount(); ++Index) {
        const auto Item = Package.GetItem(Index);
        if (!Item)
            continue;
        const TStockLeg Leg{.Code = Item->GetStockCode(),
                            .EntrustBs = DirectionIndexOfChar(Item->GetEntrustBs()),
                            .Amount = Item->GetEntrustAmount(),
                            .Rec = Prices,
                            .Price = AtMarket ? std::nullopt : std::optional(Item->GetEntrustPrice()),
                            .Fees = Fees};
        const TStockVerdict Verdict = CheckStockLeg(Logic.Get(), Leg);
        // One acceptable order settles it and drops a refusal noted before. If the first of three
        // is refused and the second passes, the result is empty; if all three are refused, the
        // first one's reason is returned. A package without orders gives no refusal either.
        if (Verdict)
            return std::nullopt;
        if (!First)
            First = TLegRefusal{TLeg::Spot, Leg.Code, Verdict.Refusal};
    }
    return First;
}

void LogRefusals(IBasisControllor& Controllor, const std::vector<TLegRefusal>& Refusals) {
    for (const TLegRefusal& Refusal : Refusals)
        WriteBizLog(Controllor, LegNotOrderedText(NameIn(LEG_NAMES, Refusal.Leg), Refusal.Code, Refusal.Reason),
                    TLogLevel::Failure);
}

// An order of an earlier day that the book still shows as open lapsed overnight; nothing of it can still move.
std::vector<TOrderSeen> OrdersSeen(IInterface* Owner, TArbSide Direct) {
    const int Today = TBasisCommon::ServerDateInt();
    std::vector<TOrderSeen> Orders;
    // A date of 0 means the server's day is not known; then every open order is kept, rather than
    // risk overlooking one that can still move.
    for (const auto& Order : Queries::OpenEntrustsOf(Owner, Direct))
        if (Today == 0 || Order->GetTag() == Today)
            Orders.push_back({Order->GetAccount(), Order->GetEntrustNo(),
                              EntrustStateIndexOfChar(Order->GetStatus()), true, Order->GetCode()});
    return Orders;
}

bool AreLegsAnswered(IBasisControllor& Controllor, std::span<const TLegTiming> Legs, bool Logged,
                     std::string* Reasons) {
    const auto ToLog = [&Controllor](const std::string& Text) {
        WriteBizLog(Controllor, Text, TLogLevel::Failure);
    };
    // Without Logged an empty function is passed, so nothing is written, while Reasons is handed
    // on in both cases. ToLog refers to Controllor and serves for this call alone.
    return MayLegsGo(Legs, Logged ? ToLog : std::function<void(const std::string&)>(), Reasons);
}

} // namespace Vantrel::Basis
