// POSIX systems take the path's bytes and rename over an existing file.
// Windows needs the wide-character calls, and its plain rename refuses to
// replace, so MoveFileExW does it there; its error codes are the system's.
#include "basis/system_file.h"

#include <cerrno>

#include "basis/system_error_text.h"

#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

std::error_code LastErrno() {
    return std::error_code(errno, std::generic_category());
}

} // namespace

#ifdef _WIN32

fs::path FilePath(const std::string& fileName) {
    return fs::path(std::u8string(fileName.begin(), fileName.end()));
}

// The C library of older Windows versions knows no "x" in fopen's mode, so
// the exclusive creation goes through the lower-level open.
std::FILE* CreateNewFile(const fs::path& path) {
    const int descriptor =
        _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (descriptor < 0) {
        return nullptr;
    }
    std::FILE* file = _fdopen(descriptor, "wb");
    if (file == nullptr) {
        const int reason = errno;
        _close(descriptor);
        errno = reason;
    }
    return file;
}

std::FILE* OpenForOverwriting(const fs::path& path) {
    return _wfopen(path.c_str(), L"wb");
}

// Windows opens no pipe or device by a plain file name, but the device names
// (NUL, CON, ...) open as character devices; those are refused here.
std::FILE* OpenRegularForReading(const fs::path& path) {
    std::FILE* file = _wfopen(path.c_str(), L"rb");
    if (file == nullptr) {
        return nullptr;
    }
    struct _stat64 status {};
    if (_fstat64(_fileno(file), &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG) {
        std::fclose(file);
        errno = EINVAL;
        return nullptr;
    }
    return file;
}

std::error_code ProbeWritableRegularFile(const fs::path& path) {
    std::FILE* file = _wfopen(path.c_str(), L"ab");
    if (file == nullptr) {
        return LastErrno();
    }
    struct _stat64 status {};
    const bool regular =
        _fstat64(_fileno(file), &status) == 0 && (status.st_mode & _S_IFMT) == _S_IFREG;
    std::fclose(file);
    return regular ? std::error_code() : MakeErrorCode(FileProblem::NotRegularFile);
}

std::error_code SyncFile(std::FILE* file) {
    if (std::fflush(file) != 0 || _commit(_fileno(file)) != 0) {
        return LastErrno();
    }
    return {};
}

// MoveFileExW writes the rename through already.
std::error_code SyncFolder(const fs::path&) {
    return {};
}

std::error_code RenameOver(const fs::path& from, const fs::path& to) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return {};
    }
    return std::error_code(int(GetLastError()), std::system_category());
}

#else

fs::path FilePath(const std::string& fileName) {
    return fs::path(fileName);
}

std::FILE* CreateNewFile(const fs::path& path) {
    return std::fopen(path.c_str(), "wbx");
}

std::FILE* OpenForOverwriting(const fs::path& path) {
    return std::fopen(path.c_str(), "wb");
}

// O_NONBLOCK lets the open of a pipe without a writer return at once; the
// file's kind is then read from the open descriptor, so a file swapped for
// a pipe in between cannot slip through.
std::FILE* OpenRegularForReading(const fs::path& path) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        return nullptr;
    }
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        errno = EINVAL;
        return nullptr;
    }
    std::FILE* file = fdopen(descriptor, "rb");
    if (file == nullptr) {
        const int reason = errno;
        close(descriptor);
        errno = reason;
    }
    return file;
}

// Opening a pipe for writing without a reader would wait for one; with
// O_NONBLOCK it fails at once (ENXIO) instead.
std::error_code ProbeWritableRegularFile(const fs::path& path) {
    const int descriptor =
        open(path.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        return LastErrno();
    }
    struct stat status {};
    const bool regular = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    close(descriptor);
    return regular ? std::error_code() : MakeErrorCode(FileProblem::NotRegularFile);
}

std::error_code SyncFile(std::FILE* file) {
    if (std::fflush(file) != 0 || fsync(fileno(file)) != 0) {
        return LastErrno();
    }
    return {};
}

// Some file systems cannot sync a folder and say so with EINVAL; the rename
// is then as safe as they make it.
std::error_code SyncFolder(const fs::path& folder) {
    const fs::path name = folder.empty() ? fs::path(".") : folder;
    const int descriptor = open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return LastErrno();
    }
    const bool synced = fsync(descriptor) == 0 || errno == EINVAL;
    const std::error_code failure = synced ? std::error_code() : LastErrno();
    close(descriptor);
    return failure;
}

std::error_code RenameOver(const fs::path& from, const fs::path& to) {
    std::error_code failure;
    fs::rename(from, to, failure);
    return failure;
}

#endif
