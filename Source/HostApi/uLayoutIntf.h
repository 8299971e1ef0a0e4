// The host's layout: it makes the registered frames, docks them and carries their messages. Main thread only.
//
// It calls a frame's InitFrame once; then BeforeShow and the command AfterShow each time it shows the frame,
// and LayoutQuery and the command BeforeClose each time it closes it.
#pragma once

#include "uInterfaces.h"
#include "uPriceLevelRec.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Vantrel {

class TWinControl;

// Window messages to a frame, with the number in WParam and its argument in LParam.
inline constexpr unsigned WM_LAYOUT_LINKMSG = 0x802D;
inline constexpr unsigned WM_LAYOUT_COMMAND = 0x802E;

// The host gives a meaning to the named ones alone.
enum class TLayoutCommand : int {
    Cmd0 = 0,
    Cmd1 = 1,
    Cmd2 = 2,
    AfterShow = 3,
    BeforeClose = 4,
    Cmd5 = 5,
    SetActive = 10,
    Cmd11 = 11,
    Cmd12 = 12,
    Cmd13 = 13,
    Cmd20 = 20,
    Cmd21 = 21,
};

// Link messages and their parameters. They reach every frame of the layout, the sender too.
inline constexpr int LAYOUT_ALIGN = 67;              // a TAlign, from the host
inline constexpr int LAYOUT_BONDPARAMCHANGED = 80;   // none
inline constexpr int LAYOUT_RELOADCODELIST = 81;     // none
inline constexpr int LAYOUT_SELECTFUTUCODE = 82;     // text
inline constexpr int LAYOUT_SELECTBONDCODE = 83;     // text
inline constexpr int LAYOUT_REFRESHBONDARBLIST = 84; // an arbitrage number
inline constexpr int LAYOUT_OPENPRICEREC = 85;       // price-level record
inline constexpr int LAYOUT_CLOSEPRICEREC = 86;      // price-level record
inline constexpr int LAYOUT_ARBTABCHANGE = 87;       // a TArbSide
inline constexpr int LAYOUT_HEDGEFUTUCODE = 112;     // text
inline constexpr int LAYOUT_COMBINCHANGED = 113;     // none

inline constexpr int AllFrames = 0;

// A text or record travels as its address, which is good only while the message is delivered.
using TLinkParam = std::intptr_t;

inline TLinkParam LinkParam(const std::string& Text) {
    return reinterpret_cast<TLinkParam>(Text.c_str());
}
inline TLinkParam LinkParam(const TPriceLevelRec& Record) {
    return reinterpret_cast<TLinkParam>(&Record);
}
inline std::string LinkText(TLinkParam Param) {
    return Param ? reinterpret_cast<const char*>(Param) : "";
}
inline TPriceLevelRec LinkPriceRec(TLinkParam Param) {
    return Param ? *reinterpret_cast<const TPriceLevelRec*>(Param) : TPriceLevelRec();
}

class IReflash : public virtual IInterface {
public:
    virtual void RefreshFrame() = 0;
};

// What the layout form does for its frames, and each frame passes on for whatever it contains. The numbered
// calls are the host's own business: the library only forwards them.
class ILayoutServices : public virtual IInterface {
public:
    virtual int LayoutCall4(TLinkParam A, TLinkParam B, TLinkParam C) = 0;
    // Delivers the message before it returns.
    virtual int SendLinkMessage(int Target, int MsgId, TLinkParam Param) = 0;
    virtual int LayoutCall6(TLinkParam A, TLinkParam B, TLinkParam C) = 0;
    virtual int LayoutCall7(TLinkParam A, TLinkParam B, TLinkParam C) = 0;
    virtual void LayoutCall8(TLinkParam A, TLinkParam B, TLinkParam C, TLinkParam D, TLinkParam E) = 0;
    virtual int LayoutCall9(TLinkParam A, TLinkParam B, TLinkParam C, TLinkParam D, TLinkParam E) = 0;
    virtual Ref<IInterface> GetHostService(const TGuid& Wanted) = 0;
    virtual bool IsShowing() = 0;
};

class ILayoutFrame : public virtual IReflash, public virtual ILayoutServices {
public:
    virtual void LayoutCmd0() = 0;
    virtual void SetActive(bool Active) = 0;
};

// A false answer refuses what the host is about to do.
class ILayoutFrameEx : public virtual IReflash, public virtual ILayoutServices {
public:
    virtual bool BeforeShow() = 0;
    virtual bool LayoutQuery() = 0;
    virtual bool InitFrame() = 0;
    virtual std::uint16_t GetShortCut() = 0;
    virtual void LayoutHook82() = 0;
    virtual void LayoutHook83() = 0;
};

class IFrameParams : public virtual IInterface {
public:
    // Empty when it is not set.
    virtual std::string GetValue(std::string_view Name) = 0;
};

// One of the windows around a docked frame offers it.
class ILayoutForm : public virtual ILayoutServices {
public:
    virtual bool IsFrameShowing(IInterface* Frame) = 0;
    // Comes before a question about accounts, so that the trader sees which window asks.
    virtual void BringToFront() = 0;
    virtual Ref<IFrameParams> GetFrameParams() = 0;
    // The class of the controls whose children are the docking sites.
    virtual std::string GetDockClassName() = 0;
};

// A host service: the host's windows follow the futures account that the frames trade on.
class IAccountFollower : public virtual IInterface {
public:
    static constexpr TGuid IID{"{23478285-5EF6-4565-B624-C2B4A78AA9C6}"};

    virtual void FollowAccount(std::string_view AccountID) = 0;
};

// Both members point into the library: the host frees its frames and forgets the class before it unloads it.
struct TFrameClass {
    std::string_view ClassName;
    // The host ends the frame with Free.
    TWinControl* (*Create)(IInterface* Owner);
};

class ILayoutClassPool : public virtual IInterface {
public:
    virtual void RegisterClass(const TFrameClass& Class) = 0;
};

} // namespace Vantrel
