/*
 * Keeps one entry per open parameter file, so that whoever opens the same key shares one parser.
 * Open loads a file at its first use, Save finds the entry by its parser, and Close takes it out
 * by its key; the last two write through the same method. The table's lock is held while loading
 * but not while writing, where each file has a lock of its own. Failures go to the business log
 * once the table's lock is free.
 */
#include "uSimParamFiles.h"

#include "uClock.h"
#include "uErrors.h"
#include "uFiles.h"
#include "uSimXmlParser.h"

namespace Vantrel::Sim {
namespace {

constexpr int XMLNotSaved = 0;

std::string UnusedNameBeside(const std::string& FileName) {
    const std::string Stem = FileName + FormatDateTime(".yyyymmdd-hhnnss", Clock::Now());
    std::string Name = Stem + ".bad";
    // If the stamped name is taken, the endings "-2.bad", "-3.bad" and so on are tried, so an
    // earlier damaged file is not replaced.
    for (int Number = 2; FileExists(Name); ++Number)
        Name = Format("%s-%d.bad", Stem, Number);
    return Name;
}

} // namespace

struct TParamFiles::TFile {
    std::string Name;
    Ref<IXMLParser> Parser;
    bool Protected = false; // the file holds something that the parser does not
    std::mutex SaveLock;
    std::atomic<bool> Failing = false; // the reason has been reported, and no save has succeeded since
};

TParamFiles::TParamFiles(std::string Home, Ref<TBusinessLog> Log)
    : FHome(std::move(Home)), FLog(std::move(Log)) {}

TParamFiles::~TParamFiles() = default;

// Only the last part of the key counts: "a/b.xml" and "b.xml" name the same file.
std::string TParamFiles::FileNameOf(std::string_view FileKey) const {
    return SubFolder(FHome, "Params") + ExtractFileName(FileKey);
}

Ref<IXMLParser> TParamFiles::Open(std::string_view FileKey) {
    const std::string Key = ExtractFileName(FileKey);
    if (Key.empty())
        return nullptr;
    std::string Failure;
    std::unique_lock Guard(FGuard);
    auto Found = FFiles.find(Key);
    // Loading under the guard keeps two threads that open the same key from getting two parsers.
    if (Found == FFiles.end())
        Found = FFiles.emplace(Key, Load(Key, Failure)).first;
    Ref<IXMLParser> Parser = Found->second->Parser;
    Guard.unlock();
    if (!Failure.empty())
        FLog->ReportFailure(Failure);
    return Parser;
}

std::shared_ptr<TParamFiles::TFile> TParamFiles::Load(std::string_view FileKey, std::string& Failure) const {
    auto File = std::make_shared<TFile>();
    File->Name = FileNameOf(FileKey);
    File->Parser = NewXMLParser();
    try {
        // A folder of that name is sent to ReadFile too, so that it does not pass for a missing
        // file, which starts empty and can be saved.
        if (FileExists(File->Name) || DirectoryExists(File->Name))
            File->Parser = ParseXML(ReadFile(File->Name));
    } catch (const EOSError& Error) {
        // The parser is still the new, empty one here. Saving it would replace contents that were
        // never read.
        File->Protected = true;
        Failure = Format("参数文件%s无法读取，本次的修改不会保存：%s", FileKey, Error.what());
    } catch (const EConvertError& Error) {
        const std::string Aside = UnusedNameBeside(File->Name);
        // Once the damaged file is moved, its name is free and saving is allowed. If the move
        // fails, the original is still in place and must not be overwritten.
        File->Protected = !RenameFile(File->Name, Aside);
        Failure = Format("参数文件%s已损坏（%s），", FileKey, Error.what()) +
                  (File->Protected ? "本次的修改不会保存" : "原文件保留为" + ExtractFileName(Aside));
    }
    return File;
}

int TParamFiles::Close(std::string_view FileKey, bool Save) {
    std::unique_lock Guard(FGuard);
    // The entry leaves the table even if the write then fails, and Save no longer knows its
    // parser. Closing without saving drops the changes and still answers XMLSaved.
    const auto Closed = FFiles.extract(ExtractFileName(FileKey));
    Guard.unlock();
    if (!Closed)
        return XMLNotSaved;
    return Save ? Write(*Closed.mapped()) : XMLSaved;
}

int TParamFiles::Save(IXMLParser* Parser) {
    std::shared_ptr<TFile> Wanted;
    std::unique_lock Guard(FGuard);
    // The shared pointer keeps the entry alive if another thread closes the file before the write
    // is done.
    for (const auto& [Key, File] : FFiles)
        if (File->Parser.Get() == Parser)
            Wanted = File;
    Guard.unlock();
    return Wanted ? Write(*Wanted) : XMLNotSaved;
}

// The text is taken under the save lock, so an older state never replaces a newer one.
int TParamFiles::Write(TFile& File) {
    try {
        // The hook runs inside the try block, so an EOSError from it counts as a failed save. It
        // runs before the save lock is taken, so a waiting hook does not hold up other saves of
        // the file.
        if (const TCall Hook = FSaveHook.Get())
            Hook();
        if (File.Protected || FSavesFail)
            return XMLNotSaved;
        const std::scoped_lock Guard(File.SaveLock);
        ForceDirectories(ExtractFilePath(File.Name));
        File.Parser->GetRootNode(); // without one the file would not parse
        WriteFile(File.Name, File.Parser->GetXML());
        File.Failing = false;
        return XMLSaved;
    } catch (const EOSError& Error) {
        // The exchange answers the former state, so only the first of a run of failures is
        // reported. Failure, failure, success, failure gives two reports.
        if (!File.Failing.exchange(true))
            FLog->ReportFailure(Error.what());
        return XMLNotSaved;
    }
}

} // namespace Vantrel::Sim
