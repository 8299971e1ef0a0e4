/*
 * Works out how many shares of a member to order and what that costs against the order book. The
 * wanted shares are the member's amount times the multiple; closing caps them at what can be sold,
 * and opening may cover part of them from spare shares in the account. The impact figures set the
 * book's value of the shares against their value at the last price, and are renewed by each
 * followed quote and after a change of the multiple. Owner data, the controller and the hold book
 * are read before the guard is taken, and the guarded steps then work on those copies.
 */
#include "uBasketItemExt.h"

#include "uMath.h"
#include "uPositionIntf.h"
#include "uStoredAttrs.h"

#include <algorithm>
#include <utility>

namespace Vantrel::Basis {
namespace {

constexpr TStoredAttr<TOrderSettings> SettingAttrs[] = {
    {"EntrustProp", &TOrderSettings::EntrustProp}, {"PriceType", &TOrderSettings::PriceType},
    {"Multiples", &TOrderSettings::Multiples},     {"Selected", &TOrderSettings::Selected, "-1"},
    {"Direct", &TOrderSettings::Direct},
};

// Read but never written: the running basket works them out.
constexpr TStoredAttr<TOrderFigures> FigureAttrs[] = {
    {"EntrustAmount", &TOrderFigures::EntrustAmount},
    {"ImpactPoint", &TOrderFigures::ImpactPoint},
    {"ImpactRatio", &TOrderFigures::ImpactRatio},
    {"DiffPoint", &TOrderFigures::DiffPoint},
};

// Shares of the positions, which the account holds but cannot give to another. The unnamed basket's shares are
// the account's to take over, except those that its sales have claimed, and except into the unnamed basket
// itself.
int HeldInPositions(IHoldBasketList& Book, std::string_view Code, bool ForUnnamed) {
    const auto Unnamed = Book.FindBasket("");
    const auto LeftOver = Unnamed ? Unnamed->GetHoldItem(Code) : nullptr;
    const int Held = LeftOver ? LeftOver->GetHoldAmount() : 0;
    // With 500 left over and 200 of them free, another basket counts 300 as claimed, while the
    // unnamed basket counts all 500. The floor of 0 covers a free amount above the held one.
    const int Claimed = ForUnnamed || !LeftOver ? Held : std::max(Held - LeftOver->GetFreeAmount(), 0);
    return Book.SumHoldAmount(Code) + Claimed;
}

} // namespace

TBasketItemExt::TBasketItemExt(Ref<IXMLParser> Parser, Ref<IXMLDOMNode> Node, TStaleFlag IndexStale,
                               TSharedOwner Owner)
    : TBasketItem(std::move(Parser), std::move(Node), std::move(IndexStale)), FOwner(std::move(Owner)) {}

void TBasketItemExt::LoadFromNode() {
    TBasketItem::LoadFromNode();
    TOrderSettings Settings;
    TOrderFigures Figures;
    LoadAttrs(*this, SettingAttrs, Settings);
    LoadAttrs(*this, FigureAttrs, Figures);
    Write(FSettings, Settings);
    Write(FFigures, Figures);
    // The base class has just emptied the stored quote. Clearing the flag keeps RecalcImpact from
    // replacing the loaded figures with ones worked out on nothing.
    FQuoteReceived = false;
    FAbnormal = false;
}

void TBasketItemExt::SaveToNode() {
    TBasketItem::SaveToNode();
    SaveAttrs(*this, SettingAttrs, Read(FSettings));
}

// Only closing from holdings is capped: an amount of 1000 with 600 sellable gives 600. The
// multiple is not applied here.
int TBasketItemExt::GetTradableAmount() {
    const bool FromHoldings = GetOwnerBasket().FromHoldings;
    const std::scoped_lock Guard(FGuard);
    return FControllor && FromHoldings && IsClosing() ? std::min(FAttrs.Amount, FHold.Sellable())
                                                      : FAttrs.Amount;
}

int TBasketItemExt::GetAccountAmount() {
    // The copied reference keeps the controller alive during the call, which is made outside the
    // guard.
    const auto Controllor = Read(FControllor);
    return Controllor ? Controllor->GetFundAmountA(GetCode()) : 0;
}

void TBasketItemExt::ResetHoldFigures() {
    const std::scoped_lock Guard(FGuard);
    // Starting from a fresh record clears every figure not copied below, so a field added to
    // TFollowedHold is reset too unless it is copied here.
    TFollowedHold AccountOnly;
    AccountOnly.HoldAmountAcc = FHold.HoldAmountAcc;
    AccountOnly.HoldAmountAccE = FHold.HoldAmountAccE;
    FHold = AccountOnly;
}

void TBasketItemExt::SetUseAccountHold(bool Use) {
    Write(FUseAccountHold, Use);
    CalcEntrustAmount();
}

// Both the order amount and the impact figures scale with the multiple. Each step takes the guard
// for itself, so none may be called with it held.
void TBasketItemExt::SetMultiples(Currency Multiples) {
    Write(FSettings.Multiples, Multiples);
    CalcEntrustAmount();
    RecalcImpact();
}

void TBasketItemExt::CalcEntrustAmount() {
    const auto Controllor = Read(FControllor);
    const bool ToNearestLot = Controllor && Controllor->GetOpenAmountSSWR();
    const bool UsesSpare = GetUseAccountHold() && GetDirect() == TArbSide::Open;
    const int InPositions =
        UsesSpare && Controllor
            ? HeldInPositions(*Controllor->GetHoldBasketList(), GetCode(), GetOwnerBasket().FollowsUnnamed)
            : 0;

    const std::scoped_lock Guard(FGuard);
    FFigures.EntrustAmount = 0; // stays when the shares are beyond counting
    // An amount of 150 at a multiple of 1.5 wants 225 shares; a fraction of a share is cut off.
    const int Wanted = Narrow<int>(Shares().Trunc());
    if (IsClosing()) {
        FFigures.EntrustAmount = std::min(Wanted, FHold.Sellable());
        return;
    }
    // With 1000 shares in the account and 400 bound in positions, 600 are spare. What they cover
    // is taken off the wanted shares below, so that it is not bought again.
    FCoveredAmount = UsesSpare ? CoveredAmount(Wanted, std::max(FHold.HoldAmountAcc - InPositions, 0)) : 0;
    FFigures.EntrustAmount = BuyableAmount(Wanted - FCoveredAmount, ToNearestLot);
}

Currency TBasketItemExt::QuotedEntrustPrice() const {
    return TBasisCommon::GetQuotePrice(&FQuote, static_cast<TPriceKind>(FSettings.PriceType), FUnit);
}

void TBasketItemExt::SetPriceType(TPriceKind PriceType) {
    const std::scoped_lock Guard(FGuard);
    // Setting the same kind again does nothing, so a price given through SetEntrustPrice survives
    // it.
    if (std::exchange(FSettings.PriceType, Ord(PriceType)) != Ord(PriceType))
        FEntrustPrice = QuotedEntrustPrice();
}

// Has to run after TakeQuote, which stores the quote and status, and before FollowPrice, which
// replaces the price it compares with.
bool TBasketItemExt::HasAbnormalQuote(Currency LastPrice) const {
    const std::scoped_lock Guard(FGuard);
    return FAttrs.Status != Ord(TQuoteState::Suspended) &&
           IsAbnormalQuote(FQuote.Prices, FAttrs.Price, LastPrice);
}

// The book may move while the last price stands, as it does for a stock at its limit, so every quote renews
// the impact figures.
bool TBasketItemExt::FollowPrice(Currency NewPrice) {
    const TImpactTerms Terms = ImpactTerms();
    const std::scoped_lock Guard(FGuard);
    // The price is stored first because CalcImpactOn values the shares at FAttrs.Price.
    const bool Moved = std::exchange(FAttrs.Price, NewPrice) != NewPrice;
    CalcImpactOn(&FQuote, Terms);
    // A moved price returns here with the order price not yet renewed.
    if (Moved)
        return true;
    const Currency Price = QuotedEntrustPrice();
    return std::exchange(FEntrustPrice, Price) != Price;
}

// Takes the latest quote known for the code instead of the stored one, which stays as it is.
void TBasketItemExt::CalcImpact() {
    const TImpactTerms Terms = ImpactTerms();
    const auto Latest = TBasisCommon::GetLatestQuote(GetCode());
    const std::scoped_lock Guard(FGuard);
    CalcImpactOn(Latest ? &*Latest : nullptr, Terms);
}

void TBasketItemExt::RecalcImpact() {
    if (!FQuoteReceived)
        return;
    const TImpactTerms Terms = ImpactTerms();
    const std::scoped_lock Guard(FGuard);
    CalcImpactOn(&FQuote, Terms);
}

// Called without the guard, since it asks the contract and the index view. Without a contract the
// default multiplier stands; without an index view IndexPrice stays empty and DiffPoint is not
// renewed.
TBasketItemExt::TImpactTerms TBasketItemExt::ImpactTerms() const {
    const TOwnerBasket Owner = GetOwnerBasket();
    TImpactTerms Terms;
    Terms.FromHoldings = Owner.FromHoldings;
    Terms.LevelRatios = Owner.LevelRatios;
    if (Owner.Contract)
        Terms.Multiplier = Owner.Contract->GetMultiplier();
    if (Owner.IndexView) {
        Terms.IndexPrice = Owner.IndexView->GetIndexPrice();
        Terms.IndexChange = Owner.IndexView->GetIndexChange();
    }
    return Terms;
}

// An early return leaves the previous figures standing.
void TBasketItemExt::CalcImpactOn(const TQuoteRec* Quote, const TImpactTerms& Terms) {
    if (!FControllor || Terms.FromHoldings || FAttrs.Status == Ord(TQuoteState::Suspended))
        return;

    // If 1000 shares at a last price of 10 cost 10020 in the book, the excess is 20, or 2 points
    // at a multiplier of 10. When closing, the book might pay 9980; the excess of -20 is negated,
    // so a cost is positive on both sides.
    const Currency AboveLastPrice =
        TBasisCommon::StockBalance(Quote, Terms.LevelRatios, IsClosing(), Shares().Floor(), false, FUnit) -
        Shares() * FAttrs.Price;
    FFigures.ImpactPoint = (IsClosing() ? -AboveLastPrice : AboveLastPrice) / Terms.Multiplier;
    // A weight of 0 would be a division by zero, so the ratio keeps its last value.
    if (FAttrs.WeightRate != 0)
        FFigures.ImpactRatio = FFigures.ImpactPoint.MulDiv(WholePercent, FAttrs.WeightRate);
    if (Terms.IndexPrice)
        FFigures.DiffPoint =
            DeviationPoint(FAttrs.CodeRange - Terms.IndexChange, FAttrs.WeightRate, *Terms.IndexPrice);
}

Currency TBasketItemExt::LevelBalance(const TLevelRatios& Ratios, TArbSide Direct, bool Dump) {
    // Fetched before locking, because GetTradableAmount takes the same guard. It caps by the
    // member's own direction, while the Direct argument only picks the side of the book.
    const int Amount = GetTradableAmount();
    const std::scoped_lock Guard(FGuard);
    return TBasisCommon::StockBalance(&FQuote, Ratios, Direct != TArbSide::Open, SharesOf(Amount).Floor(), Dump,
                                      FUnit);
}

} // namespace Vantrel::Basis
