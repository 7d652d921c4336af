// The few file calls that differ between systems. File names are
// std::string in the program: bytes in the locale's encoding as the system
// takes them on POSIX systems, UTF-8 on Windows, where the system takes wide
// names; FilePath turns them into a path the same way everywhere.
//
// Every call hands back its own reason for a failure, taken at the moment
// the system reported it; nothing is left for the caller to read later.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

std::filesystem::path FilePath(const std::string& fileName);

// The name as the system's own messages would show it: with the system's
// path separator.
std::string ShownFileName(const std::string& fileName);

// The path as the file name that the program's file functions take: the
// reverse of FilePath.
std::string FileNameOf(const std::filesystem::path& path);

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

    // Writes all of bytes from offset on, going on after a partial write;
    // written tells how many reached the file, also when it failed. A write
    // that takes nothing counts as a full disk, never as a reason to retry.
    std::error_code WriteAt(std::uint64_t offset, std::string_view bytes, std::size_t& written);
    // Reads up to size bytes; got is 0 at the end of the file.
    std::error_code Read(char* buffer, std::size_t size, std::size_t& got);
    // Cuts the file to length bytes, or lengthens it.
    std::error_code SetLength(std::uint64_t length);
    // Flushes the file's data to the disk.
    std::error_code Sync();
    // Gives the file these permission bits; Windows files have none to give.
    std::error_code SetPermissions(std::filesystem::perms permissions);
    // Gives the file this group; Windows files have none.
    std::error_code SetGroup(std::uint32_t group);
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

// Creates a file for writing with at most these permission bits (the umask
// may take more away; Windows files have none); fails (file_exists) instead
// of opening a file that exists already.
OpenedFile CreateNewFile(const std::filesystem::path& path, std::filesystem::perms permissions);

// What saving over a file must know of it, read from its open handle.
struct FileFacts {
    std::filesystem::perms permissions = std::filesystem::perms::unknown;
    std::uint64_t size = 0;
    std::uint64_t links = 1;
    // Whether the user who saves owns it; Windows has no owner that a
    // replacement could lose (the system hands its security on).
    bool ownedBySaver = true;
    std::uint32_t group = 0; // POSIX only
    // Whether its bytes may be read back, which undoing a failed write
    // in place needs.
    bool readable = false;
};

struct ExistingFile {
    SystemFile file;
    FileFacts facts;
    bool missing = false; // nothing of that name: error is set as well
    std::error_code error;
};

// Opens the file at path for saving over it, once, so that what is checked
// is what gets written: without waiting (a pipe without a reader), without
// following a link in the name's last part, refusing anything but a regular
// file on that very handle, and then in blocking mode for writing. What the
// name holds is found out before anything is opened for writing, so that a
// pipe or a device is refused without being opened as one (opening some
// devices has effects of its own). It is opened for reading too where the
// permissions allow.
ExistingFile OpenExistingForSaving(const std::filesystem::path& path);

// Reads the facts anew from the file held open since OpenExistingForSaving:
// a hard link made or an owner changed since then shows. Whether the file
// may be read stays as found then.
std::error_code RefreshFacts(ExistingFile& existing);

// Whether this process may make a file of size bytes. A size limit on the
// process (ulimit -f) refuses longer files with EFBIG, and on POSIX systems
// a write past it also sends a signal that ends a program by default; asking
// first keeps a save from ever coming near it.
std::error_code CheckSizeLimit(std::uint64_t size);

// Gives the file to all extended attributes of the file from, POSIX access
// control lists among them; fails when one of them cannot be given (one
// that only the system or root may set, say). Windows hands a replaced
// file's streams and security on in ReplaceExisting; there this does
// nothing.
std::error_code CopyExtendedAttributes(const SystemFile& from, SystemFile& to);

// Opens only a regular file, without ever waiting: a pipe without a writer
// or a device is refused instead of blocking the caller or feeding it
// endless bytes.
OpenedFile OpenRegularForReading(const std::filesystem::path& path);

// Makes a rename in the folder last through a power cut; where the system
// cannot sync a folder, or needs no such step, this does nothing.
std::error_code SyncFolder(const std::filesystem::path& folder);

// Renames from over to in one step; an existing file named to is replaced.
std::error_code RenameOver(const std::filesystem::path& from, const std::filesystem::path& to);

struct Replacement {
    std::error_code error;
    // The step failed half way and could not be undone: the old file is
    // under the backup name and the new one still under its own, and both
    // must stay where they are for the user to find.
    bool oldFileAtBackup = false;
};

// Puts the new file from in the place of the existing file to, in one step.
// Windows then hands the old file's security, attributes and identity on to
// the new one and needs a free name beside it, backup, for the old file
// during the step; none is left behind unless oldFileAtBackup says so.
// Elsewhere this is RenameOver.
Replacement ReplaceExisting(const std::filesystem::path& from, const std::filesystem::path& to,
                            const std::filesystem::path& backup);

// Renames from to to unless to exists (then file_exists). Where the system
// offers it, the test and the rename are one step, so a file that another
// program creates meanwhile is never replaced.
std::error_code RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

// A refusal by permissions, as opposed to a missing file, a full disk or a
// broken medium, in the words of either error category.
bool IsPermissionRefusal(std::error_code error);
