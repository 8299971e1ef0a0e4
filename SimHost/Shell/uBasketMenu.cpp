/*
 * The entry keeps the getter rather than a controller, so each click acts on whichever controller
 * is current at that moment.
 */
#include "uBasketMenu.h"

#include "uControlEvents.h"
#include "uShell.h"

#include <QMenu>

namespace Vantrel::Sim {

void AddBasketMenu(TShell& Shell, std::function<Ref<Basis::IBasisControllor>()> CurControllor) {
    Events::OnClick(Shell.ToolsMenu()->addAction("组合设置..."), [CurControllor = std::move(CurControllor)] {
        if (const auto Controllor = CurControllor())
            Controllor->ShowCombSet();
    });
}

} // namespace Vantrel::Sim
