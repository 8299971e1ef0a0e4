/*
 * Looks names up in the shared security list and notes the numbers of opened functions.
 */
#include "uSimBizContnr.h"

#include "uCodeTables.h"

namespace Vantrel::Sim {

void TBizContnr::OpenFunction(int FunctionNo, int) {
    FOpened.Update([&](auto& Opened) { Opened.push_back(FunctionNo); });
}

std::optional<TSecurityNameRec> TBizContnr::GetSecurityName(const TCodeRecord& Key) {
    const auto Security = FSecurities->Find(Key.CodeText());
    // The code alone is not enough: a security of another market class is treated as not found.
    if (!Security || MarketClassOfKind(Security->Kind) != MarketClassOfKind(Key.Kind))
        return std::nullopt;
    TSecurityNameRec Rec;
    // The list keeps names in UTF-8, the record in GBK.
    SetFieldText(Rec.Name, Utf8ToGbk(Security->Name));
    return Rec;
}

std::string TBizContnr::GetCodeName(std::string_view Code) {
    const auto Security = FSecurities->Find(Code);
    return Security ? Security->Name : std::string();
}

} // namespace Vantrel::Sim
