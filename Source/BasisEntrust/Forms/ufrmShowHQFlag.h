// The fields of a member's last quote from which its state is told, as the host sent them. Main thread only.
#pragma once

#include "uBasketIntf.h"
#include "ufrmMultiLang.h"

namespace Vantrel::Basis {

namespace Ui {
class frmShowHQFlag;
}

class TfrmShowHQFlag : public TfrmMultiLang {
public:
    static constexpr std::string_view ClassName = "TfrmShowHQFlag";

    static void Execute(IBasketItem& Member);

    explicit TfrmShowHQFlag(IBasketItem& Member);
    ~TfrmShowHQFlag() override;

private:
    std::unique_ptr<Ui::frmShowHQFlag> FUi;
};

} // namespace Vantrel::Basis
