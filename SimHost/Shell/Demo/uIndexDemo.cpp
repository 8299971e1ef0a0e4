/*
 * Drives the index arbitrage engine through its interfaces rather than its windows: one function
 * opens a position, the other closes it on a later day. Follow has to run before the loading and
 * trading steps, as it sets the contract and the held basket that they use. LoadIndexBasket or
 * LoadHoldings fills the live basket of its side, Check prints what the engine says beforehand,
 * and Trade places both legs and re-orders the rest until the record is finished.
 * CompareWithLedger then holds the engine's positions against the exchange.
 */
#include "uIndexDemo.h"

#include "uBasisMonitorIntf.h"
#include "uBasketIntf.h"
#include "uErrors.h"
#include "uFiles.h"
#include "uPositionCheck.h"
#include "uPositionIntf.h"

namespace Vantrel::Sim {
namespace {

using namespace Basis;

constexpr std::string_view BasketName = "沪深300";
constexpr int Lots = 2;
// The engine takes the pushes of a whole basket in portions, over about that time.
constexpr int BookingMs = 3000;
constexpr int ChaseTicks = 5;

// The stocks at their last prices, so that some of them rest; the futures at the other side's best.
TPriceLevelRec FirstPrices(TArbSide Side) {
    return {.FutuPrice = 0, .FutuLevel = Side == TArbSide::Open ? TPriceKind::Bid1 : TPriceKind::Ask1};
}

// For what is left: a few ticks beyond the other side's best.
TPriceLevelRec ChasingPrices(TArbSide Side) {
    TPriceLevelRec Prices = FirstPrices(Side);
    // Opening buys the stocks, so the other side is the best ask; closing sells them to the best
    // bid. The offset is the same number in both directions.
    Prices.BondLevel = Side == TArbSide::Open ? TPriceKind::Ask1 : TPriceKind::Bid1;
    Prices.BondOffset = Prices.FutuOffset = ChaseTicks;
    return Prices;
}

class TIndexTrader {
public:
    explicit TIndexTrader(TDemoDay& Day);

    void SetCosts();
    void ShowContracts();
    std::string ContractListedOn(TDateTime Date);
    void Follow(const std::string& Contract);
    void LoadIndexBasket();
    void LoadHoldings();
    void Check(TArbSide Side);
    void Trade(TArbSide Side);
    void ShowPosition(std::string_view Title);
    void CompareWithLedger();

private:
    void AwaitQuotes(IBasketExt& Live, Currency Multiples);
    Ref<IBasisArbInfoItem> Place(TArbSide Side);
    void ShowProgress(TArbSide Side, IBasisArbInfoItem& Record, std::string_view When);

