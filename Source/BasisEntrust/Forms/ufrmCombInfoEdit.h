// The name, index units and cash of a basket. Main thread only.
#pragma once

#include "uCurrency.h"
#include "ufrmMultiLang.h"

namespace Vantrel::Basis {

namespace Ui {
class frmCombInfoEdit;
}

struct TCombInfo {
    std::string Name;
    int IndexNum = 1;
    Currency Cash;
};

class TfrmCombInfoEdit : public TfrmMultiLang {
public:
    static constexpr std::string_view ClassName = "TfrmCombInfoEdit";

    // Empty when the user cancels.
    static std::optional<TCombInfo> Execute(std::string_view Caption, const TCombInfo& Info);

    TfrmCombInfoEdit(std::string_view Caption, const TCombInfo& Info);
    ~TfrmCombInfoEdit() override;

private:
    bool CheckInput();
    void btnOKClick();

    std::unique_ptr<Ui::frmCombInfoEdit> FUi;
};

} // namespace Vantrel::Basis
