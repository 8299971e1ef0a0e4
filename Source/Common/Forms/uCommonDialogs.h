// Gives the engines the account choice and the prompt. Main thread only.
#pragma once

namespace Vantrel {

void RegisterCommonDialogs();

} // namespace Vantrel
