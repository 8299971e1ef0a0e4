/*
 * Reaches the basis engine of a running host and puts baskets into it. Controllor looks the
 * controller up by a cached pair of account numbers on each call, and settles the host whenever
 * the answer is another object than last time. StoreBasket and LoadLive go through it, so the
 * first use of either also brings the engine up.
 */
#include "uBasisRig.h"

#include "uFiles.h"
#include "uHostAccounts.h"
#include "uHostEntries.h"

namespace Vantrel::Basis {

std::string TBasisRig::AccountID(TAccountKind Kind) {
    const auto Manager = GetCoreObjectEntry().AccountMngIntf();
    for (int Index = 0; Manager && Index < Manager->GetCount(); ++Index)
        if (const auto Account = Manager->GetAccount(Index); KindOf(*Account) == Kind)
            return Account->GetAccountID();
    throw Exception("The host has no account of that kind");
}

IBasisControllor& TBasisRig::Controllor() {
    if (FPair.FutureID.empty())
        FPair = {AccountID(TAccountKind::Futures), AccountID(TAccountKind::Stock)};
    const auto Controllor = GetBasisCList()->GetControllor(FPair.FutureID, FPair.FundID);
    if (Controllor != FLast) {
        FLast = Controllor;
        Settle();
    }
    return *Controllor;
}

void TBasisRig::RestartUnsaved(TDateTime Day) {
    const std::string FileName = BookFileName();
    // The capture reads the file before Restart is entered, so whatever is written to it on the
    // way down is replaced by the earlier text.
    Restart(Day, [&, Saved = ReadFile(FileName)] { WriteFile(FileName, Saved); });
}

Ref<IBasket> TBasisRig::StoreBasket(std::string_view Name, const TMembers& Members) {
    const auto List = Baskets();
    // A second load under the same name replaces the former members instead of adding to them.
    if (const auto Former = List->FindBasket(Name))
        List->RemoveBasket(Former.Get());
    auto Basket = List->CreateBasket(Name);
    Basket->SetIndexNum(1);
    for (const auto& [Code, Amount] : Members) {
        const auto Security = Market().FindSecurity(Code);
        // A code the market does not know is still added, with the code as its name.
        Basket->AddItem(Code, Security ? Security->Name : Code, Amount, 0);
    }
    return Basket;
}

Ref<IBasketExt> TBasisRig::LoadLive(TArbSide Direct, const TMembers& Members, Currency Multiples,
                                    std::string_view FutuCode) {
    const bool Opens = Direct == TArbSide::Open;
    auto Basket = Live(Direct);
    Basket->ChangeBasket(StoreBasket(Opens ? "open" : "close", Members).Get(), FutuCode);
    Settle();
    Basket->SetPriceType(Opens ? TPriceKind::Ask1 : TPriceKind::Bid1);
    Basket->SetMultiples(Multiples);
    Settle();
    return Basket;
}

} // namespace Vantrel::Basis
