// The host's service libraries and what each exports. The library reaches the host through these alone.
#pragma once

#include "uInterfaces.h"
#include "uModules.h"

#include <cstdint>

namespace Vantrel {

class IAccountList;
class IAccountMgr;
class IChangeActionList;
class IChangeNotify;
class ICRC32;
class IDebug;
class IETFManagerIntf;
class IEventList;
class ILangEngin;
class ILayoutClassPool;
class ILock;
class ILogList;
class IRequest;
class IRequestArb;
class IServerTime;
class ISkin;
class IStockInfoList;
class ITcpDebug;
class IXMLParser;
struct TLoginParam;
enum class TWindowHandle : std::uintptr_t;

namespace HostLibrary {

inline constexpr const char* Resources = "libHostRes.so";
inline constexpr const char* Debug = "libHostDebug.so";
inline constexpr const char* Params = "libHostParam.so";
inline constexpr const char* Security = "libHostSecurity.so";
inline constexpr const char* BizContnr = "libHostBizContnr.so";
inline constexpr const char* CoreObjects = "libHostCoreObject.so";
inline constexpr const char* SysAPIs = "libHostSysAPIs.so";
inline constexpr const char* Futures = "libHostFutures.so";
inline constexpr const char* Skin = "libHostSkin.so";
inline constexpr const char* BizParams = "libHostBizParam.so";
inline constexpr const char* Login = "libHostLogin.so";
inline constexpr const char* Layout = "libHostLayout.so";
// Optional, and loaded from the host's folder without the loader.
inline constexpr const char* GUIDesigner = "libHostGUIDesign.so";

} // namespace HostLibrary

namespace HostExport {

// An export that only hands out an interface.
template <class I>
using TGetter = TExport<void(Ref<I>& Result)>;

// The business container, or else the host program. Null for a library that the host does not have; a module
// that it has handed out stays valid as long as the host.
inline constexpr TExport<TModule*(const char* FileName)> LoadLibraryEx{"LoadLibraryEx"};

// Resources
inline constexpr TGetter<ILangEngin> LangEngin{"LangEngin"};

// Debug
inline constexpr TGetter<IDebug> GetDebugIntf{"GetDebugIntf"};
inline constexpr TGetter<ITcpDebug> GetTcpDebugIntf{"GetTcpDebugIntf"};

// Params
inline constexpr TExport<void(Ref<IXMLParser>& Result, const char* FileKey)> DLLParser{"DLLParser"};
inline constexpr TExport<int(const char* FileKey, bool Save)> RemoveDLLParser{"RemoveDLLParser"};
inline constexpr TExport<int(IXMLParser* Parser)> SaveXML{"SaveXML"};
inline constexpr TExport<void(Ref<IXMLParser>& Result, bool Flag)> XMLParser{"XMLParser"};

// Security
inline constexpr TGetter<ICRC32> LoadCRC32{"LoadCRC32"};

// BizContnr
inline constexpr TExport<TWindowHandle(int Index)> DLLBizContnr{"DLLBizContnr"};
inline constexpr TExport<TWindowHandle()> LastActiveBizWHnd{"LastActiveBizWHnd"};
inline constexpr TGetter<IRequest> RegIntf{"RegIntf"};
inline constexpr TGetter<IRequestArb> RegArbIntf{"RegArbIntf"};
inline constexpr TExport<void(Ref<IInterface>& Result, int Index)> LoadBizContnr{"LoadBizContnr"};
inline constexpr TGetter<IInterface> RegExtIntf{"RegExtIntf"};
inline constexpr TGetter<IInterface> RegMaiDanIntf{"RegMaiDanIntf"};
inline constexpr TGetter<IInterface> RegServiceIntf{"RegServiceIntf"};
inline constexpr TGetter<IInterface> OpenKeyboard{"OpenKeyboard"};
inline constexpr TGetter<IInterface> DoSiteMngIntf{"DoSiteMngIntf"};
inline constexpr TGetter<IInterface> HQInitInfoTransIntf{"HQInitInfoTransIntf"};
inline constexpr TGetter<IInterface> DoServiceCheckIntf{"DoServiceCheckIntf"};
inline constexpr TGetter<IInterface> DoChangeCodesIntf{"DoChangeCodesIntf"};
inline constexpr TGetter<IInterface> StrategyTradeIntf{"StrategyTradeIntf"};

// CoreObjects
inline constexpr TExport<void(Ref<IInterface>& Result, const TGuid& Wanted, int Id)> DataByID{"DataByID"};
inline constexpr TExport<void(Ref<IInterface>& Result, const TGuid& Wanted, int Id)> ItemByID{"ItemByID"};
inline constexpr TGetter<IAccountMgr> AccountMngIntf{"AccountMngIntf"};
inline constexpr TGetter<IETFManagerIntf> ETFManagerIntf{"ETFManagerIntf"};
inline constexpr TGetter<IChangeActionList> NewChangeActionList{"newChangeActionList"};
inline constexpr TGetter<IChangeNotify> NewChangeNotify{"newChangeNotify"};
inline constexpr TGetter<IServerTime> ServerTime{"ServerTime"};
inline constexpr TGetter<IStockInfoList> StockInfoList{"StockInfoList"};

// SysAPIs
inline constexpr TGetter<IEventList> EventListIntf{"EventListIntf"};
// The same name gives the same lock to every caller in the process; the empty name is a name like any other.
inline constexpr TExport<void(Ref<ILock>& Result, const char* Name)> GetLocker{"GetLocker"};
inline constexpr TExport<int(const char* Text, const char* Caption, const char* Extra2, const char* Extra1,
                             unsigned Flags, int Value)>
    MessageBox{"MessageBox"};
inline constexpr TExport<int(TWindowHandle Window, int Percent)> Scaleby{"Scaleby"};

// Futures
inline constexpr TGetter<ILogList> LogList{"LogList"};

// Skin
inline constexpr TGetter<ISkin> SkinInft{"SkinInft"};
inline constexpr TExport<int(TWindowHandle Window)> SkinCtl{"SkinCtl"};

// BizParams
inline constexpr TGetter<IAccountList> AccountList{"AccountList"};

// Login. Runs the host's login dialog and answers LoginSucceeded or 0; the buffer has LoginBufferSize bytes.
inline constexpr TExport<int(int KindMask, const TLoginParam* Param, void* Buffer)> LoginWithParam{
    "LoginWithParam"};

// Layout
inline constexpr TGetter<ILayoutClassPool> ClassPool{"ClassPool"};

// GUIDesigner
inline constexpr TExport<void(IInterface* Form)> GUIDesign{"GUIDesign"};
inline constexpr TExport<void(IInterface* Form, const char* FileName, int Flag)> GUISave{"GUISave"};

} // namespace HostExport

// The flags of the MessageBox export.
namespace MessageBoxFlag {

inline constexpr unsigned ButtonsMask = 0x00F;
inline constexpr unsigned Ok = 0x000;
inline constexpr unsigned YesNoCancel = 0x003;
inline constexpr unsigned YesNo = 0x004;
inline constexpr unsigned IconMask = 0x0F0;
inline constexpr unsigned IconQuestion = 0x020;
inline constexpr unsigned IconWarning = 0x030;
inline constexpr unsigned IconInformation = 0x040;
inline constexpr unsigned DefaultMask = 0xF00;
inline constexpr unsigned DefaultSecond = 0x100;
inline constexpr unsigned DefaultThird = 0x200;

} // namespace MessageBoxFlag

// The identifier that asks DataByID for a new, empty object.
inline constexpr int NewDataID = -1;

} // namespace Vantrel
