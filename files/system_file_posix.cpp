// The file calls on POSIX systems: descriptors, the path's bytes as the
// name, and errno taken right after the call that set it.
#include "files/system_file.h"

#include "files/file_reason.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __linux__
#include <sys/xattr.h>
#endif

namespace fs = std::filesystem;

namespace {

// A failed call that left errno at 0 must still count as a failure: an
// empty error code would read as success.
std::error_code LastErrno() {
    const int value = errno;
    return std::error_code(value != 0 ? value : EIO, std::generic_category());
}

OpenedFile Opened(int descriptor) {
    if (descriptor < 0) {
        return {SystemFile(), LastErrno()};
    }
    return {SystemFile(descriptor), {}};
}

} // namespace

fs::path FilePath(const std::string& fileName) {
    return fs::path(fileName);
}

std::string FileNameOf(const fs::path& path) {
    return path.string();
}

std::string ShownFileName(const std::string& fileName) {
    return fileName;
}

std::error_code SystemFile::WriteAt(std::uint64_t offset, std::string_view bytes,
                                    std::size_t& written) {
    written = 0;
    while (written < bytes.size()) {
        const ssize_t count = pwrite(handle_, bytes.data() + written, bytes.size() - written,
                                     off_t(offset + written));
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return LastErrno();
        }
        if (count == 0) {
            return std::make_error_code(std::errc::no_space_on_device);
        }
        written += std::size_t(count);
    }
    return {};
}

std::error_code SystemFile::Read(char* buffer, std::size_t size, std::size_t& got) {
    got = 0;
    for (;;) {
        const ssize_t count = read(handle_, buffer, size);
        if (count >= 0) {
            got = std::size_t(count);
            return {};
        }
        if (errno != EINTR) {
            return LastErrno();
        }
    }
}

std::error_code SystemFile::SetLength(std::uint64_t length) {
    while (ftruncate(handle_, off_t(length)) != 0) {
        if (errno != EINTR) {
            return LastErrno();
        }
    }
    return {};
}

std::error_code SystemFile::Sync() {
    return fsync(handle_) == 0 ? std::error_code() : LastErrno();
}

std::error_code SystemFile::SetPermissions(fs::perms permissions) {
    return fchmod(handle_, mode_t(permissions & fs::perms::mask)) == 0 ? std::error_code()
                                                                       : LastErrno();
}

std::error_code SystemFile::SetGroup(std::uint32_t group) {
    return fchown(handle_, uid_t(-1), gid_t(group)) == 0 ? std::error_code() : LastErrno();
}

std::error_code SystemFile::Close() {
    const int descriptor = Release();
    if (descriptor < 0) {
        return {};
    }
    return close(descriptor) == 0 ? std::error_code() : LastErrno();
}

OpenedFile CreateNewFile(const fs::path& path, fs::perms permissions) {
    return Opened(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                       mode_t(permissions & fs::perms::mask)));
}

namespace {

// What a name holds, found out without opening the file for reading or
// writing: an O_PATH descriptor reaches no driver and wakes no pipe's
// reader; where there is none, the name itself is looked at.
struct Probe {
    SystemFile path;
    struct stat status {};
    std::error_code error;
};

Probe ProbeName(const fs::path& name) {
    Probe probe;
#ifdef O_PATH
    const int descriptor = open(name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        probe.error = LastErrno();
        return probe;
    }
    probe.path = SystemFile(descriptor);
    if (fstat(descriptor, &probe.status) != 0) {
        probe.error = LastErrno();
    }
#else
    if (lstat(name.c_str(), &probe.status) != 0) {
        probe.error = LastErrno();
    }
#endif
    return probe;
}

// Opens the very file that was probed, through its descriptor, so that a
// file swapped in since is never opened. Without /proc it is opened by name
// again; what is opened is checked on its own descriptor all the same.
int OpenProbed(const fs::path& name, const Probe& probe, int flags) {
#ifdef O_PATH
    const std::string self = "/proc/self/fd/" + std::to_string(probe.path.Native());
    const int descriptor = open(self.c_str(), flags);
    if (descriptor >= 0 || errno != ENOENT) {
        return descriptor;
    }
#else
    static_cast<void>(probe);
#endif
    return open(name.c_str(), flags | O_NOFOLLOW);
}

void TakeFacts(const struct stat& status, FileFacts& facts) {
    facts.permissions = fs::perms(status.st_mode) & fs::perms::mask;
    facts.size = std::uint64_t(status.st_size);
    facts.links = std::uint64_t(status.st_nlink);
    facts.ownedBySaver = status.st_uid == geteuid();
    facts.group = std::uint32_t(status.st_gid);
}

} // namespace

