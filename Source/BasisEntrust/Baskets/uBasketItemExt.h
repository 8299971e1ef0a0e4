// A member of a live basket: what is to be ordered of it, and what that costs against the order book. Any
// thread may use it. The controller, the book and the monitor are called outside its guard.
#pragma once

#include "uBasisControllorIntf.h"
#include "uBasisMonitorIntf.h"
#include "uBasketItem.h"
#include "uHoldItemIntf.h"
#include "uSync.h"

namespace Vantrel::Basis {

// What the members need of their live basket. They share this and do not refer to the basket, which keeps them.
struct TOwnerBasket {
    bool FromHoldings = false;
    TLevelRatios LevelRatios{};
    Ref<IBasisMonitorItem> Contract;  // the followed one
    bool FollowsUnnamed = false;      // the basket of expired positions, which has no contract
    Ref<IBasisMonitorItem> IndexView; // any contract, for the index's price and change
};
using TSharedOwner = std::shared_ptr<TGuarded<TOwnerBasket>>;

struct TOrderSettings {
    std::string EntrustProp;
    int PriceType = 0;
    Currency Multiples;
    bool Selected = true;
    int Direct = 0;
};

struct TOrderFigures {
    int EntrustAmount = 0;
    Currency ImpactPoint;
    Currency ImpactRatio;
    Currency DiffPoint;
};

class TBasketItemExt final : public TBasketItem,
                             public virtual IBasketItemExt,
                             public virtual IBasketItemExtNotify {
public:
    TBasketItemExt(Ref<IXMLParser> Parser, Ref<IXMLDOMNode> Node, TStaleFlag IndexStale, TSharedOwner Owner);

    void SetControllor(IBasisControllor* Controllor) override { Write(FControllor, Controllor); }
    void LoadFromNode() override;
    void SaveToNode() override;

    int GetTradableAmount() override;
    bool GetSelected() override { return Read(FSettings.Selected); }
    void SetSelected(bool Selected) override { Write(FSettings.Selected, Selected); }
    bool GetUseAccountHold() override { return Read(FUseAccountHold); }
    void SetUseAccountHold(bool Use) override;
    TPriceKind GetPriceType() override { return static_cast<TPriceKind>(Read(FSettings.PriceType)); }
    void SetPriceType(TPriceKind PriceType) override;
    Currency GetEntrustPrice() override { return Read(FEntrustPrice); }
    void SetEntrustPrice(Currency Price) override { Write(FEntrustPrice, Price); }
    Currency GetMultiples() override { return Read(FSettings.Multiples); }
    void SetMultiples(Currency Multiples) override;
    int GetEntrustAmount() override { return Read(FFigures.EntrustAmount); }
    int GetAccountAmount() override;
    int GetCoveredAmount() override { return Read(FCoveredAmount); }
    std::string GetEntrustProp() override { return Read(FSettings.EntrustProp); }
    void SetEntrustProp(std::string_view EntrustProp) override { Write(FSettings.EntrustProp, EntrustProp); }
    Currency GetImpactPoint() override { return Read(FFigures.ImpactPoint); }
    Currency GetImpactRatio() override { return Read(FFigures.ImpactRatio); }
    TArbSide GetDirect() override { return static_cast<TArbSide>(Read(FSettings.Direct)); }
    void SetDirect(TArbSide Direct) override { Write(FSettings.Direct, static_cast<int>(Direct)); }
    Currency GetDiffPoint() override { return Read(FFigures.DiffPoint); }
    void CalcImpact() override;
    int GetExtraAmount() override { return FExtraAmount; }
    void SetExtraAmount(int Amount) override { FExtraAmount = Amount; }
    int GetStillToOrder() override { return Read(FHold.StillToOrder); }
    void SetStillToOrder(int Amount) override { Write(FHold.StillToOrder, Amount); }
    int GetDealAmount() override { return Read(FHold.DealAmount); }
    void SetDealAmount(int Amount) override { Write(FHold.DealAmount, Amount); }
    int GetHangAmount() override { return Read(FHold.HangAmount); }
    void SetHangAmount(int Amount) override { Write(FHold.HangAmount, Amount); }
    Currency GetLastEntrustPrice() override { return Read(FHold.LastEntrustPrice); }
    void SetLastEntrustPrice(Currency Price) override { Write(FHold.LastEntrustPrice, Price); }
    Currency GetDealRate() override { return Read(FHold.DealRate); }
    void SetDealRate(Currency Rate) override { Write(FHold.DealRate, Rate); }
    int GetHoldAmountAcc() override { return Read(FHold.HoldAmountAcc); }
    void SetHoldAmountAcc(int Amount) override { Write(FHold.HoldAmountAcc, Amount); }
    int GetHoldAmountAccE() override { return Read(FHold.HoldAmountAccE); }
    void SetHoldAmountAccE(int Amount) override { Write(FHold.HoldAmountAccE, Amount); }
    int GetHoldAmount() override { return Read(FHold.HoldAmount); }
    void SetHoldAmount(int Amount) override { Write(FHold.HoldAmount, Amount); }
    int GetFreeAmount() override { return Read(FHold.FreeAmount); }
    void SetFreeAmount(int Amount) override { Write(FHold.FreeAmount, Amount); }
    void CalcEntrustAmount() override;
    bool GetQuoteReceived() override { return FQuoteReceived; }
    void SetQuoteReceived(bool Received) override { FQuoteReceived = Received; }
    bool GetAbnormal() override { return FAbnormal; }
    void SetAbnormal(bool Abnormal) override { FAbnormal = Abnormal; }
    bool GetExtraFlag() override { return FExtraFlag; }
    void SetExtraFlag(bool Flag) override { FExtraFlag = Flag; }

    // For the live basket. None of these calls the book, so they are safe under the basket's lock.
    void SetOrderSettings(const TOrderSettings& Settings) { Write(FSettings, Settings); }
    void SetFollowedHold(const TFollowedHold& Hold) { Write(FHold, Hold); }
    void ResetHoldFigures();
    // Judges the stored quote against the price that the member still has.
    bool HasAbnormalQuote(Currency LastPrice) const;
    // Renews the impact figures, and on an unchanged price the order price. Whether either price moved.
    bool FollowPrice(Currency NewPrice);
    // Its shares against the stored quote's order book; 0 when it cannot be valued.
    Currency LevelBalance(const TLevelRatios& Ratios, TArbSide Direct, bool Dump);
    // Works the impact figures out again on the stored quote, once one has come, after a setting that they
    // depend on has changed.
    void RecalcImpact();

private:
    // Everything from outside the member that its impact figures depend on.
    struct TImpactTerms {
        bool FromHoldings = false;
        TLevelRatios LevelRatios{};
        int Multiplier = DefaultMultiplier;
        std::optional<Currency> IndexPrice;
        Currency IndexChange;
    };

    TOwnerBasket GetOwnerBasket() const { return FOwner->Get(); }
    TImpactTerms ImpactTerms() const;

    // These expect the guard to be held.
    bool IsClosing() const { return FSettings.Direct == static_cast<int>(TArbSide::Close); }
    // None while the multiple is unset (negative) or 0.
    Currency Shares() const { return SharesOf(FAttrs.Amount); }
    Currency SharesOf(int Amount) const {
        return FSettings.Multiples > 0 ? FSettings.Multiples * Amount : Currency();
    }
    Currency QuotedEntrustPrice() const;
    void CalcImpactOn(const TQuoteRec* Quote, const TImpactTerms& Terms);

    const TSharedOwner FOwner;
    Ref<IBasisControllor> FControllor;
    TOrderSettings FSettings;
    TOrderFigures FFigures;
    TFollowedHold FHold;
    Currency FEntrustPrice;
    int FCoveredAmount = 0;
    bool FUseAccountHold = false;

    TRelaxed<bool> FQuoteReceived;
    TRelaxed<bool> FAbnormal;
    TRelaxed<int> FExtraAmount;
    TRelaxed<bool> FExtraFlag;
};

} // namespace Vantrel::Basis
