/*
 * Turns the account's texts and the parameter list into the settings that a controller keeps at
 * hand.
 */
#include "uPairSettings.h"

#include <algorithm>

namespace Vantrel::Basis {

TLevelRatios ParseLevelRatios(std::string_view Text) {
    constexpr Currency Whole = 1;
    const TStrings Levels = SplitLines(ReplaceAll(Text, ";", LineBreak));
    TLevelRatios Ratios = WholeLevels;
    // Surplus entries are ignored, and levels that the text does not reach keep their value from
    // WholeLevels. "0.5;2;x" starts with 0.5, 1 and 1.
    for (std::size_t Level = 0; Level < std::min(Levels.size(), Ratios.size()); ++Level)
        Ratios[Level] = std::min(StrToCurrDef(Levels[Level], Whole), Whole);
    return Ratios;
}

void TPairSettings::LoadFromAccount(IAccountParam& Account) {
    FutuCodeCount = StrToIntDef(Account.GetValue("FutuCodeCount"));
    FutuBasisCount = StrToIntDef(Account.GetValue("FutuBasisCount"));
    // On unless the account says "0", while the two flags below are off unless it says "1".
    FutuCheckHQInfo = Account.GetValue("FutuCheckHQInfo") != "0";
    FutuLevelMsgOut = Account.GetValue("FutuLevelMsgOut") == "1";
    FutuLogExcept = Account.GetValue("FutuLogExcept") == "1";
}

void TPairSettings::LoadFromParams(IBasisOtherParamList& Params) {
    OpenAmountSSWR = Params.GetOpenAmountSSWR();
    ImpactExceptPoint = Params.GetImpactExceptPoint();
    HedgeType = HedgeTypeOf(Params.GetUseHedgeType());
}

} // namespace Vantrel::Basis
