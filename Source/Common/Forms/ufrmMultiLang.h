// The base of every dialog. Main thread only.
//
// A form names itself in ClassName, loads its definition and connects its handlers in its constructor, and is
// made with CreateWindow, which then applies the layout file. Esc and the close box close it with Cancel; Enter
// presses the button that has the focus, or else the one marked as default.
#pragma once

#include "uCodes.h"
#include "uHostedWindow.h"

#include <QDialog>

class QEventLoop;

namespace Vantrel {

class TfrmMultiLang : public QDialog, public THostedWindow {
public:
    TfrmMultiLang();

    TModalResult ShowModal();
    void Close(TModalResult Result = TModalResult::Cancel);

    void setVisible(bool Visible) override;
    void done(int Code) override;

protected:
    // Just before the form appears, and once it has been closed in whichever way.
    virtual void FormShow() {}
    virtual void FormClose() {}
    // A key that no control has taken. True swallows it.
    virtual bool FormKeyDown(const TKey& Key);
    // A form with several layouts tells which one it wants.
    virtual std::string GetGUIID() { return {}; }

    void UpdateView(bool ByHost) override;
    void AfterConstruction() override;

private:
    void SaveDefaultGUI();
    void ApplyGUILayout();
    void DoShow();
    void keyPressEvent(QKeyEvent* Event) override;

    TModalResult FModalResult = TModalResult::None;
    QEventLoop* FModalLoop = nullptr;
};

} // namespace Vantrel
