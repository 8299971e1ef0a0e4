/*
 * Collects four repo rates from two sources: pushed quotes for the exchange's and an asynchronous
 * request for those between banks. Both handlers run on the host's threads, write into the guarded
 * FRates and report through FChanged. A failed reply goes through FFailed to ScheduleRetry, whose
 * timer starts Query again. The callbacks are bound through FGate, which the destructor closes
 * first.
 */
#include "uRepoRates.h"

#include "uBondMonitorIntf.h"
#include "uHostEntries.h"
#include "uLogs.h"
#include "uRequests.h"
#include "uSecurityCodes.h"

namespace Vantrel::Bond {
namespace {

constexpr std::string_view LogSource = "Vantrel011";
constexpr int QuoteOption = 1;
constexpr int QueryMode = 1;

// The host keeps a callback until it has answered, which may be after its owner has gone.
class TReplyCallBack : public TInterfacedObject, public virtual IAsyncCallBack {
public:
    explicit TReplyCallBack(TDelegate<void(IRequestData_Std&)> Handler) : FHandler(std::move(Handler)) {}

    void BaseAsyncCallBack(IRequestData_Std& Request) override { FHandler(Request); }

private:
    const TDelegate<void(IRequestData_Std&)> FHandler;
};

} // namespace

TRepoRates::TRepoRates(TCall OnChange)
    : FChanged(std::move(OnChange)), FFailed([this] { ScheduleRetry(); }),
      FRetryTimer(FirstRetryMs, [this] { Query(); }) {}

// The gate closes before the quotes are unregistered, so a quote that arrives in between no longer
// reaches the object. Handles exist only where FQuotes does, so the loop needs no null check.
TRepoRates::~TRepoRates() {
    FGate.Close();
    for (const int Handle : FQuoteHandles)
        FQuotes->Unregister(Handle);
    if (FQuotes)
        FQuotes->Commit(0);
}

// A new call gets the full number of retries again. While RegIntf yields nothing, FQuotes stays
// empty and the next call tries to register once more.
void TRepoRates::Refresh() {
    FRetries = 0;
    Query();
    if (!FQuotes)
        RegisterQuotes();
}

void TRepoRates::StartDay() {
    FRates.Update([](TRepoRateTexts& Rates) {
        Rates.InterbankDay.reset();
        Rates.InterbankWeek.reset();
    });
    Refresh();
}

void TRepoRates::RegisterQuotes() {
    FQuotes = TBizContnrEntry::Instance().RegIntf();
    if (!FQuotes)
        return;
    for (const std::string_view Code : {OvernightRepoCode, WeekRepoCode}) {
        const int Handle = FQuotes->Register(FillCodeRecord(Code, STOCK_MARKET), QuoteOption,
                                             FGate.Bind<&TRepoRates::OnQuoteData>(this));
        if (Handle != NoQuoteHandle)
            FQuoteHandles.push_back(Handle);
        FQuotes->Commit(0);
    }
}

void TRepoRates::OnQuoteData(const TQuoteRec& Rec) {
    DebugLog(LogSource, "OnQuoteData开始...");
    // Before the first trade of the day the last price is 0, which is no rate; the close is the rate until
    // then, as the monitor finances the carry at it.
    const std::int32_t Price = Rec.Prices.Last > 0 ? Rec.Prices.Last : Rec.PrevClose;
    if (Price <= 0)
        return;
    const std::string Rate = CurrToStr(PriceByDivisor(Rec, Price));
    // Two codes are registered, so whatever isn't the overnight one is the weekly one. A third
    // code would need a case of its own here.
    FRates.Update([&](TRepoRateTexts& Rates) {
        (Rec.Key.CodeText() == OvernightRepoCode ? Rates.ExchangeDay : Rates.ExchangeWeek) = Rate;
    });
    FChanged.Request();
}

void TRepoRates::Query() {
    // A query started by Refresh takes the place of a retry that is still pending.
    FRetryTimer.SetEnabled(false);
    DebugLog(LogSource, "查询724011开始...");
    try {
        if (const auto Request = CreateRequest<IRequestData724011_Std>()) {
            Request->SetMode(QueryMode);
            Request->SendAsync(RequestTimeOutMs, Make<TReplyCallBack>(FGate.Bind<&TRepoRates::OnReply>(this)));
        }
    } catch (const std::exception& Error) {
        DebugLogFmt(LogSource, "查询计算参数异常, %s", Error.what());
    }
}

// The function-level try keeps a std::exception from passing into the host's thread that delivers
// the reply.
void TRepoRates::OnReply(IRequestData_Std& Request) try {
    DebugLog(LogSource, "接收到011查询数据...");
    if (!Supports<IRequestData724011_Std>(&Request))
        return;
    if (Request.ResultCode() != 0) {
        DebugLog(LogSource, "查询数据失败 ...");
        // FRetries and the timer belong to the main thread, so the retry is requested through
        // FFailed and not scheduled from here.
        return FFailed.Request();
    }
    const auto Rows = RowsOf<IAnsItem724011>(Request.ResultData());
    DebugLog(LogSource, "获取返回数据接口成功 ...");
    if (Rows.empty())
        return;
    // Both texts are fetched before the update, so a getter that throws leaves the stored rates as
    // they were.
    const std::string Day = Rows.front()->GetRate1D();
    const std::string Week = Rows.front()->GetRate7D();
    FRates.Update([&](TRepoRateTexts& Rates) {
        Rates.InterbankDay = Day;
        Rates.InterbankWeek = Week;
    });
    FChanged.Request();
} catch (const std::exception& Error) {
    DebugLogFmt(LogSource, "BaseAsyncCallBack接收到查询异常，错误原因：%s", Error.what());
}

void TRepoRates::ScheduleRetry() {
    if (FRetries >= MaxRetries)
        return;
    // The pauses are 1000, 2000, 4000, 8000 and 16000 ms. After the fifth, failures are no longer
    // followed up until Refresh sets the count back to 0.
    FRetryTimer.SetInterval(FirstRetryMs << FRetries++);
    FRetryTimer.Restart();
}

} // namespace Vantrel::Bond
