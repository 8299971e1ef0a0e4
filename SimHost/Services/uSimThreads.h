// Waiting for one of the host's threads.
#pragma once

#include "uMessages.h"
#include "uThreads.h"

#include <memory>

namespace Vantrel::Sim {

// Returns once the thread has run, and let go of, every call that was posted to it before.
inline void AwaitQueued(TCallThread& Thread) {
    const auto Passed = std::make_shared<TEvent>();
    if (Thread.Post([Passed] { Passed->SetEvent(); }))
        while (!Passed->WaitFor(1))
            ServeSentCalls();
}

} // namespace Vantrel::Sim
