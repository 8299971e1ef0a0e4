// What a controller makes on first use: its monitor, its lists and its position book. Any thread may ask.
//
// A member is made under a guard of its own, during which it calls nothing of the engine, and is started after
// it has been published and the guard left. So it stays single, and starting it may ask for any member.
#pragma once

#include "uBasisControllorIntf.h"
#include "uBasisMonitorIntf.h"
#include "uBasketIntf.h"
#include "uErrors.h"
#include "uPairAccounts.h"
#include "uPositionBook.h"
#include "uPushRoute.h"
#include "uSync.h"
#include "uThreads.h"

#include <mutex>

namespace Vantrel::Basis {

class EControllorError : public Exception {
public:
    using Exception::Exception;
};

template <class I>
class TMember {
public:
    template <class TCreate, class TStart>
    Ref<I> Get(TCreate Create, TStart Start) {
        std::unique_lock Guard(FGuard);
        if (FItem) [[likely]]
            return FItem;
        if (FEnded)
            throw EControllorError("The controller has ended");
        Ref<I> Made = FItem = Create();
        Guard.unlock();
        Start(*Made);
        return Made;
    }
    template <class TCreate>
    Ref<I> Get(TCreate Create) {
        return Get(Create, [](I&) {});
    }

    Ref<I> Peek() const {
        const std::scoped_lock Guard(FGuard);
        return FItem;
    }

    // Both answer the member that was there. After End no other is made.
    Ref<I> Drop() {
        const std::scoped_lock Guard(FGuard);
        return std::exchange(FItem, nullptr);
    }
    Ref<I> End() {
        const std::scoped_lock Guard(FGuard);
        FEnded = true;
        return std::exchange(FItem, nullptr);
    }

private:
    mutable std::mutex FGuard;
    Ref<I> FItem;
    bool FEnded = false;
};

class TPairMembers {
public:
    // OnChange is subscribed to every monitor and live basket that is made.
    TPairMembers(IBasisControllor& Controllor, TPairAccounts& Accounts, Ref<IXMLParser> Parser,
                 Ref<IXMLDOMNode> AccountNode, TChangeHandler OnChange);

    Ref<IBasisMonitor> GetMonitor();
    Ref<IBasketList> GetBasketList();
    Ref<IBasketList> GetXMLBasketList();
    Ref<IHoldBasketList> GetHoldBasketList();
    Ref<IBasisOtherParamList> GetOtherParamList();
    Ref<IBasisFareParamList> GetFareParamList();
    Ref<IBasisTradeModeList> GetTradeModeList();
    Ref<IBasisAutoArbParamList> GetAutoArbParamList();

    // Both wait for the members' threads, so the caller holds no lock of the engine.
    // Ends the members that depend on the accounts, runs Between, and only then lets new ones be made. Restart
    // runs last, still inside the renewal, so that whoever awaits it finds the members that Restart makes.
    void Renew(const TCall& Between, const TCall& Restart = {});
    void ShutDown();
    // For whoever has an order to record: waits until a renewal on another thread is over and there is a book
    // again. It gives up after a while, since the renewal may be waiting for the caller.
    void AwaitRenewal();
    // The live basket itself while its list is a current one; the current list's of its direction in place of
    // one that a renewal has ended.
    Ref<IBasketExt> CurrentLive(IBasketExt* Live, TArbSide Direct);
    // Waits until the book has brought itself to the day at its start. Not on the book's thread.
    void AwaitBookStart();
    // Whether the calling thread is renewing or ending the members, for which nobody may make it wait.
    bool IsRenewingHere() const { return FRenewer == CurrentThreadId(); }

private:
    Ref<IXMLDOMNode> Element(std::string_view Name) const {
        return FParser->ForcePath(Name, FAccountNode.Get());
    }
    void Watch(IInterface* Source) const;
    void ShutDownRunning();

    IBasisControllor& FControllor;
    TPairAccounts& FAccounts;
    const Ref<IXMLParser> FParser;
    const Ref<IXMLDOMNode> FAccountNode;
    const TChangeHandler FOnChange;

    TCriticalSection FEndGuard;            // both accounts may be freed at once
    std::atomic<std::int64_t> FRenewer{0}; // the thread that holds it
    // Outlives every book, whose registrations the host may still call once it has ended.
    TPushRoute FRoute;
    TMember<IBasisMonitor> FMonitor;
    TMember<IBasketList> FBasketList;
    TMember<IBasketList> FXMLBasketList;
    TMember<IPositionBook> FBook;
    TMember<IBasisOtherParamList> FOtherParams;
    TMember<IBasisFareParamList> FFareParams;
    TMember<IBasisTradeModeList> FTradeModes;
    TMember<IBasisAutoArbParamList> FAutoArbParams;
};

// Throws when the host has no parser to give it.
Ref<IBasketExt> LiveBasketOf(IBasisControllor& Controllor, TArbSide Direct);

} // namespace Vantrel::Basis
