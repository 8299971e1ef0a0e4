/*
 * Makes the system refuse writes for as long as a guard object lives, and damages files in place.
 * TFullDisk lowers the file size limit of the process; TReadOnlyFolder takes permissions away or,
 * for the superuser, mounts the folder over itself. Both put things back in their destructors, so
 * the order in which a test declares them decides what still runs under the fault.
 */
#include "uHomeFaults.h"

#include "uErrors.h"
#include "uFiles.h"
#include "uFormat.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Vantrel {
namespace {

constexpr uid_t Superuser = 0;
constexpr std::size_t PageSize = 4096;

// Answers the limit that held before.
std::uint64_t LimitFileSize(std::uint64_t Size) {
    rlimit Limit{};
    getrlimit(RLIMIT_FSIZE, &Limit);
    // Only the soft limit changes. The hard one stays, so an ordinary process may raise the soft
    // one again at the end.
    const std::uint64_t Former = std::exchange(Limit.rlim_cur, Size);
    setrlimit(RLIMIT_FSIZE, &Limit);
    return Former;
}

void SetModes(const std::string& Path, mode_t OfFolders, mode_t OfFiles) {
    chmod(Path.c_str(), DirectoryExists(Path) ? OfFolders : OfFiles);
    for (const std::string& Name : ListDirectory(Path))
        SetModes(IncludeTrailingPathDelimiter(Path) + Name, OfFolders, OfFiles);
}

TStrings FilesIn(const std::string& Folder) {
    TStrings Files;
    for (const std::string& Name : ListDirectory(Folder)) {
        const std::string Path = IncludeTrailingPathDelimiter(Folder) + Name;
        if (!DirectoryExists(Path))
            Files.push_back(Path);
        else
            for (std::string& Inner : FilesIn(Path))
                Files.push_back(std::move(Inner));
    }
    return Files;
}

} // namespace

TFullDisk::TFullDisk(std::uint64_t Room) {
    // The signal's default action would end the process. Ignored, it leaves the write to fail with
    // EFBIG; it stays ignored afterwards.
    std::signal(SIGXFSZ, SIG_IGN);
    FUsualLimit = LimitFileSize(Room);
}

TFullDisk::~TFullDisk() {
    LimitFileSize(FUsualLimit);
}

TReadOnlyFolder::TReadOnlyFolder(std::string Folder, bool FilesToo)
    : FFolder(std::move(Folder)), FIsSuperuser(geteuid() == Superuser) {
    if (!FIsSuperuser) {
        SetModes(FFolder, 0555, FilesToo ? 0444 : 0666);
        return;
    }
    try {
        if (!FilesToo)
            for (const std::string& File : FilesIn(FFolder))
                Mount(File, MS_BIND);
        // Recursively, so that the files' own mounts stay writable inside the read-only one.
        Mount(FFolder, MS_BIND | MS_REC);
        // Linux does not heed MS_RDONLY while it makes a bind mount, so a second call has to set
        // it.
        if (mount(nullptr, FFolder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            throw EOSError(Format("Cannot make %s read-only: %s", FFolder, std::strerror(errno)));
    } catch (...) {
        // No destructor runs for an object whose constructor throws, so the mounts made so far
        // must go here.
        Unmount();
        throw;
    }
}

TReadOnlyFolder::~TReadOnlyFolder() {
    if (FIsSuperuser)
        Unmount();
    else
        SetModes(FFolder, 0700, 0600);
}

void TReadOnlyFolder::Mount(const std::string& Path, unsigned long Flags) {
    if (mount(Path.c_str(), Path.c_str(), nullptr, Flags, nullptr) != 0)
        throw EOSError(Format("Cannot mount %s over itself: %s", Path, std::strerror(errno)));
    FMounts.push_back(Path);
}

void TReadOnlyFolder::Unmount() noexcept {
    // The folder's mount covers those of its files, so the last made goes first.
    for (auto Path = FMounts.rbegin(); Path != FMounts.rend(); ++Path)
        umount2(Path->c_str(), MNT_DETACH);
    FMounts.clear();
}

std::string DamageFile(const std::string& FileName, TDamage Damage) {
    std::string Bytes = ReadFile(FileName);
    const std::size_t Middle = Bytes.size() / 2;
    switch (Damage) {
    case TDamage::Garbage:
        // Starts from 1 on each call, so the damage is the same in each run: the first two bytes
        // are 0 and 28.
        std::ranges::generate(Bytes,
                              [Next = 1U]() mutable { return static_cast<char>((Next *= 69069) >> 24); });
        break;
    case TDamage::Truncated: Bytes.resize(Middle); break;
    // Zeros the page that holds the middle: of 10000 bytes the middle is 5000, in the page from
    // 4096, so bytes 4096 to 8191 are lost and the size stays.
    case TDamage::CorruptPage: Bytes.replace(Middle / PageSize * PageSize, PageSize, PageSize, '\0'); break;
    }
    WriteFile(FileName, Bytes);
    return Bytes;
}

bool FolderKeeps(const std::string& Folder, const std::string& Bytes) {
    return std::ranges::any_of(ListDirectory(Folder),
                               [&](const std::string& Name) { return ReadFile(Folder + Name) == Bytes; });
}

} // namespace Vantrel
