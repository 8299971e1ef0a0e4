/*
 * Wraps POSIX descriptors and std::filesystem for whole-file reads and writes, path handling,
 * temporary folders and lock files. Reading, writing and appending go through TOpenFile, which
 * owns its descriptor and turns a failed call into EOSError by way of Fail. Fail takes its reason
 * from errno, so it has to run straight after the call that failed. The Boolean functions drop the
 * reason instead.
 */
#include "uFiles.h"

#include "uApplication.h"
#include "uErrors.h"
#include "uFormat.h"
#include "uSync.h"
#include "uThreads.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Vantrel {
namespace {

namespace fs = std::filesystem;

// The reason is fetched before Format runs, since later library calls may overwrite errno.
[[noreturn]] void Fail(std::string_view Action, const std::string& Path) {
    const std::string Reason = std::generic_category().message(errno);
    throw EOSError(Format("Cannot %s \"%s\": %s", Action, Path, Reason));
}

int OpenDescriptor(const std::string& FileName, int Flags) {
    // The process's umask narrows this mode, and open ignores it unless O_CREAT is given.
    constexpr mode_t ReadWriteForAll = 0666;
    const int Descriptor = open(FileName.c_str(), Flags | O_CLOEXEC, ReadWriteForAll);
    if (Descriptor < 0)
        Fail((Flags & O_CREAT) != 0 ? "create" : "open", FileName);
    return Descriptor;
}

// Owns one descriptor. A failed open throws from the constructor, so the destructor only ever
// closes a descriptor that was opened.
class TOpenFile {
public:
    TOpenFile(std::string FileName, int Flags)
        : FFileName(std::move(FileName)), FDescriptor(OpenDescriptor(FFileName, Flags)) {}
    ~TOpenFile() { close(FDescriptor); }
    TOpenFile(const TOpenFile&) = delete;
    TOpenFile& operator=(const TOpenFile&) = delete;

    std::string ReadAll() const {
        std::string Bytes;
        std::array<char, 1 << 16> Block;
        // A count of 0 is the end of the file. A read interrupted by a signal gives -1 with EINTR;
        // it is clamped to 0 bytes and tried again.
        while (const ssize_t Count = read(FDescriptor, Block.data(), Block.size())) {
            if (Count < 0 && errno != EINTR)
                Fail("read", FFileName);
            Bytes.append(Block.data(), static_cast<std::size_t>(std::max<ssize_t>(Count, 0)));
        }
        return Bytes;
    }

    void Write(std::string_view Bytes) const {
        // write may take only part of the bytes, so the loop drops what was taken and offers the
        // rest. An interrupted call drops nothing.
        while (!Bytes.empty()) {
            const ssize_t Count = write(FDescriptor, Bytes.data(), Bytes.size());
            if (Count < 0 && errno != EINTR)
                Fail("write", FFileName);
            Bytes.remove_prefix(static_cast<std::size_t>(std::max<ssize_t>(Count, 0)));
        }
    }

    void Flush() const {
        if (fdatasync(FDescriptor) != 0)
            Fail("write", FFileName);
    }

private:
    // Must stay declared before FDescriptor, whose initializer opens the file by this member after
    // the argument has been moved from.
    std::string FFileName;
    int FDescriptor;
};

} // namespace

std::string IncludeTrailingPathDelimiter(std::string_view Path) {
    return Path.ends_with(PathDelim) ? std::string(Path) : std::string(Path) + PathDelim;
}

std::string ExtractFilePath(std::string_view FileName) {
    // Without a delimiter rfind gives npos, and npos + 1 wraps to 0: the path is then empty, and
    // ExtractFileName returns the whole text.
    return std::string(FileName.substr(0, FileName.rfind(PathDelim) + 1));
}

std::string ExtractFileName(std::string_view FileName) {
    return std::string(FileName.substr(FileName.rfind(PathDelim) + 1));
}

// Works on the text alone once the path is absolute: dots are folded away, links are not followed,
// and the file need not exist.
std::string ExpandFileName(const std::string& FileName) {
    std::error_code Ignored;
    return fs::absolute(FileName, Ignored).lexically_normal();
}

bool FileExists(const std::string& FileName) {
    std::error_code Ignored;
    return fs::is_regular_file(FileName, Ignored);
}

bool DirectoryExists(const std::string& Path) {
    std::error_code Ignored;
    return fs::is_directory(Path, Ignored);
}

