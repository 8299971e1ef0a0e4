/*
 * Derives Beijing time from the UTC clock and maps a second of the day to a warning about the
 * market's phase. CheckTradeTime feeds the controllor's time and the account's tolerance to
 * TradingHoursWarning, then adds a line if the contract has one day to expiry.
 */
#include "uTradingHours.h"

#include "uAccountIntf.h"
#include "uBasisMonitorIntf.h"
#include "uClock.h"

namespace Vantrel::Basis {
namespace {

constexpr int MSecsPerSecond = 1000;
constexpr TDateTime BeijingOffset = EncodeTime(8, 0);
constexpr int DefaultTolerance = 5;

constexpr int FuturesOpen = SecondsOfDay(9, 15);
constexpr int StocksOpen = SecondsOfDay(9, 30);
constexpr int MorningLastMinute = SecondsOfDay(11, 29);
constexpr int MorningClose = SecondsOfDay(11, 30);
constexpr int AfternoonOpen = SecondsOfDay(13, 0);
constexpr int ShenzhenAuction = SecondsOfDay(14, 57);
constexpr int AfternoonLastMinute = SecondsOfDay(14, 59);
constexpr int StocksClose = SecondsOfDay(15, 0);
constexpr int FuturesClose = SecondsOfDay(15, 15);

// A missing account, missing parameters and a value that is not a number all give the default.
int ToleranceOf(const Ref<IAccount>& Account) {
    const auto Params = Account ? Account->GetParamObj() : nullptr;
    return Params ? StrToIntDef(Params->GetValue("FutuRangeTime"), DefaultTolerance) : DefaultTolerance;
}

} // namespace

TDateTime BeijingNow() {
    // The integer division drops the milliseconds: 12345 becomes 12000.
    return TDateTime::FromMSecs(Clock::UtcNow().MSecs() / MSecsPerSecond * MSecsPerSecond) + BeijingOffset;
}

std::string_view TradingHoursWarning(int Second, int Tolerance) {
    // Widened to 64 bits so that an extreme tolerance cannot overflow the sum.
    const std::int64_t Earliest = std::int64_t{Second} - Tolerance;
    const std::int64_t Latest = std::int64_t{Second} + Tolerance;
    const auto MayBeWithin = [&](int From, int To) { return Latest >= From && Earliest <= To; };

    // The first match wins, so the order matters. With a tolerance of 5, 9:30:05 still warns that
    // stocks are not open, while 9:30:06 passes on.
    if (Latest < FuturesOpen)
        return "期、现货没有开盘！";
    if (Earliest <= StocksOpen)
        return "现货没有开盘！";
    if (MayBeWithin(MorningLastMinute, MorningClose) || MayBeWithin(AfternoonLastMinute, StocksClose))
        return "即将收盘！";
    if (Earliest >= MorningClose && Latest <= AfternoonOpen)
        return "中午休市期间！";
    if (MayBeWithin(StocksClose, FuturesClose))
        return "现货已收盘，期货可继续委托！";
    if (Earliest >= FuturesClose)
        return "期、现货都已收盘！";
    // Later times have returned above; with a tolerance of 5 this covers 14:56:55 to 14:58:54.
    if (Latest >= ShenzhenAuction)
        return "深圳市场将开始集合竞价！";
    return {};
}

std::string CheckTradeTime(IBasisControllor& Controllor, IBasisMonitorItem* Contract) {
    if (!Contract || !Controllor.GetOtherParamList()->GetPermitEntrust())
        return {};
    const TDateTime Now = Controllor.GetBeijingTime();
    WriteBizLog(Controllor, "本地北京时间：" + FormatDateTime("hh:mm:ss", Now), TLogLevel::Progress);

    const auto Second = static_cast<int>(Now.Time().MSecs() / MSecsPerSecond);
    std::string Text(TradingHoursWarning(Second, ToleranceOf(Controllor.GetFutureAccount())));
    if (Contract->GetDaysToExpiry() == 1)
        Text.append(LineBreak).append(Contract->GetCode()).append("合约是最后交易日！");
    // Ends the last line, but leaves a result without warnings empty.
    if (!Text.empty())
        Text.append(LineBreak);
    return Text;
}

} // namespace Vantrel::Basis
