// The stored baskets of an account pair, and its two live baskets. Any thread may use it. All callers of one
// name share one basket object, and with it the members' quotes.
#pragma once

#include "uBasketExt.h"
#include "uBasketListFactory.h"
#include "uItemCache.h"

namespace Vantrel::Basis {

class TBasketList final : public TControllorNodeTreeData, public virtual IBasketList {
public:
    using TControllorNodeTreeData::TControllorNodeTreeData;

    Ref<IBasketEnum> GetBasketEnumerator() override;
    Ref<IBasket> NewBasket() override { return Supports<IBasket>(AddItem()); }
    Ref<IBasket> CreateBasket(std::string_view Name) override;
    Ref<IBasket> FindBasket(std::string_view Name) override;
    Ref<IBasket> GetBasketAt(int Index) override;
    bool BasketExists(std::string_view Name) override { return FindBasket(Name) != nullptr; }
    void RemoveBasket(IBasket* Basket) override;
    Ref<IBasketExt> GetBasketExt(TArbSide Direction) override;
    void RenameBasket(std::string_view OldName, IBasket* Basket) override;
    void ShutDown() override;

private:
    std::string_view GetClassName() const override { return "TBasketList"; }
    std::string_view GetNodeName() const override { return BasketListNodeName; }
    std::string_view ItemTag() const override { return TBasket::NodeName; }
    Ref<INodeData> WrapItem(const Ref<IXMLDOMNode>& Node) override { return WrapBound<TBasket>(Node); }

    // The object to hand out for the basket's element.
    Ref<TBasket> Shared(const Ref<TBasket>& Basket);
    void ClearNameIndex();

    Ref<IBasketExt> GetOpenBasketExt();
    Ref<IBasketExt> GetCloseBasketExt();
    template <class TLive>
    Ref<TBasketExt> MakeLiveBasket();

    TItemCache<TBasket> FByName;
    TKept<TBasketExt> FOpenBasket;
    TKept<TBasketExt> FCloseBasket;
    TRelaxed<bool> FShutDown;
};

} // namespace Vantrel::Basis
