#include "uSystemConst.h"

#include "uFiles.h"

namespace Vantrel {
namespace {

TApplication ApplicationOrNone() {
    TApplication None;
    None.Terminated = true;
    return GetApplication().value_or(None);
}

} // namespace

std::string TSystemConst::AppExeName() {
    return ApplicationOrNone().ExeName;
}

std::string TSystemConst::AppPath() {
    return ExtractFilePath(AppExeName());
}

std::string TSystemConst::Folder(std::string_view Name) const {
    std::string Path = Name.empty() ? AppPath() : SubFolder(AppPath(), Name);
    ForceDirectories(Path);
    return Path;
}

std::string TSystemConst::AppName() const {
    return ApplicationOrNone().Title;
}

TWindowHandle TSystemConst::AppHandle() const {
    return ApplicationOrNone().Handle;
}

TWindowHandle TSystemConst::AppMainFormHandle() const {
    return ApplicationOrNone().MainFormHandle;
}

bool TSystemConst::AppTerminated() const {
    return ApplicationOrNone().Terminated;
}

std::optional<TFontInfo> TSystemConst::AppFont() const {
    return ApplicationOrNone().MainFormFont;
}

std::optional<TFontInfo> TSystemConst::SysFont() const {
    return ApplicationOrNone().IconTitleFont;
}

} // namespace Vantrel