// O_NONBLOCK lets the open of a pipe without a reader fail at once (ENXIO)
// and that of a pipe with one return at once, should one be opened by name
// after all; the file's kind is then read from the open descriptor, so a
// file swapped for a pipe or a device after any earlier look at the name
// cannot slip through. The caller has followed the name's links already;
// O_NOFOLLOW refuses a link swapped in since.
ExistingFile OpenExistingForSaving(const fs::path& path) {
    constexpr int Flags = O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    ExistingFile existing;
    const Probe probe = ProbeName(path);
    if (probe.error) {
        existing.error = probe.error;
        existing.missing = existing.error == std::errc::no_such_file_or_directory;
        return existing;
    }
    if (!S_ISREG(probe.status.st_mode)) {
        existing.error = MakeErrorCode(FileProblem::NotRegularFile);
        return existing;
    }
    existing.facts.readable = true;
    int descriptor = OpenProbed(path, probe, O_RDWR | Flags);
    if (descriptor < 0 && errno == EACCES) {
        existing.facts.readable = false;
        descriptor = OpenProbed(path, probe, O_WRONLY | Flags);
    }
    if (descriptor < 0) {
        existing.error = LastErrno();
        existing.missing = existing.error == std::errc::no_such_file_or_directory;
        return existing;
    }
    existing.file = SystemFile(descriptor);
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        existing.error = LastErrno();
        return existing;
    }
    if (!S_ISREG(status.st_mode)) {
        existing.error = MakeErrorCode(FileProblem::NotRegularFile);
        return existing;
    }
    const int flags = fcntl(descriptor, F_GETFL);
    if (flags < 0 || fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        existing.error = LastErrno();
        return existing;
    }
    TakeFacts(status, existing.facts);
    return existing;
}

std::error_code RefreshFacts(ExistingFile& existing) {
    struct stat status {};
    if (fstat(existing.file.Native(), &status) != 0) {
        return LastErrno();
    }
    TakeFacts(status, existing.facts);
    return {};
}

std::error_code CheckSizeLimit(std::uint64_t size) {
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        size <= std::uint64_t(limit.rlim_cur)) {
        return {};
    }
    return std::make_error_code(std::errc::file_too_large);
}

#ifdef __linux__
namespace {

// A list or a value that grew between the question for its size and the
// reading is read again.
template <class Call> std::error_code ReadGrowing(std::vector<char>& buffer, Call call) {
    for (;;) {
        const ssize_t size = call(nullptr, 0);
        if (size < 0) {
            return LastErrno();
        }
        buffer.resize(std::size_t(size));
        const ssize_t got = call(buffer.data(), buffer.size());
        if (got >= 0) {
            buffer.resize(std::size_t(got));
            return {};
        }
        if (errno != ERANGE) {
            return LastErrno();
        }
    }
}

std::error_code AttributeNames(const SystemFile& file, std::vector<std::string>& names) {
    std::vector<char> list;
    const std::error_code error = ReadGrowing(list, [&](char* buffer, std::size_t size) {
        return flistxattr(file.Native(), buffer, size);
    });
    // A file system without extended attributes has none to lose.
    if (error == std::errc::operation_not_supported) {
        return {};
    }
    for (std::size_t at = 0; at < list.size(); at += std::strlen(list.data() + at) + 1) {
        names.emplace_back(list.data() + at);
    }
    return error;
}

} // namespace

