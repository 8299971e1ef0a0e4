// The client certificate as the host's download connection takes it.
#pragma once

#include "uText.h"

#include <string>

namespace Vantrel {

// Cannot be copied, and wipes the password when it ends.
struct TCertInfo {
    std::string CAKind;
    std::string CertFile;
    std::string KeyFile;
    std::string KeyPassword;
    std::string Extra1;
    std::string Extra2;

    TCertInfo() = default;
    ~TCertInfo() { Wipe(KeyPassword); }
    TCertInfo(const TCertInfo&) = delete;
    TCertInfo& operator=(const TCertInfo&) = delete;
};

} // namespace Vantrel
