// POSIX systems take the path's bytes and rename over an existing file.
// Windows needs the wide-character calls, and its plain rename refuses to
// replace, so MoveFileExW does it there; its error codes are the system's.
#include "basis/system_file.h"

#include <cerrno>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#endif

namespace fs = std::filesystem;

#ifdef _WIN32

fs::path FilePath(const std::string& fileName) {
    return fs::path(std::u8string(fileName.begin(), fileName.end()));
}

std::FILE* OpenForReading(const fs::path& path) {
    return _wfopen(path.c_str(), L"rb");
}

std::FILE* OpenForAppending(const fs::path& path) {
    return _wfopen(path.c_str(), L"ab");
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

std::FILE* OpenForReading(const fs::path& path) {
    return std::fopen(path.c_str(), "rb");
}

std::FILE* OpenForAppending(const fs::path& path) {
    return std::fopen(path.c_str(), "ab");
}

std::FILE* CreateNewFile(const fs::path& path) {
    return std::fopen(path.c_str(), "wbx");
}

std::error_code RenameOver(const fs::path& from, const fs::path& to) {
    std::error_code failure;
    fs::rename(from, to, failure);
    return failure;
}

#endif
