// Baskets as short texts and sums, for tests that compare whole baskets.
#pragma once

#include "uBasketIntf.h"
#include "uFormat.h"

namespace Vantrel::Basis {

// Each member as "code amount weight".
inline TStrings MemberLines(IBasket& Basket) {
    TStrings Lines;
    for (const auto& Member : Basket.GetMembers())
        Lines.push_back(Format("%s %d %.2f", Member->GetCode(), Member->GetAmount(), Member->GetWeightRate()));
    return Lines;
}

// What the market value has to be, by the document alone.
inline Currency StoredValue(IBasket& Basket) {
    Currency Value = Basket.GetBasketBalance();
    for (int Index = 0; Index < Basket.GetCount(); ++Index) {
        const auto Element = Basket.Items(Index);
        Value += StrToCurr(Element->GetValue("Price")) * StrToInt(Element->GetValue("Amount"));
    }
    return Value;
}

} // namespace Vantrel::Basis
