// The controller's order operations.

#include "uBasisControllor.h"
#include "uCancels.h"
#include "uLastError.h"
#include "uOrderPackages.h"
#include "uOrderPrice.h"
#include "uPairQueries.h"
#include "uTradeCompletion.h"

namespace Vantrel::Basis {

std::string TBasisControllor::GetLastErrorMsg() {
    return GetLastErrorText();
}

int TBasisControllor::GetHeldAmount(std::string_view Code, bool IsFutures) {
    return Queries::HeldAmount(*GetHoldBasketList(), Code, IsFutures);
}

Currency TBasisControllor::ApplyStockPriceOffset(TArbSide Direct, std::string_view Code, Currency Price,
                                                 const TPriceLevelRec& Prices) {
    return AdjustBondPrice(Direct, Code, Prices, Price);
}

TOrderResult TBasisControllor::BuyStockBasket(IHoldBasket* HoldBasket, const TPriceLevelRec& Prices,
                                              IBasisTradeModeItem* Mode) {
    // The named object lives until the method returns, so the day is held for the whole order and
    // not just for the test below. The order methods here begin this way or pass through one that
    // does. When it tests false nothing is sent, and the last-error text gives the reason.
    const TDayHold Day(*this);
    if (!Day)
        return {false, GetLastErrorText()};
    // The reason is copied into the result, so the caller need not ask for the last error
    // separately.
    return FStockOrders.BuyStockBasket(HoldBasket, Prices, Mode);
}

TOrderResult TBasisControllor::SellStockBasket(IHoldBasket* HoldBasket, const TPriceLevelRec& Prices,
                                               IBasisTradeModeItem* Mode) {
    const TDayHold Day(*this);
    if (!Day)
        return {false, GetLastErrorText()};
    return FStockOrders.SellStockBasket(HoldBasket, Prices, Mode);
}

// The basket is first exchanged for what FMembers holds as the current live one for this side, and
// FStockOrders works on that instead of the caller's object. The Ref lasts until the call has
// returned, which keeps the raw pointer valid throughout.
bool TBasisControllor::DoEntrust0(IHoldBasket* HoldBasket, IBasketExt* Basket, TArbSide Direct,
                                  const TPriceLevelRec& Prices, IBasisTradeModeItem* Mode) {
    const TDayHold Day(*this);
    if (!Day)
        return false;
    return FStockOrders.DoEntrust0(HoldBasket, FMembers.CurrentLive(Basket, Direct).Get(), Direct, Prices,
                                   Mode);
}

bool TBasisControllor::DoEntrustList(IHoldBasket* HoldBasket, std::string_view Code, std::string_view Name,
                                     Currency Price, int Amount, TArbSide Direct,
                                     std::string_view EntrustProp) {
    const TDayHold Day(*this);
    if (!Day)
        return false;
    // Cleared after the day check, because clearing it earlier would leave no rule on whose text
    // the caller reads, and clearing it between the refusal and the return would lose the reason.
    SetLastErrorText({});
    // An amount of 0 builds no package, so the method answers false with an empty text and nothing
    // reaches FStockOrders.
    const auto Package =
        Amount == 0 ? nullptr
                    : Packages::PrepareSingleEntrust(*this, Code, Name, Price, Amount, Direct, EntrustProp);
    return Package && FStockOrders.DoEntrust1(HoldBasket, Package.Get(), Direct, TEntrustKind::Single);
}

// Takes no day hold of its own, since DoEntrust does so before it touches the orders.
Ref<IHoldBasket> TBasisControllor::DoFutuEntrust(std::string_view Code, const TPriceLevelRec& Prices,
                                                 int Amount, TArbSide Direct) {
    return DoEntrust(Code, Prices, Amount, Direct, TEntrustKind::First);
}

Ref<IHoldBasket> TBasisControllor::DoEntrust(std::string_view Code, const TPriceLevelRec& Prices, int Amount,
                                             TArbSide Direct, TEntrustKind Kind) {
    const TDayHold Day(*this);
    if (!Day)
        return nullptr;
    // Bind yields a callable that runs the TFuturesOrders method through FGate, and it is called
    // at once with the arguments. Futures orders and re-entrusts share this one gate, while the
    // stock methods above call FStockOrders directly. A new futures operation belongs behind the
    // gate like its neighbours.
    return FGate.Bind<&TFuturesOrders::DoEntrust>(&FFuturesOrders)(Code, Prices, Amount, Direct, Kind);
}

Ref<IHoldBasket> TBasisControllor::DoFutuEntrustAtPrice(std::string_view Code, TPriceKind Level, int Amount,
                                                        TArbSide Direct) {
    return DoEntrustAtPrice(Code, Level, Amount, Direct, TEntrustKind::First);
}

// Differs from DoEntrust in taking a price level where that one takes a full price record. The day
// check and the gate are the same.
Ref<IHoldBasket> TBasisControllor::DoEntrustAtPrice(std::string_view Code, TPriceKind Level, int Amount,
                                                    TArbSide Direct, TEntrustKind Kind) {
    const TDayHold Day(*this);
    if (!Day)
        return nullptr;
    return FGate.Bind<&TFuturesOrders::DoEntrustAtPrice>(&FFuturesOrders)(Code, Level, Amount, Direct, Kind);
}

TRollResult TBasisControllor::EntrustFutuByBasket(IHoldBasket* HoldBasket, std::string_view NewCode,
                                                  const TPriceLevelRec& ClosePrices,
                                                  const TPriceLevelRec& OpenPrices, int Amount) {
    const TDayHold Day(*this);
    if (!Day)
        return {};
    // The basket is looked up in the current book after the day check has passed, so the roll
    // works on the book's own object and not on whatever the caller kept. The lookup is an
    // argument, so it is done before the bound method starts.
    return FGate.Bind<&TFuturesOrders::EntrustFutuByBasket>(&FFuturesOrders)(
        Queries::InCurrentBook(*this, HoldBasket).Get(), NewCode, ClosePrices, OpenPrices, Amount);
}

// Cancels go out without FGate, unlike the orders that place something. Whether the item is a
// futures or a stock position is decided in Cancels::OfItem by the item itself, so a stock item is
// handled too. If the lookup gives null, the answer is false.
bool TBasisControllor::CancelFutuEntrust(IHoldItem* Item, TArbSide Direct) {
    const TDayHold Day(*this);
    if (!Day)
        return false;
    return Cancels::OfItem(*this, Queries::InCurrentBook(*this, Item).Get(), Direct);
}

bool TBasisControllor::CancelEntrustBoth(IHoldBasket* HoldBasket, TArbSide Direct, TLeg Which) {
    const TDayHold Day(*this);
    if (!Day)
        return false;
    // A null basket needs no check here, because both legs in OfLegs test for it and answer false.
    return Cancels::OfLegs(*this, Queries::InCurrentBook(*this, HoldBasket).Get(), Direct, Which);
}

bool TBasisControllor::ReEntrust(IHoldBasket* HoldBasket, IHoldItem* Item, TArbSide Direct,
                                 const TPriceLevelRec& Prices) {
    const TDayHold Day(*this);
    if (!Day)
        return false;
    return FGate.Bind<&TReEntrusts::ReEntrust>(&FReEntrusts)(HoldBasket, Item, Direct, Prices);
}

bool TBasisControllor::ReEntrustBoth(IHoldBasket* HoldBasket, TArbSide Direct, const TPriceLevelRec& Prices,
                                     TLeg Which) {
    const TDayHold Day(*this);
    if (!Day)
        return false;
    return FGate.Bind<&TReEntrusts::ReEntrustBoth>(&FReEntrusts)(HoldBasket, Direct, Prices, Which);
}

bool TBasisControllor::CancelAndReEntrust(IHoldBasket* HoldBasket, IHoldItem* Item, TArbSide Direct,
                                          const TPriceLevelRec& Prices) {
    const TDayHold Day(*this);
    if (!Day)
        return false;
    // Cancel and re-entrust are one bound call, so both halves run under the same day hold and the
    // same pass through the gate.
    return FGate.Bind<&TReEntrusts::CancelAndReEntrust>(&FReEntrusts)(HoldBasket, Item, Direct, Prices);
}

bool TBasisControllor::CancelAndReEntrustBoth(IHoldBasket* HoldBasket, TArbSide Direct,
                                              const TPriceLevelRec& Prices, TLeg Which) {
    const TDayHold Day(*this);
    if (!Day)
        return false;
    return FGate.Bind<&TReEntrusts::CancelAndReEntrustBoth>(&FReEntrusts)(HoldBasket, Direct, Prices, Which);
}

void TBasisControllor::DoDelayedReEntrust(const TReissueData& Data) {
    FReEntrusts.DoDelayedReEntrust(Data);
}

void TBasisControllor::StartRefreshTimer(std::uint8_t Flags) {
    // Flags is captured by value, since the caller's argument is gone by the time FDelayed runs
    // the lambda. The controller is captured as a bare pointer, so it has to outlive the queued
    // entry.
    FDelayed.Add(0, [this, Flags] { RefreshAccounts(Flags); });
}

void TBasisControllor::RefreshAccounts(std::uint8_t Flags) {
    // Flags of 0 means both accounts. Otherwise an account is refreshed when its bit is set: with
    // just RefreshFutureAccount, the stock logic is not even fetched.
    const auto IsWanted = [Flags](std::uint8_t Account) { return Flags == 0 || (Flags & Account) != 0; };
    if (const auto Logic = IsWanted(RefreshFutureAccount) ? GetFutureLogic() : nullptr)
        Logic->Refresh(true);
    if (const auto Logic = IsWanted(RefreshFundAccount) ? GetStockLogic() : nullptr)
        Logic->RefreshData(TradedDataKinds);
    // Runs whatever the flags say, and also when neither account has a logic.
    GetHoldBasketList()->AddFundPushHandler();
}

void TBasisControllor::RefreshHoldBaskets() {
    GetHoldBasketList()->SaveToNodes();
}

void TBasisControllor::CheckTradeFinished(IHoldBasket* HoldBasket, TArbSide Direct,
                                          IBasisArbInfoItem* ArbInfo) {
    // A book of the old day leaves its arbitrage steps to the new day's, which waits for the ETF orders that a
    // step sends.
    if (const TDayHold Day(*this, false); HoldBasket && ArbInfo && Day)
        FGate.Guard([&] { Completion::CheckTradeFinished(*this, FArbSteps, *HoldBasket, Direct, *ArbInfo); })();
}

// Takes neither the day hold nor the gate, and passes no FArbSteps, so unlike CheckTradeFinished
// it gives the completion code no arbitrage steps to advance.
void TBasisControllor::CheckHoldTradeFinished(IHoldBasket* HoldBasket, TArbSide Direct,
                                              IBasisArbInfoItem* ArbInfo) {
    if (HoldBasket && ArbInfo)
        Completion::CheckHoldTradeFinished(*this, *HoldBasket, Direct, *ArbInfo);
}

// Goes to the same FArbSteps that CheckTradeFinished works with, which is how a step that waits
// for its ETF orders learns their entrust numbers.
void TBasisControllor::OnETFEntrustReply(std::string_view HoldBasketName, std::string_view ETFCode,
                                         std::string_view EntrustNo, std::string_view ArbNo) {
    FArbSteps.OnETFEntrustReply(HoldBasketName, ETFCode, EntrustNo, ArbNo);
}

} // namespace Vantrel::Basis
