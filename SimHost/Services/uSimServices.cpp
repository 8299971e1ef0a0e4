/*
 * Registers the host's services with its loader, library by library, so that callers reach them
 * through exports. ProvideObject gets an object that already exists; Provide gets a function that
 * makes or looks up the result. Several of these functions hold this, so the loader must not
 * outlive the members they use. Stop ends the threads of the request service and the quote hub,
 * and the destructor calls it before any member goes.
 */
#include "uSimServices.h"

#include "uFiles.h"
#include "uSimXmlParser.h"

namespace Vantrel::Sim {

TSimServices::TSimServices(const std::string& Home, bool OfferDebugLog)
    : FHome(IncludeTrailingPathDelimiter(Home)) {
    // By now all members are built, in the order of their declaration: FParamFiles needs FHome,
    // and FBizContnr needs FSecurities and FRequests.
    ProvideGeneralLibraries();
    ProvideParams();
    ProvideBizContnr();
    // The debug exports are registered in either case; the flag decides only whether their library
    // is offered.
    FLoader.SetOffered(HostLibrary::Debug, OfferDebugLog);
}

TSimServices::~TSimServices() {
    Stop();
}

void TSimServices::Stop() {
    FRequests->Stop();
    FQuotes->FeedThread().Stop();
}

void TSimServices::ProvideGeneralLibraries() {
    FLoader.ProvideObject<HostExport::LangEngin>(HostLibrary::Resources, FLangEngin);
    FLoader.ProvideObject<HostExport::GetDebugIntf>(HostLibrary::Debug, FDebugLog);
    FLoader.ProvideObject<HostExport::GetTcpDebugIntf>(HostLibrary::Debug, FDebugLog);
    FLoader.ProvideObject<HostExport::LogList>(HostLibrary::Futures, FBusinessLog);
    FLoader.ProvideObject<HostExport::LoadCRC32>(HostLibrary::Security, NewCRC32());

    FLoader.ProvideObject<HostExport::ServerTime>(HostLibrary::CoreObjects, FServerTime);
    FLoader.ProvideObject<HostExport::StockInfoList>(HostLibrary::CoreObjects, FSecurities);
    // NewCRC32() above runs once, at registration, while this function makes a new object whenever
    // it is called.
    FLoader.Provide<HostExport::NewChangeNotify>(HostLibrary::CoreObjects,
                                                 [](auto& Result) { Result = NewChangeNotify(); });
    FLoader.Provide<HostExport::NewChangeActionList>(HostLibrary::CoreObjects,
                                                     [](auto& Result) { Result = NewChangeActionList(); });

    FLoader.ProvideObject<HostExport::EventListIntf>(HostLibrary::SysAPIs, NewEventList());
    FLoader.Provide<HostExport::GetLocker>(
        HostLibrary::SysAPIs, [this](Ref<ILock>& Result, const char* Name) { Result = FLocks.Get(Name); });
    FLoader.Provide<HostExport::MessageBox>(
        HostLibrary::SysAPIs, [this](const char* Text, const char* Caption, auto, auto, unsigned Flags, int) {
            return static_cast<int>(FMessageBoxes.Show({Text, Caption, Flags}));
        });
}

void TSimServices::ProvideParams() {
    const char* const Library = HostLibrary::Params;
    FLoader.Provide<HostExport::DLLParser>(
        Library, [this](Ref<IXMLParser>& Result, const char* FileKey) { Result = FParamFiles.Open(FileKey); });
    FLoader.Provide<HostExport::RemoveDLLParser>(
        Library, [this](const char* FileKey, bool Save) { return FParamFiles.Close(FileKey, Save); });
    FLoader.Provide<HostExport::SaveXML>(Library,
                                         [this](IXMLParser* Parser) { return FParamFiles.Save(Parser); });
    // Unlike the parser from DLLParser, this one is made without a file key, and the flag is
    // ignored.
    FLoader.Provide<HostExport::XMLParser>(Library,
                                           [](Ref<IXMLParser>& Result, bool) { Result = NewXMLParser(); });
}

void TSimServices::ProvideBizContnr() {
    const char* const Library = HostLibrary::BizContnr;
    // The container is not registered itself: both exports answer the handle of the window that
    // was made over FBizContnr.
    FLoader.Provide<HostExport::DLLBizContnr>(Library, [this](int) { return FBizWindow.Handle(); });
    FLoader.Provide<HostExport::LastActiveBizWHnd>(Library, [this] { return FBizWindow.Handle(); });
    FLoader.ProvideObject<HostExport::RegIntf>(Library, FQuotes);
    FLoader.ProvideObject<HostExport::RegArbIntf>(Library, FArbQuotes);
}

} // namespace Vantrel::Sim
