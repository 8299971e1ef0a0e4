#include "ufrmBondFrame.h"

#include "uSystemFunc.h"
#include "uVantrelCList.h"
#include "uVantrelMonitor.h"

namespace Vantrel::Bond {
namespace {

// A comparison of two dates.
constexpr int DayCheckMs = 1000;

} // namespace

TNewDayCall::TNewDayCall(const TCallGate& Gate, TCall OnNewDay)
    : FOnNewDay(std::move(OnNewDay)), FTimer(DayCheckMs, Gate.Guard([this] { Check(); })) {
    FTimer.SetEnabled(true);
}

void TNewDayCall::Check() {
    if (FDay.TakeNewDay() != 0)
        FOnNewDay();
}

TfrmBondFrame::TfrmBondFrame() : FNewDay(FGate, FGate.Guard([this] { ForgetTheEve(); })) {}

void TfrmBondFrame::FollowCalendar() {
    FNewDay.Check();
}

bool TfrmBondFrame::MayTrade() {
    FollowCalendar();
    if (!TSingleton::Instance<TVantrelMonitor>().HasOldContracts())
        return true;
    if (FControllor)
        WriteBizLog(*FControllor, OldContractsText, TLogLevel::Failure);
    Inform(std::string(OldContractsText));
    return false;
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
