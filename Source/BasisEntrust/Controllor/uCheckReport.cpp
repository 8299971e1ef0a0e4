/*
 * Judges the facts of a planned order and collects the findings in a TReport, which holds the info
 * lines, the warning lines and two flag characters that start as "00". ReportOpening and
 * ReportClosing run the checks that fit the chosen legs, and the order of those calls is the order
 * of the lines the trader reads. ReportFutuBail reuses the same futures limits but returns only
 * short texts. A fact that is absent, such as unknown funds or an unset limit, switches its check
 * off instead of raising a warning.
 */
#include "uCheckReport.h"

#include "uLegChecks.h"
#include "uMath.h"
#include "uOrderPrice.h"
#include "uSystemFunc.h"

#include <algorithm>

namespace Vantrel::Basis {
namespace {

// The stocks' value and the estimated fees.
constexpr Currency WithFees = 1.01_cur;

// Selects which character of the result's flags a warning sets. None adds the text and leaves the
// flags alone.
enum class TFlag { None, First, Second };

class TReport {
public:
    void Inform(std::string_view Line) { FResult.Info.append(Line).append(LineBreak); }
    void Warn(TFlag Flag, std::string_view Line) { WarnLines(Flag, std::string(Line).append(LineBreak)); }
    // Takes lines that already end in a break. Empty input changes nothing, not even the flag, so
    // callers may pass an optional text unchecked. Flags are set and not reset: a Second warning
    // turns "00" into "01", and a later First one makes it "11".
    void WarnLines(TFlag Flag, std::string_view Lines) {
        FResult.Warnings.append(Lines);
        if (Flag != TFlag::None && !Lines.empty())
            FResult.Flags[Flag == TFlag::First ? 0 : 1] = '1';
    }

