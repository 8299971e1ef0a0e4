// The entry objects of the host libraries that serve windows. Main thread only.
#pragma once

#include "uDLLEntry.h"
#include "uLayoutIntf.h"
#include "uSync.h"
#include "uWindowIntf.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace Vantrel {

// Holds no reference to the skin itself; a caller that needs it for longer keeps its own, as
// THostedWindow does.
class TSkinEntry : public TDLLEntry<TSkinEntry, HostLibrary::Skin> {
public:
    static constexpr std::string_view ClassName = "TSkinEntry";

    Ref<ISkin> SkinInft() const { return Fetch(HostExport::SkinInft); }
    int SkinCtl(TWindowHandle Window) const { return Call(HostExport::SkinCtl, Window); }
    void SkinDefault() const;
};

// SystemParam builds on AccountList: it takes one entry by name and binds it before handing it
// out. It is null when the list or the entry is.
class TBizParamEntry : public TDLLEntry<TBizParamEntry, HostLibrary::BizParams> {
public:
    static constexpr std::string_view ClassName = "TBizParamEntry";

    Ref<IAccountList> AccountList() const { return Fetch(HostExport::AccountList); }
    Ref<ISystemParam> SystemParam() const;
};

// Sets one bit for each kind, so order and duplicates do not matter: {0, 6} gives 1 | 64 = 65, and
// an empty list gives 0. A kind must lie between 0 and 30 for the mask to stay a positive int.
constexpr int LoginKindsToMask(std::initializer_list<int> Kinds) {
    int Mask = 0;
    for (const int Kind : Kinds)
        Mask |= 1 << Kind;
    return Mask;
}

class TLoginEntry : public TDLLEntry<TLoginEntry, HostLibrary::Login> {
public:
    static constexpr std::string_view ClassName = "TLoginEntry";

    // Runs the host's login dialog. True when an account has been logged in.
    bool LoginWithParam(int KindMask, const TLoginParam& Param);
    // True while LoginWithParam runs. TfrmAccountLogin asks it before it acts on its own notice.
    bool IsBusy() const { return FBusy; }

private:
    bool FBusy = false;
};

class TLayoutEntry : public TDLLEntry<TLayoutEntry, HostLibrary::Layout> {
public:
    static constexpr std::string_view ClassName = "TLayoutEntry";

    // The pool is held by FClassPool; the caller gets a plain pointer and owns nothing.
    ILayoutClassPool* ClassPool() const;

private:
    TKept<ILayoutClassPool> FClassPool;
};

// The host's optional form designer. Without its library or an export the calls do nothing.
class TGUIDesignEntry : public TSingleton {
public:
    static constexpr std::string_view ClassName = "TGUIDesignEntry";
    static TGUIDesignEntry& Instance() { return TSingleton::Instance<TGUIDesignEntry>(); }

    // Tells only that the library was loaded. An export may still be missing, and the call that
    // needs it then does nothing.
    bool IsLoaded() const { return FLibrary != nullptr; }
    void GUIDesign(IInterface* Form) const;
    void GUISave(IInterface* Form, const std::string& FileName, int Flag) const;

private:
    void AfterConstruction() override;

    std::unique_ptr<TModule> FLibrary;
};

inline TSkinEntry& GetSkinEntry() {
    return TSkinEntry::Instance();
}
inline TBizParamEntry& GetBizParamEntry() {
    return TBizParamEntry::Instance();
}
inline ILayoutClassPool* GetLayoutClassPool() {
    return TLayoutEntry::Instance().ClassPool();
}

} // namespace Vantrel
