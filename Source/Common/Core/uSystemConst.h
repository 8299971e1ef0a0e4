// The host's folders and a few facts of its application. Any thread may read them.
#pragma once

#include "uApplication.h"
#include "uModules.h"
#include "uSingleton.h"

#include <optional>
#include <string>

namespace Vantrel {

class TSystemConst : public TSingleton {
public:
    static constexpr std::string_view ClassName = "TSystemConst";
    static TSystemConst& Instance() { return TSingleton::Instance<TSystemConst>(); }

    static std::string AppExeName();
    static std::string AppPath();

    // Reading a folder's path creates the folder.
    std::string AppDLLPath() const { return Folder("DLL"); }
    std::string AppLangPath() const { return Folder("Lang"); }
    std::string AppSkinPath() const { return Folder("Skin"); }
    std::string AppTempPath() const { return Folder("Temp"); }
    std::string AppUpdateTempPath() const { return Folder("UpdateTemp"); }
    std::string ParamPath() const { return Folder("Params"); }
    std::string PlugInsPath() const { return Folder("PlugIns"); }
    std::string SoundPath() const { return Folder("Sound"); }
    std::string SysLogPath() const { return Folder("Logs"); }
    std::string VxCompManInsPath() const { return Folder(""); }
    std::string UpdateHistoryFile() const { return ParamPath() + "UpdateHistory.htm"; }
    std::string Folder(std::string_view Name) const;

    std::string AppName() const;
    TWindowHandle AppHandle() const;
    TWindowHandle AppMainFormHandle() const;
    TModule& AppModuleHandle() const { return MainModule(); }
    bool AppTerminated() const;
    std::optional<TFontInfo> AppFont() const;
    std::optional<TFontInfo> SysFont() const;
};

inline TSystemConst& GetSystemConst() {
    return TSystemConst::Instance();
}

} // namespace Vantrel
