// The host with its windows, from start to end. Main thread only.
#pragma once

#include "uMessages.h"
#include "uSimPlugIn.h"

#include <functional>
#include <memory>

namespace Vantrel::Basis {
class IBasisControllor;
}

namespace Vantrel::Sim {

class TShell;
class TSimHost;

bool HasDisplay();

enum class TScreen { Display, None };

// The window toolkit. A process has one, for as long as it has windows.
class TDesktop {
public:
    explicit TDesktop(TScreen Screen);
    ~TDesktop();

private:
    struct TState;
    std::unique_ptr<TState> FState;
};

// The shell, shown, with the library loaded and the market moving. At its end the frames are closed and the
// library is stopped and unloaded.
class TWorkstation {
public:
    explicit TWorkstation(TSimHost& Host);
    ~TWorkstation();

    TShell& Shell() { return *FShell; }
    void OpenFrames();
    // The index engine's current controller; empty when the trader chooses no accounts.
    Ref<Basis::IBasisControllor> IndexControllor();

private:
    void ShowFirstQuotes();

    const std::unique_ptr<TShell> FShell;
    TPlugIn FPlugIn;
    TWindowTimer FFirstQuotes;
};

// Returns when the trader has closed the shell or MustStop has answered true.
void RunWorkstation(TSimHost& Host, const std::function<bool()>& MustStop);

} // namespace Vantrel::Sim