bool ForceDirectories(const std::string& Path) {
    std::error_code Ignored;
    fs::create_directories(Path, Ignored);
    // create_directories answers false for a folder that was already there, so success is judged
    // by looking for the folder.
    return DirectoryExists(Path);
}

bool DeleteFile(const std::string& FileName) {
    return unlink(FileName.c_str()) == 0;
}

bool RenameFile(const std::string& OldName, const std::string& NewName) {
    return rename(OldName.c_str(), NewName.c_str()) == 0;
}

std::int64_t FileSize(const std::string& FileName) {
    std::error_code Error;
    const auto Size = fs::file_size(FileName, Error);
    if (Error)
        throw EOSError(Format("Cannot open \"%s\": %s", FileName, Error.message()));
    return static_cast<std::int64_t>(Size);
}

TStrings ListDirectory(const std::string& Path) {
    TStrings Names;
    std::error_code Error;
    // The error_code forms do not throw for a folder that cannot be read. An error partway ends
    // the loop with the names gathered so far.
    for (fs::directory_iterator Entry(Path, Error), End; !Error && Entry != End; Entry.increment(Error))
        Names.push_back(Entry->path().filename());
    std::ranges::sort(Names);
    return Names;
}

// Parent must already end with the delimiter, because the child's name is joined straight on to
// it. Nothing is created: without a match the answer is the path that Name would have.
std::string SubFolder(const std::string& Parent, std::string_view Name) {
    const auto PathOf = [&](std::string_view Child) {
        return IncludeTrailingPathDelimiter(Parent + std::string(Child));
    };
    // The first in sorted order, so that every spelling finds the same one even where both exist.
    for (const std::string& Child : ListDirectory(Parent))
        if (IsSameText(Child, Name) && DirectoryExists(PathOf(Child)))
            return PathOf(Child);
    return PathOf(Name);
}

std::string ReadFile(const std::string& FileName) {
    return TOpenFile(FileName, O_RDONLY).ReadAll();
}

void WriteFile(const std::string& FileName, std::string_view Bytes) {
    // In the same folder as the target, so that the rename stays within one file system. The
    // thread's id keeps two threads that write the same file from sharing a copy.
    const std::string Aside = Format("%s.%d.tmp", FileName, CurrentThreadId());
    // Clears away the partial copy when a step below throws. After a successful rename the name is
    // gone and the deletion finds nothing.
    const TFinally RemoveLeftover([&] { DeleteFile(Aside); });
    const TOpenFile File(Aside, O_WRONLY | O_CREAT | O_TRUNC);
    File.Write(Bytes);
    // Has to precede the rename, or a crash could leave the new name on data that never reached
    // the disk.
    File.Flush();
    if (!RenameFile(Aside, FileName))
        Fail("replace", FileName);
}

void AppendToFile(const std::string& FileName, std::string_view Bytes) {
    // O_APPEND puts each write at the current end of the file, even when others are appending too.
    // There is no flush here.
    TOpenFile(FileName, O_WRONLY | O_CREAT | O_APPEND).Write(Bytes);
}

std::string UserDataPath() {
    const std::string Chosen = GetEnvironmentVariable("XDG_DATA_HOME");
    return IncludeTrailingPathDelimiter(Chosen.empty() ? GetEnvironmentVariable("HOME") + "/.local/share"
                                                       : Chosen);
}

TTempFolder::TTempFolder() : FPath(fs::temp_directory_path() / "vantrel-XXXXXX") {
    // mkdtemp fills in the X letters in place and needs them at the very end, so the delimiter is
    // added only afterwards.
    if (!mkdtemp(FPath.data()))
        Fail("create", FPath);
    FPath += PathDelim;
}

TTempFolder::~TTempFolder() {
    std::error_code Ignored;
    fs::remove_all(FPath, Ignored);
}

// Does not wait: LOCK_NB makes flock fail at once when the lock is taken, and FHeld records that.
// The file is created if missing and its contents are kept. FDescriptor must stay declared before
// FHeld, which uses it.
TFileLock::TFileLock(const std::string& FileName)
    : FDescriptor(OpenDescriptor(FileName, O_RDWR | O_CREAT)),
      FHeld(flock(FDescriptor, LOCK_EX | LOCK_NB) == 0) {}

// Closing the descriptor gives up the lock; the file itself remains.
TFileLock::~TFileLock() {
    close(FDescriptor);
}

} // namespace Vantrel
