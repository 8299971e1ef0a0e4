// A yes-or-no question with a longer text. Main thread only.
#pragma once

#include "ufrmMultiLang.h"

namespace Vantrel {

namespace Ui {
class frmInfoPrompt;
}

class TfrmInfoPrompt : public TfrmMultiLang {
public:
    static constexpr std::string_view ClassName = "TfrmInfoPrompt";

    explicit TfrmInfoPrompt(const std::string& Text);
    ~TfrmInfoPrompt() override;

private:
    bool FormKeyDown(const TKey& Key) override;

    std::unique_ptr<Ui::frmInfoPrompt> FUi;
};

// Ok for yes, No for no and Esc, Cancel for the close box.
TModalResult ShowInfoPrompt(const std::string& Text);

} // namespace Vantrel
