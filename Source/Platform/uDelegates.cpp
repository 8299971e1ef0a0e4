#include "uDelegates.h"

#include "uMessages.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace Vantrel {

// Made here rather than in the header, so that a handler which the host still holds can be let go after the
// library that bound it has been unloaded.
struct TGateState {
    static constexpr unsigned Closed = 1U << 31;

    std::atomic<unsigned> Word{0}; // the calls inside, and the Closed bit
    // The calls inside whose own threads are closing the gate. Two such threads would otherwise wait for each
    // other for good.
    std::atomic<unsigned> ClosingInside{0};
};

namespace {

[[gnu::tls_model("initial-exec")]] thread_local const TGatePass* InnermostPass = nullptr;

} // namespace

TGatePass::TGatePass(TGateState* Gate) : FGate(Gate) {
    if (!FGate)
        return;
    FAdmitted = (FGate->Word.fetch_add(1, std::memory_order_acquire) & TGateState::Closed) == 0;
    FOuter = std::exchange(InnermostPass, this);
}

TGatePass::~TGatePass() {
    if (!FGate)
        return;
    InnermostPass = FOuter;
    FGate->Word.fetch_sub(1, std::memory_order_release);
}

TCallGate::TCallGate() : FState(std::make_shared<TGateState>()) {}

void TCallGate::Close() {
    unsigned OwnCalls = 0;
    for (const TGatePass* Pass = InnermostPass; Pass; Pass = Pass->FOuter)
        OwnCalls += Pass->FGate == FState.get() ? 1 : 0;

    // Closing is rare and passing is not, so the closer polls and a pass has nobody to wake.
    FState->Word.fetch_or(TGateState::Closed, std::memory_order_acq_rel);
    FState->ClosingInside.fetch_add(OwnCalls, std::memory_order_acq_rel);
    while ((FState->Word.load(std::memory_order_acquire) & ~TGateState::Closed) >
           FState->ClosingInside.load(std::memory_order_acquire)) {
        ServeSentCalls();
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    FState->ClosingInside.fetch_sub(OwnCalls, std::memory_order_acq_rel);
}

bool TCallGate::IsClosed() const {
    return (FState->Word.load(std::memory_order_acquire) & TGateState::Closed) != 0;
}

} // namespace Vantrel
