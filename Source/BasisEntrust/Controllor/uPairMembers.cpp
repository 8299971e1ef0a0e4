/*
 * Creates a controller's parts on demand and takes them down in a fixed order. The getters hand a
 * creation step, and where needed a start step, to a guarded slot, which runs them only while it
 * is empty and throws once it has been ended. Renew empties the slots that depend on the accounts
 * so that the next request fills them afresh, while ShutDown closes every slot for good. Both hold
 * the same guard and record their thread, which is how other code can wait for a renewal or
 * recognise that it is running inside one.
 */
#include "uPairMembers.h"

#include "uBasisMonitorFactory.h"
#include "uBasisParams.h"
#include "uBasketListFactory.h"
#include "uHostEntries.h"
#include "uMessages.h"

namespace Vantrel::Basis {
namespace {

// Whether there was a member.
template <class I>
bool ShutDownMember(const Ref<I>& Member) {
    if (Member)
        Member->ShutDown();
    return Member != nullptr;
}

// Names the thread that holds the guard of the renewal.
class TRenewing {
public:
    explicit TRenewing(std::atomic<std::int64_t>& Renewer) : FRenewer(Renewer) { FRenewer = CurrentThreadId(); }
    // Declared after the lock in its users, so it is destroyed first: the id is cleared while the
    // guard is still held and cannot wipe out the id of the next holder.
    ~TRenewing() { FRenewer = 0; }
    TRenewing(const TRenewing&) = delete;
    TRenewing& operator=(const TRenewing&) = delete;

private:
    std::atomic<std::int64_t>& FRenewer;
};

} // namespace

TPairMembers::TPairMembers(IBasisControllor& Controllor, TPairAccounts& Accounts, Ref<IXMLParser> Parser,
                           Ref<IXMLDOMNode> AccountNode, TChangeHandler OnChange)
    : FControllor(Controllor), FAccounts(Accounts), FParser(std::move(Parser)),
      FAccountNode(std::move(AccountNode)), FOnChange(std::move(OnChange)) {}

// The subscription ends with its source, which sends nothing once it is shut down.
void TPairMembers::Watch(IInterface* Source) const {
    if (const auto Notifier = Supports<IChangeNotify>(Source))
        Notifier->AddOnChange(&FControllor, FOnChange);
}

Ref<IBasisMonitor> TPairMembers::GetMonitor() {
    return FMonitor.Get([this] { return CreateBasisMonitor(&FControllor); },
                        [this](IBasisMonitor& Monitor) {
                            // Subscribed before the start, so that notices sent while the monitor
                            // starts already reach the handler.
                            Watch(&Monitor);
                            Monitor.Start();
                        });
}

Ref<IBasketList> TPairMembers::GetBasketList() {
    const auto PrepareLiveBaskets = [this](IBasketList& List) {
        for (const TArbSide Direct : {TArbSide::Open, TArbSide::Close}) {
            if (const auto Live = List.GetBasketExt(Direct)) {
                Live->SetLevelRatios(FControllor.GetTradeParam());
                Watch(Live.Get());
            }
        }
    };
    return FBasketList.Get(
        [this] { return CreateBasketList(FParser, Element(BasketListNodeName), &FControllor); },
        PrepareLiveBaskets);
}

Ref<IBasketList> TPairMembers::GetXMLBasketList() {
    return FXMLBasketList.Get([this] {
        const auto Parser = GetParamEntry().XMLParser(true);
        // Throwing here leaves the slot empty, so a later call tries again. This list has a parser
        // of its own and hangs below no account node, and Renew leaves it in place.
        if (!Parser)
            throw EControllorError("The host gives no parser for a separate basket list");
        return CreateBasketList(Parser, Parser->ForcePath(BasketListNodeName, nullptr), &FControllor);
    });
}

Ref<IHoldBasketList> TPairMembers::GetHoldBasketList() {
    return FBook.Get(
        [this] { return CreateHoldBasketList(FParser, Element(HoldBasketListNodeName), FControllor, FRoute); },
        [](IPositionBook& Book) { Book.Start(); });
}

Ref<IBasisOtherParamList> TPairMembers::GetOtherParamList() {
    return FOtherParams.Get([this] {
        return CreateOtherParamList(FParser, Element(OtherParamNodeName),
                                    [Future = FAccounts.Future().GetID(), Fund = FAccounts.Fund().GetID()] {
                                        return PairParams(Future, Fund);
                                    });
    });
}

Ref<IBasisFareParamList> TPairMembers::GetFareParamList() {
    return FFareParams.Get([this] { return CreateFareParamList(FParser, Element(FareParamNodeName)); });
}

Ref<IBasisTradeModeList> TPairMembers::GetTradeModeList() {
    return FTradeModes.Get(
        [this] { return CreateTradeModeList(FParser, Element(TradeModeNodeName), &FControllor); });
}

Ref<IBasisAutoArbParamList> TPairMembers::GetAutoArbParamList() {
    return FAutoArbParams.Get(
        [this] { return CreateAutoArbParamList(FParser, Element(AutoArbNodeName), &FControllor); });
}

// The book goes first, since booking its last pushes needs the others. Each is still handed out afterwards, or
// the others' last callbacks would make a new one.
void TPairMembers::ShutDownRunning() {
    // Renew and ShutDown shut down whatever is still in these slots a second time, so a member's
    // ShutDown must bear being repeated.
    ShutDownMember(FBook.Peek());
    ShutDownMember(FBasketList.Peek());
    ShutDownMember(FMonitor.Peek());
}

void TPairMembers::Renew(const TCall& Between, const TCall& Restart) {
    const std::scoped_lock Guard(FEndGuard);
    const TRenewing Renewing(FRenewer);
    ShutDownRunning();
    Between();

    // One that was missing may have been made in the meantime, and would wait on the old account for ever.
    const bool HasBook = ShutDownMember(FBook.Peek());
    FOtherParams.Drop();
    FFareParams.Drop();
    ShutDownMember(FMonitor.Drop());
    ShutDownMember(FBasketList.Drop());
    // With no book at the peek above, one made since then stays: it was made after Between, and
    // dropping it here would lose it without a ShutDown.
    if (HasBook)
        FBook.Drop();
    if (Restart)
        Restart();
}

void TPairMembers::AwaitRenewal() {
    constexpr int RoundMs = 10;
    constexpr int Rounds = 300;
    // The lock taken in the condition is a temporary, released at once, so this only tests whether
    // the guard is free. 300 rounds of 10 ms give up after about 3 seconds, plus the time that
    // served calls take.
    for (int Round = 0; Round < Rounds && !std::unique_lock(FEndGuard, std::try_to_lock); ++Round) {
        ServeSentCalls();
        TEvent().WaitFor(RoundMs);
    }
}

Ref<IBasketExt> TPairMembers::CurrentLive(IBasketExt* Live, TArbSide Direct) {
    if (!Live)
        return nullptr;
    // Compares by identity in both lists, on both sides. Direct matters only for the replacement
    // below, and asking for that may create the basket list.
    for (const auto& List : {FBasketList.Peek(), FXMLBasketList.Peek()})
        for (const TArbSide Side : {TArbSide::Open, TArbSide::Close})
            if (List && List->GetBasketExt(Side).Get() == Live)
                return Live;
    return GetBasketList()->GetBasketExt(Direct);
}

void TPairMembers::AwaitBookStart() {
    // Peeks, so that no book is made merely to be waited for.
    if (const auto Book = FBook.Peek())
        Book->AwaitStartupCheck();
}

void TPairMembers::ShutDown() {
    const std::scoped_lock Guard(FEndGuard);
    const TRenewing Renewing(FRenewer);
    ShutDownRunning();

    // One that was missing may have been made by the others' last callbacks.
    ShutDownMember(FBook.End());
    // Renew keeps the route for the next book. It is closed only here, once the slot can make no
    // further book.
    FRoute.Leave(FControllor);
    FRoute.Close();
    ShutDownMember(FXMLBasketList.End());
    ShutDownMember(FBasketList.End());
    ShutDownMember(FMonitor.End());
    FOtherParams.End();
    FFareParams.End();
    ShutDownMember(FTradeModes.End());
    ShutDownMember(FAutoArbParams.End());
}

Ref<IBasketExt> LiveBasketOf(IBasisControllor& Controllor, TArbSide Direct) {
    auto Live = Controllor.GetBasketList()->GetBasketExt(Direct);
    if (!Live)
        throw EControllorError("The host gives no parser for the live baskets");
    return Live;
}

} // namespace Vantrel::Basis
