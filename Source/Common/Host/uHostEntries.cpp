#include "uHostEntries.h"

#include "uMessages.h"
#include "uRecurringFailures.h"
#include "uSecurityCodes.h"

namespace Vantrel {

Ref<IXMLParser> TParamEntry::DLLParser(const std::string& FileKey) const {
    return Fetch(HostExport::DLLParser, FileKey.c_str());
}

int TParamEntry::RemoveDLLParser(const std::string& FileKey, bool Save) const {
    return Call(HostExport::RemoveDLLParser, FileKey.c_str(), Save);
}

int TParamEntry::SaveXML(IXMLParser* Parser) const {
    std::unique_lock Guard(*FSaveGuard);
    const int Answer = Call(HostExport::SaveXML, Parser);
    Guard.unlock();
    if (Answer != XMLSaved)
        ReportRecurringFailure("参数文件保存失败，最近的修改尚未写入磁盘！");
    return Answer;
}

Ref<IXMLParser> TParamEntry::XMLParser(bool Flag) const {
    return Fetch(HostExport::XMLParser, Flag);
}

Ref<IInterface> TBizContnrEntry::BizForm() const {
    return FindControl(BizHWND());
}

Ref<IInterface> TSysAPIsEntry::QueryInterface(const TGuid& Wanted) {
    if (Wanted != IEventList::IID)
        return nullptr;
    return FEventList.Get([this] { return Fetch(HostExport::EventListIntf); });
}

Ref<IAccount> FindHostAccount(std::string_view AccountID, TAccountKind Kind) {
    const auto Manager = GetCoreObjectEntry().AccountMngIntf();
    return Manager ? Manager->GetAccountByID(AccountID, Kind) : nullptr;
}

Ref<IAccount> CurrentHostAccount() {
    const auto Manager = GetCoreObjectEntry().AccountMngIntf();
    return Manager ? Manager->GetCurrentAccount() : nullptr;
}

std::optional<std::string> FindSecurityName(std::string_view Code, TSecurityKind Market) {
    const auto Container = TBizContnrEntry::Instance().BizContnrIntf();
    const auto Answer = Container ? Container->GetSecurityName(FillCodeRecord(Code, Market)) : std::nullopt;
    return Answer ? std::optional(GbkToUtf8(FieldText(Answer->Name))) : std::nullopt;
}

} // namespace Vantrel
