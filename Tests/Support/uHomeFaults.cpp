#include "uHomeFaults.h"

#include "uErrors.h"
#include "uFiles.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Vantrel {
namespace {

constexpr uid_t Superuser = 0;
constexpr uid_t Nobody = 65534;
constexpr std::size_t PageSize = 4096;

// Answers the limit that held before.
std::uint64_t LimitFileSize(std::uint64_t Size) {
    rlimit Limit{};
    getrlimit(RLIMIT_FSIZE, &Limit);
    const std::uint64_t Former = std::exchange(Limit.rlim_cur, Size);
    setrlimit(RLIMIT_FSIZE, &Limit);
    return Former;
}

void SetModes(const std::string& Path, mode_t OfFolders, mode_t OfFiles) {
    chmod(Path.c_str(), DirectoryExists(Path) ? OfFolders : OfFiles);
    for (const std::string& Name : ListDirectory(Path))
        SetModes(IncludeTrailingPathDelimiter(Path) + Name, OfFolders, OfFiles);
}

} // namespace

TFullDisk::TFullDisk(std::uint64_t Room) {
    std::signal(SIGXFSZ, SIG_IGN);
    FUsualLimit = LimitFileSize(Room);
}

TFullDisk::~TFullDisk() {
    LimitFileSize(FUsualLimit);
}

TReadOnlyFolder::TReadOnlyFolder(std::string Folder, bool FilesToo)
    : FFolder(std::move(Folder)), FIsSuperuser(geteuid() == Superuser) {
    SetModes(FFolder, 0555, FilesToo ? 0444 : 0666);
    if (FIsSuperuser && seteuid(Nobody) != 0)
        throw EOSError("Cannot give up the superuser's rights");
}

TReadOnlyFolder::~TReadOnlyFolder() {
    if (FIsSuperuser && seteuid(Superuser) != 0)
        std::abort();
    // A change of user shuts tracers out, and the leak checker is one.
    prctl(PR_SET_DUMPABLE, 1);
    SetModes(FFolder, 0700, 0600);
}

std::string DamageFile(const std::string& FileName, TDamage Damage) {
    std::string Bytes = ReadFile(FileName);
    const std::size_t Middle = Bytes.size() / 2;
    switch (Damage) {
    case TDamage::Garbage:
        std::ranges::generate(Bytes,
                              [Next = 1U]() mutable { return static_cast<char>((Next *= 69069) >> 24); });
        break;
    case TDamage::Truncated: Bytes.resize(Middle); break;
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
