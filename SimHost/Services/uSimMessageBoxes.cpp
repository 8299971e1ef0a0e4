/*
 * Records each box and then finds an answer for it: the next scripted button for a question, else
 * the presenter's, else the default button. The lock covers the record, the script and the
 * presenter's slot, but not the presenter's run.
 */
#include "uSimMessageBoxes.h"

#include "uHostExports.h"

namespace Vantrel::Sim {
namespace {

bool IsQuestion(const TMessageBox& Box) {
    return (Box.Flags & MessageBoxFlag::ButtonsMask) != MessageBoxFlag::Ok;
}

} // namespace

TModalResult TMessageBox::DefaultButton() const {
    if (!IsQuestion(*this))
        return TModalResult::Ok;
    switch (Flags & MessageBoxFlag::DefaultMask) {
    case MessageBoxFlag::DefaultSecond: return TModalResult::No;
    case MessageBoxFlag::DefaultThird: return TModalResult::Cancel;
    default: return TModalResult::Yes;
    }
}

TModalResult TMessageBoxes::Show(const TMessageBox& Box) {
    std::unique_lock Guard(FGuard);
    // Recorded before it is answered, so Shown already has the box while a presenter is still
    // waiting.
    FShown.push_back(Box);
    if (IsQuestion(Box) && !FScript.empty()) {
        const TModalResult Button = FScript.front();
        FScript.pop_front();
        return Button;
    }
    // The presenter is called through a copy and without the guard, so it may show another box or
    // add answers. SetPresenter does not wait for one that is running.
    const TPresenter Presenter = FPresenter;
    Guard.unlock();
    return Presenter ? Presenter(Box) : Box.DefaultButton();
}

void TMessageBoxes::SetPresenter(TPresenter Presenter) {
    const std::scoped_lock Guard(FGuard);
    FPresenter.swap(Presenter);
}

void TMessageBoxes::Answer(TModalResult Button) {
    const std::scoped_lock Guard(FGuard);
    FScript.push_back(Button);
}

std::vector<TMessageBox> TMessageBoxes::Shown() const {
    const std::scoped_lock Guard(FGuard);
    return FShown;
}

std::vector<std::string> TMessageBoxes::TakeTexts() {
    std::vector<std::string> Texts;
    const std::scoped_lock Guard(FGuard);
    Texts.reserve(FShown.size());
    // Moving leaves the recorded boxes without reliable texts, so the list is cleared under the
    // same guard.
    for (TMessageBox& Box : FShown)
        Texts.push_back(std::move(Box.Text));
    FShown.clear();
    return Texts;
}

} // namespace Vantrel::Sim
