/*
 * Passes one account pair's orders and subscriptions on to the order desk and to the host's logic
 * for its accounts. Placing, cancelling and planning first let the records follow the calendar,
 * and stop if that gives a refusal. A cancel and re-order has two stages: the cancels go out at
 * once, and a timer later looks for their answers and places the remainders. Controllers also
 * enter a list of live ones, through which a younger one finds the records of an elder of the same
 * pair.
 */
#include "uVantrelControllor.h"

#include "uLogs.h"

namespace Vantrel::Bond {
namespace {

constexpr int NotSubscribed = -1;

// A controller that has left the registry lives on while a frame holds it, but must still end with the library.
class TLiveControllors final : public TContnrList<TVantrelControllor> {
public:
    static constexpr std::string_view ClassName = "TVantrelLiveControllors";

private:
    void ShutDown() override {
        // Clear hands the items over first, so the Remove in each controller's ShutDown does not
        // disturb this loop.
        for (TVantrelControllor* Controllor : Clear())
            Controllor->ShutDown();
    }
};

} // namespace

TVantrelControllor::TVantrelControllor(int BasisNo, std::string_view FutuAccountID,
                                       std::string_view StockAccountID)
    : FBasisNo(BasisNo), FFutuAccount(FutuAccountID, TAccountKind::Futures),
      FStockAccount(StockAccountID, TAccountKind::Stock),
      FReEntrustTimer(ReEntrustDelayMs, [this] { OnReEntrustTimer(); }) {}

void TVantrelControllor::AfterConstruction() {
    auto& Live = TSingleton::Instance<TLiveControllors>();
    // The search comes before Add, or it would find this controller itself. Add appends, so the
    // first match is the oldest: with A, B and C of one pair, C takes A and not B. As B's
    // reference keeps A alive, RecordKeeper never needs more than one step.
    FElder = Live.FindIf([this](const TVantrelControllor* Other) { return Other->FBasisNo == FBasisNo; });
    Live.Add(this);
}

// Can run twice, from the live list when the library ends and again from BeforeDestruction, so
// each step must bear repeating. The fund timer closes before the accounts are let go, because its
// callback uses them on another thread.
void TVantrelControllor::ShutDown() {
    if (auto* Live = TSingleton::Existing<TLiveControllors>())
        Live->Remove(this);
    FReEntrustTimer.SetEnabled(false);
    FPendingReEntrust.reset();
    FFundTimer.Close();
    // Only this controller's own list. One with an elder has none, so its end leaves the shared
    // records running.
    if (TBondArbDataList* List = FArbDataList.Peek())
        List->ShutDown();
    FFutuAccount.ShutDown();
    FStockAccount.ShutDown();
}

TBondArbDataList& TVantrelControllor::Records() {
    TVantrelControllor& Keeper = RecordKeeper();
    // Made on first use and bound to the keeper, not to the younger controller that may be asking.
    return *Keeper.FArbDataList.Get([&] { return Make<TBondArbDataList>(Keeper); });
}

Ref<ILog> TVantrelControllor::GetLog() {
    return FLog.Get([this] { return TBizLogEntry::Instance().GetLog(FFutuAccount.AccountID()); });
}

Currency TVantrelControllor::GetMaxRiskRatio() {
    const auto Account = GetFutuAccount();
    const auto Params = Account ? Account->GetParamObj() : nullptr;
    return Params ? StrToCurrDef(Params->GetValue(MaxRiskRatioSetting)) : Currency();
}

bool TVantrelControllor::SameAccounts(std::string_view FutuAccountID, std::string_view StockAccountID) {
    return IsSameText(FutuAccountID, FFutuAccount.AccountID()) &&
           IsSameText(StockAccountID, FStockAccount.AccountID());
}

int TVantrelControllor::AddStockNotify(TDataKind Kind, const void* Owner, const TChangeHandler& Handler,
                                       std::uint8_t Option) {
    const auto Logic = StockLogicOf(*this);
    return Logic ? Logic->AddPushHandler(Kind, Owner, Handler, Option) : NotSubscribed;
}

int TVantrelControllor::RemoveStockNotify(TDataKind Kind, const void* Owner, const TChangeHandler& Handler) {
    const auto Logic = StockLogicOf(*this);
    return Logic ? Logic->RemovePushHandler(Kind, Owner, Handler) : NotSubscribed;
}

int TVantrelControllor::StockLogicCall5(const void* Owner, const TChangeHandler& Handler) {
    const auto Logic = StockLogicOf(*this);
    return Logic ? Logic->AddStateHandler(Owner, 0, Handler) : NotSubscribed;
}

int TVantrelControllor::StockLogicCall6(const void* Owner, const TChangeHandler& Handler) {
    const auto Logic = StockLogicOf(*this);
    return Logic ? Logic->RemoveStateHandler(Owner, 0, Handler) : NotSubscribed;
}

Ref<IChangeNotify> TVantrelControllor::FutuList(TDataKind Kind) {
    const auto Logic = FutureLogicOf(*this);
    return Logic ? PushingList(*Logic, Kind) : nullptr;
}

bool TVantrelControllor::AddFutuNotify(TDataKind Kind, const void* Owner, const TChangeHandler& Handler) {
    const auto List = FutuList(Kind);
    return List && List->AddOnChange(Owner, Handler) != NotSubscribed;
}

bool TVantrelControllor::RemoveFutuNotify(TDataKind Kind, const void* Owner, const TChangeHandler& Handler) {
    const auto List = FutuList(Kind);
    return List && List->RemoveOnChange(Owner, Handler) != NotSubscribed;
}

std::optional<std::string> TVantrelControllor::DayRefusal() {
    auto Refusal = Records().FollowCalendar();
    if (Refusal)
        WriteBizLog(*this, *Refusal, TLogLevel::Failure);
    return Refusal;
}

THostReply TVantrelControllor::DoBondEntrust(int ArbNo, std::string_view Code, TArbSide Side,
                                             const TPriceLevelRec& Rec, int Quantity) {
    if (auto Refusal = DayRefusal())
        return {false, std::move(*Refusal)};
    return Desk().PlaceBond({ArbNo, std::string(Code), Side, Rec, Quantity});
}

THostReply TVantrelControllor::DoFutuEntrust(int ArbNo, std::string_view Code, TArbSide Side,
                                             const TPriceLevelRec& Rec, int Lots,
                                             const TOrderPurpose& Purpose) {
    if (auto Refusal = DayRefusal())
        return {false, std::move(*Refusal)};
    return Desk().PlaceFutures({ArbNo, std::string(Code), Side, Rec, Lots, false, Purpose});
}

THostReply TVantrelControllor::DoBothEntrust(int ArbNo, std::string_view BondCode, std::string_view FutuCode,
                                             TArbSide Side, const TPriceLevelRec& Rec, int BondQuantity,
                                             int Lots) {
    // One check covers both legs, so a refusal sends neither.
    if (auto Refusal = DayRefusal())
        return {false, std::move(*Refusal)};
    return Desk().PlaceBoth({ArbNo, std::string(BondCode), Side, Rec, BondQuantity},
                            {ArbNo, std::string(FutuCode), Side, Rec, Lots});
}

bool TVantrelControllor::CancelEntrust(int ArbNo, TArbSide Side, const std::optional<TOrderPurpose>& Only) {
    return !DayRefusal() && Desk().Cancel(ArbNo, Side, Only);
}

bool TVantrelControllor::ReEntrust(int ArbNo, TArbSide Side, const TPriceLevelRec& Rec,
                                   const std::optional<TOrderPurpose>& Only) {
    return !DayRefusal() && Desk().Replace(ArbNo, Side, Rec, Only);
}

TReEntrustPlan TVantrelControllor::PlanReEntrust(int ArbNo, TArbSide Side, bool CancelFirst,
                                                 const std::optional<TOrderPurpose>& Only) {
    // Asks the records directly and not through DayRefusal, so that planning writes no refusal to
    // the log.
    if (Records().FollowCalendar())
        return {};
    return Desk().Plan(ArbNo, Side, CancelFirst, Only);
}

bool TVantrelControllor::CancelAndReEntrust(int ArbNo, TArbSide Side, const TPriceLevelRec& Rec,
                                            const std::optional<TOrderPurpose>& Only) {
    // Must come before the test below, or a re-order left from an earlier day would refuse
    // today's.
    ForgetTheEvesReEntrust();
    if (FPendingReEntrust) {
        WriteBizLog(*this, "上次撤补操作未完成！");
        return false;
    }
    // CancelEntrust is false both for a refused day and when the desk answers false. Only the
    // refused day stops here; otherwise the re-order is still armed, and the timer checks the
    // legs' answers before placing anything.
    if (!CancelEntrust(ArbNo, Side, Only) && Records().FollowCalendar())
        return false;
    FPendingReEntrust = TReEntrustRec{ArbNo, Side, Rec, Only, 0, TDayWatch::LocalDate()};
    FReEntrustTimer.SetEnabled(true);
    return true;
}

// A start on the new day knows no re-order of the old one, nor its prices.
void TVantrelControllor::ForgetTheEvesReEntrust() {
    // A re-order asked for at 23:59:59 is due at 00:00:01, when its Day no longer matches, so it
    // is dropped and not placed.
    if (!FPendingReEntrust || FPendingReEntrust->Day == TDayWatch::LocalDate())
        return;
    FPendingReEntrust.reset();
    FReEntrustTimer.SetEnabled(false);
    WriteBizLog(*this, "交易日已变更，上次撤补未补单，请重新补单", TLogLevel::Failure);
}

void TVantrelControllor::OnReEntrustTimer() {
    // A subscriber may let go of the controller while the orders go out.
    const Ref<TVantrelControllor> Self(this);
    ForgetTheEvesReEntrust();
    // While a leg's cancel is not yet answered the timer stays on, so another cancel and re-order is refused.
    std::string Waiting;
    if (FPendingReEntrust && !Desk().AreLegsAnswered(FPendingReEntrust->ArbNo, FPendingReEntrust->Side,
                                                     FPendingReEntrust->Only, false, &Waiting)) {
        // The first look comes after about 2 s with Rounds at 0. Looks one to five raise it to 5
        // and wait on; the sixth, after about 12 s, finds 5 < 5 false and gives up.
        if (FPendingReEntrust->Rounds++ < ReEntrustRounds)
            return;
        FReEntrustTimer.SetEnabled(false);
        const auto Pending = *std::exchange(FPendingReEntrust, std::nullopt);
        Desk().AreLegsAnswered(Pending.ArbNo, Pending.Side, Pending.Only, true);
        WriteBizLog(*this, "撤补未能补单：" + Waiting, TLogLevel::Failure);
        return;
    }
    // The timer is stopped and the pending re-order taken out before any order goes out, so a
    // subscriber that asks for a new cancel and re-order meanwhile is not refused, and its request
    // is not wiped out afterwards.
    FReEntrustTimer.SetEnabled(false);
    if (const auto Pending = std::exchange(FPendingReEntrust, std::nullopt))
        ReEntrust(Pending->ArbNo, Pending->Side, Pending->Rec, Pending->Only);
}

void TVantrelControllor::RefreshFunds(std::uint8_t Flags) {
    // Done here and not in the callback, which must not touch the records. Peek makes no list
    // where none exists.
    if (TBondArbDataList* List = RecordKeeper().FArbDataList.Peek())
        List->ConnectAccounts();
    // Zero asks for both sides. A call for stock and one for futures before the callback runs
    // leave both bits set, and one callback serves them.
    FRefreshFlags |= Flags == 0 ? RefreshBoth : Flags;
    FFundTimer.SetTimer(0, 0, [this] { OnFundTimer(); });
}

void TVantrelControllor::OnFundTimer() {
    // Reads and clears in one step: a flag set after this stays for the callback that its own call
    // arms.
    const std::uint8_t Flags = FRefreshFlags.exchange(0);
    if (const auto Logic = Flags & RefreshFutures ? FutureLogicOf(*this) : nullptr)
        Logic->Refresh(true);
    if (const auto Logic = Flags & RefreshStock ? StockLogicOf(*this) : nullptr)
        Logic->RefreshData(TradedDataKinds);
}

} // namespace Vantrel::Bond
