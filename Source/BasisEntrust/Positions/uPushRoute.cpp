#include "uPushRoute.h"

#include "uPushReceiver.h"

namespace Vantrel::Basis {

// The host may push the list at once to a new registration, so no guard is held meanwhile.
void TPushRoute::HearFunds(IBasisControllor& Controllor) {
    if (!FHearsFund.exchange(true))
        Controllor.AddFundLogicNotify(TDataKind::Entrusts, this, FundEntrusts(), 0);
}

void TPushRoute::HearFutures(IBasisControllor& Controllor) {
    if (!FHearsFutures.exchange(true))
        Controllor.AddFutureLogicNotify(TDataKind::Entrusts, this, FutureEntrusts(), 0);
}

void TPushRoute::Leave(IBasisControllor& Controllor) {
    if (FHearsFund.exchange(false))
        Controllor.RemoveFundLogicNotify(TDataKind::Entrusts, this, FundEntrusts());
    if (FHearsFutures.exchange(false))
        Controllor.RemoveFutureLogicNotify(TDataKind::Entrusts, this, FutureEntrusts());
}

void TPushRoute::Attach(TPushReceiver& Receiver) {
    const std::scoped_lock Guard(FGuard);
    FCurrent = &Receiver;
    for (const TKept& Push : std::exchange(FKept, {}))
        Receiver.TakePush(Push.IsFutures, Push.Kind, Push.Record.Get());
}

void TPushRoute::Detach(TPushReceiver& Receiver) {
    const std::scoped_lock Guard(FGuard);
    if (FCurrent == &Receiver)
        FCurrent = nullptr;
}

void TPushRoute::Close() {
    FGate.Close();
    const std::scoped_lock Guard(FGuard);
    FCurrent = nullptr;
    FKept.clear();
}

void TPushRoute::OnFundEntrust(TChangeKind Kind, IInterface* Record) {
    Pass(false, Kind, Record);
}

void TPushRoute::OnFutureEntrust(TChangeKind Kind, IInterface* Record) {
    Pass(true, Kind, Record);
}

// A book takes a push of an order again without harm, as the same push may come by two registrations.
void TPushRoute::Pass(bool IsFutures, TChangeKind Kind, IInterface* Record) {
    if (!Record)
        return;
    const std::scoped_lock Guard(FGuard);
    if (FCurrent)
        FCurrent->TakePush(IsFutures, Kind, Record);
    else
        FKept.push_back({IsFutures, Kind, Record});
}

} // namespace Vantrel::Basis
