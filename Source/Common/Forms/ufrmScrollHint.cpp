#include "ufrmScrollHint.h"

#include "uControls.h"
#include "uFonts.h"
#include "ui_ufrmScrollHint.h"

namespace Vantrel {
namespace {

constexpr int MSecsPerPixel = 100;

} // namespace

TfrmScrollHint::TfrmScrollHint()
    : FUi(std::make_unique<Ui::frmScrollHint>()), tmrFlash(MSecsPerPixel, [this] { tmrFlashTimer(); }) {
    FUi->setupUi(this);
    SetFont(FUi->lbHint, {.Height = -14, .Color = TColor::Blue, .Bold = true});
    OnResize(this, &TfrmScrollHint::FrameResize);
}

TfrmScrollHint::~TfrmScrollHint() = default;

void TfrmScrollHint::SetHint(const std::string& Text) {
    if (std::exchange(FHint, Text) != Text)
        Relayout();
}

void TfrmScrollHint::Relayout() {
    QLabel* Label = FUi->lbHint;
    SetText(Label, FHint);
    Label->resize(Label->sizeHint().width(), height());
    tmrFlash.SetEnabled(Label->width() > width());
    if (!tmrFlash.Enabled())
        Label->move(0, 0);
}

void TfrmScrollHint::tmrFlashTimer() {
    QLabel* Label = FUi->lbHint;
    const int Left = Label->x() - 1;
    Label->move(Left + Label->width() < 0 ? width() : Left, 0);
}

} // namespace Vantrel
