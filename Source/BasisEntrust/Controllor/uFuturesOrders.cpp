/*
 * Builds, prices, sends and books futures orders. DoEntrust, DoEntrustPriced and both orders of a
 * roll go through Place, which fixes the price, and SendAndRecord, which sends the order and then
 * enters the host's number in the contract's basket. DoEntrustAtPrice walks that path by itself,
 * without log lines. A roll judges both contracts before it sends anything, then places the close
 * and the opening in that order. Reasons for a refusal are left in the calling thread's last error
 * text.
 */
#include "uFuturesOrders.h"

#include "uCodeTables.h"
#include "uFutuFees.h"
#include "uLastError.h"
#include "uOrderPrice.h"

#include <algorithm>

namespace Vantrel::Basis {
namespace {

constexpr std::uint8_t RollTradeType = 0;

// The leg takes an order's amount out of what is still to be ordered once the host shows that order. What was
// set aside for it is put back first, or it would be taken out twice.
void PutBackSetAside(IFutureBizLogic& Logic, IHoldBasket& HoldBasket, int EntrustNo, TArbSide Direct,
                     int Amount) {
    // With 5 wanted and 3 set aside, 2 remain; putting 3 back gives 5 again, from which the listed
    // order takes its 3. While the host does not list the order yet, nothing is put back and the
    // need stays at 2.
    const auto HostOrders = Logic.GetEntrustList();
    if (const auto Leg = HoldBasket.GetFutuHold(); Leg && HostOrders && HostOrders->FindEntrust(EntrustNo))
        Leg->AdjustEntrustNeed(Direct, Amount, true);
}

} // namespace

// The price stays 0 here, and each caller that sends the order fills it in, except for a market
// order.
TFuturesOrder TFuturesOrders::OrderOf(std::string_view Code, int Amount, TArbSide Direct) const {
    const TFuturesLeg Leg = FuturesLegOf(Code, {}, Amount, Direct, FSettings.HedgeType);
    return {.Code = Leg.Code,
            .Amount = Amount,
            .Price = 0,
            .EntrustBs = Leg.EntrustBs,
            .Direction = Leg.Direction,
            .HedgeType = Leg.HedgeType};
}

// Asked for after the host has answered, since it may have freed an account, and so ended the book, meanwhile.
Ref<IHoldBasket> TFuturesOrders::BasketOf(std::string_view Code) {
    FMembers.AwaitRenewal();
    auto HoldBasket = FControllor.GetHoldBasketList()->AddBasket(Code);
    if (!HoldBasket)
        throw EControllorError(Format("The position book has ended, and cannot take the order of %s", Code));
    return HoldBasket;
}

Ref<IHoldBasket> TFuturesOrders::DoEntrust(std::string_view Code, const TPriceLevelRec& Prices, int Amount,
                                           TArbSide Direct, TEntrustKind Kind) {
    return Place(Code, Prices, Amount, Direct, Kind).HoldBasket;
}

Ref<IHoldBasket> TFuturesOrders::DoEntrustPriced(std::string_view Code, const TPriceLevelRec& Prices,
                                                 int Amount, TArbSide Direct, TEntrustKind Kind,
                                                 Currency Priced) {
    return Place(Code, Prices, Amount, Direct, Kind, Priced).HoldBasket;
}

// Only sending and recording run under the catch, which turns an exception into a refusal with an
// empty result. OrderOf stands before it, so a direction that is neither still throws to the
// caller.
TFuturesOrders::TPlaced TFuturesOrders::Place(std::string_view Code, const TPriceLevelRec& Prices, int Amount,
                                              TArbSide Direct, TEntrustKind Kind,
                                              std::optional<Currency> Priced) {
    // Cleared first, so that a reason left by an earlier order on this thread is not taken for
    // this one's.
    SetLastErrorText({});
    TFuturesOrder Order = OrderOf(Code, Amount, Direct);
    const auto Logic = FControllor.GetFutureLogic();
    if (!Logic) {
        Refuse(NoFuturesAccountText);
        WriteBizLog(FControllor, Format("委托失败！失败原因：%s", NoFuturesAccountText), TLogLevel::Failure);
        return {};
    }
    Order.Price = Priced ? *Priced : FControllor.GetEntrustPrice(Code, Prices, Direct);
    // A price handed in was judged beforehand, perhaps against other levels, so it is not held
    // against these.
    if (!Priced && !IsFutuPriceUsable(Prices, Order.Price))
        return {};

    WriteBizLog(FControllor,
                Format("期货委托：%s, %s, %s, %d, %.1f", Code, NameIn(DIRECTION_NAMES, Order.EntrustBs),
                       NameIn(OPEN_CLOSE_NAMES, Order.Direction), Amount, Order.Price),
                TLogLevel::Success);
    try {
        return SendAndRecord(*Logic, Order, Direct, Kind);
    } catch (const std::exception& Error) {
        const std::string Text = Format("期货委托异常：%s", Error.what());
        Refuse(Text);
        WriteBizLog(FControllor, Text, TLogLevel::Failure);
        return {};
    }
}

// A re-order's amount is set aside while it is on its way, and wanted again unless it goes out.
TFuturesOrders::TPlaced TFuturesOrders::SendAndRecord(IFutureBizLogic& Logic, const TFuturesOrder& Order,
                                                      TArbSide Direct, TEntrustKind Kind) {
    const auto Known =
        Kind == TEntrustKind::ReEntrust ? FControllor.GetHoldBasketList()->FindBasket(Order.Code) : nullptr;
    const auto Leg = Known ? Known->GetFutuHold() : nullptr;
    // Never more than is still wanted: an order of 3 with 2 wanted sets aside 2. For any kind but
    // a re-order it is 0, which turns every later adjustment off.
    const int SetAside = Leg ? std::min(Order.Amount, Leg->GetEntrustAmountNeed(Direct)) : 0;
    // Looks the basket up again rather than using Known, as the book may have been replaced while
    // the host was answering.
    const auto WantAgain = [&] {
        if (SetAside > 0)
            BasketOf(Order.Code)->AdjustFutuEntrustNeed(Direct, SetAside, true);
    };
    if (SetAside > 0)
        Known->AdjustFutuEntrustNeed(Direct, SetAside, false);

    THostReply Reply;
    try {
        Reply = Logic.Entrust(Order);
    } catch (const std::exception&) {
        WantAgain();
        throw;
    }
    if (!Reply) {
        WantAgain();
        Refuse(Reply.ErrorText);
        WriteBizLog(FControllor, Format("委托失败！失败原因：%s", Reply.ErrorText), TLogLevel::Failure);
        return {};
    }

    const int EntrustNo = Logic.GetLastEntrustNo();
    WriteBizLog(FControllor, Format("委托成功，委托号：%d", EntrustNo), TLogLevel::Success);
    const auto HoldBasket = BasketOf(Order.Code);
    // Must come before AddFutuEntrust, and use the basket that will record the order, so that the
    // need is whole again when the order is entered.
    if (SetAside > 0)
        PutBackSetAside(Logic, *HoldBasket, EntrustNo, Direct, SetAside);
    HoldBasket->AddFutuEntrust(EntrustNo, Direct, Order.Amount, Kind);
    return {HoldBasket, EntrustNo};
}

// Exceptions from the host are not caught here, unlike in Place. Kind is only recorded: a re-order
// by this way sets nothing aside.
Ref<IHoldBasket> TFuturesOrders::DoEntrustAtPrice(std::string_view Code, TPriceKind Level, int Amount,
                                                  TArbSide Direct, TEntrustKind Kind) {
    const auto Refused = [](std::string_view Reason) {
        Refuse(Reason);
        return nullptr;
    };
    SetLastErrorText({});
    TFuturesOrder Order = OrderOf(Code, Amount, Direct);
    const auto Logic = FControllor.GetFutureLogic();
    if (!Logic)
        return Refused(NoFuturesAccountText);
    // A market order keeps the price of 0, so the test for a missing price must apply to the other
    // levels alone.
    if (Level != TPriceKind::Market) {
        Order.Price = Logic->GetLevelPrice(Code, Level);
        if (Order.Price <= 0)
            return Refused("期货委托价格为零，终止委托！");
    }
    // Only an opening is asked about, and before anything is sent. When the trader declines, no
    // reason is set, which tells this case from a refusal.
    if (Direct == TArbSide::Open && !ConfirmRiskRatio(*Logic, Order))
        return nullptr;
    if (const THostReply Reply = Logic->Entrust(Order); !Reply)
        return Refused(Reply.ErrorText);

    const int EntrustNo = Logic->GetLastEntrustNo();
    auto HoldBasket = BasketOf(Code);
    HoldBasket->AddFutuEntrust(EntrustNo, Direct, Amount, Kind);
    return HoldBasket;
}

// A limit of zero or less switches the question off. With a limit of 0.8, a risk of 0.8 passes and
// 0.85 asks; the calling thread then waits for the main thread's answer.
bool TFuturesOrders::ConfirmRiskRatio(IFutureBizLogic& Logic, const TFuturesOrder& Order) {
    const Currency Risk = Logic.GetRiskRatio(Order);
    const Currency Limit = FControllor.GetMaxRiskRatio();
    return Limit <= 0 || Risk <= Limit ||
           FWindow.AskUser(TMessageKind::YesNo, "风险率超过设定最大风险率，是否继续？") == TModalResult::Yes;
}

// Sends nothing. Without a futures account the verdict carries that refusal and an order without a
// price, and it is for the caller to log it.
TFuturesVerdict TFuturesOrders::Check(std::string_view Code, const TPriceLevelRec& Prices, int Amount,
                                      TArbSide Direct, std::function<int()> UnlistedClosable) {
    TFuturesLeg Leg = FuturesLegOf(Code, Prices, Amount, Direct, FSettings.HedgeType);
    Leg.UnlistedClosable = std::move(UnlistedClosable);
    Leg.Fees = FutuFeeListOf(FControllor.GetFutureAccount().Get());
    const auto Logic = FControllor.GetFutureLogic();
    if (!Logic)
        return {.Order = OrderOf(Code, Amount, Direct), .Refusal = std::string(NoFuturesAccountText)};
    return CheckFuturesLeg(*Logic, Leg, FControllor.GetBizLog().Get());
}

// Works in stages: see what is free, make sure earlier orders are answered, check both orders,
// close, open, and move the holding's share to the new basket. Up to the close, each failure
// returns with nothing sent.
TRollResult TFuturesOrders::EntrustFutuByBasket(IHoldBasket* HoldBasket, std::string_view NewCode,
                                                const TPriceLevelRec& ClosePrices,
                                                const TPriceLevelRec& OpenPrices, int Amount) {
    SetLastErrorText({});
    if (!HoldBasket || Amount <= 0)
        return {};
    const auto Leg = HoldBasket->GetFutuHold();
    // Read once, before the close goes out. The same figure limits the closing check and later
    // divides the amount moved, and the early return below keeps it above zero.
    const int Free = Leg ? Leg->GetFreeAmount() : 0;
    if (Free <= 0)
        return {Refuse("无可展期的期货持仓！")};
    // A close without its opening would leave the stocks unhedged, so both are held against the exchange's
    // rules before the close goes, and neither goes while an earlier order or cancel of either contract could
    // still change what is free to move.
    const std::string OldCode = HoldBasket->GetName();
    const auto NewBasket = FControllor.GetHoldBasketList()->FindBasket(NewCode);
    const auto NewLeg = NewBasket ? NewBasket->GetFutuHold() : nullptr;
    const std::array Legs{
        TLegTiming{NameIn(LEG_NAMES, TLeg::Futures), OldCode, OrdersSeen(Leg.Get(), TArbSide::Close)},
        TLegTiming{NameIn(LEG_NAMES, TLeg::Futures), std::string(NewCode),
                   NewLeg ? OrdersSeen(NewLeg.Get(), TArbSide::Open) : std::vector<TOrderSeen>()}};
    if (std::string Reasons; !AreLegsAnswered(FControllor, Legs, true, &Reasons))
        return {Refuse(Reasons)};
    const TFuturesVerdict Closing =
        Check(OldCode, ClosePrices, Amount, TArbSide::Close, [Free] { return Free; });
    const TFuturesVerdict Opening = Check(NewCode, OpenPrices, Amount, TArbSide::Open);
    if (!Closing || !Opening) {
        std::vector<TLegRefusal> Refusals;
        // Takes only refusals that the check has not logged itself, so that none appears twice in
        // the log.
        for (const auto* Verdict : {&Closing, &Opening})
            if (!*Verdict && !Verdict->Logged)
                Refusals.push_back({TLeg::Futures, Verdict->Order.Code, Verdict->Refusal});
        LogRefusals(FControllor, Refusals);
        // When both orders are refused, the caller gets the closing one's reason; the log has
        // both.
        return {Refuse(Closing ? Opening.Refusal : Closing.Refusal)};
    }

    // The checked price is passed on, so that what goes out is what was judged, even if the levels
    // would give another price by now.
    const TPlaced Closed =
        PlaceRollLeg(HoldBasket, OldCode, ClosePrices, Amount, TArbSide::Close, Closing.Order.Price);
    if (!Closed.HoldBasket)
        return {};
    const TPlaced Opened =
        PlaceRollLeg(BasketOf(NewCode).Get(), NewCode, OpenPrices, Amount, TArbSide::Open, Opening.Order.Price);
    if (!Opened.HoldBasket) {
        // Only the host could tell, and the old contract's close is out: the trader has to know.
        const std::string Half =
            Format("展期只发出了%s的平仓委托，%s未能开仓：%s", OldCode, NewCode, GetLastErrorText());
        WriteBizLog(FControllor, Half, TLogLevel::Failure);
        SetLastErrorText(Half);
    }
    // Moving 2 of 5 free contracts gives 0.4. The conversion comes before the division, as 2 / 5
    // in integers would be 0, and the cap keeps an amount above the free one from moving more than
    // everything.
    const Currency Share = std::min<Currency>(Currency(Amount) / Free, 1);
    // After a failed opening nothing is merged, but the book is still saved and the closing
    // order's number returned, since that order is out.
    const bool Moved = Opened.HoldBasket && Opened.HoldBasket->MergeFrom(Closed.HoldBasket.Get(), Share);
    FControllor.GetHoldBasketList()->Save(nullptr);
    return {Moved, Closed.EntrustNo, Opened.EntrustNo};
}

// Each half of a roll is an arbitrage of its own, and its basket keeps the order's number.
TFuturesOrders::TPlaced TFuturesOrders::PlaceRollLeg(IHoldBasket* HoldBasket, std::string_view Code,
                                                     const TPriceLevelRec& Prices, int Amount, TArbSide Direct,
                                                     std::optional<Currency> Priced) {
    FControllor.InitArbNoCounter(HoldBasket, Direct, TLeg::Both, RollTradeType);
    TPlaced Placed = Place(Code, Prices, Amount, Direct, TEntrustKind::First, Priced);
    // Written to the basket that Place answered, not to the one passed in, because the book may
    // have changed during the order. Each number is appended on a line of its own.
    if (Placed.HoldBasket)
        Placed.HoldBasket->SetExtensionList(
            Format("%s%d%s", Placed.HoldBasket->GetExtensionList(), Placed.EntrustNo, LineBreak));
    return Placed;
}

} // namespace Vantrel::Basis
