/*
 * Finds or makes the controller of an account pair, remembers the current one and forgets a pair
 * on release. The list and the current choice hold separate references, so ReleaseControllor and
 * ShutDown must clear both.
 */
#include "uVantrelCList.h"

#include "uDBModule.h"
#include "uDialogs.h"
#include "uVantrelControllor.h"

namespace Vantrel::Bond {

Ref<IVantrelCList> VantrelCList() {
    return &TSingleton::Instance<TVantrelCList>();
}

Ref<IVantrelControllor> TVantrelCList::GetControllor(std::string_view FutuAccountID,
                                                     std::string_view StockAccountID) {
    // Held over search, making and adding, so that a pair cannot be listed twice. The inner calls
    // take the same re-entrant lock again.
    const std::scoped_lock Guard(ListLock());
    auto Controllor =
        FindIf([&](const auto& Known) { return Known->SameAccounts(FutuAccountID, StockAccountID); });
    if (!Controllor) {
        const int BasisNo = GetDBModule().GetBasisNo(FutuAccountID, StockAccountID);
        Controllor = Make<TVantrelControllor>(BasisNo, FutuAccountID, StockAccountID);
        Add(Controllor);
    }
    return Controllor;
}

bool TVantrelCList::SelectCurControllor() {
    const auto Dialog = FindDialog<IAccountDialog>();
    const auto Pair = Dialog ? Dialog->ChooseAccounts() : std::nullopt;
    // A dialog that is missing or cancelled leaves the current controller as it was.
    if (Pair)
        FCurControllor = GetControllor(Pair->FutureID, Pair->FundID);
    return Pair.has_value();
}

// The pair's number stands for its two identifiers, and is there even when the host has given the accounts up.
void TVantrelCList::ReleaseControllor(IVantrelControllor* Controllor) {
    if (!Controllor)
        return;
    // Compares numbers, not pointers; FCurControllor may be null here.
    const auto IsPair = [BasisNo = Controllor->GetBasisNo()](const Ref<IVantrelControllor>& Known) {
        return Known && Known->GetBasisNo() == BasisNo;
    };
    const auto Listed = FindIf(IsPair);
    if (!Listed)
        return;
    if (IsPair(FCurControllor))
        FCurControllor = nullptr;
    Remove(Listed);
}

void TVantrelCList::ShutDown() {
    FCurControllor = nullptr;
    Clear();
}

} // namespace Vantrel::Bond
