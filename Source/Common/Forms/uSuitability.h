// Whether an investor may use a trading frame, by the account's risk evaluation and the brokerage's rules.
// Main thread only: it may show message boxes and open the host's evaluation window.
#pragma once

#include "uAccountIntf.h"
#include "uLayoutIntf.h"

#include <optional>
#include <string>
#include <string_view>

namespace Vantrel {

class TSuitability {
public:
    // Either may be empty. Without an account a frame is allowed only when no check is configured.
    TSuitability(Ref<IFrameParams> FrameParams, Ref<IAccount> Account);

    // True when an evaluation is due and has to be taken first; the investor is then sent to it.
    bool ForceEvaluation();
    bool CheckRiskLevel();

private:
    // The frame's, or else the account's.
    std::string Setting(std::string_view Name) const;
    std::string FrameSetting(std::string_view Name) const;
    std::string AccountSetting(std::string_view Name) const;

    void MigrateOldRiskLevel(const TEvaluation& Evaluation);
    bool RiskPrompt(const Ref<ISuitabilityRule>& First);
    // Empty for a code that names a follow-up rule.
    std::optional<bool> RunRiskAction(std::string_view Code);

    Ref<IFrameParams> FFrameParams;
    Ref<IAccount> FAccount;
    Ref<IAccountParam> FAccountParams;
    Ref<ISuitabilityRules> FRules;
};

// Window is "hh:mm|hh:mm" and Now is "hh:mm". Both ends lie outside.
bool OutsideTimeRange(std::string_view Window, std::string_view Now);

// The code of the rule that applies to an evaluation.
std::string SuitabilityRuleKey(const TEvaluation& Evaluation, bool OutsideHours, bool ReviewHasRule);

} // namespace Vantrel
