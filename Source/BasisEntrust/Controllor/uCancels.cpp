/*
 * Finds the open orders of a position and asks the host to cancel them. Both entry points end in
 * DoCancelEntrust, which takes the order list from the hold item or basket and passes it to the
 * futures or the stock routine. Futures orders go to the host one by one, stock orders together in
 * one package. Both routines note an order in the shared TCancelsSent before the host call and add
 * the outcome after it. Refusals and host errors reach the caller through the last-error text.
 */
#include "uCancels.h"

#include "uCodeTables.h"
#include "uHostEntries.h"
#include "uLastError.h"
#include "uLegTiming.h"
#include "uPairQueries.h"
#include "uPositionIntf.h"

namespace Vantrel::Basis::Cancels {
namespace {

using TOrders = std::vector<Ref<IEntrustItem>>;

// The host's error text is appended only when the reply itself tests false, so an accepted cancel
// logs just the result word.
std::string OutcomeOf(const THostReply& Reply) {
    return Format("%s%s", NameIn(RESULT_TEXTS, Reply.Accepted), Reply ? "" : Reply.ErrorText);
}

TLogLevel LevelOf(bool Accepted) {
    return Accepted ? TLogLevel::Cancelled : TLogLevel::Failure;
}

bool CancelFuturesOrders(IBasisControllor& Controllor, const TOrders& Orders) {
    const auto Logic = Controllor.GetFutureLogic();
    if (!Logic)
        return Refuse(NoFuturesAccountText);
    WriteBizLog(Controllor, "期货开始撤单", TLogLevel::Progress);
    bool Any = false;
    std::string Reasons;
    TCancelsSent& Sent = TCancelsSent::Instance();
    for (const auto& Order : Orders) {
        const int EntrustNo = StrToIntDef(Order->GetEntrustNo());
        // Noted before the host call, with the state the order has at this moment, so the record
        // exists before the host can answer.
        Sent.Sending(Order->GetAccount(), Order->GetEntrustNo(), EntrustStateIndexOfChar(Order->GetStatus()));
        const THostReply Reply = Logic->CancelEntrust(EntrustNo);
        Sent.Sent(Order->GetAccount(), Order->GetEntrustNo(), Reply.Accepted);
        WriteBizLog(Controllor, Format("委托号%d 撤单%s", EntrustNo, OutcomeOf(Reply)),
                    LevelOf(Reply.Accepted));
        // One accepted cancel is enough for success: with accepted, refused, accepted the answer
        // is true, and Reasons still carries the text of the refused one.
        Any |= Reply.Accepted;
        Reasons += Reply.ErrorText;
    }
    WriteBizLog(Controllor, Format("期货撤单结果：%s", NameIn(RESULT_TEXTS, Any)), LevelOf(Any));
    SetLastErrorText(Reasons);
    return Any;
}

bool CancelStockOrders(IBasisControllor& Controllor, const TOrders& Orders) {
    const auto Logic = Controllor.GetStockLogic();
    if (!Logic)
        return Refuse(NoStockAccountText);
    const auto Package = TTradingEntry::DataByIDAs<IWithdrawPackage>();
    if (!Package)
        return false;
    WriteBizLog(Controllor, "股票开始撤单", TLogLevel::Progress);
    TCancelsSent& Sent = TCancelsSent::Instance();
    // Holds just the orders that went into the package, so that Sent is called for exactly those
    // that had a Sending.
    TOrders Asked;
    for (const auto& Order : Orders) {
        const std::string EntrustNo = Order->GetEntrustNo();
        // Such an order has no number the host could cancel by, so it is left out of the package.
        if (EntrustNo.empty() || EntrustNo == "0")
            continue;
        const auto Item = Package->NewItem();
        Item->SetExchangeType(Order->GetExt());
        Item->SetStockAccount(Order->GetAccount());
        Item->SetEntrustNo(EntrustNo);
        Sent.Sending(Order->GetAccount(), EntrustNo, EntrustStateIndexOfChar(Order->GetStatus()));
        Asked.push_back(Order);
    }
    // When the loop skipped every order the package is empty and the host is not called.
    const THostReply Reply = Package->GetCount() > 0 ? Logic->BatchCancel(*Package) : THostReply();
    // The batch gets a single reply, so its outcome is recorded for every order in it.
    for (const auto& Order : Asked)
        Sent.Sent(Order->GetAccount(), Order->GetEntrustNo(), Reply.Accepted);
    WriteBizLog(Controllor, Format("股票撤单结果：%s", OutcomeOf(Reply)), LevelOf(Reply.Accepted));
    SetLastErrorText(Reply.ErrorText);
    return Reply.Accepted;
}

bool DoCancelEntrust(IBasisControllor& Controllor, IInterface& Owner, TArbSide Direct, bool IsFutures) {
    const auto Source = Supports<IEntrustListGet>(&Owner);
    const auto List = Source ? Source->GetOpenEntrusts(Direct) : nullptr;
    if (!List)
        return Refuse("取撤单列表失败！");
    // The local vector fixes the set of orders, so the loops below do not depend on the list
    // staying unchanged while cancels go out.
    const TOrders Orders = List->GetEntrusts();
    if (Orders.empty())
        return Refuse("无可撤委托！");
    return IsFutures ? CancelFuturesOrders(Controllor, Orders) : CancelStockOrders(Controllor, Orders);
}

bool CancelStockEntrust(IBasisControllor& Controllor, IHoldBasket& HoldBasket, TArbSide Direct) {
    if (HoldBasket.GetCount() == 0)
        return Refuse(NothingHeldText);
    if (HoldBasket.GetSelectedCount() == 0)
        return Refuse("没有选中需要撤单的股票！");
    return DoCancelEntrust(Controllor, HoldBasket, Direct, false);
}

} // namespace

bool OfItem(IBasisControllor& Controllor, IHoldItem* Item, TArbSide Direct) {
    // Clears what an earlier operation left, so a null Item answers false with an empty text.
    SetLastErrorText({});
    return Item && DoCancelEntrust(Controllor, *Item, Direct, Item->IsFutures());
}

bool OfLegs(IBasisControllor& Controllor, IHoldBasket* HoldBasket, TArbSide Direct, TLeg Which) {
    return OnLegs(
        Which, [&] { return HoldBasket && CancelStockEntrust(Controllor, *HoldBasket, Direct); },
        [&] { return HoldBasket && OfItem(Controllor, HoldBasket->GetFutuHold().Get(), Direct); });
}

} // namespace Vantrel::Basis::Cancels
