#include "uDialogs.h"

#include "uContnrs.h"

namespace Vantrel {
namespace {

class TDialogList final : public TContnrObjList<IInterface> {
public:
    static constexpr std::string_view ClassName = "TDialogList";
    static TDialogList& Instance() { return TSingleton::Instance<TDialogList>(); }
};

} // namespace

void RegisterDialog(Ref<IInterface> Dialog) {
    TDialogList::Instance().Add(std::move(Dialog), false);
}

std::vector<Ref<IInterface>> RegisteredDialogs() {
    return TDialogList::Instance().Snapshot();
}

} // namespace Vantrel
