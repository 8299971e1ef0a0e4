// Sends packages of stock orders to the host and records them in their held basket. Any thread may call it. The
// main thread has the work done on the order thread and keeps its windows alive meanwhile; every other thread
// does it itself.
//
// The packages of a direction take turns. The turn is held over the host's call and the recording, comes after
// the re-order lock and before every lock of the book, and is never taken by the main thread.
#pragma once

#include "uPackageIntf.h"
#include "uPairMembers.h"

#include <array>
#include <atomic>

namespace Vantrel::Basis {

// Why an order is refused whose thread is still waiting for an earlier one.
std::string StillPending(TArbSide Direct);

// What goes wrong is left in the calling thread's last-error text.
class TStockPlacement {
public:
    TStockPlacement(IBasisControllor& Controllor, TPairMembers& Members)
        : FControllor(Controllor), FMembers(Members) {}

    TOrderResult BuyStockBasket(IHoldBasket* HoldBasket, const TPriceLevelRec& Prices,
                                IBasisTradeModeItem* Mode);
    TOrderResult SellStockBasket(IHoldBasket* HoldBasket, const TPriceLevelRec& Prices,
                                 IBasisTradeModeItem* Mode);
    bool DoEntrust0(IHoldBasket* HoldBasket, IBasketExt* Live, TArbSide Direct, const TPriceLevelRec& Prices,
                    IBasisTradeModeItem* Mode);
    // Returns once the package has been recorded. Whether the host took any of it, or shares already held made
    // it needless.
    bool DoEntrust1(IHoldBasket* HoldBasket, IDataList2529* Package, TArbSide Direct, TEntrustKind Kind);

    // Whether a package of the direction has been handed in by the calling thread, and is not recorded yet.
    bool IsPendingHere(TArbSide Direct);
    // Whether other threads' packages wait for the calling thread, which must then wait for none of them.
    bool IsHoldingUpOthers();

    // Waits until the packages that are out have been recorded, and sends no more.
    void ShutDown() { FGate.Close(); }
    // Runs the work once the packages that are out have been recorded, and lets none go out meanwhile. Not on
    // the main thread, nor on one that is placing.
    void BetweenPlacements(const TCall& Work);

private:
    static constexpr std::int64_t NoThread = 0;

    struct TEntrust;
    struct TDirection {
        TCriticalSection Turn;
        std::atomic<std::int64_t> Placer{NoThread}; // the thread that has the turn
        std::atomic<bool> MainThreadWaits{false};
    };

    TOrderResult PlaceLiveBasket(IHoldBasket* HoldBasket, TArbSide Direct, const TPriceLevelRec& Prices,
                                 IBasisTradeModeItem* Mode);
    void HandToOrderThread(const std::shared_ptr<TEntrust>& Entrust);
    void WaitFor(const TEntrust& Entrust);
    void DoEntrustAPC(TEntrust& Entrust);
    void PlaceAndAnnounce(TEntrust& Entrust);
    void Place(TEntrust& Entrust);
    THostReply Send(IBusinessLogicIntf& Logic, IDataList2529& Package);
    void Report(const TEntrust& Entrust);

    TDirection& DirectionOf(TArbSide Direct) { return FDirections.at(static_cast<std::size_t>(Direct)); }

    IBasisControllor& FControllor;
    TPairMembers& FMembers;
    std::array<TDirection, 2> FDirections;
    TCallGate FGate;
};

} // namespace Vantrel::Basis
