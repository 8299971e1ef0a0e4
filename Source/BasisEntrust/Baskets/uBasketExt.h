// A live basket: the working copy that is bought to open a position or sold to close one.
//
// Quotes arrive on the host's thread under the node lock, which also guards a rebuild and the counts of the
// quote watch. The valuation runs on the timer-callback thread under a lock of its own, which comes after the
// node lock. Notices of the held basket arrive on any thread. Under neither lock is a notice sent, the position
// book called or a quote registered.
#pragma once

#include "uBasket.h"
#include "uBasketItemExt.h"
#include "uMessages.h"
#include "uWaitableTimer.h"

namespace Vantrel::Basis {

class TBasketExt : public TBasket, public virtual IBasketExt {
public:
    TBasketExt(Ref<IXMLParser> Parser, Ref<IXMLDOMNode> Node, Ref<IBasisControllor> Controllor,
               TArbSide Direct);

    // What every quote changes or asks for is kept in memory. These keep the element in step for its readers.
    std::string GetValue(std::string_view Name) override;
    void SetValue(std::string_view Name, std::string_view Value) override;
    std::string GetXML() override;
    Currency GetMarketBalance() override { return FMarketBalance; }
    int GetIndexNum() override { return FIndexNum; }

    Ref<IBasketItemExtEnum> GetItemExtEnumerator() override;
    std::vector<Ref<IBasketItemExt>> GetMembersExt() override;
    Ref<IBasketItemExt> NewItemExt() override { return AsLive(AppendMember({})); }
    Ref<IBasketItemExt> GetItemExtByCode(std::string_view Code) override { return AsLive(LookupItem(Code)); }
    Ref<IBasketItemExt> GetItemExtAt(int Index) override { return AsLive(MemberAt(Index)); }
    void ChangeBasket(IBasket* Source, std::string_view FutuCode) override;
    void ChangeHoldBasket(IHoldBasket* Hold) override;
    void SetPriceType(TPriceKind PriceType) override;
    void SetMultiples(Currency Multiples) override;
    void SetEntrustProp(std::string_view EntrustProp) override;
    int GetSelectedCount() override;
    std::string GetFutuCode() override { return FFutuCode.Get(); }
    Currency GetUnitLevelBalance() override;
    void SetLevelBalance(Currency Balance) override { FLevelBalance = Balance; }
    TArbSide GetDirect() override { return FDirect; }
    void SetDirect(TArbSide Direct) override { FDirect = Direct; }
    TLevelRatios GetLevelRatios() override { return FOwner->Get().LevelRatios; }
    void SetLevelRatios(const TLevelRatios& Ratios) override;
    bool GetValuationOn() override { return FValuationOn; }
    Ref<IHoldBasket> GetHoldBasket() override;
    void SetHoldBasket(IHoldBasket* Hold) override;
    TChangeHandler GetHoldChangeHandler() override { return FGate.Bind<&TBasketExt::OnHoldBasketChange>(this); }
    void UpdateHoldAmounts(IHoldItem* HoldItem) override;
    bool GetAllReceived() override { return FAllReceived; }
    void SetAllReceived(bool AllReceived) override { FAllReceived = AllReceived; }
    int GetReceivedCount() override { return FReceivedCount; }
    void SetReceivedCount(int Count) override { FReceivedCount = Count; }
    int GetCodeCount() override { return FCodeCount; }
    void SetCodeCount(int Count) override { FCodeCount = Count; }
    bool GetHasAbnormal() override { return FHasAbnormal; }
    void SetHasAbnormal(bool HasAbnormal) override { FHasAbnormal = HasAbnormal; }
    int GetAbnormalCount() override { return FAbnormalCount; }
    void SetAbnormalCount(int Count) override { FAbnormalCount = Count; }
    bool GetExtraFlag() override { return FExtraFlag; }
    void SetExtraFlag(bool Flag) override { FExtraFlag = Flag; }
    int GetExtraCount() override { return FExtraCount; }
    void SetExtraCount(int Count) override { FExtraCount = Count; }
    void WriteCodeHQDetail(Currency ImpactPoint) override;

    void ShutDown() override;

protected:
    ~TBasketExt() override;

    std::string_view GetClassName() const override { return "TBasketExt"; }
    std::string_view GetNodeName() const override { return "BasketExt"; }
    Ref<TBasketItem> MakeMember(const Ref<IXMLDOMNode>& Node, const TStaleFlag& IndexStale) override;
    std::unique_lock<TCriticalSection> KeepFromSaving() override { return {}; } // it has no file
    void StoreMarketBalance(Currency Balance) override { FMarketBalance = Balance; }
    void CanNotify(TBasketItem& Item, Currency LastPrice) override;
    bool UpdateItemPrice(TBasketItem& Item, Currency NewPrice) override;
    void MemberRemoved(TBasketItem& Item) override;

private:
    using TLiveMembers = std::vector<Ref<TBasketItemExt>>;
    struct TPlan;

