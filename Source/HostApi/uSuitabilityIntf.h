// What the host knows of an investor's risk evaluation, and the brokerage's rules for acting on it. The codes
// are the host's texts and are compared exactly.
#pragma once

#include "uInterfaces.h"

#include <string>
#include <string_view>

namespace Vantrel {

struct TEvaluation {
    std::string Status;
    std::string RiskClass;
    std::string Expired;      // "1" once the evaluation has run out
    std::string DaysToExpiry; // above "0" while it is about to
    std::string PreviousRiskClass;
    int FunctionNo = 0; // the host's evaluation window
    bool IsDue = false;
    std::string Prompt; // tells the user that it is due
};

class ISuitabilityRule : public virtual IInterface {
public:
    virtual std::string GetAction() = 0;
    virtual std::string GetPrompt() = 0;
    virtual std::string GetNextStep() = 0;
    // Empty when the rule has no follow-up of that code.
    virtual Ref<ISuitabilityRule> FindFollowUp(std::string_view Code) = 0;
};

class ISuitabilityRules : public virtual IInterface {
public:
    // The host's evaluation window.
    virtual int GetFunctionNo() = 0;
    // When an evaluation can be taken, as "hh:mm|hh:mm"; empty for any time.
    virtual std::string GetTimeWindow() = 0;
    virtual Ref<ISuitabilityRule> FindRule(std::string_view Code) = 0;
    // "1" when an evaluation that is under review has a rule of its own.
    virtual std::string GetReviewFlag() = 0;
};

} // namespace Vantrel
