// The command line of the simhost program.
#pragma once

#include "uErrors.h"
#include "uSimHost.h"

namespace Vantrel::Sim {

// The message is one line for the user.
class EUsageError : public Exception {
public:
    using Exception::Exception;
};

struct TCommandLine {
    THostOptions Host;
    bool Demo = false;
    bool Help = false;
};

// The arguments come without the program's name. A value follows its option, or is joined to it by "=".
TCommandLine ParseCommandLine(const TStrings& Arguments);
std::string UsageText();

} // namespace Vantrel::Sim
