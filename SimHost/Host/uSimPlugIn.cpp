#include "uSimPlugIn.h"

#include "uFiles.h"
#include "uSimHost.h"

namespace Vantrel::Sim {
namespace {

constexpr TExport<void()> ClearSingletons{"ClearSingletons"};

// The product's run path names the DLL folder beside the product, which this host does not keep in its home.
// An engine that is loaded beforehand answers for its name in just the same way.
std::unique_ptr<TModule> LoadDatabaseEngine(const std::string& Home) {
    const std::string Folder = SubFolder(Home, "DLL");
    for (const std::string& Name : ListDirectory(Folder))
        if (Name.starts_with("libsqlite3.so"))
            return LoadLibrary(Folder + Name);
    return nullptr;
}

} // namespace

std::string TPlugIn::DefaultFileName() {
    return ExtractFilePath(ProgramFileName()) + "libVantrel.so";
}

TPlugIn::TPlugIn(TSimHost& Host, const std::string& FileName)
    : FHost(Host), FDatabaseEngine(LoadDatabaseEngine(Host.Home())), FModule(LoadLibrary(FileName)) {}

TPlugIn::~TPlugIn() {
    if (auto* Clear = FModule->Find(ClearSingletons))
        Clear();
    FHost.Drain();
}

} // namespace Vantrel::Sim
