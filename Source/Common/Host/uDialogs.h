// The dialogs that an engine has to open. The engines know no window: the library registers the real forms at
// start, and a test registers its own. Without one, the engine acts as if the user had cancelled.
#pragma once

#include "uCodes.h"
#include "uInterfaces.h"

#include <optional>
#include <string>
#include <vector>

namespace Vantrel {

struct TAccountPair {
    std::string FutureID;
    std::string FundID;
};

class IAccountDialog : public virtual IInterface {
public:
    // The identifiers of the chosen accounts; empty when the user cancels.
    virtual std::optional<TAccountPair> ChooseAccounts() = 0;
};

class IPromptDialog : public virtual IInterface {
public:
    // Ok stands for yes.
    virtual TModalResult ShowInfoPrompt(const std::string& Text) = 0;
};

// A later registration of the same interface wins.
void RegisterDialog(Ref<IInterface> Dialog);
std::vector<Ref<IInterface>> RegisteredDialogs();

template <class I>
Ref<I> FindDialog() {
    for (const auto& Dialog : RegisteredDialogs())
        if (auto Found = Supports<I>(Dialog))
            return Found;
    return nullptr;
}

} // namespace Vantrel
