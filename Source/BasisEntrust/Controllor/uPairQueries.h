// Questions about one account pair that the host's lists, the position book and the live baskets answer. They
// keep no state, and any thread may ask. What is missing counts as 0.
#pragma once

#include "uAccountIntf.h"
#include "uBasisControllorIntf.h"
#include "uETFIntf.h"
#include "uEntrustIntf.h"

#include <optional>
#include <utility>

namespace Vantrel::Basis::Queries {

struct TFutureFunds {
    Currency Enable;
    Currency Rights; // the equity
    Currency Bail;   // the margin in use
};

// Empty while the host has no fund record.
std::optional<TFutureFunds> FutureFunds(IFutureBizLogic* Logic);

THoldFigures StockHolding(IBusinessLogicIntf* Logic, std::string_view Code);
THoldFigures ShortPosition(IFutureBizLogic* Logic, std::string_view Code, THedgeType Hedge);
void PriceLevelTexts(IAccountParam* Account, TStrings& Texts, TPriceKindSet Add, TPriceKindSet Remove);

// The entrust property of a market order.
std::string GetEntrustTypeFlags(IBasisOtherParamList& Params, TArbSide Direct, std::string_view Market);

// The book's basket of that name, if any. One that was handed out before an account was freed knows of no order
// or fill since, so nothing is cancelled or ordered by its figures.
Ref<IHoldBasket> InCurrentBook(IBasisControllor& Controllor, IHoldBasket* HoldBasket);
Ref<IHoldItem> ItemIn(IHoldBasket* HoldBasket, IHoldItem* Item);
// The same for a hold item, found in the current book by its basket's name and its code.
Ref<IHoldItem> InCurrentBook(IBasisControllor& Controllor, IHoldItem* Item);

// A fund's record, which lasts only as long as the host's manager: it is held with it.
class TETFInfo {
public:
    TETFInfo() = default;
    TETFInfo(Ref<IETFManagerIntf> Manager, const TETFInfoRec* Info)
        : FManager(std::move(Manager)), FInfo(Info) {}

    explicit operator bool() const { return FInfo != nullptr; }
    const TETFInfoRec& operator*() const { return *FInfo; }
    const TETFInfoRec* operator->() const { return FInfo; }

private:
    Ref<IETFManagerIntf> FManager;
    const TETFInfoRec* FInfo = nullptr;
};

// Empty for a fund that the host does not know.
TETFInfo FindETFInfo(std::string_view Code);

// A stock is summed over all baskets, the unnamed one too.
int HeldAmount(IHoldBasketList& Book, std::string_view Code, bool IsFutures);
int SellableAmount(IHoldBasketList& Book, std::string_view HoldBasketName, std::string_view Code);
bool HasEntrust(IHoldBasketList& Book, std::string_view Code, std::string_view EntrustNo, bool IsFutures);
// Copies of the open orders of a held basket or a hold item.
std::vector<Ref<IEntrustItem>> OpenEntrustsOf(IInterface* Owner, TArbSide Direct);
// Stock orders stuck at a price limit do not count. Open futures orders become the basket's cancel list.
bool NoteOpenEntrusts(IHoldBasket& HoldBasket, TArbSide Direct, TLeg Which);

// Of the selected members, at their previous close.
Currency SuspendedValue(IBasketExt& Live);

} // namespace Vantrel::Basis::Queries
