/*
 * Keeps a frame on the current day and on one pair of accounts, and decides whether it may send
 * orders. The timer and the explicit calls both run TNewDayCall::Check, so whichever comes first
 * after midnight leads to ForgetTheEve.
 */
#include "ufrmBondFrame.h"

#include "uBondArbData.h"
#include "uSystemFunc.h"
#include "uVantrelCList.h"
#include "uVantrelMonitor.h"

namespace Vantrel::Bond {

TNewDayCall::TNewDayCall(const TCallGate& Gate, TCall OnNewDay)
    : FOnNewDay(std::move(OnNewDay)), FTimer(DayCheckMs, Gate.Guard([this] { Check(); })) {
    FTimer.SetEnabled(true);
}

void TNewDayCall::Check() {
    if (FDay.TakeNewDay() != 0)
        FOnNewDay();
}

// The callback runs only after construction, from the timer or FollowCalendar, so the virtual
// ForgetTheEve reaches the derived frame's override.
TfrmBondFrame::TfrmBondFrame() : FNewDay(FGate, FGate.Guard([this] { ForgetTheEve(); })) {}

void TfrmBondFrame::FollowCalendar() {
    FNewDay.Check();
}

void TfrmBondFrame::TakeUpTheDay() {
    FollowCalendar();
    if (auto* Monitor = TSingleton::Existing<TVantrelMonitor>())
        Monitor->FollowCalendar();
    if (const auto Records = FControllor ? Supports<TBondArbDataList>(FControllor->GetArbDataList()) : nullptr)
        Records->TakeUpNewDay();
}

bool TfrmBondFrame::MayTrade() {
    FollowCalendar();
    std::optional<std::string> Refusal;
    // An expired contract is reported first, and the records are then not asked. Without a
    // controller this is the only check.
    if (TSingleton::Instance<TVantrelMonitor>().HasOldContracts())
        Refusal = std::string(OldContractsText);
    else if (const auto Records =
                 FControllor ? Supports<TBondArbDataList>(FControllor->GetArbDataList()) : nullptr)
        Refusal = Records->FollowCalendar();
    if (!Refusal)
        return true;
    if (FControllor)
        WriteBizLog(*FControllor, *Refusal, TLogLevel::Failure);
    Inform(*Refusal);
    return false;
}

bool TfrmBondFrame::TakeControllor() {
    // A pair already held is kept even if the current one has changed since; ChooseControllor is
    // what replaces it.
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
