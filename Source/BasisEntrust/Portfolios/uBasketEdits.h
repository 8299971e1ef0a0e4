// What the dialogs do to a stored basket while its quotes flow. Main thread only.
//
// Every edit keeps the market value equal to the cash plus each member's amount at that member's own price, and
// writes the members that it touches to their elements. A save at any moment therefore holds a market value
// that the first quotes after a restart carry on from.
#pragma once

#include "uBasketIntf.h"
#include "uSync.h"

#include <optional>

namespace Vantrel::Basis {

// Keeps quotes and saves away from all stored baskets for a scope: their lock, then the save guard. Show no
// message and process none while it lasts.
class TBasketChange {
public:
    explicit TBasketChange(IBasket& Basket);

private:
    TLockGuard FBaskets;
    std::scoped_lock<TCriticalSection> FSaves;
};

// A member as the trader enters it.
struct TMemberEntry {
    std::string Code;
    std::string Name;
    std::optional<Currency> WeightRate; // percent; empty when left blank
    int Amount = 0;
    Currency Price{}; // 0 without a quote
    TQuoteState Status = TQuoteState::Normal;
};

TStrings BasketNames(IBasketList& List);

void RegisterBasketQuotes(IBasket& Basket);
// Ends the basket's quotes and writes its members to their elements.
void SaveBasketItems(IBasket& Basket);

// The last price, or the previous close of a stock that has not traded.
Currency GetLastPrice(const TQuoteRec& Rec);

// Replaces the members by those of a basket text file. Tells the user what is wrong with the file.
bool ImportBasketFile(IBasket& Basket, const std::string& FileName);

void SetBasketCash(IBasket& Basket, Currency Cash);

// These four keep the basket's quote registrations in step. AddMember answers null for a code that is there.
Ref<IBasketItem> AddMember(IBasket& Basket, const TMemberEntry& Entry);
void ModifyMember(IBasket& Basket, IBasketItem& Member, const TMemberEntry& Entry);
// The entry, whose code is another one, is added to the member of that code if there is one. Answers that
// member.
Ref<IBasketItem> SubstituteMember(IBasket& Basket, IBasketItem& Old, const TMemberEntry& Entry);
void DeleteMember(IBasket& Basket, IBasketItem& Member);

// Derives whichever of amount and weight the member lacks from the other, once the prices are known. A figure
// beyond its type stays 0.
void CompleteMember(IBasket& Basket, IBasketItem& Member);

} // namespace Vantrel::Basis
