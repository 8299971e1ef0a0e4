/*
 * Decides whether one direction may trade on the present quotes, by combining the state of the
 * feeds, the contract's price levels and the live basket. When the account's check is switched off
 * the answer is yes, and nothing else is asked. Otherwise Judge gathers the findings, and all of
 * them must be good. Helpers throw when something they need is missing, and the entry point turns
 * that into a log entry and a no.
 */
#include "uQuoteHealth.h"

#include "uAccountIntf.h"
#include "uCodeTables.h"
#include "uPairMembers.h"
#include "uSystemFunc.h"

namespace Vantrel::Basis {
namespace {

bool IsConnected(IBasisMonitor& Monitor, TMarketClass Market) {
    return Monitor.GetQuoteConnState(Market) == TConnState::Normal;
}

bool AreFeedsSound(IBasisMonitor& Monitor) {
    return IsConnected(Monitor, TMarketClass::Futures) && IsConnected(Monitor, TMarketClass::Stock) &&
           !Monitor.IsFutuFeedStale() && !Monitor.IsIndexFeedStale() && !Monitor.GetCallAuctionMsg();
}

bool HasLevelBasis(IBasisMonitorItem& Contract, TArbSide Direct) {
    return Contract.GetLevelBasis(Direct) != NoLevelBasis(Direct);
}

// The book of the contract that the live basket trades against. A basket that names no contract yet is judged
// by every contract, and one whose contract is not followed has no book to trade against.
bool HasBookToTrade(IBasisMonitor& Monitor, IBasketExt& Live, TArbSide Direct) {
    if (const std::string Code = Live.GetFutuCode(); !Code.empty()) {
        const auto Contract = Monitor.FindItem(Code);
        return Contract && HasLevelBasis(*Contract, Direct);
    }
    // One contract without a level is enough for a no. With no contract followed the loop finds
    // nothing to object to, and the answer is yes.
    for (int Index = 0, Count = Monitor.GetCount(); Index < Count; ++Index)
        if (!HasLevelBasis(*Monitor.GetItem(Index), Direct))
            return false;
    return true;
}

int TimeOutOf(IBasisControllor& Controllor, TMarketClass Market) {
    const auto Account = Controllor.GetFundAccount();
    const auto Params = Account ? Account->GetParamObj() : nullptr;
    const auto List = Params ? Params->GetQuotaUpdateTimeList() : nullptr;
    const auto Item = List ? List->GetMarketItem(Market) : nullptr;
    // Throws instead of assuming a limit, so that missing settings make the quotes count as
    // unhealthy.
    if (!Item)
        throw EControllorError("The stock account gives no quote time-outs");
    return Item->GetTimeOut();
}

// A silence that the quote service has reported already is not logged again.
bool HaveFeedsSpoken(IBasisControllor& Controllor, IBasisMonitor& Monitor, TArbSide Direct) {
    const auto IsSilent = [&](TMarketClass Market, std::uint32_t LastTick) {
        // Unsigned subtraction stays right when the tick counter wraps: a last tick of 4294967000
        // and a present one of 200 give 496 ms.
        const std::uint32_t Silence = GetTickCountEx() - LastTick;
        // Widened so that the signed time-out is not converted to unsigned. A silence exactly as
        // long as the time-out still passes.
        return std::int64_t{Silence} > TimeOutOf(Controllor, Market);
    };
    const bool IndexSilent = IsSilent(TMarketClass::Stock, Monitor.GetIndexQuoteTick());
    const bool FuturesSilent = IsSilent(TMarketClass::Futures, Monitor.GetFutuQuoteTick());

    std::string Text;
    if (IndexSilent && IsConnected(Monitor, TMarketClass::Stock))
        Text += "指数连接异常 ";
    if (FuturesSilent && IsConnected(Monitor, TMarketClass::Futures))
        Text += "期货连接异常 ";
    if (!Text.empty())
        WriteBizLog(Controllor, Format("%s行情异常: %s", NameIn(ARB_SIDE_NAMES, Direct), Text),
                    TLogLevel::Abnormal);
    // The connection state only decides what is logged above. A silent feed fails the check even
    // where its entry was left out.
    return !IndexSilent && !FuturesSilent;
}

bool Judge(IBasisControllor& Controllor, TArbSide Direct, bool CheckConnection) {
    const auto Monitor = Controllor.GetMonitor();
    // Outside trading the answer is no before the live basket is even asked for, unless the caller
    // wants the connection check.
    if (!CheckConnection && !Monitor->GetInTrading())
        return false;
    const auto Live = LiveBasketOf(Controllor, Direct);

    // These two tell the trader what they find, so they run whatever the others say.
    const bool HaveBooks = HasBookToTrade(*Monitor, *Live, Direct);
    // Without the connection check the silence is not measured and counts as passed.
    const bool HaveSpoken = !CheckConnection || HaveFeedsSpoken(Controllor, *Monitor, Direct);
    return HaveBooks && HaveSpoken && !Live->GetHasAbnormal() && Live->GetAllReceived() &&
           AreFeedsSound(*Monitor);
}

} // namespace

bool AreQuotesHealthy(IBasisControllor& Controllor, TArbSide Direct, bool CheckConnection) {
    try {
        return !Controllor.GetFutuCheckHQInfo() || Judge(Controllor, Direct, CheckConnection);
    } catch (const std::exception& Error) {
        WriteBizLog(Controllor, Format("计算%s行情信息异常: %s", NameIn(ARB_SIDE_NAMES, Direct), Error.what()),
                    TLogLevel::Abnormal);
        return false;
    }
}

} // namespace Vantrel::Basis
