/*
 * Adds small rules to the calls into the host libraries. When a list, a parameter object or the
 * designer is absent, the methods return null or do nothing, and a login is marked as busy for as
 * long as it runs.
 */
#include "uWindowEntries.h"

#include "uSystemConst.h"

#include <array>

namespace Vantrel {

void TSkinEntry::SkinDefault() const {
    if (const auto Skin = SkinInft())
        Skin->SelectSkin(0);
}

Ref<ISystemParam> TBizParamEntry::SystemParam() const {
    const auto List = AccountList();
    const auto Param = List ? List->FindByName(SystemParamName) : nullptr;
    if (Param)
        Param->BindAccount(NoAccountHandle);
    return Param;
}

bool TLoginEntry::LoginWithParam(int KindMask, const TLoginParam& Param) {
    // Puts back the former value, not false, so a login nested in another leaves the flag set
    // until the outer one ends. This also happens when the call throws.
    const TFinally Done([this, WasBusy = std::exchange(FBusy, true)] { FBusy = WasBusy; });
    std::array<std::byte, LoginBufferSize> Buffer{};
    return Call(HostExport::LoginWithParam, KindMask, &Param, Buffer.data()) == LoginSucceeded;
}

ILayoutClassPool* TLayoutEntry::ClassPool() const {
    return FClassPool.Get([this] { return Fetch(HostExport::ClassPool); });
}

void TGUIDesignEntry::AfterConstruction() {
    FLibrary = TryLoadLibrary(GetSystemConst().AppPath() + HostLibrary::GUIDesigner);
}

void TGUIDesignEntry::GUIDesign(IInterface* Form) const {
    if (auto* Design = FLibrary ? FLibrary->Find(HostExport::GUIDesign) : nullptr)
        Design(Form);
}

void TGUIDesignEntry::GUISave(IInterface* Form, const std::string& FileName, int Flag) const {
    if (auto* Save = FLibrary ? FLibrary->Find(HostExport::GUISave) : nullptr)
        Save(Form, FileName.c_str(), Flag);
}

} // namespace Vantrel