    const TCheckResult& Result() const { return FResult; }

private:
    TCheckResult FResult{{}, {}, "00"};
};

// The account's after the order; 0 when the equity is unknown.
Currency RiskRatio(const TFuturesFacts& Facts) {
    if (!Facts.Funds || Facts.Funds->Rights == 0)
        return 0;
    // With 300,000 of margin in use, 100,000 for the new order and an equity of 1,000,000, the
    // ratio is 40 percent.
    return (Facts.Funds->Bail + Facts.Margin).MulDiv(WholePercent, Facts.Funds->Rights);
}

bool ExceedsHoldLimit(const TFuturesFacts& Facts) {
    return Facts.Position > Facts.HoldLimit;
}

// Unknown funds count as sufficient. The reserve has to stay free on top of the margin: 90,000 +
// 20,000 exceeds an available 100,000, while a sum of exactly 100,000 passes.
bool LacksFunds(const TFuturesFacts& Facts) {
    return Facts.Funds && Facts.Margin + Facts.LeaveBalance > Facts.Funds->Enable;
}

// An unknown equity makes the ratio 0, which cannot exceed a positive limit, so no warning comes
// from missing account data.
bool ExceedsRiskLimit(const TFuturesFacts& Facts) {
    return Facts.MaxRiskRatio > 0 && RiskRatio(Facts) > Facts.MaxRiskRatio;
}

// As a percentage of the contracts' value at the index. Empty for no value, and without an index price.
std::optional<Currency> ShareOfIndex(Currency Value, const TContractFigures& Contract, Currency Contracts) {
    // At an index of 4,000, a multiplier of 300 and 2 contracts the whole is 2,400,000, so a value
    // of 24,000 is a share of 1 percent.
    const Currency Whole = Contract.IndexPrice * Contract.Multiplier * Contracts;
    // Zero contracts end here too, which keeps the division below from meeting a zero divisor.
    if (Value <= 0 || Whole <= 0)
        return std::nullopt;
    return Value.MulDiv(WholePercent, Whole);
}

void CheckMarket(TReport& Report, const TOrderFacts& Facts, std::string_view QuoteWarning) {
    Report.WarnLines(TFlag::First, Facts.TimeWarning);
    if (!Facts.QuoteOK)
        Report.Warn(TFlag::First, QuoteWarning);
}

void CheckMissingShare(TReport& Report, const TOrderFacts& Facts, Currency Contracts) {
    const auto Share = ShareOfIndex(Facts.Value.Missing, Facts.Contract, Contracts);
    if (Facts.ExceptRatio <= 0 || !Share)
        return;
    // The share itself is shown among the warnings without a flag. The flag comes from the next
    // check: under a limit of 2, a share of 1.5 gives this line alone, and 2.5 gives both lines
    // and the first flag.
    Report.Warn(TFlag::None, Format("异常市值比例：%.2f%%", *Share));
    if (*Share > Facts.ExceptRatio)
        Report.Warn(TFlag::First, Format("异常市值比例超出设定值：%g%%！", Facts.ExceptRatio));
}

// With a ratio set, members that are not ordered in full are judged by their value instead.
TFlag UnlessRatioSet(const TOrderFacts& Facts, TFlag Flag) {
    return Facts.ExceptRatio == 0 ? Flag : TFlag::None;
}

void DescribeOpenStocks(TReport& Report, const TOpenFacts& Facts, Currency Contracts) {
    // Converts yuan to index points, so that the basket can be compared with the index.
    const Currency Points = Facts.Value.Ordered / Facts.Contract.Multiplier;
    if (HasStocks(Facts.Mode))
        Report.Inform(Format("现货市值：%.2f(%.2f点)", Facts.Value.Ordered, Points));
    const auto Blocked = ShareOfIndex(Facts.Value.Blocked, Facts.Contract, Contracts);
    if (Facts.Mode == TLeg::Both && Blocked)
        Report.Inform(Format("停涨比例：%.2f%%", *Blocked));
    // Points per contract less the index. Stocks for 2,430,000 at a multiplier of 300 are 8,100
    // points; over 2 contracts that is 4,050, or 50 points above an index of 4,000. Contracts must
    // not be 0 here, which ReportOpening ensures.
    Report.Inform(Format("跟踪偏差：%.2f点", Points / Contracts - Facts.Contract.IndexPrice));
}

void CheckOpenFutures(TReport& Report, const TFuturesFacts& Facts) {
    Report.Inform(Format("新增期货保证金：%.2f", Facts.Margin));
    Report.Inform(Format("建仓后风险率：%.2f%%", RiskRatio(Facts)));
    // The line on the funds below says what the exchange's words would, with the figures. At market it counts
    // no margin, and the exchange's words stand.
    if (!Facts.Refusal.empty() && !(Facts.Refusal == NoFundsText && LacksFunds(Facts)))
        Report.Warn(TFlag::First, Facts.Refusal);
    if (ExceedsHoldLimit(Facts))
        Report.Warn(TFlag::First,
                    Format("期货下单后，期货持仓%d将会超出单边持仓限额%d！", Facts.Position, Facts.HoldLimit));
    if (Facts.Funds && LacksFunds(Facts))
        Report.Warn(TFlag::First, Format("期货账户可用资金不足：新增期货保证金 + 预留资金%f大于可用资金%f！",
                                         Facts.Margin + Facts.LeaveBalance, Facts.Funds->Enable));
    if (ExceedsRiskLimit(Facts))
        Report.Warn(TFlag::First,
                    Format("风险率%f超过设定最大风险率%f！", RiskRatio(Facts), Facts.MaxRiskRatio));
}

void CheckOpenStocks(TReport& Report, const TOpenFacts& Facts, Currency Contracts) {
    // The money must cover the stocks plus one percent: an order for 1,000,000 needs 1,010,000.
    // Unknown funds skip the check.
    if (Facts.StockFunds && *Facts.StockFunds < Facts.Value.Ordered * WithFees)
        Report.Warn(TFlag::First, "现货账户可用资金不足：现货市值+预估费用大于可用资金！");
    CheckMissingShare(Report, Facts, Contracts);
    // With nothing selected, the list of codes with a zero amount is left out, and the missing
    // selection is the one thing reported.
    if (!Facts.HasSelection)
        Report.Warn(TFlag::First,
                    Facts.Mode == TLeg::Spot ? "现货建仓没有选中现货代码！" : "双边建仓没有选中现货代码！");
    else if (!Facts.Value.MissingCodes.empty())
        Report.Warn(UnlessRatioSet(Facts, TFlag::First),
                    "存在建仓委托量为零的代码:" + Facts.Value.MissingCodes);
}

void CheckCloseContract(TReport& Report, const TCloseFacts& Facts, std::int64_t Closable) {
    const TContractFigures& Contract = Facts.Contract;
    // The index value of the contracts that remain after the close, which the remaining stocks are
    // compared with.
    const Currency StillHedged = Contract.IndexPrice * Contract.Multiplier * (Facts.HeldContracts - Closable);
    // Example at an index of 4,000 and a multiplier of 300: 3 contracts held and 1 closed leave
    // 2,400,000 hedged. Stocks of 3,650,000 less 1,220,000 sold leave 2,430,000. The 30,000 left
    // over are 100 points of exposure.
    const Currency Exposure = (Facts.SpotValue - Facts.Value.Ordered - StillHedged) / Contract.Multiplier;
    Report.Inform(Format("平仓后敞口：%.2f点", Exposure));
    // The reverse of the opening check: closing buys the futures back, so a premium above the
    // limit is the unfavourable side.
    if (Facts.BasisLimit && Contract.Premium > *Facts.BasisLimit)
        Report.Warn(TFlag::Second,
                    Format("当前基差%f大于最大平仓基差%f！", Contract.Premium, *Facts.BasisLimit));
    if (HasFutures(Facts.Mode) && Facts.Contracts > Facts.FreeContracts)
        Report.Warn(TFlag::Second, Format("期货合约的委托手数%d大于套利持仓数%d", Facts.Contracts.Trunc(),
                                          Facts.FreeContracts));
    // The host sells the basket first: a buy-back that the exchange refuses would leave the stocks sold alone.
    if (HasFutures(Facts.Mode) && !Facts.BuyBackRefusal.empty())
        Report.Warn(TFlag::First, Facts.BuyBackRefusal);
}

void CheckCloseStocks(TReport& Report, const TCloseFacts& Facts, std::int64_t Closable) {
    const TOrderValue& Value = Facts.Value;
    Report.Inform(Format("现货市值：%.2f元", Value.Ordered));
    // With no closable contract there is nothing to measure against, so this line and the missing
    // share below are dropped.
    if (const auto Blocked = ShareOfIndex(Value.Blocked, Facts.Contract, Closable))
        Report.Inform(Format("停跌比例：%.2f%%", *Blocked));
    CheckMissingShare(Report, Facts, Closable);

    // At most one of the three findings is reported, the gravest first. Unlike in an opening,
    // codes with a zero amount set the second flag, and neither they nor the short ones set a flag
    // once a ratio is configured.
    if (!Facts.HasSelection)
        Report.Warn(TFlag::First,
                    Facts.Mode == TLeg::Spot ? "现货平仓没有选中现货代码！" : "双边平仓没有选中现货代码！！");
    else if (!Value.MissingCodes.empty())
        Report.Warn(UnlessRatioSet(Facts, TFlag::Second), "存在平仓委托量为零的代码:" + Value.MissingCodes);
    else if (!Value.ShortCodes.empty())
        Report.Warn(UnlessRatioSet(Facts, TFlag::Second),
                    "平仓存在平仓委托量小于目标委托量的代码，可用数量不足:" + Value.ShortCodes);
}

} // namespace

TCheckResult ReportOpening(const TOpenFacts& Facts) {
    // Stocks that are bought without futures are measured against one contract.
    const Currency Contracts = std::max<Currency>(Facts.Contracts, 1);
    TReport Report;
    DescribeOpenStocks(Report, Facts, Contracts);
    CheckMarket(Report, Facts, "建仓行情存在异常！");
    if (Facts.BasisLimit && Facts.Contract.Premium < *Facts.BasisLimit)
        Report.Warn(TFlag::Second,
                    Format("当前基差%f小于最小建仓基差%f！", Facts.Contract.Premium, *Facts.BasisLimit));
    if (HasFutures(Facts.Mode))
        CheckOpenFutures(Report, Facts.Futures);
    if (HasStocks(Facts.Mode))
        CheckOpenStocks(Report, Facts, Contracts);
    return Report.Result();
}

TCheckResult ReportClosing(const TCloseFacts& Facts) {
    // Whole contracts that can really be closed: with 2 free and 3.7 asked it is 2, with 5 free
    // and 2.7 asked it is 2 as well.
    const std::int64_t Closable = std::min<std::int64_t>(Facts.FreeContracts, Facts.Contracts.Floor());
    TReport Report;
    CheckMarket(Report, Facts, "平仓行情存在异常！");
    // Without a monitored contract there is no premium or hedge to judge, so the exposure and
    // basis checks are skipped. The stock checks still work, as they need just the index price and
    // the multiplier.
    if (Facts.IsMonitored)
        CheckCloseContract(Report, Facts, Closable);
    if (HasStocks(Facts.Mode))
        CheckCloseStocks(Report, Facts, Closable);
    return Report.Result();
}

// Shares its conditions with CheckOpenFutures, so both agree on when a limit is broken.
// Facts.Refusal is not looked at here, and an empty result means that none of the three limits is
// exceeded.
std::string ReportFutuBail(const TFuturesFacts& Facts) {
    TReport Report;
    if (ExceedsHoldLimit(Facts))
        Report.Warn(TFlag::None, "期货下单后，期货持仓将会超出单边持仓限额！");
    if (LacksFunds(Facts))
        Report.Warn(TFlag::None, "期货账户可用资金不足：新增期货保证金 + 预留资金大于可用资金！");
    if (ExceedsRiskLimit(Facts))
        Report.Warn(TFlag::None, "风险率超过设定最大风险率！");
    return Report.Result().Warnings;
}

} // namespace Vantrel::Basis
