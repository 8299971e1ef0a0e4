// The entry objects of the host's core libraries.
#pragma once

#include "uAccountIntf.h"
#include "uCoreIntf.h"
#include "uDLLEntry.h"
#include "uQuoteIntf.h"
#include "uRequestIntf.h"
#include "uSync.h"
#include "uXmlIntf.h"

#include <optional>
#include <string>

namespace Vantrel {

class TResEntry : public TDLLEntry<TResEntry, HostLibrary::Resources> {
public:
    static constexpr std::string_view ClassName = "TResEntry";

    static Ref<ILangEngin> GetLangEngin() { return Instance().Fetch(HostExport::LangEngin); }
};

class TParamEntry : public TDLLEntry<TParamEntry, HostLibrary::Params> {
public:
    static constexpr std::string_view ClassName = "TParamEntry";

    // The same parser for the same key.
    Ref<IXMLParser> DLLParser(const std::string& FileKey) const;
    int RemoveDLLParser(const std::string& FileKey, bool Save) const;
    // Answers XMLSaved on success. A failure also reaches the business log.
    int SaveXML(IXMLParser* Parser) const;
    // A parser over a new document that belongs to no file.
    Ref<IXMLParser> XMLParser(bool Flag) const;

    // Every save takes this guard. Whoever holds it over several changes of a document has them saved together.
    const std::shared_ptr<TCriticalSection>& GetSaveGuard() const { return FSaveGuard; }

private:
    const std::shared_ptr<TCriticalSection> FSaveGuard = std::make_shared<TCriticalSection>();
};

class TSecurityEntry : public TDLLEntry<TSecurityEntry, HostLibrary::Security> {
public:
    static constexpr std::string_view ClassName = "TSecurityEntry";

    Ref<ICRC32> LoadCRC32() const { return Fetch(HostExport::LoadCRC32); }
};

class TBizContnrEntry : public TDLLEntry<TBizContnrEntry, HostLibrary::BizContnr> {
public:
    static constexpr std::string_view ClassName = "TBizContnrEntry";

    TWindowHandle BizHWND() const { return Call(HostExport::DLLBizContnr, 0); }
    TWindowHandle LastBizHWND() const { return Call(HostExport::LastActiveBizWHnd); }
    Ref<IInterface> BizForm() const;
    Ref<IBizContnr> BizContnrIntf() const { return Supports<IBizContnr>(BizForm()); }

    Ref<IRequest> RegIntf() const { return Fetch(HostExport::RegIntf); }
    Ref<IRequestArb> RegArbIntf() const { return Fetch(HostExport::RegArbIntf); }

    Ref<IInterface> LoadBizContnr(int Index) const { return Fetch(HostExport::LoadBizContnr, Index); }
    Ref<IInterface> RegExtIntf() const { return Fetch(HostExport::RegExtIntf); }
    Ref<IInterface> RegMaiDanIntf() const { return Fetch(HostExport::RegMaiDanIntf); }
    Ref<IInterface> RegServiceIntf() const { return Fetch(HostExport::RegServiceIntf); }
    Ref<IInterface> OpenKeyboard() const { return Fetch(HostExport::OpenKeyboard); }
    Ref<IInterface> DoSiteMngIntf() const { return Fetch(HostExport::DoSiteMngIntf); }
    Ref<IInterface> HQInitInfoTransIntf() const { return Fetch(HostExport::HQInitInfoTransIntf); }
    Ref<IInterface> ServiceCheckIntf() const { return Fetch(HostExport::DoServiceCheckIntf); }
    Ref<IInterface> DoChangeCodesIntf() const { return Fetch(HostExport::DoChangeCodesIntf); }
    Ref<IInterface> StrategyTradeIntf() const { return Fetch(HostExport::StrategyTradeIntf); }
};

class TTradingEntry : public TDLLEntry<TTradingEntry, HostLibrary::CoreObjects> {
public:
    static constexpr std::string_view ClassName = "TTradingEntry";

    template <class I>
    static Ref<I> DataByIDAs(int Id = NewDataID) {
        return Supports<I>(Instance().Fetch(HostExport::DataByID, I::IID, Id));
    }

    template <class I>
    static Ref<I> ItemByIDAs(int Id) {
        return Supports<I>(Instance().Fetch(HostExport::ItemByID, I::IID, Id));
    }
};

class TCoreObjectEntry : public TDLLEntry<TCoreObjectEntry, HostLibrary::CoreObjects> {
public:
    static constexpr std::string_view ClassName = "TCoreObjectEntry";

    Ref<IAccountMgr> AccountMngIntf() const { return Fetch(HostExport::AccountMngIntf); }
    Ref<IChangeActionList> NewChangeActionList() const { return Fetch(HostExport::NewChangeActionList); }
    Ref<IChangeNotify> NewChangeNotify() const { return Fetch(HostExport::NewChangeNotify); }

    static Ref<IETFManagerIntf> GetETFManager() { return Instance().Fetch(HostExport::ETFManagerIntf); }
    static Ref<IServerTime> GetServerTime() { return Instance().Fetch(HostExport::ServerTime); }
    static Ref<IStockInfoList> GetStockInfoList() { return Instance().Fetch(HostExport::StockInfoList); }
};

class TSysAPIsEntry : public TDLLEntry<TSysAPIsEntry, HostLibrary::SysAPIs> {
public:
    static constexpr std::string_view ClassName = "TSysAPIsEntry";

    // Answers for IEventList with the host's.
    Ref<IInterface> QueryInterface(const TGuid& Wanted) override;

    Ref<ILock> GetLocker(const std::string& Name) const { return Fetch(HostExport::GetLocker, Name.c_str()); }
    int ScaleBy(TWindowHandle Window, int Percent) const { return Call(HostExport::Scaleby, Window, Percent); }

private:
    TKept<IEventList> FEventList;
};

inline TParamEntry& GetParamEntry() {
    return TParamEntry::Instance();
}
inline TSecurityEntry& GetSecurityEntry() {
    return TSecurityEntry::Instance();
}
inline TTradingEntry& GetTradingEntry() {
    return TTradingEntry::Instance();
}
inline TCoreObjectEntry& GetCoreObjectEntry() {
    return TCoreObjectEntry::Instance();
}
inline TSysAPIsEntry& GetSysAPIsEntry() {
    return TSysAPIsEntry::Instance();
}

// The host's account of that identifier and kind, and its current account; empty when there is none.
Ref<IAccount> FindHostAccount(std::string_view AccountID, TAccountKind Kind);
Ref<IAccount> CurrentHostAccount();

// The host's name of a security of that market; empty when it has none.
std::optional<std::string> FindSecurityName(std::string_view Code, TSecurityKind Market);

} // namespace Vantrel
