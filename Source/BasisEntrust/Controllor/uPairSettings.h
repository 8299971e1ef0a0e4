// The settings and counters that a controller keeps at hand. Each is whole, and any thread may use it.
#pragma once

#include "uAccountIntf.h"
#include "uBasisControllorIntf.h"
#include "uSync.h"

#include <array>

namespace Vantrel::Basis {

// A level without a number is 1, and none exceeds 1.
TLevelRatios ParseLevelRatios(std::string_view Text);

struct TPairSettings {
    void LoadFromAccount(IAccountParam& Account);
    void LoadFromParams(IBasisOtherParamList& Params);

    TRelaxed<int> FutuCodeCount;
    TRelaxed<int> FutuBasisCount;
    TRelaxed<bool> FutuCheckHQInfo{true};
    TRelaxed<bool> FutuLevelMsgOut;
    TRelaxed<bool> FutuLogExcept;

    TGuarded<TLevelRatios> LevelRatios{WholeLevels};
    TRelaxed<bool> OpenAmountSSWR;
    TRelaxed<Currency> ImpactExceptPoint;
    TRelaxed<THedgeType> HedgeType;

    TRelaxed<bool> EntrustListFlag;
};

struct TDirectionState {
    TRelaxed<int> OrderCount;
    TRelaxed<int> ArbNoCounter;
    TRelaxed<bool> QuoteOK{true};
};

struct TWorkCounter {
    TRelaxed<int> Count;
    TRelaxed<int> MSecs;
};

} // namespace Vantrel::Basis
