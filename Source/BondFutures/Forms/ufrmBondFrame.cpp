#include "ufrmBondFrame.h"

#include "uVantrelCList.h"

namespace Vantrel::Bond {
namespace {

// A comparison of two dates.
constexpr int DayCheckMs = 1000;

} // namespace

TfrmBondFrame::TfrmBondFrame() : FDayTimer(DayCheckMs, FGate.Guard([this] { FollowCalendar(); })) {
    FDayTimer.SetEnabled(true);
}

void TfrmBondFrame::FollowCalendar() {
    if (FDay.TakeNewDay() != 0)
        ForgetTheEve();
}

bool TfrmBondFrame::TakeControllor() {
    if (!FControllor)
        FControllor = VantrelCList()->GetCurControllor();
    return static_cast<bool>(FControllor);
}

void TfrmBondFrame::ChooseControllor() {
    if (ILayoutForm* Layout = GetLayoutForm())
        Layout->BringToFront();
    if (VantrelCList()->SelectCurControllor())
        FControllor = VantrelCList()->GetCurControllor();
}

} // namespace Vantrel::Bond
