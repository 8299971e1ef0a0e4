// Files and folders. A folder's path ends with the delimiter. What cannot be done throws EOSError unless it
// answers a Boolean.
#pragma once

#include "uText.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Vantrel {

inline constexpr char PathDelim = '/';

std::string IncludeTrailingPathDelimiter(std::string_view Path);
std::string ExtractFilePath(std::string_view FileName);
std::string ExtractFileName(std::string_view FileName);
std::string ExpandFileName(const std::string& FileName);

bool FileExists(const std::string& FileName);
bool DirectoryExists(const std::string& Path);
bool ForceDirectories(const std::string& Path);
bool DeleteFile(const std::string& FileName);
bool RenameFile(const std::string& OldName, const std::string& NewName);
std::int64_t FileSize(const std::string& FileName);
// The names in a folder, sorted; none when it cannot be read.
TStrings ListDirectory(const std::string& Path);

// The path of a sub-folder, spelt as an existing one is when they differ only in letter case.
std::string SubFolder(const std::string& Parent, std::string_view Name);

std::string ReadFile(const std::string& FileName);
// Writes aside, flushes and renames: the file is either as it was or whole.
void WriteFile(const std::string& FileName, std::string_view Bytes);
void AppendToFile(const std::string& FileName, std::string_view Bytes);

// Where programs keep this user's data.
std::string UserDataPath();

// A new folder that is removed with all it holds.
class TTempFolder {
public:
    TTempFolder();
    ~TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
};

// An exclusive claim on a file among processes. It ends with the object or with the process.
class TFileLock {
public:
    explicit TFileLock(const std::string& FileName);
    ~TFileLock();
    TFileLock(const TFileLock&) = delete;
    TFileLock& operator=(const TFileLock&) = delete;

    // False when another holder has it.
    bool IsHeld() const { return FHeld; }

private:
    int FDescriptor;
    bool FHeld;
};

} // namespace Vantrel
