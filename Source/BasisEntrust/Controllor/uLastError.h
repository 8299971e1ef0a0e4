// Why the calling thread's last order operation was refused. One text for each thread, shared by all
// controllers.
#pragma once

#include <string>

namespace Vantrel::Basis {

std::string GetLastErrorText();
// The empty text clears it.
void SetLastErrorText(std::string Text);

} // namespace Vantrel::Basis
