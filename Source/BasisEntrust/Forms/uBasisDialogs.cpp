/*
 * Registers a dialog object that, through Synchronize, opens the combination window modally for
 * the current controllor, and does nothing when there is no such controllor.
 */
#include "uBasisDialogs.h"

#include "uBasisCList.h"
#include "uDialogs.h"
#include "uMessages.h"
#include "ufrmCombSet.h"

namespace Vantrel::Basis {
namespace {

class TCombSetDialog : public TInterfacedObject, public virtual ICombSetDialog {
public:
    void ShowCombSet() override {
        Synchronize([] {
            if (const auto Controllor = GetBasisCList()->GetCurControllor())
                CreateWindow<TfrmCombSet>(Controllor)->ShowModal();
        });
    }
};

} // namespace

void RegisterBasisDialogs() {
    RegisterDialog(Make<TCombSetDialog>());
}

} // namespace Vantrel::Basis
