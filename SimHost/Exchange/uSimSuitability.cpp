/*
 * Serves a brokerage's suitability rules through the platform's interfaces from plain values.
 * NewSuitabilityRules moves the whole set into one read-only object, and lookups by code, there or
 * among a rule's follow-ups, go through FindIn. It wraps a copy of the rule it finds, follow-ups
 * included, so a rule object stays usable after the set it came from is gone.
 */
#include "uSimSuitability.h"

#include <algorithm>

namespace Vantrel::Sim {
namespace {

// Declared ahead because TSuitabilityRule calls it, while its body needs that class complete.
Ref<ISuitabilityRule> FindIn(const std::vector<TRule>& Rules, std::string_view Code);

class TSuitabilityRule : public TInterfacedObject, public virtual ISuitabilityRule {
public:
    explicit TSuitabilityRule(TRule Rule) : FRule(std::move(Rule)) {}

    std::string GetAction() override { return FRule.Action; }
    std::string GetPrompt() override { return FRule.Prompt; }
    std::string GetNextStep() override { return FRule.NextStep; }
    Ref<ISuitabilityRule> FindFollowUp(std::string_view Code) override { return FindIn(FRule.FollowUps, Code); }

private:
    const TRule FRule;
};

class TSuitabilityRules : public TInterfacedObject, public virtual ISuitabilityRules {
public:
    explicit TSuitabilityRules(TRuleSet Set) : FSet(std::move(Set)) {}

    int GetFunctionNo() override { return FSet.FunctionNo; }
    std::string GetTimeWindow() override { return FSet.TimeWindow; }
    Ref<ISuitabilityRule> FindRule(std::string_view Code) override { return FindIn(FSet.Rules, Code); }
    std::string GetReviewFlag() override { return FSet.ReviewFlag; }

private:
    const TRuleSet FSet;
};

// The first of several rules with the same code wins; an unknown code gives null.
Ref<ISuitabilityRule> FindIn(const std::vector<TRule>& Rules, std::string_view Code) {
    const auto Found = std::ranges::find(Rules, Code, &TRule::Code);
    return Found == Rules.end() ? nullptr : Make<TSuitabilityRule>(*Found);
}

} // namespace

Ref<ISuitabilityRules> NewSuitabilityRules(TRuleSet Rules) {
    return Make<TSuitabilityRules>(std::move(Rules));
}

} // namespace Vantrel::Sim
