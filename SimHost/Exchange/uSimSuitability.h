// A brokerage's suitability rules, made from plain values.
#pragma once

#include "uSuitabilityIntf.h"

#include <vector>

namespace Vantrel::Sim {

struct TRule {
    std::string Code;
    std::string Action;
    std::string Prompt{};
    std::string NextStep{};
    std::vector<TRule> FollowUps{};
};

struct TRuleSet {
    std::vector<TRule> Rules{};
    int FunctionNo = 0;
    std::string TimeWindow{};
    std::string ReviewFlag{};
};

Ref<ISuitabilityRules> NewSuitabilityRules(TRuleSet Rules);

} // namespace Vantrel::Sim
