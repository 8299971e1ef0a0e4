// The registry of the bond controllers, one for each pair of accounts. Main thread only.
#pragma once

#include "uContnrs.h"
#include "uVantrelControllorIntf.h"

namespace Vantrel::Bond {

class TVantrelCList final : public TContnrObjList<IVantrelControllor>, public virtual IVantrelCList {
public:
    static constexpr std::string_view ClassName = "TVantrelCList";

    Ref<IVantrelControllor> GetControllor(std::string_view FutuAccountID,
                                          std::string_view StockAccountID) override;
    Ref<IVantrelControllor> GetCurControllor() override { return FCurControllor; }
    // Takes null or a controller that is not in the list, and does not add it.
    void SetCurControllor(Ref<IVantrelControllor> Controllor) override {
        FCurControllor = std::move(Controllor);
    }
    bool SelectCurControllor() override;
    void ReleaseControllor(IVantrelControllor* Controllor) override;

private:
    void ShutDown() override;

    // Null until one is chosen or set. This reference of its own keeps the controller alive after
    // it has left the list, until ReleaseControllor or ShutDown clears it or another takes its
    // place.
    Ref<IVantrelControllor> FCurControllor;
};

Ref<IVantrelCList> VantrelCList();

} // namespace Vantrel::Bond
