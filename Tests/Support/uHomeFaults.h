// Real faults of a home folder: the system itself refuses the writes. Each holds for all threads of the
// process.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Vantrel {

// While it lives, no file can be written beyond that size. That includes a test's output, if it goes to a file.
class TFullDisk {
public:
    explicit TFullDisk(std::uint64_t Room = 0);
    ~TFullDisk();

private:
    std::uint64_t FUsualLimit = 0;
};

// While it lives, the folder can be read but nothing in it changed: no file added, removed or renamed, and with
// FilesToo none written either. The superuser ignores permissions, so for a process of the superuser the folder
// is mounted read-only over itself, its files each mounted writable again when they stay so; the process keeps
// its own rights.
class TReadOnlyFolder {
public:
    explicit TReadOnlyFolder(std::string Folder, bool FilesToo = true);
    ~TReadOnlyFolder();

private:
    void Mount(const std::string& Path, unsigned long Flags);
    void Unmount() noexcept;

    const std::string FFolder;
    const bool FIsSuperuser;
    // The innermost last.
    std::vector<std::string> FMounts;
};

enum class TDamage { Garbage, Truncated, CorruptPage };

// Answers what the file then holds.
std::string DamageFile(const std::string& FileName, TDamage Damage);

// Whether a file in the folder, under any name, holds just these bytes.
bool FolderKeeps(const std::string& Folder, const std::string& Bytes);

} // namespace Vantrel
