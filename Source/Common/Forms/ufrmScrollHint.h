// A one-line banner that runs like a ticker when its text is too wide for it. Main thread only.
#pragma once

#include "ufrmMultiLangFrame.h"

namespace Vantrel {

namespace Ui {
class frmScrollHint;
}

class TfrmScrollHint : public TfrmMultiLangFrame {
public:
    static constexpr std::string_view ClassName = "TfrmScrollHint";

    TfrmScrollHint();
    ~TfrmScrollHint() override;

    void SetHint(const std::string& Text);

private:
    void FrameResize() { Relayout(); }
    void Relayout();
    void tmrFlashTimer();

    std::unique_ptr<Ui::frmScrollHint> FUi;
    TWindowTimer tmrFlash;
    std::string FHint;
};

} // namespace Vantrel
