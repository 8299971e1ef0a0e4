/*
 * Decides whether an investor may use a frame. The account's evaluation and the time of day are
 * turned into a rule code, and that rule's action either decides or names a follow-up, which is
 * walked until one decides. CheckRiskLevel fills FRules before it calls RiskPrompt, and
 * RunRiskAction relies on that. ForceEvaluation stands apart and needs no rules.
 */
#include "uSuitability.h"

#include "uBasisCommon.h"
#include "uHostEntries.h"
#include "uSystemFunc.h"

#include <algorithm>

namespace Vantrel {
namespace {

constexpr std::string_view On = "1";

namespace Status {
constexpr std::string_view NotTaken = "1";
constexpr std::string_view Taken = "2";
constexpr std::string_view UnderReview = "3";
constexpr std::string_view Unavailable = "4";
} // namespace Status

namespace Action {
constexpr std::string_view Allow = "0";
constexpr std::string_view Refuse = "1";
constexpr std::string_view Prompt = "2";
constexpr std::string_view Evaluate = "4";
} // namespace Action

constexpr std::string_view SuitableClasses[] = {"1", "2", "3", "4"};
constexpr std::string_view UnsuitableClass = "5";

void OpenRiskFunction(int FunctionNo) {
    if (const auto BizContnr = TBizContnrEntry::Instance().BizContnrIntf())
        BizContnr->OpenFunction(FunctionNo, 0);
}

} // namespace

bool OutsideTimeRange(std::string_view Window, std::string_view Now) {
    TStrings Ends = Split(Window, '|');
    // Makes both ends exist even when the separator is missing. The second is then empty, and as
    // no text sorts before an empty one, every time counts as outside.
    Ends.resize(2);
    // Compared as text, which follows the clock only while hours have two digits. With
    // "09:00|15:00", 09:00 and 15:00 are outside and 09:01 is inside.
    return Now <= Ends[0] || Now >= Ends[1];
}

std::string SuitabilityRuleKey(const TEvaluation& Evaluation, bool OutsideHours, bool ReviewHasRule) {
    const std::string& Current = Evaluation.Status;
    const bool Expired = Evaluation.Expired == On;
    // A text comparison: an empty value, "0" and a negative number such as "-3" all give false,
    // "5" gives true.
    const bool Expiring = Evaluation.DaysToExpiry > "0";

    // Expired outranks expiring. Status "2" with five days left gives "60", and "50" once it has
    // expired.
    if ((Current == Status::NotTaken || Current == Status::Unavailable) && (Expired || Expiring))
        return Expired ? "10" : "20";
    if (Current == Status::Taken && (Expired || Expiring))
        return Expired ? "50" : "60";
    if (Current == Status::UnderReview && ReviewHasRule)
        return "30";
    // Outside hours, "1" is looked up as "4". Every other status is its own key, also "3" when the
    // review has no rule.
    return Current == Status::NotTaken && OutsideHours ? std::string(Status::Unavailable) : Current;
}

TSuitability::TSuitability(Ref<IFrameParams> FrameParams, Ref<IAccount> Account)
    : FFrameParams(std::move(FrameParams)), FAccount(std::move(Account)),
      FAccountParams(FAccount ? FAccount->GetParamObj() : nullptr) {}

std::string TSuitability::FrameSetting(std::string_view Name) const {
    return FFrameParams ? FFrameParams->GetValue(Name) : std::string();
}

std::string TSuitability::AccountSetting(std::string_view Name) const {
    return FAccountParams ? FAccountParams->GetValue(Name) : std::string();
}

std::string TSuitability::Setting(std::string_view Name) const {
    const std::string Value = FrameSetting(Name);
    return Value.empty() ? AccountSetting(Name) : Value;
}

bool TSuitability::ForceEvaluation() {
    if (Setting("ForcedEvaluation") != On)
        return false;
    // Without an account nothing proves that the evaluation was done, so the answer is the strict
    // one, though no window is opened.
    if (!FAccount)
        return true;
    const TEvaluation Evaluation = FAccount->GetEvaluation();
    if (Evaluation.IsDue) {
        ShowMessageBox(TMessageKind::Information, Evaluation.Prompt, 0, "现在就去");
        OpenRiskFunction(Evaluation.FunctionNo);
    }
    return Evaluation.IsDue;
}

bool TSuitability::CheckRiskLevel() {
    if (Setting("CheckRiskLevel").empty())
        return true;
    if (!FAccount)
        return false;
    const TEvaluation Evaluation = FAccount->GetEvaluation();
    // Tested before the unsuitable class, so the frame's CheckRiskLevelNO lets class "5" pass too.
    if (std::count(std::begin(SuitableClasses), std::end(SuitableClasses), Evaluation.RiskClass) > 0 ||
        FrameSetting("CheckRiskLevelNO") == On)
        return true;
    if (Evaluation.RiskClass == UnsuitableClass)
        return false;
    FRules = FAccountParams ? FAccountParams->GetSuitabilityRules() : nullptr;
    if (!FRules)
        return true;

    MigrateOldRiskLevel(Evaluation);
    const std::string Hours = FRules->GetTimeWindow();
    const bool OutsideHours =
        !Hours.empty() && OutsideTimeRange(Hours, TBasisCommon::FormatServerTime("hh:MM"));
    // The evaluation is fetched anew because MigrateOldRiskLevel may just have changed its status;
    // the copy above would still hold the old one.
    return RiskPrompt(FRules->FindRule(
        SuitabilityRuleKey(FAccount->GetEvaluation(), OutsideHours, FRules->GetReviewFlag() == On)));
}

void TSuitability::MigrateOldRiskLevel(const TEvaluation& Evaluation) {
    const std::string Accepted = AccountSetting("OldRiskLevelDef");
    if (Accepted.empty())
        return;
    // The added commas make only whole entries match: "3" is found in "2,3" but not in "13,4".
    const bool Listed =
        ("," + Accepted + ",").find("," + Evaluation.PreviousRiskClass + ",") != std::string::npos;
    FAccount->SetEvaluationStatus(Listed ? Status::Taken : Status::Unavailable);
}

// Every follow-up is one of the first rule's. A chain that comes back to a code can never decide, so it
// refuses.
bool TSuitability::RiskPrompt(const Ref<ISuitabilityRule>& First) {
    TStrings Followed;
    // Runs until a rule decides or no follow-up is found, and the latter allows, as does a null
    // First. For example, action "7" leads to First's follow-up "7"; if that one prompts and its
    // next step is "0", the answer is true.
    for (auto Rule = First; Rule; Rule = First->FindFollowUp(Followed.back())) {
        std::string Code = Rule->GetAction();
        if (Code == Action::Prompt) {
            Inform(Rule->GetPrompt());
            Code = Rule->GetNextStep();
        }
        if (const auto Decision = RunRiskAction(Code))
            return *Decision;
        if (std::count(Followed.begin(), Followed.end(), Code) > 0)
            return false;
        Followed.push_back(Code);
    }
    return true;
}

std::optional<bool> TSuitability::RunRiskAction(std::string_view Code) {
    // Sending the investor to the evaluation also refuses, since the code is not Allow; the frame
    // has to be opened again afterwards.
    if (Code == Action::Evaluate)
        OpenRiskFunction(FRules->GetFunctionNo());
    else if (Code != Action::Allow && Code != Action::Refuse)
        return std::nullopt;
    return Code == Action::Allow;
}

} // namespace Vantrel
