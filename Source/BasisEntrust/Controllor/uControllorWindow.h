// A controller's hidden window, through which other threads get work done on the main thread. It is made and
// closed there; any thread may ask the user.
#pragma once

#include "uDelegates.h"
#include "uMessages.h"
#include "uSystemFunc.h"

#include <optional>
#include <string>

namespace Vantrel::Basis {

struct TReissueData;

// WParam points to the text (a std::string) and LParam is the TMessageKind; the answer is the button.
inline constexpr unsigned WM_BASIS_MESSAGEBOX = 1124;
// WParam points to a TReissueData. Both messages are sent, never posted, and the sender keeps what it points
// to.
inline constexpr unsigned WM_BASIS_REENTRUST = 1224;

class TControllorWindow {
public:
    using TReEntrustHandler = TDelegate<void(const TReissueData&)>;

    explicit TControllorWindow(TReEntrustHandler OnReEntrust);

    TWindowHandle Handle() const { return FHandle; }
    // Waits for the answer, so the caller must hold no lock that the main thread may want. None once the window
    // is closed.
    TModalResult AskUser(TMessageKind Kind, const std::string& Text) const;
    void Close() { FWindow.reset(); }

private:
    std::optional<TMessageWindow> FWindow;
    const TWindowHandle FHandle;
};

} // namespace Vantrel::Basis
