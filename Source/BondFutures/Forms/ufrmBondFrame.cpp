#include "ufrmBondFrame.h"

#include "uVantrelCList.h"

namespace Vantrel::Bond {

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
