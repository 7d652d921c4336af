// The file calls on POSIX systems: descriptors, the path's bytes as the
// name, and errno taken right after the call that set it.
#include "basis/system_file.h"

#include "basis/system_error_text.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

std::string ShownFileName(const std::string& fileName) {
    return fileName;
}

std::error_code SystemFile::WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(handle_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return LastErrno();
        }
        if (written == 0) {
            return std::make_error_code(std::errc::no_space_on_device);
        }
        bytes.remove_prefix(std::size_t(written));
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

std::error_code SystemFile::Sync() {
    return fsync(handle_) == 0 ? std::error_code() : LastErrno();
}

std::error_code SystemFile::SetPermissions(fs::perms permissions) {
    return fchmod(handle_, mode_t(permissions & fs::perms::mask)) == 0 ? std::error_code()
                                                                       : LastErrno();
}

std::error_code SystemFile::Close() {
    const int descriptor = Release();
    if (descriptor < 0) {
        return {};
    }
    return close(descriptor) == 0 ? std::error_code() : LastErrno();
}

OpenedFile CreateNewFile(const fs::path& path) {
    return Opened(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
}

OpenedFile OpenForOverwriting(const fs::path& path) {
    return Opened(open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY));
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

// Opening a pipe for writing without a reader would wait for one; with
// O_NONBLOCK it fails at once (ENXIO) instead.
std::error_code ProbeWritableRegularFile(const fs::path& path) {
    const int descriptor =
        open(path.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        return LastErrno();
    }
    SystemFile file(descriptor);
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        return LastErrno();
    }
    return S_ISREG(status.st_mode) ? std::error_code() : MakeErrorCode(FileProblem::NotRegularFile);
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
