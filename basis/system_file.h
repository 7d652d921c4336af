// The few file calls that differ between systems. File names are
// std::string in the program: bytes in the locale's encoding as the system
// takes them on POSIX systems, UTF-8 on Windows, where the system takes wide
// names; FilePath turns them into a path the same way everywhere.
//
// Every call hands back its own reason for a failure, taken at the moment
// the system reported it; nothing is left for the caller to read later.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

std::filesystem::path FilePath(const std::string& fileName);

// The name as the system's own messages would show it: with the system's
// path separator.
std::string ShownFileName(const std::string& fileName);

// An open file that is closed when it goes out of scope.
class SystemFile {
public:
#ifdef _WIN32
    using Handle = void*;
    static constexpr Handle Closed = nullptr;
#else
    using Handle = int;
    static constexpr Handle Closed = -1;
#endif

    SystemFile() = default;
    explicit SystemFile(Handle handle) : handle_(handle) {}
    SystemFile(SystemFile&& other) noexcept : handle_(other.Release()) {}
    SystemFile& operator=(SystemFile&& other) noexcept;
    SystemFile(const SystemFile&) = delete;
    SystemFile& operator=(const SystemFile&) = delete;
    ~SystemFile();

    Handle Native() const {
        return handle_;
    }

    // Writes all of bytes, going on after a partial write.
    std::error_code WriteAll(std::string_view bytes);
    // Reads up to size bytes; got is 0 at the end of the file.
    std::error_code Read(char* buffer, std::size_t size, std::size_t& got);
    // Flushes the file's data to the disk.
    std::error_code Sync();
    // Gives the file these permission bits; Windows files have none to give.
    std::error_code SetPermissions(std::filesystem::perms permissions);
    // Closing can be the first moment a full disk shows, so it has a result.
    std::error_code Close();

private:
    Handle Release();

    Handle handle_ = Closed;
};

struct OpenedFile {
    SystemFile file;
    std::error_code error;
};

// Creates a file for writing; fails (file_exists) instead of opening a file
// that exists already.
OpenedFile CreateNewFile(const std::filesystem::path& path);

// Opens an existing file for writing and cuts it to length zero, for
// writing in place.
OpenedFile OpenForOverwriting(const std::filesystem::path& path);

// Opens only a regular file, without ever waiting: a pipe without a writer
// or a device is refused instead of blocking the caller or feeding it
// endless bytes.
OpenedFile OpenRegularForReading(const std::filesystem::path& path);

// Nothing when the existing file at path could be written; otherwise why
// not. Never waits and never changes the file; a pipe, a device or a socket
// is refused as not a regular file.
std::error_code ProbeWritableRegularFile(const std::filesystem::path& path);

// Makes a rename in the folder last through a power cut; where the system
// cannot sync a folder, or needs no such step, this does nothing.
std::error_code SyncFolder(const std::filesystem::path& folder);

// Renames from over to in one step; an existing file named to is replaced.
std::error_code RenameOver(const std::filesystem::path& from, const std::filesystem::path& to);

// Renames from to to unless to exists (then file_exists). Where the system
// offers it, the test and the rename are one step, so a file that another
// program creates meanwhile is never replaced.
std::error_code RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

// A refusal by permissions, as opposed to a missing file, a full disk or a
// broken medium, in the words of either error category.
bool IsPermissionRefusal(std::error_code error);
