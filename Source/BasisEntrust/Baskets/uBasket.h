// A basket of stocks whose market value and fees follow the quotes by running sums.
//
// Any thread may use it. The node lock guards the member index and every change of the sums; quotes are handled
// under it on the host's thread. Inside it come the save guard, then the members' guards and the parser's.
#pragma once

#include "uBasketFile.h"
#include "uControllorTree.h"
#include "uMemberIndex.h"
#include "uNotifier.h"
#include "uRegQuota.h"

namespace Vantrel::Basis {

class TBasket : public TControllorNodeTreeData, public virtual IBasket {
public:
    static constexpr std::string_view NodeName = "Basket";

    TBasket(Ref<IXMLParser> Parser, Ref<IXMLDOMNode> Node, Ref<IBasisControllor> Controllor);

    Ref<IInterface> QueryInterface(const TGuid& Wanted) override;
    void Assign(IInterface* Item) override;

    Ref<IBasketItemEnum> GetItemEnumerator() override;
    std::vector<Ref<IBasketItem>> GetMembers() override;
    Ref<IBasketItem> NewItem() override { return AppendMember({}); }
    Ref<IBasketItem> AddItem(std::string_view Code, std::string_view CodeName, int Amount,
                             Currency WeightRate) override;
    Ref<IBasketItem> GetItemByCode(std::string_view Code) override { return LookupItem(Code); }
    Ref<IBasketItem> GetItemAt(int Index) override { return MemberAt(Index); }
    void RemoveItem(IBasketItem* Item) override;
    void Clear() override;
    Ref<IRegQuota> GetRegQuota() override;
    Currency GetMarketBalance() override { return GetCurrency(MarketBalanceAttr); }
    void SetMarketBalance(Currency Balance) override;
    void CaclMarketBalance(int Amount, Currency OldPrice, Currency NewPrice) override;
    bool ImportFromFile(const std::string& FileName, std::string& ErrorText, bool OtherFormat) override;
    bool ExportToFile(const std::string& FileName, bool OtherFormat) override;
    void CalcPreMarketBalance() override;
    Currency GetPreMarketBalance() override { return GetCurrency("PreMarketBalance"); }
    void SetPreMarketBalance(Currency Balance) override { SetCurrency("PreMarketBalance", Balance); }
    int GetIndexNum() override { return StrToIntDef(GetValue(IndexNumAttr), 1); }
    void SetIndexNum(int IndexNum) override { SetValue(IndexNumAttr, IntToStr(IndexNum)); }
    TBasketType GetBasketType() override { return static_cast<TBasketType>(GetInteger("BasketType")); }
    void SetBasketType(TBasketType Type) override { SetInteger("BasketType", static_cast<int>(Type)); }
    Currency GetBasketBalance() override { return GetCurrency("BasketBalance"); }
    void SetBasketBalance(Currency Balance) override { SetCurrency("BasketBalance", Balance); }
    void RefreshCodeNames() override;
    void ClearItems() override;
    void RenameItem(std::string_view OldCode, IBasketItem* Item) override;
    Currency GetFeeTotal(TBuySell Direction) override {
        return Direction == TBuySell::Buy ? FBuyFeeTotal : FSellFeeTotal;
    }

    // Ends the quotes for good and waits for one under way, so the caller must hold no basket's lock.
    virtual void ShutDown();

protected:
    static constexpr std::string_view MarketBalanceAttr = "MarketBalance";
    static constexpr std::string_view IndexNumAttr = "IndexNum";

    void BeforeDestruction() override { ShutDown(); }
    std::string_view GetClassName() const override { return "TBasket"; }
    std::string_view GetNodeName() const override { return NodeName; }
    Ref<INodeData> WrapItem(const Ref<IXMLDOMNode>& Node) final;

    // The hooks below are called under the lock.
    // Held over changes that the file must have all of or none.
    virtual std::unique_lock<TCriticalSection> KeepFromSaving() { return std::unique_lock(*FSaveGuard); }
    virtual Ref<TBasketItem> MakeMember(const Ref<IXMLDOMNode>& Node, const TStaleFlag& IndexStale);
    virtual void StoreMarketBalance(Currency Balance) { SetCurrency(MarketBalanceAttr, Balance); }
    // For every quote of a member: the first while it still has its old price, the second to set the new one.
    virtual void CanNotify(TBasketItem&, Currency /*LastPrice*/) {}
    virtual bool UpdateItemPrice(TBasketItem& Item, Currency NewPrice);
    virtual void MemberRemoved(TBasketItem&) {}

    TMemberIndex::TMembers Members();
    Ref<TBasketItem> LookupItem(std::string_view Code);
    Ref<TBasketItem> MemberAt(int Index);
    Ref<TBasketItem> AppendMember(TXMLAttrs Attrs);
    // Not yet saved to its element.
    Ref<TBasketItem> AddMember(const TBasketLine& Line);
    void DoNotify(TChangeKind Kind, IInterface* Source) { FNotifier.Notify(Kind, Source); }
    // Brings the fee totals in step with a member whose amount has changed, or which leaves. Under the lock.
    void CountFees(TBasketItem& Item, bool Leaving = false);

private:
    // These three expect the lock to be held.
    TMemberIndex& CurrentIndex();
    void ApplyQuote(TBasketItem& Item, const TQuoteRec& Rec);
    void AddToMarketBalance(Currency Difference);

    void OnQuota(const TQuoteRec& Rec);
    void ReplaceMembers(const std::vector<TBasketLine>& Lines);

    const Ref<IFeeList> FFeeList;
    const std::shared_ptr<TCriticalSection> FSaveGuard;
    TMemberIndex FIndex;
    TRelaxed<Currency> FBuyFeeTotal;
    TRelaxed<Currency> FSellFeeTotal;
    TNotifier FNotifier;
    TKept<IRegQuota> FRegQuota;
    TRelaxed<bool> FShutDown;
};

} // namespace Vantrel::Basis
