// Which of the host's accounts can be paired for basis trading.
#pragma once

#include "uAccountIntf.h"

namespace Vantrel {

// None for an account without parameters.
inline TAccountKind KindOf(IAccount& Account) {
    const auto Params = Account.GetParamObj();
    return Params ? Params->GetAccountKind() : TAccountKind::None;
}

// Accounts with the kind text "GYH" take no part.
inline bool CanBePaired(IAccount& Account) {
    return Account.IsLoggedIn() && Account.GetKindText() != "GYH";
}

} // namespace Vantrel