    TDemoDay& FDay;
    TDemoReport& FReport;
    const Ref<IBasisControllor> FControllor;
    std::string FContract;
    Ref<IHoldBasket> FHeld;
};

TIndexTrader::TIndexTrader(TDemoDay& Day)
    : FDay(Day), FReport(Day.Report()), FControllor(Day.Workstation().IndexControllor()) {
    if (!FControllor)
        throw Exception("the index engine found no accounts");
    FDay.Await("the index contracts' quotes",
               [&] { return !FControllor->GetMonitor()->GetMainCode().empty(); });
}

// In percent; a new account has them all at 0.
void TIndexTrader::SetCosts() {
    // A value of 0.03 means 0.03 percent, which is 300 on 1,000,000. InitParams comes last, once
    // the four values are in place.
    const auto Params = FControllor->GetOtherParamList();
    Params->SetFundRate(1.5);
    Params->SetQHImpactCost(0.01_cur);
    Params->SetXHImpactCost(0.03_cur);
    Params->SetTrackingError(0.05);
    FControllor->InitParams();
}

void TIndexTrader::ShowContracts() {
    const auto Monitor = FControllor->GetMonitor();
    TTextTable Rows{{"contract", "days", "futures", "index", "premium", "fees", "capital", "impact", "tracking",
                     "profit", "% a year"}};
    for (int Index = 0; Index < Monitor->GetCount(); ++Index) {
        const auto Item = Monitor->GetItem(Index);
        TStrings& Row = Rows.emplace_back(TStrings{Item->GetCode(), IntToStr(Item->GetDaysToExpiry())});
        // The nine figures follow the captions from "futures" on, so the two lists have to change
        // together. The basis is negated for the premium column.
        for (const Currency Figure : {Item->GetFutuPrice(), Item->GetIndexPrice(), -Item->GetBasis(),
                                      Item->GetTotalCost(), Item->GetCapitalCost(), Item->GetImpactCost(),
                                      Item->GetTrackingCost(), Item->GetArbProfit(), Item->GetYieldYearRatio()})
            Row.push_back(Format("%.2f", Figure));
    }
    FReport.Step("The four contracts: what a forward arbitrage earns and costs, in index points");
    FReport.Table(Rows);
}

std::string TIndexTrader::ContractListedOn(TDateTime Date) {
    const auto Monitor = FControllor->GetMonitor();
    // Takes the nearest contract only if it outlasts Date, and otherwise the next one. With three
    // days until Date, a nearest contract with four days left is taken, and one with three is
    // passed over. This relies on the monitor listing the nearest contract first and the next one
    // second.
    const bool NearestLasts = Monitor->GetItem(0)->GetDaysToExpiry() > DaysBetween(Clock::Today(), Date);
    return Monitor->GetItem(NearestLasts ? 0 : 1)->GetCode();
}

void TIndexTrader::Follow(const std::string& Contract) {
    FContract = Contract;
    FDay.Await("a held basket of " + Contract, [&] {
        // This is an assignment, not a comparison: each try stores what FindBasket returns, and a
        // null result keeps the wait going.
        return static_cast<bool>(FHeld = FControllor->GetHoldBasketList()->FindBasket(Contract));
    });
}

void TIndexTrader::LoadIndexBasket() {
    std::string Lines;
    // One line for each stock, with the second field left empty: an amount of 300 gives the code,
    // two commas and 300.
    for (const auto& [Code, Amount] : FDay.Host().Market().IndexBasket())
        Lines += Format("%s,,%d\r\n", Code, Amount);
    const std::string FileName = FDay.Host().Home() + "basket.txt";
    WriteFile(FileName, Lines);

    const auto Stored = FControllor->GetBasketList()->CreateBasket(BasketName);
    if (std::string Error; !Stored->ImportFromFile(FileName, Error, false))
        throw Exception("the basket was not imported: " + Error);
    Stored->SetIndexNum(1);
    const auto Live = FControllor->GetBasketList()->GetBasketExt(TArbSide::Open);
    Live->ChangeBasket(Stored.Get(), FContract);
    AwaitQuotes(*Live, Lots);
    FDay.Await("the basket's value against the order books", [&] {
        return FControllor->GetMonitor()->FindItem(FContract)->GetLevelBasis(TArbSide::Open) !=
               NoLevelBasis(TArbSide::Open);
    });
}

void TIndexTrader::LoadHoldings() {
    const auto Live = FControllor->GetBasketList()->GetBasketExt(TArbSide::Close);
    Live->ChangeHoldBasket(FHeld.Get());
    // The held amounts are already those of the whole position, so the multiple is 1 and not Lots
    // as in LoadIndexBasket.
    AwaitQuotes(*Live, 1);
    // The selection reads the order amounts, so it follows AwaitQuotes, which sets the multiple.
    // Members without an amount are left out.
    for (const auto& Member : Live->GetMembersExt())
        Member->SetSelected(Member->GetEntrustAmount() > 0);
}

void TIndexTrader::AwaitQuotes(IBasketExt& Live, Currency Multiples) {
    Live.SetPriceType(TPriceKind::Last);
    Live.SetMultiples(Multiples);
    // Await tests its condition before any time has passed, so one step is taken first to let the
    // market move after the new settings.
    FDay.Pass(TMarket::StepMs);
    FDay.Await("the basket's quotes", [&] { return Live.GetAllReceived(); });
}

void TIndexTrader::Check(TArbSide Side) {
    const bool Opens = Side == TArbSide::Open;
    // The two calls take legs and lots in a different order. The result is only printed; warnings
    // do not stop the run.
    const TCheckResult Result = Opens
                                    ? FControllor->CheckOpenInfo(FContract, FirstPrices(Side), Lots, TLeg::Both)
                                    : FControllor->CheckCloseInfo(FContract, TLeg::Both, Lots);
    FReport.Step(Format("Check before %s %d lots of %s against %d stocks", Opens ? "opening" : "closing", Lots,
                        FContract, FControllor->GetBasketList()->GetBasketExt(Side)->GetSelectedCount()));
    FReport.Detail(Result.Info);
    FReport.Detail(Result.Warnings.empty() ? "No warnings." : "Warnings: " + Result.Warnings);
}

// The arbitrage record comes first, as the orders take its number.
Ref<IBasisArbInfoItem> TIndexTrader::Place(TArbSide Side) {
    FControllor->InitArbNoCounter(FHeld.Get(), Side, TLeg::Both, 0);
    auto Record = FHeld->GetArbInfoList()->FindItemLocked(FControllor->NewArbNo(Side));
    Record->SetCombName(BasketName);

    const TPriceLevelRec Prices = FirstPrices(Side);
    const TOrderResult Stocks = Side == TArbSide::Open
                                    ? FControllor->BuyStockBasket(FHeld.Get(), Prices, nullptr)
                                    : FControllor->SellStockBasket(FHeld.Get(), Prices, nullptr);
    // A failed basket order throws before the futures order is sent, so the futures leg does not
    // go out alone.
    if (!Stocks.Ok)
        throw Exception("the basket order failed: " + Stocks.Error);
    Record->SetEntrustNum(FControllor->GetDirCount(Side));
    if (!FControllor->DoFutuEntrust(FContract, Prices, Lots, Side))
        throw Exception("the futures order failed: " + FControllor->GetLastErrorMsg());
    // Set only once both legs are placed, and before Trade asks whether the record is finished.
    Record->SetIsEntrustEnd(true);
    return Record;
}

void TIndexTrader::ShowProgress(TArbSide Side, IBasisArbInfoItem& Record, std::string_view When) {
    FReport.Detail(Format("%s  %-22s %d of %d stocks filled, %d of %d lots",
                          FormatDateTime("hh:nn:ss", Clock::Now()), When, Record.GetFinishedNum(),
                          Record.GetEntrustNum(), FHeld->GetFutuHold()->GetDealAmount(Side), Lots));
}

void TIndexTrader::Trade(TArbSide Side) {
    const bool Opens = Side == TArbSide::Open;
    const auto Record = Place(Side);
    FReport.Step(Format("Arbitrage %s: %s", Record->GetName(),
                        Opens ? "buy the basket, sell the futures" : "sell the basket, buy the futures back"));
    FDay.Pass(BookingMs);
    ShowProgress(Side, *Record, "at the last prices:");

    // A round has to cover the engine's wait time and the booking of the fills: a wait time of
    // 2000 gives 5000 ms.
    const int ReOrderMs = FControllor->GetOtherParamList()->GetWaitTime() + BookingMs;
    // The condition does the work itself: each try that finds the record unfinished cancels and
    // re-orders the rest, lets a round pass and asks again. The round's time is not counted in
    // Await's minute. A record that is already finished brings no new order.
    FDay.Await("the arbitrage to finish", [&] {
        if (!Record->GetIsFinished()) {
            if (!FControllor->CancelAndReEntrustBoth(FHeld.Get(), Side, ChasingPrices(Side), TLeg::Both))
                throw Exception("the rest was not re-ordered: " + FControllor->GetLastErrorMsg());
            FDay.Pass(ReOrderMs);
            ShowProgress(Side, *Record, "cancelled, re-ordered:");
        }
        return Record->GetIsFinished();
    });
    FReport.Detail(Format("Finished. %d stocks at limit %s cannot be %s.",
                          Opens ? Record->GetUpNum() : Record->GetDownNum(), Opens ? "up" : "down",
                          Opens ? "bought" : "sold"));
}

void TIndexTrader::ShowPosition(std::string_view Title) {
    // Counts the items with a positive amount, so a stock that is sold down to 0 no longer adds to
    // the number.
    int Stocks = 0;
    for (const auto& Item : FHeld->GetHoldItems())
        Stocks += Item->GetHoldAmount() > 0;
    TStrings Row{FContract, IntToStr(FHeld->GetFutuHoldAmount()), IntToStr(Stocks)};
    for (const Currency Money :
         {FHeld->GetSpotValue(), FHeld->GetDayFares(), FHeld->GetFloatProfit(), FHeld->GetClosedProfit()})
        Row.push_back(Format("%.2n", Money));
    FReport.Step(Title);
    FReport.Table({{"contract", "lots short", "stocks", "their value", "today's fees", "floating profit",
                    "closed profit"},
                   Row});
}

void TIndexTrader::CompareWithLedger() {
    // Gives the engine time to book the last fills, which could otherwise show up as differences.
    FDay.Pass(BookingMs);
    FReport.Compared("The position book",
                     LedgerDifferences(FDay.Host().Exchange(), *FControllor->GetHoldBasketList()));
}

} // namespace

std::string OpenIndexPosition(TDemoDay& Day, TDateTime ClosingDay) {
    TIndexTrader Trader(Day);
    Trader.SetCosts();
    // Chosen for the closing day and not for today, because the second day has to find the same
    // contract still listed.
    std::string Contract = Trader.ContractListedOn(ClosingDay);
    Trader.Follow(Contract);
    Trader.LoadIndexBasket();
    Trader.ShowContracts();
    Trader.Check(TArbSide::Open);
    Trader.Trade(TArbSide::Open);
    Trader.ShowPosition("The position");
    Day.PrintLog();
    Trader.CompareWithLedger();
    return Contract;
}

void CloseIndexPosition(TDemoDay& Day, const std::string& Contract) {
    TIndexTrader Trader(Day);
    // A new trader starts without a held basket, so Follow has to find the one from the earlier
    // day before it can be shown or sold.
    Trader.Follow(Contract);
    Trader.ShowPosition("The position as it was found");
    Trader.LoadHoldings();
    Trader.Check(TArbSide::Close);
    Trader.Trade(TArbSide::Close);
    Trader.ShowPosition("What is left of it");
    Day.PrintLog();
    Trader.CompareWithLedger();
}

} // namespace Vantrel::Sim
