// What the process knows of the program that runs it. The host sets it; any thread may read it.
#pragma once

#include "uMessages.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Vantrel {

struct TFontInfo {
    std::string Name;
    int Height = 0; // pixels

    bool operator==(const TFontInfo&) const = default;
};

struct TApplication {
    std::string ExeName; // its folder is the host's folder
    std::string Title;
    TWindowHandle Handle = TWindowHandle::None;
    TWindowHandle MainFormHandle = TWindowHandle::None;
    std::optional<TFontInfo> MainFormFont;
    std::optional<TFontInfo> IconTitleFont;
    bool Terminated = false;
};

// Empty before a host has set it and after it has gone.
std::optional<TApplication> GetApplication();
void SetApplication(std::optional<TApplication> Application);

// Empty when the variable is not set.
std::string GetEnvironmentVariable(const char* Name);

// The channel of last resort: standard error, unless a listener has been set.
void OutputDebugString(std::string_view Text);
void SetDebugOutput(std::function<void(std::string_view)> Listener);

} // namespace Vantrel
