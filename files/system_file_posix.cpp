// The file calls on POSIX systems: descriptors, the path's bytes as the
// name, and errno taken right after the call that set it.
#include "files/system_file.h"

#include "files/file_reason.h"
#include "files/system_file_posix_error.h"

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

namespace fs = std::filesystem;

namespace {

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

std::error_code CheckSizeLimit(std::uint64_t size) {
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        size <= std::uint64_t(limit.rlim_cur)) {
        return {};
    }
    return std::make_error_code(std::errc::file_too_large);
}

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
