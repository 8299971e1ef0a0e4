// The index engine on a stand-in host: the controller of the host's first futures and first stock account, and
// short ways to its members. Main thread only.
#pragma once

#include "uAccountIntf.h"
#include "uBasisCList.h"
#include "uBasisMonitorIntf.h"
#include "uBasketIntf.h"
#include "uDialogs.h"
#include "uHostRig.h"
#include "uPositionIntf.h"

namespace Vantrel::Basis {

// The nearest contract on the rig's date.
inline constexpr std::string_view NearContract = "IF2405";

class TBasisRig : public THostRig {
public:
    using TMembers = std::vector<Sim::TETFMember>;

    using THostRig::THostRig;

    // Made and settled on first use, so a test may change the host before, and again after a restart.
    IBasisControllor& Controllor();
    Ref<IBasisMonitor> Monitor() { return Controllor().GetMonitor(); }
    Ref<IBasisMonitorItem> Contract(std::string_view Code = NearContract) { return Monitor()->FindItem(Code); }
    Ref<IBasketList> Baskets() { return Controllor().GetBasketList(); }
    Ref<IBasketExt> Live(TArbSide Direct) { return Baskets()->GetBasketExt(Direct); }
    Ref<IHoldBasketList> Book() { return Controllor().GetHoldBasketList(); }
    Ref<IHoldBasket> Held(std::string_view Code = NearContract) { return Book()->FindBasket(Code); }
    Ref<IBasisOtherParamList> Params() { return Controllor().GetOtherParamList(); }

    // Of one index unit. Market().IndexBasket() gives the members that match one contract.
    Ref<IBasket> StoreBasket(std::string_view Name, const TMembers& Members);
    // Stores the basket, makes it the direction's live basket at the best opposite price, and settles.
    Ref<IBasketExt> LoadLive(TArbSide Direct, const TMembers& Members, Currency Multiples = 1,
                             std::string_view FutuCode = NearContract);

    std::string BookFileName() { return Services().ParamFiles().FileNameOf("Basis.xml"); }
    // Starts again from the book's file as it is now, as after a kill.
    void RestartUnsaved(TDateTime Day = {});

    // The host's first account of that kind.
    static std::string AccountID(TAccountKind Kind);

private:
    TAccountPair FPair;
    Ref<IBasisControllor> FLast;
};

} // namespace Vantrel::Basis
