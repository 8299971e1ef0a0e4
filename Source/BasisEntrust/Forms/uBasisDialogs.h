// Gives the index engine its windows.
#pragma once

namespace Vantrel::Basis {

void RegisterBasisDialogs();

} // namespace Vantrel::Basis
