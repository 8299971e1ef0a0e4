/*
 * Holds the check reports of a planned opening or closing, and the trading-hours warnings, to
 * their exact wording and limits. The report tests start from facts that pass, change a few of
 * them and compare what comes back: descriptive lines in Info, findings in Warnings, two
 * characters in Flags. The case tables go through CheckCases, which gives each case its own copy
 * of the sound facts, so the order of cases does not matter. The trading-hours test probes both
 * ends of each span of the day instead.
 */
#include "uCheckReport.h"
#include "uTradingHours.h"

#include <gtest/gtest.h>

#include <functional>

namespace Vantrel::Basis {
namespace {

// Join puts breaks between the texts only, so the last one is appended. An empty list must stay
// empty: a lone break would fail every case that expects no warning.
std::string Lines(const TStrings& Texts) {
    return Texts.empty() ? std::string() : Join(Texts, LineBreak).append(LineBreak);
}

template <class TFacts>
struct TCase {
    std::string_view Name;
    // Works on a private copy, so a change never reaches the next case.
    std::function<void(TFacts&)> Change;
    std::string_view Flags;
    // In the order the report gives them, since they are compared as one joined text.
    TStrings Warnings;
};

// EXPECT rather than ASSERT lets the table run on after a mismatch, and the case name tells which
// row failed.
template <class TFacts, class TReport>
void CheckCases(const TFacts& Sound, TReport Report, const std::vector<TCase<TFacts>>& Cases) {
    for (const auto& Case : Cases) {
        TFacts Facts = Sound;
        Case.Change(Facts);
        const TCheckResult Result = Report(Facts);
        EXPECT_EQ(Result.Warnings, Lines(Case.Warnings)) << Case.Name;
        EXPECT_EQ(Result.Flags, Case.Flags) << Case.Name;
    }
}

// Two contracts on an index of 3500, which makes 2,100,000 yuan. Every limit is just kept.
TOpenFacts SoundOpening() {
    TOpenFacts Facts;
    Facts.Contracts = 2;
    Facts.Contract = {.IndexPrice = 3500, .Premium = 12.5_cur, .MarginRatio = 0.15_cur};
    // At 300 yuan a point this is 7010 points against 7000 for two contracts at 3500, so each
    // contract is off by 5.
    Facts.Value.Ordered = 2'103'000;
    // Equal to the premium: only a basis below the limit is reported.
    Facts.BasisLimit = 12.5_cur;
    // Margin and reserve use up the funds exactly, 316,000 + 100,000 = 416,000, and the risk ratio
    // is (284,000 + 316,000) / 2,000,000 = 30 %. Position already counts the new order.
    Facts.Futures = {.Margin = 316'000,
                     .Position = 10,
                     .Funds = Queries::TFutureFunds{.Enable = 416'000, .Rights = 2'000'000, .Bail = 284'000},
                     .HoldLimit = 10,
                     .LeaveBalance = 100'000,
                     .MaxRiskRatio = 30};
    // The ordered value and one percent for fees: 2,103,000 * 1.01. One yuan less brings the
    // warning.
    Facts.StockFunds = 2'124'030;
    return Facts;
}

// Two of five held contracts, with their share of 5,250,000 yuan in stocks and 3,000 more.
TCloseFacts SoundClosing() {
    TCloseFacts Facts;
    Facts.Contracts = 2;
    Facts.Contract = {.IndexPrice = 3500, .Premium = 4, .MarginRatio = 0.15_cur};
    Facts.Value.Ordered = 2'103'000;
    Facts.BasisLimit = 4;
    Facts.SpotValue = 5'250'000;
    Facts.HeldContracts = 5;
    Facts.FreeContracts = 5;
    return Facts;
}

// Two changes break three limits, as the margin counts twice: 317,000 + 100,000 exceeds 416,000,
// and 601,000 / 2,000,000 makes 30.05 %.
void BreakFuturesLimits(TOpenFacts& Facts) {
    Facts.Futures.Position = 11;
    Facts.Futures.Margin += 1000;
}

// The value is measured against the index value of the contracts: 105,000 of 2,100,000 is 5 %,
// 441,000 is 21 %. The codes end in a space, which the warning keeps.
void LeaveOut(TOrderFacts& Facts, Currency Value, Currency ExceptRatio) {
    Facts.Value.Missing = Value;
    Facts.Value.MissingCodes = "600001 000002 ";
    Facts.ExceptRatio = ExceptRatio;
}

TEST(CheckReport, DescribesAnOpeningByItsLegs) {
    const std::string Stocks = "现货市值：2103000.00(7010.00点)", Track = "跟踪偏差：5.00点",
                      Margin = "新增期货保证金：316000.00", Risk = "建仓后风险率：30.00%";
    TOpenFacts Facts = SoundOpening();
    // 52,500 of 2,100,000 is the 2.50 % below.
    Facts.Value.Blocked = 52'500;
    EXPECT_EQ(ReportOpening(Facts).Info, Lines({Stocks, "停涨比例：2.50%", Track, Margin, Risk}));
    Facts.Mode = TLeg::Futures;
    EXPECT_EQ(ReportOpening(Facts).Info, Lines({Track, Margin, Risk}));
    Facts.Mode = TLeg::Spot;
    // With no contracts the deviation is taken against one: 7010 - 3500 = 3510 points.
    Facts.Contracts = 0;
    EXPECT_EQ(ReportOpening(Facts).Info, Lines({Stocks, "跟踪偏差：3510.00点"}));
}

// The second flag stands for the basis alone here; the other findings set the first. Codes left
// out raise a flag if no ratio is set or the ratio is exceeded. Without an index price there is no
// ratio to compare, so they are only listed.
TEST(CheckReport, FlagsTheFindingsOfAnOpening) {
    const std::string Unordered = "存在建仓委托量为零的代码:600001 000002 ";
    CheckCases<TOpenFacts>(
        SoundOpening(), ReportOpening,
        {{"at every limit", [](auto&) {}, "00", {}},
         {"closed market", [](auto& F) { F.TimeWarning = "即将收盘！\r\n"; }, "10", {"即将收盘！"}},
         {"low basis", [](auto& F) { F.BasisLimit = 15; }, "01", {"当前基差12.50小于最小建仓基差15.00！"}},
         {"basis unchecked", [](auto& F) { F.BasisLimit.reset(), F.Contract.Premium = -9; }, "00", {}},
         {"bad quotes and low basis",
          [](auto& F) { F.QuoteOK = false, F.BasisLimit = 13; },
          "11",
          {"建仓行情存在异常！", "当前基差12.50小于最小建仓基差13.00！"}},
         {"futures limits",
          BreakFuturesLimits,
          "10",
          {"期货下单后，期货持仓11将会超出单边持仓限额10！",
           "期货账户可用资金不足：新增期货保证金 + 预留资金417000.00大于可用资金416000.00！",
           "风险率30.05超过设定最大风险率30.00！"}},
         {"futures limits, stocks only", [](auto& F) { BreakFuturesLimits(F), F.Mode = TLeg::Spot; }, "00", {}},
         {"no fund record", [](auto& F) { F.Futures.Funds.reset(), F.Futures.Margin = 9'000'000; }, "00", {}},
         {"no risk limit", [](auto& F) { F.Futures.MaxRiskRatio = 0; }, "00", {}},
         {"no money for fees",
          [](auto& F) { *F.StockFunds -= 1; },
          "10",
          {"现货账户可用资金不足：现货市值+预估费用大于可用资金！"}},
         {"no money",
          [](auto& F) { F.StockFunds = 0; },
          "10",
          {"现货账户可用资金不足：现货市值+预估费用大于可用资金！"}},
         {"stock funds unknown", [](auto& F) { F.StockFunds.reset(); }, "00", {}},
         {"left out, no ratio", [](auto& F) { LeaveOut(F, 105'000, 0); }, "10", {Unordered}},
         {"left out within ratio",
          [](auto& F) { LeaveOut(F, 105'000, 5); },
          "00",
          {"异常市值比例：5.00%", Unordered}},
         {"left out beyond ratio",
          [](auto& F) { LeaveOut(F, 441'000, 20); },
          "10",
          {"异常市值比例：21.00%", "异常市值比例超出设定值：20%！", Unordered}},
         {"no index price",
          [](auto& F) { LeaveOut(F, 441'000, 20), F.Contract.IndexPrice = 0; },
          "00",
          {Unordered}},
         {"left out, futures only", [](auto& F) { LeaveOut(F, 441'000, 0), F.Mode = TLeg::Futures; }, "00", {}},
         {"nothing selected", [](auto& F) { F.HasSelection = false; }, "10", {"双边建仓没有选中现货代码！"}},
         {"nothing selected, stocks only",
          [](auto& F) { F.HasSelection = false, F.Mode = TLeg::Spot; },
          "10",
          {"现货建仓没有选中现货代码！"}}});
}

TEST(CheckReport, DescribesAClosingByTheContractsThatAreFree) {
    TCloseFacts Facts = SoundClosing();
    Facts.Value.Blocked = 21'000;
    // Stocks of 5,250,000 - 2,103,000 = 3,147,000 stay against three contracts worth 3,150,000:
    // 3,000 yuan short, or -10 points.
    EXPECT_EQ(ReportClosing(Facts).Info,
              Lines({"平仓后敞口：-10.00点", "现货市值：2103000.00元", "停跌比例：1.00%"}));
    // Only one contract can close, so four stay: 3,147,000 - 4,200,000 is -3510 points. The
    // blocked 21,000 is now measured against one contract's 1,050,000, which doubles its ratio.
    Facts.FreeContracts = 1;
    EXPECT_EQ(ReportClosing(Facts).Info,
              Lines({"平仓后敞口：-3510.00点", "现货市值：2103000.00元", "停跌比例：2.00%"}));
    Facts.FreeContracts = 0;
    Facts.IsMonitored = false;
    EXPECT_EQ(ReportClosing(Facts).Info, Lines({"现货市值：2103000.00元"}));
}

// Unlike in an opening, codes left out with no ratio set raise the second flag, not the first.
// They also suppress the warning of short codes, and a set ratio keeps short codes from raising a
// flag.
TEST(CheckReport, FlagsTheFindingsOfAClosing) {
    const std::string Unordered = "存在平仓委托量为零的代码:600001 000002 ";
    const std::string Short = "平仓存在平仓委托量小于目标委托量的代码，可用数量不足:600003 ";
    CheckCases<TCloseFacts>(
        SoundClosing(), ReportClosing,
        {{"at every limit", [](auto& F) { F.Contracts = 5; }, "00", {}},
         {"bad quotes", [](auto& F) { F.QuoteOK = false; }, "10", {"平仓行情存在异常！"}},
         {"high basis", [](auto& F) { F.BasisLimit = 3.5_cur; }, "01", {"当前基差4.00大于最大平仓基差3.50！"}},
         {"not monitored", [](auto& F) { F.BasisLimit = 0, F.IsMonitored = false; }, "00", {}},
         {"too many", [](auto& F) { F.Contracts = 8; }, "01", {"期货合约的委托手数8大于套利持仓数5"}},
         {"too many, stocks only", [](auto& F) { F.Contracts = 8, F.Mode = TLeg::Spot; }, "00", {}},
         {"left out hides short",
          [](auto& F) { LeaveOut(F, 1, 0), F.Value.ShortCodes = "600003 "; },
          "01",
          {Unordered}},
         {"left out beyond ratio",
          [](auto& F) { LeaveOut(F, 63'000, 2.5_cur); },
          "10",
          {"异常市值比例：3.00%", "异常市值比例超出设定值：2.5%！", Unordered}},
         {"short", [](auto& F) { F.Value.ShortCodes = "600003 "; }, "01", {Short}},
         {"short, ratio set",
          [](auto& F) { F.Value.ShortCodes = "600003 ", F.ExceptRatio = 5; },
          "00",
          {Short}},
         {"nothing selected", [](auto& F) { F.HasSelection = false; }, "10", {"双边平仓没有选中现货代码！！"}},
         {"nothing selected, stocks only",
          [](auto& F) { F.HasSelection = false, F.Mode = TLeg::Spot; },
          "10",
          {"现货平仓没有选中现货代码！"}}});
}

// The same three limits as in the opening report, judged from the futures facts alone and worded
// without numbers.
TEST(CheckReport, WarnsOfAFuturesOrderWithoutFigures) {
    TOpenFacts Facts = SoundOpening();
    EXPECT_EQ(ReportFutuBail(Facts.Futures), "");
    BreakFuturesLimits(Facts);
    EXPECT_EQ(
        ReportFutuBail(Facts.Futures),
        Lines({"期货下单后，期货持仓将会超出单边持仓限额！",
               "期货账户可用资金不足：新增期货保证金 + 预留资金大于可用资金！", "风险率超过设定最大风险率！"}));
}

// The margin of 5 seconds widens the warnings: the one before the stock opening lasts until
// 09:30:05, the one before the noon close starts at 11:28:55. The spans join without a gap, so
// each pair of neighbours pins the exact second of a change.
TEST(TradingHours, WarnFromTheFirstToTheLastSecondOfEachSpan) {
    const struct {
        int First, Last;
        std::string_view Text;
    } Spans[] = {{0, SecondsOfDay(9, 14, 54), "期、现货没有开盘！"},
                 {SecondsOfDay(9, 14, 55), SecondsOfDay(9, 30, 5), "现货没有开盘！"},
                 {SecondsOfDay(9, 30, 6), SecondsOfDay(11, 28, 54), ""},
                 {SecondsOfDay(11, 28, 55), SecondsOfDay(11, 30, 5), "即将收盘！"},
                 {SecondsOfDay(11, 30, 6), SecondsOfDay(12, 59, 55), "中午休市期间！"},
                 {SecondsOfDay(12, 59, 56), SecondsOfDay(14, 56, 54), ""},
                 {SecondsOfDay(14, 56, 55), SecondsOfDay(14, 58, 54), "深圳市场将开始集合竞价！"},
                 {SecondsOfDay(14, 58, 55), SecondsOfDay(15, 0, 5), "即将收盘！"},
                 {SecondsOfDay(15, 0, 6), SecondsOfDay(15, 15, 5), "现货已收盘，期货可继续委托！"},
                 {SecondsOfDay(15, 15, 6), SecondsOfDay(23, 59, 59), "期、现货都已收盘！"}};
    for (const auto& Span : Spans)
        for (const int Second : {Span.First, Span.Last})
            EXPECT_EQ(TradingHoursWarning(Second, 5), Span.Text) << Second;
    // With no margin the warning has ended by 09:30:01, a second at which a margin of 5 would
    // still give one.
    EXPECT_EQ(TradingHoursWarning(SecondsOfDay(9, 30, 1), 0), "");
}

} // namespace
} // namespace Vantrel::Basis
