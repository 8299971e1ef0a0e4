#include "uCommonDialogs.h"

#include "ufrmAccountLogin.h"
#include "ufrmInfoPrompt.h"

namespace Vantrel {
namespace {

// An engine may ask from one of its own threads.
class TCommonDialogs : public TInterfacedObject, public virtual IAccountDialog, public virtual IPromptDialog {
public:
    std::optional<TAccountPair> ChooseAccounts() override {
        std::optional<TAccountPair> Chosen;
        Synchronize([&] { Chosen = TfrmAccountLogin::Execute(); });
        return Chosen;
    }

    TModalResult ShowInfoPrompt(const std::string& Text) override {
        TModalResult Answer = TModalResult::Cancel;
        Synchronize([&] { Answer = Vantrel::ShowInfoPrompt(Text); });
        return Answer;
    }
};

} // namespace

void RegisterCommonDialogs() {
    RegisterDialog(Make<TCommonDialogs>());
}

} // namespace Vantrel
