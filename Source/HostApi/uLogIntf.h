// The host's debug log and the business logs that the trader reads. Any thread may write to them.
#pragma once

#include "uCodes.h"
#include "uFormat.h"
#include "uInterfaces.h"

#include <string_view>

namespace Vantrel {

class IDebug : public virtual IInterface {
public:
    static constexpr TGuid IID{"{50E40C56-74C2-4E41-955A-DEFF5D341F9A}"};

    virtual void Write(std::string_view Source, std::string_view Text) = 0;
};

class ITcpDebug : public virtual IInterface {
public:
    static constexpr TGuid IID{"{F57CAEA4-05F9-4506-80DA-9BD2D0CB682E}"};
};

class ILog : public virtual IInterface {
public:
    static constexpr TGuid IID{"{3CEF959D-48EB-46C7-B61A-E324C150B885}"};

    // Show says whether the host brings the line to the trader's view at once.
    virtual void WriteText(std::string_view Text, TLogLevel Level, bool Show = true) = 0;
    virtual void Write(std::string_view Pattern, TFormatArgs Args, TLogLevel Level) = 0;
};

inline constexpr int BasisLogKind = 9;

class ILogList : public virtual IInterface {
public:
    static constexpr TGuid IID{"{6EF5F0CC-2FD1-49F9-B0ED-C67B75B35DD4}"};

    // Finds or creates the log.
    virtual Ref<ILog> GetLog(int Kind, std::string_view Name) = 0;
};

} // namespace Vantrel
