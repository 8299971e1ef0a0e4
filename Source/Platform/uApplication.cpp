/*
 * Keeps the application record and the debug listener for the whole process, each in a guard, so
 * that threads can read them while the host replaces them.
 */
#include "uApplication.h"

#include "uSync.h"

#include <cstdio>
#include <cstdlib>

namespace Vantrel {
namespace {

TGuarded<std::optional<TApplication>> CurrentApplication;
TGuarded<std::function<void(std::string_view)>> DebugListener;

} // namespace

std::optional<TApplication> GetApplication() {
    return CurrentApplication.Get();
}

void SetApplication(std::optional<TApplication> Application) {
    CurrentApplication.Set(std::move(Application));
}

std::string GetEnvironmentVariable(const char* Name) {
    const char* Value = std::getenv(Name);
    // A std::string must not be built from a null pointer.
    return Value ? Value : "";
}

// The length is passed to fprintf because a string_view need not end in a zero.
void OutputDebugString(std::string_view Text) {
    if (const auto Listener = DebugListener.Get())
        Listener(Text);
    else
        std::fprintf(stderr, "%.*s\n", static_cast<int>(Text.size()), Text.data());
}

void SetDebugOutput(std::function<void(std::string_view)> Listener) {
    DebugListener.Set(std::move(Listener));
}

} // namespace Vantrel
