// The parameter files in the host's Params folder. Any thread may use them. A file is written only when a save
// is asked for, and then whole or not at all.
//
// Lock order: a file's save lock, then its document's lock.
#pragma once

#include "uSimLogs.h"
#include "uSync.h"
#include "uText.h"
#include "uThreads.h"
#include "uXmlIntf.h"

#include <memory>

namespace Vantrel::Sim {

class TParamFiles {
public:
    TParamFiles(std::string Home, Ref<TBusinessLog> Log);
    ~TParamFiles();

    // The key is the file's name. A file that does not parse is reported and moved aside, and its parser starts
    // empty. So does that of a file that cannot be read or moved, but it refuses to be saved.
    Ref<IXMLParser> Open(std::string_view FileKey);
    // The next Open reads the file again. Answers XMLSaved unless the key is not open or the save fails.
    int Close(std::string_view FileKey, bool Save);
    // Only a parser that is open can be saved.
    int Save(IXMLParser* Parser);

    std::string FileNameOf(std::string_view FileKey) const;

    void SetSavesFail(bool Fail) { FSavesFail = Fail; }
    // Runs on the saving thread before each save: it may wait, or throw EOSError.
    void InterceptSaves(TCall Hook) { FSaveHook.Set(std::move(Hook)); }

private:
    struct TFile;

    std::shared_ptr<TFile> Load(std::string_view FileKey, std::string& Failure) const;
    int Write(TFile& File);

    const std::string FHome;
    const Ref<TBusinessLog> FLog;
    std::mutex FGuard;
    TTextMap<std::shared_ptr<TFile>> FFiles;
    TRelaxed<bool> FSavesFail;
    TGuarded<TCall> FSaveHook;
};

} // namespace Vantrel::Sim
