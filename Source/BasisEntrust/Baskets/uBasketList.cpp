/*
 * Hands out basket objects for the stored elements of an account pair and makes the two live
 * baskets on first demand. CreateBasket, FindBasket and GetBasketAt pass their results through
 * Shared, which keeps the first object made for a name and returns it for later wrappers of the
 * same element. Renaming and removal have to come through here as well, or the name index would go
 * on answering with the old name.
 */
#include "uBasketList.h"

#include "uBasketEnums.h"
#include "uHostEntries.h"

namespace Vantrel::Basis {
namespace {

bool IsSameElement(const Ref<TBasket>& A, const Ref<TBasket>& B) {
    return A && B && A->GetNode()->GetIdentity() == B->GetNode()->GetIdentity();
}

} // namespace

Ref<IBasketList> CreateBasketList(Ref<IXMLParser> Parser, Ref<IXMLDOMNode> Node,
                                  Ref<IBasisControllor> Controllor) {
    return Make<TBasketList>(std::move(Parser), TNodeSource(std::move(Node)), std::move(Controllor));
}

void TBasketList::ShutDown() {
    // Set before the live baskets are visited, so that one made later is shut down by
    // MakeLiveBasket.
    FShutDown = true;
    ClearNameIndex();
    // Get rather than Peek: it waits for a basket that another thread is just making.
    for (const auto* Kept : {&FOpenBasket, &FCloseBasket})
        if (TBasketExt* Live = Kept->Get([] { return nullptr; }))
            Live->ShutDown();
}

void TBasketList::ClearNameIndex() {
    for (const auto& Basket : FByName.Close())
        Basket->ShutDown();
}

Ref<IBasketEnum> TBasketList::GetBasketEnumerator() {
    return Make<TBasketEnum>(this);
}

// A second basket of one name is never taken for the first.
Ref<TBasket> TBasketList::Shared(const Ref<TBasket>& Basket) {
    if (!Basket)
        return nullptr;
    // Keep may return an object that was there before. If that one stands for another element of
    // the same name, the caller gets its own basket, which stays out of the index.
    auto Kept = FByName.Keep(Basket->GetName(), Basket);
    return IsSameElement(Kept, Basket) ? Kept : Basket;
}

Ref<IBasket> TBasketList::CreateBasket(std::string_view Name) {
    return Shared(Supports<TBasket>(AddItemNamed(Name)));
}

Ref<IBasket> TBasketList::FindBasket(std::string_view Name) {
    if (auto Known = FByName.Find(Name))
        return Known;
    return Shared(Supports<TBasket>(FindItemByName(Name)));
}

Ref<IBasket> TBasketList::GetBasketAt(int Index) {
    return Index != AppendNode ? Shared(Supports<TBasket>(Items(Index))) : nullptr;
}

void TBasketList::RemoveBasket(IBasket* Basket) {
    const auto Removed = Supports<TBasket>(Basket);
    if (!Removed)
        return;
    DeleteItem(Basket);
    Removed->ShutDown();
    // The caller's object need not be the indexed one, so both are shut down. An indexed basket of
    // the same name but another element stays.
    if (const auto Kept = FByName.Find(Basket->GetName()); IsSameElement(Kept, Removed)) {
        FByName.Remove(Basket->GetName());
        Kept->ShutDown();
    }
}

void TBasketList::RenameBasket(std::string_view OldName, IBasket* Basket) {
    const auto Renamed = Supports<TBasket>(Basket);
    const TLockGuard Guard(this);
    // A basket not indexed under its old name is not added here; the next lookup does that.
    if (Renamed && FByName.Remove(OldName))
        FByName.Keep(Renamed->GetName(), Renamed);
}

// In a document of its own, which is never saved.
template <class TLive>
Ref<TBasketExt> TBasketList::MakeLiveBasket() {
    const auto Parser = GetParamEntry().XMLParser(true);
    if (!Parser)
        return nullptr;
    Ref<TBasketExt> Live = Make<TLive>(Parser, Parser->ForcePath(TLive::NodeName, nullptr), GetControllor());
    if (FShutDown)
        Live->ShutDown();
    return Live;
}

Ref<IBasketExt> TBasketList::GetOpenBasketExt() {
    return FOpenBasket.Get([this] { return MakeLiveBasket<TOpenBasketExt>(); });
}

Ref<IBasketExt> TBasketList::GetCloseBasketExt() {
    return FCloseBasket.Get([this] { return MakeLiveBasket<TCloseBasketExt>(); });
}

Ref<IBasketExt> TBasketList::GetBasketExt(TArbSide Direction) {
    // Any direction other than Open gives the closing basket.
    return Direction == TArbSide::Open ? GetOpenBasketExt() : GetCloseBasketExt();
}

} // namespace Vantrel::Basis
