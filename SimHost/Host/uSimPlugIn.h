// The product, loaded as a real host loads it. Main thread only; it ends before its host does.
#pragma once

#include "uModules.h"

#include <memory>
#include <string>

namespace Vantrel::Sim {

class TSimHost;

class TPlugIn {
public:
    // libVantrel.so beside the running program.
    static std::string DefaultFileName();

    // Throws EOSError when the library, or a database engine in the host's DLL folder, cannot be loaded.
    explicit TPlugIn(TSimHost& Host, const std::string& FileName = DefaultFileName());
    // Calls ClearSingletons, waits until no host thread is in the library's code, and unloads it.
    ~TPlugIn();

    TModule& Module() { return *FModule; }

private:
    TSimHost& FHost;
    std::unique_ptr<TModule> FDatabaseEngine;
    std::unique_ptr<TModule> FModule;
};

} // namespace Vantrel::Sim
