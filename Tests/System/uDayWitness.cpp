/*
 * Gathers what happens in trading into a set of strings of the form "subject: event" and answers
 * which of the expected ones are absent. Watch ties the witness to a host; from then on entrust
 * pushes go through OnPush to NotePush and log lines to OnLogLine, while the caller adds what it
 * knows through Note, NoteOutcome and NoteReOrder. The events meet in FSeen, which StartDay leaves
 * alone, so they add up over several days and hosts.
 */
#include "uDayWitness.h"

#include "uCodeTables.h"
#include "uFormat.h"
#include "uTradingRules.h"

namespace Vantrel::System {
namespace {

constexpr std::string_view AllGoods[] = {"bonds", "bond futures", "stocks", "index futures"};

std::string SideOf(const Sim::TOrder& Order) {
    return GoodsOf(Order.Terms) + (Order.Opens() ? " opening" : " closing");
}

// Note and Missing both build their strings here, so an event counts only when its words are the
// same on both sides.
std::string EventName(std::string_view Subject, std::string_view Event) {
    return Format("%s: %s", Subject, Event);
}

} // namespace

std::string GoodsOf(const Sim::TTerms& Terms) {
    if (Terms.IsFutures())
        return Terms.Code.starts_with("IF") ? "index futures" : "bond futures";
    return Terms.Goods == Sim::TGoods::Bond ? "bonds" : "stocks";
}

void TDayWitness::Watch(Sim::TSimHost& Host) {
    // The market and the emptied progress must be in place before the handlers are added, as
    // NotePush uses both from the first push on.
    FMarket = &Host.Market();
    StartDay();
    const TChangeHandler Handler = FGate.Bind<&TDayWitness::OnPush>(this);
    Host.Exchange().StockAccount().GetBizLogic()->AddPushHandler(TDataKind::Entrusts, this, Handler, 0);
    PushingList(*Host.Exchange().FuturesAccount().GetFutureBizLogic(), TDataKind::Entrusts)
        ->AddOnChange(this, Handler);
    Host.Services().BusinessLog().Listen([this](const Sim::TLogLine& Line) { OnLogLine(Line.Text); });
}

std::string TDayWitness::RefusalOf(std::string_view Goods) {
    return Format("柜台拒绝(%s)", Goods);
}

void TDayWitness::Note(std::string_view Subject, std::string_view Event) {
    FSeen.Update([&](auto& Seen) { Seen.insert(EventName(Subject, Event)); });
}

// One order can leave several events: 300 filled and 700 cancelled of 1000 give both "filled in
// part" and "cancelled". A rejection is noted without the side, as Missing expects it.
void TDayWitness::NoteOutcome(const Sim::TOrder& Order) {
    if (Order.Filled > 0)
        Note(SideOf(Order), Order.Filled == Order.Amount ? "filled" : "filled in part");
    if (Order.Cancelled > 0)
        Note(SideOf(Order), "cancelled");
    if (Order.State == TEntrustState::Rejected)
        Note(GoodsOf(Order.Terms), "rejected");
}

void TDayWitness::NoteReOrder(const Sim::TOrder& Order) {
    Note(SideOf(Order), "ordered again");
}

void TDayWitness::OnPush(TChangeKind Kind, IInterface* Item) {
    if (Kind != TChangeKind::Modified)
        return;
    if (const auto Order = Supports<IFundEntrustRecord>(Item))
        NotePush(Order->GetStockCode(), StrToInt(Order->GetEntrustNo()),
                 static_cast<int>(Order->GetBusinessAmount().Trunc()),
                 EntrustStateIndexOfChar(Order->GetEntrustStatus()));
    else if (const auto Futures = Supports<IFutureEntrustRecord>(Item))
        NotePush(Futures->GetContractCode(), Futures->GetEntrustNo(), Futures->GetBusinessAmount(),
                 Futures->GetStatusIndex());
}

void TDayWitness::NotePush(const std::string& Code, int No, int Filled, TEntrustState State) {
    const std::string Goods = GoodsOf(Sim::TermsOf(FMarket->FindSecurity(Code).value()));
    // Read once, so that both tests see the same number. With 41 set, a fill of order 42 is early,
    // but one of order 41 is not.
    if (const int After = FPlacingAfter; After != 0 && No > After && Filled > 0)
        Note(Goods, "a fill pushed early");
    FPushed.Update([&](auto& Pushed) {
        std::set<TProgress>& Earlier = Pushed[No];
        // Tuples compare by finality, then filled amount, then state, so the last element of the
        // set is the furthest progress seen. An equal triple is not inserted again.
        const auto [Place, IsNew] = Earlier.insert({IsFinal(State), Filled, State});
        if (!IsNew && Filled > 0)
            Note(Goods, "a fill pushed twice");
        // If 300 filled was pushed before 100, the last element still holds 300, and 100 < 300
        // tells that the older news came later.
        if (Filled < std::get<int>(*Earlier.rbegin()))
            Note(Goods, "a push overtaken by a fill");
    });
}

void TDayWitness::OnLogLine(const std::string& Text) {
    for (const std::string_view Goods : AllGoods)
        if (Text.find(RefusalOf(Goods)) != Text.npos)
            Note(Goods, "refused");
    for (const std::string_view Fault : {"委托异常", "处理推送", "保存", "未能记录", "无法打开", "参数文件"})
        if (Text.find(Fault) != Text.npos)
            FComplaints.Update([&](TStrings& Lines) { Lines.push_back(Text); });
}

// A full day has 57 events: 4 goods with 6 of their own and 4 for either side, 4 * (6 + 2 * 4) =
// 56, and the restart.
TStrings TDayWitness::Missing() const {
    const auto Seen = FSeen.Get();
    TStrings Lines;
    const auto Expect = [&](std::string_view Subject, std::initializer_list<std::string_view> Events) {
        for (const std::string_view Event : Events)
            if (!Seen.contains(EventName(Subject, Event)))
                Lines.push_back(EventName(Subject, Event));
    };
    for (const std::string_view Goods : AllGoods) {
        Expect(Goods, {"refused", "rejected", "a fill pushed early", "a fill pushed twice",
                       "a push overtaken by a fill", "revalued by a quote"});
        for (const char* Side : {" opening", " closing"})
            Expect(std::string(Goods) + Side, {"filled", "filled in part", "cancelled", "ordered again"});
    }
    Expect("the library", {"restarted with orders open"});
    return Lines;
}

} // namespace Vantrel::System
