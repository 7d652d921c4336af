// The file calls on Windows: the wide-character calls of the system itself,
// so that a failure keeps the system's own reason (a file held open by
// another program, say) instead of the C library's rougher one.
#include "basis/system_file.h"

#include "basis/system_error_text.h"

#include <algorithm>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace fs = std::filesystem;

namespace {

// A name that is taken reads as the portable reason, so that callers can
// tell it from every other failure without knowing Windows' numbers.
std::error_code LastSystemError() {
    const DWORD value = GetLastError();
    if (value == ERROR_FILE_EXISTS || value == ERROR_ALREADY_EXISTS) {
        return std::make_error_code(std::errc::file_exists);
    }
    return std::error_code(int(value != 0 ? value : ERROR_GEN_FAILURE), std::system_category());
}

// Other programs may read and write alongside, as with the C library's open.
OpenedFile Open(const fs::path& path, DWORD access, DWORD creation) {
    const HANDLE handle =
        CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return {SystemFile(), LastSystemError()};
    }
    return {SystemFile(handle), {}};
}

// Device names (NUL, CON, ...) open as character devices from any folder.
bool IsDiskFile(const SystemFile& file) {
    return GetFileType(file.Native()) == FILE_TYPE_DISK;
}

} // namespace

fs::path FilePath(const std::string& fileName) {
    return fs::path(std::u8string(fileName.begin(), fileName.end()));
}

std::string ShownFileName(const std::string& fileName) {
    std::string shown = fileName;
    std::replace(shown.begin(), shown.end(), '/', '\\');
    return shown;
}

std::error_code SystemFile::WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = DWORD(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(handle_, bytes.data(), chunk, &written, nullptr)) {
            return LastSystemError();
        }
        if (written == 0) {
            return std::error_code(ERROR_DISK_FULL, std::system_category());
        }
        bytes.remove_prefix(written);
    }
    return {};
}

std::error_code SystemFile::Read(char* buffer, std::size_t size, std::size_t& got) {
    DWORD read = 0;
    got = 0;
    if (!ReadFile(handle_, buffer, DWORD(std::min<std::size_t>(size, 1u << 30)), &read, nullptr)) {
        return LastSystemError();
    }
    got = read;
    return {};
}

std::error_code SystemFile::Sync() {
    return FlushFileBuffers(handle_) ? std::error_code() : LastSystemError();
}

std::error_code SystemFile::SetPermissions(fs::perms) {
    return {};
}

std::error_code SystemFile::Close() {
    const HANDLE handle = Release();
    if (handle == nullptr) {
        return {};
    }
    return CloseHandle(handle) ? std::error_code() : LastSystemError();
}

OpenedFile CreateNewFile(const fs::path& path) {
    return Open(path, GENERIC_WRITE, CREATE_NEW);
}

OpenedFile OpenForOverwriting(const fs::path& path) {
    return Open(path, GENERIC_WRITE, TRUNCATE_EXISTING);
}

OpenedFile OpenRegularForReading(const fs::path& path) {
    OpenedFile opened = Open(path, GENERIC_READ, OPEN_EXISTING);
    if (!opened.error && !IsDiskFile(opened.file)) {
        return {SystemFile(), MakeErrorCode(FileProblem::NotRegularFile)};
    }
    return opened;
}

std::error_code ProbeWritableRegularFile(const fs::path& path) {
    const OpenedFile opened = Open(path, GENERIC_WRITE, OPEN_EXISTING);
    if (opened.error) {
        return opened.error;
    }
    return IsDiskFile(opened.file) ? std::error_code() : MakeErrorCode(FileProblem::NotRegularFile);
}

// MoveFileExW writes the rename through already.
std::error_code SyncFolder(const fs::path&) {
    return {};
}

std::error_code RenameOver(const fs::path& from, const fs::path& to) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return {};
    }
    return LastSystemError();
}

// Without the replace flag the system itself refuses a taken name.
std::error_code RenameNoReplace(const fs::path& from, const fs::path& to) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) {
        return {};
    }
    return LastSystemError();
}

bool IsPermissionRefusal(std::error_code error) {
    return (error.category() == std::system_category() && error.value() == ERROR_ACCESS_DENIED) ||
           error == std::errc::permission_denied;
}