    // MakeMember makes no other kind.
    static Ref<TBasketItemExt> AsLive(const Ref<TBasketItem>& Item) {
        return static_cast<TBasketItemExt*>(Item.Get());
    }
    TLiveMembers LiveMembers();
    std::string_view DirectName() const;

    // Rebuilding
    TLiveMembers Rebuild(const TPlan& Plan);
    Ref<TBasketItemExt> AddItemExt(const TBasketLine& Line, std::string_view ExchangeType, Currency Multiples);
    void ResetState(bool ValuationOn);
    void FollowContract(std::string_view FutuCode);
    void FillHoldFigures(const TLiveMembers& All, IHoldBasket& Hold);
    void RegAllQuota();
    void RegisterMembers();

    // The quote watch, under the node lock
    void CountFirstQuote(TBasketItemExt& Member);
    void CountAbnormal(TBasketItemExt& Member, bool Abnormal);

    // The valuation
    void CalLevelBalance();
    void ForgetLevelBalance();
    std::optional<Currency> ValueAgainstBooks(const TLiveMembers& All);
    Currency UnitImpactPoint();

    // Following the held basket
    void OnHoldBasketChange(TChangeKind Kind, IInterface* Source);
    void OnHoldItemChange(TChangeKind Kind, IHoldItem& HoldItem);
    void OnHoldBasketRefresh(IHoldBasket& Hold);
    void OnHoldBasketDelete(IHoldBasket& Hold);
    void SetHoldInfo(TBasketItemExt& Member, IHoldItem& HoldItem);
    void ChangeAmount(TBasketItemExt& Member, int Amount);
    void FollowHoldItem(TBasketItemExt* Member, IHoldItem& HoldItem);
    void LoseHoldItem(TBasketItemExt& Member);
    void RecalcSale(TBasketItemExt& Member);

    const TSharedOwner FOwner = std::make_shared<TGuarded<TOwnerBasket>>();
    TRelaxed<TArbSide> FDirect;
    TRelaxed<TPriceKind> FPriceType = NoPriceType;
    TRelaxed<Currency> FMultiples = NoMultiples;
    TGuarded<std::string> FEntrustProp;
    TGuarded<std::string> FFutuCode;
    TRelaxed<Currency> FMarketBalance;
    TRelaxed<int> FIndexNum = 1;

    TRelaxed<bool> FAllReceived = true;
    TRelaxed<int> FReceivedCount;
    TRelaxed<int> FCodeCount;
    TRelaxed<bool> FHasAbnormal;
    TRelaxed<int> FAbnormalCount;
    TRelaxed<bool> FExtraFlag;
    TRelaxed<int> FExtraCount;

    const Ref<ILock> FValuationLock;
    TRelaxed<bool> FValuationOn;
    TRelaxed<Currency> FLevelBalance;
    TRelaxed<int> FRebuilds; // changes under both locks, so work under way can tell that its members are gone

    std::mutex FHoldGuard; // of the two below
    Ref<IHoldBasket> FHoldBasket;
    TSubscription FHoldSubscription;

    TCallGate FGate;
    TMergedCall FRegisterAgain;
    TWaitableTimer FRegTimer;
    TWaitableTimer FLevelTimer;
};

class TOpenBasketExt final : public TBasketExt {
public:
    static constexpr std::string_view NodeName = "OpenBasketExt";

    TOpenBasketExt(Ref<IXMLParser> Parser, Ref<IXMLDOMNode> Node, Ref<IBasisControllor> Controllor)
        : TBasketExt(std::move(Parser), std::move(Node), std::move(Controllor), TArbSide::Open) {}

private:
    std::string_view GetClassName() const override { return "TOpenBasketExt"; }
    std::string_view GetNodeName() const override { return NodeName; }
};

class TCloseBasketExt final : public TBasketExt {
public:
    static constexpr std::string_view NodeName = "CloseBasketExt";

    TCloseBasketExt(Ref<IXMLParser> Parser, Ref<IXMLDOMNode> Node, Ref<IBasisControllor> Controllor)
        : TBasketExt(std::move(Parser), std::move(Node), std::move(Controllor), TArbSide::Close) {}

private:
    std::string_view GetClassName() const override { return "TCloseBasketExt"; }
    std::string_view GetNodeName() const override { return NodeName; }
};

} // namespace Vantrel::Basis
