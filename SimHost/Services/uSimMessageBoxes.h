// The host's message box. Every box is recorded; it is answered from the script if there is one, else by the
// shell, else with its default button. Any thread may use this.
#pragma once

#include "uCodes.h"

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace Vantrel::Sim {

struct TMessageBox {
    std::string Text;
    std::string Caption;
    unsigned Flags = 0; // MessageBoxFlag

    TModalResult DefaultButton() const;
};

class TMessageBoxes {
public:
    // Runs on the thread that shows the box.
    using TPresenter = std::function<TModalResult(const TMessageBox&)>;

    TModalResult Show(const TMessageBox& Box);
    void SetPresenter(TPresenter Presenter);

    // Adds an answer to the script. Only questions use one up; a box with just an OK button does not.
    void Answer(TModalResult Button);

    std::vector<TMessageBox> Shown() const;
    // The texts of the boxes shown so far, which are then forgotten.
    std::vector<std::string> TakeTexts();

private:
    mutable std::mutex FGuard;
    std::vector<TMessageBox> FShown;
    std::deque<TModalResult> FScript;
    TPresenter FPresenter;
};

} // namespace Vantrel::Sim
