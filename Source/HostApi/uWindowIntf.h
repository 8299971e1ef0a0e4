// How the host dresses the library's windows, and its login dialog. Main thread only.
#pragma once

#include "uCodes.h"
#include "uInterfaces.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Vantrel {

enum class TWindowHandle : std::uintptr_t;

// Sent by the host to have a form or frame refill its views.
inline constexpr unsigned WM_UPDATE_VIEW = 0x7EFE;

inline constexpr int NaturalRatio = 100;

// Offered by every form and frame. Ratios are percentages.
class IScale : public virtual IInterface {
public:
    virtual int GetRatio() = 0;
    virtual void SetRatio(int Ratio) = 0;
    virtual bool CanScale() = 0;
    virtual void AfterScale() = 0;
};

// Offered by every form and frame.
class ISaveParam : public virtual IInterface {
public:
    virtual void SaveParam() = 0;
};

// An owner that wants to know each handle of the window it owns.
class IWinCtlHandler : public virtual IInterface {
public:
    virtual void HandleCreated(TWindowHandle Window) = 0;
};

class ISkin : public virtual IInterface {
public:
    virtual bool IsActive() = 0;
    virtual void SkinFrame(TWindowHandle Window) = 0;
    virtual void SkinForm(TWindowHandle Window) = 0;
    virtual void SelectSkin(int Index) = 0;
};

// The settings that belong to no account.
class ISystemParam : public virtual IInterface {
public:
    // Empty when it is not set.
    virtual std::string GetValue(std::string_view Name) = 0;
    virtual void BindAccount(int AccountHandle) = 0;
};

inline constexpr std::string_view SystemParamName = "SystemParam";
inline constexpr int NoAccountHandle = -9999;

class IAccountList : public virtual IInterface {
public:
    virtual Ref<ISystemParam> FindByName(std::string_view Name) = 0;
};

// Beside the kind it has room for what the login dialog shows at first, which the library leaves empty.
#pragma pack(push, 1)
struct TLoginParam {
    TAccountKind Kind = TAccountKind::None;
    std::uint32_t Reserved = 0;
    std::uint32_t Texts[3]{};
    std::uint8_t Flag = 0;
    std::uint32_t FurtherTexts[2]{};
};
#pragma pack(pop)
static_assert(sizeof(TLoginParam) == 26);

inline constexpr std::size_t LoginBufferSize = 1321;
inline constexpr int LoginSucceeded = 1;

} // namespace Vantrel
