// The client certificate that downloads identify themselves with.
#pragma once

#include "uCertInfo.h"

#include <string>

namespace Vantrel {

void FillCertInfo(TCertInfo& Info);

// The brokerage's certificate library's answer if it is installed; else the setting "CertKeyPassword" of the
// current account, which has a default. The caller wipes it after use.
std::string GetCertKeyPassword();

} // namespace Vantrel
