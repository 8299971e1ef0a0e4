// The fixture of the window tests: a host with its shell on an off-screen display.
//
//     auto* Frame = OpenFrame<TfrmThing>();
//     WhenShown<TfrmDetails>([&](QWidget* Form) {      // runs once the dialog is up
//         Type(Form, "edtName", "abc");
//         SaveScreenshot(Form);
//         Click(Form, "btnOK");
//     });
//     Click(Frame, "btnDetails");                       // returns when the dialog has closed
//
// Message boxes do not appear: script them with MessageBoxes().Answer and read them with TakeTexts. A dialog
// that nobody expects, one that never comes, and an exception from a handler each fail the test.
#pragma once

#include "uHostTest.h"
#include "uScreenshots.h"
#include "uShell.h"
#include "uUserInput.h"
#include "ufrmLayoutFrame.h"

#include <functional>
#include <memory>

namespace Vantrel {

class TWindowTest : public THostTest {
protected:
    using TScript = std::function<void(QWidget* Form)>;

    explicit TWindowTest(const TRigOptions& Options = {});
    ~TWindowTest() override;

    Sim::TShell& Shell() { return *FShell; }
    Sim::TFrameDock& Dock() { return FShell->Dock(); }

    // Registers the class and opens its frame, or brings that to the front. Null when the frame refuses.
    template <class TFrame>
    TFrame* OpenFrame() {
        RegisterLayoutFrame<TFrame>();
        return static_cast<TFrame*>(OpenFrame(TFrame::ClassName));
    }
    TWinControl* OpenFrame(std::string_view ClassName);

    // Scripts for one class are used in the order given. A dialog that its script leaves open is cancelled.
    template <class TForm>
    void WhenShown(TScript Script) {
        WhenShown(TForm::ClassName, std::move(Script));
    }
    // The host's login dialog is a "QDialog", and its message box a "QMessageBox".
    void WhenShown(std::string_view ClassName, TScript Script);
    void ShowRealMessageBoxes();

    // The texts of the exceptions that handlers have thrown, which then no longer fail the test.
    TStrings TakeExceptions() { return std::exchange(FExceptions, {}); }

    // As the rig's, with a new shell in which no frame is open.
    void Restart(TDateTime Day = {}, const TCall& WhileDown = {});

private:
    class TModalDriver;

    void StartShell();

    const bool FStartsLibrary;
    TStrings FExceptions;
    std::unique_ptr<TModalDriver> FModalDriver;
    std::unique_ptr<Sim::TShell> FShell;
};

} // namespace Vantrel