// A new file may get attributes of its own, a folder's default access
// control list say, that the old file did not have; those go.
std::error_code CopyExtendedAttributes(const SystemFile& from, SystemFile& to) {
    std::vector<std::string> names;
    std::vector<std::string> given;
    if (const std::error_code error = AttributeNames(from, names)) {
        return error;
    }
    if (const std::error_code error = AttributeNames(to, given)) {
        return error;
    }
    for (const std::string& name : given) {
        if (std::find(names.begin(), names.end(), name) == names.end() &&
            fremovexattr(to.Native(), name.c_str()) != 0) {
            return LastErrno();
        }
    }
    for (const std::string& name : names) {
        std::vector<char> value;
        const std::error_code error = ReadGrowing(value, [&](char* buffer, std::size_t size) {
            return fgetxattr(from.Native(), name.c_str(), buffer, size);
        });
        if (error) {
            return error;
        }
        if (fsetxattr(to.Native(), name.c_str(), value.data(), value.size(), 0) != 0) {
            return LastErrno();
        }
    }
    return {};
}
#else
// Other systems' calls for extended attributes differ; their files are
// replaced without them.
std::error_code CopyExtendedAttributes(const SystemFile&, SystemFile&) {
    return {};
}
#endif

// O_NONBLOCK lets the open of a pipe without a writer return at once; the
// file's kind is then read from the open descriptor, so a file swapped for
// a pipe in between cannot slip through. Reads of a regular file never
// wait, so the flag changes nothing for them.
OpenedFile OpenRegularForReading(const fs::path& path) {
    OpenedFile opened = Opened(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (opened.error) {
        return opened;
    }
    struct stat status {};
    if (fstat(opened.file.Native(), &status) != 0) {
        return {SystemFile(), LastErrno()};
    }
    if (!S_ISREG(status.st_mode)) {
        return {SystemFile(), MakeErrorCode(FileProblem::NotRegularFile)};
    }
    return opened;
}

// Some file systems cannot sync a folder and say so with EINVAL; the rename
// is then as safe as they make it.
std::error_code SyncFolder(const fs::path& folder) {
    const fs::path name = folder.empty() ? fs::path(".") : folder;
    const int descriptor = open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return LastErrno();
    }
    SystemFile handle(descriptor);
    if (fsync(descriptor) != 0 && errno != EINVAL) {
        return LastErrno();
    }
    return handle.Close();
}

std::error_code RenameOver(const fs::path& from, const fs::path& to) {
    return std::rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : LastErrno();
}

Replacement ReplaceExisting(const fs::path& from, const fs::path& to, const fs::path&) {
    return {RenameOver(from, to), false};
}

// Linux renames without replacing in one call; elsewhere, and on file
// systems that do not take that call, a hard link under the new name fails
// if the name is taken. Only where neither exists is the name tested first.
std::error_code RenameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return {};
    }
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        return LastErrno();
    }
#endif
    if (link(from.c_str(), to.c_str()) == 0) {
        unlink(from.c_str());
        return {};
    }
    const std::error_code linkError = LastErrno();
    if (linkError != std::errc::operation_not_permitted &&
        linkError != std::errc::operation_not_supported &&
        linkError != std::errc::function_not_supported) {
        return linkError;
    }
    std::error_code ignored;
    if (fs::exists(fs::symlink_status(to, ignored))) {
        return std::make_error_code(std::errc::file_exists);
    }
    return RenameOver(from, to);
}

bool IsPermissionRefusal(std::error_code error) {
    return error == std::errc::permission_denied || error == std::errc::operation_not_permitted;
}
