/*
 * Builds the text of the question from the controller's plan, one line for each leg that has
 * something to place, and puts it to the trader. An empty text means an empty plan and skips the
 * dialog.
 */
#include "uReEntrustQuestion.h"

#include "uFormat.h"
#include "uSystemFunc.h"

namespace Vantrel::Bond {
namespace {

// Joins the reasons behind the leg's total; a part of 0 is left out.
std::string LegLine(std::string_view Caption, const TReEntrustLeg& Leg, std::string_view Unit) {
    TStrings Parts;
    if (Leg.Open > 0)
        Parts.push_back(Format("待撤挂单%d%s", Leg.Open, Unit));
    // Cancelled includes the earlier days' remainder: 30 cancelled with 10 earlier reads as 20
    // cancelled today and 10 left from before.
    if (Leg.Cancelled > Leg.Earlier)
        Parts.push_back(Format("今日已撤%d%s", Leg.Cancelled - Leg.Earlier, Unit));
    if (Leg.Earlier > 0)
        Parts.push_back(Format("往日未成交%d%s", Leg.Earlier, Unit));
    if (Leg.LotRounding > 0)
        Parts.push_back(Format("补足整手%d%s", Leg.LotRounding, Unit));
    return Format("%s = %s %d%s（%s）%s", Caption, Leg.Code, Leg.Total(), Unit, Join(Parts, "，"), LineBreak);
}

} // namespace

std::string ReEntrustQuestion(const TReEntrustPlan& Plan, std::string_view Action) {
    if (Plan.IsEmpty())
        return {};
    std::string Question;
    if (Plan.Futures.Total() > 0)
        Question += LegLine("期货合约", Plan.Futures, "手");
    if (Plan.Bonds.Total() > 0)
        Question += LegLine("现货代码", Plan.Bonds, "张");
    // One warning serves both legs, so it stands after their lines.
    if (Plan.Futures.Earlier > 0 || Plan.Bonds.Earlier > 0)
        Question += Format("%s往日的委托可能已在程序停止后成交，请先核对账户！%s", LineBreak, LineBreak);
    return Question + Format("%s您确定要进行%s操作吗?", LineBreak, Action);
}

bool ConfirmReEntrust(IVantrelControllor& Controllor, int ArbNo, TArbSide Side, bool CancelFirst,
                      std::string_view Action, const std::optional<TOrderPurpose>& Only) {
    const std::string Question =
        ReEntrustQuestion(Controllor.PlanReEntrust(ArbNo, Side, CancelFirst, Only), Action);
    return Question.empty() || Confirm(Question);
}

} // namespace Vantrel::Bond
