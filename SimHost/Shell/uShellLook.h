// The shell's skin, its scaling of windows and the settings that steer them. Main thread only.
#pragma once

#include "uLayoutIntf.h"
#include "uText.h"
#include "uWindowIntf.h"

#include <set>

namespace Vantrel::Sim {

// One table serves as the system's parameters and as those of every frame.
class TShellSettings : public TInterfacedObject,
                       public virtual IAccountList,
                       public virtual ISystemParam,
                       public virtual IFrameParams {
public:
    void SetValue(const std::string& Name, const std::string& Value) { FValues[Name] = Value; }

    std::string GetValue(std::string_view Name) override;
    Ref<ISystemParam> FindByName(std::string_view Name) override {
        return Name == SystemParamName ? this : nullptr;
    }
    void BindAccount(int) override {}

private:
    TTextMap<std::string> FValues;
};

// There is one skin, and the whole application wears it; so skinning a window only takes note of it.
class TSkin : public TInterfacedObject, public virtual ISkin {
public:
    void SetActive(bool Active) { FActive = Active; }
    bool HasSkinned(TWindowHandle Window) const { return FSkinned.contains(Window); }

    bool IsActive() override { return FActive; }
    void SkinFrame(TWindowHandle Window) override { FSkinned.insert(Window); }
    void SkinForm(TWindowHandle Window) override { FSkinned.insert(Window); }
    void SelectSkin(int Index) override;

private:
    bool FActive = true;
    std::set<TWindowHandle> FSkinned;
};

// Brings a window's fonts and sizes to that percentage of their design. False when the window declines.
bool ScaleWindow(TWindowHandle Window, int Percent);

} // namespace Vantrel::Sim
