// The file calls on Windows: the wide-character calls of the system itself,
// so that a failure keeps the system's own reason (a file held open by
// another program, say) instead of the C library's rougher one.
#include "files/system_file.h"

#include "files/file_reason.h"
#include "files/replace_steps.h"

#include <algorithm>
#include <cstdint>
#include <utility>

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

std::string FileNameOf(const fs::path& path) {
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}

std::string ShownFileName(const std::string& fileName) {
    std::string shown = fileName;
    std::replace(shown.begin(), shown.end(), '/', '\\');
    return shown;
}

// The offset travels in the OVERLAPPED record; the handle is a synchronous
// one, so each call returns when its bytes are written.
std::error_code SystemFile::WriteAt(std::uint64_t offset, std::string_view bytes,
                                    std::size_t& written) {
    written = 0;
    while (written < bytes.size()) {
        const DWORD chunk = DWORD(std::min<std::size_t>(bytes.size() - written, 1u << 30));
        const std::uint64_t at = offset + written;
        OVERLAPPED place{};
        place.Offset = DWORD(at & 0xFFFFFFFFu);
        place.OffsetHigh = DWORD(at >> 32);
        DWORD count = 0;
        if (!WriteFile(handle_, bytes.data() + written, chunk, &count, &place)) {
            return LastSystemError();
        }
        if (count == 0) {
            return std::error_code(ERROR_DISK_FULL, std::system_category());
        }
        written += count;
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

std::error_code SystemFile::SetLength(std::uint64_t length) {
    LARGE_INTEGER end{};
    end.QuadPart = LONGLONG(length);
    if (!SetFilePointerEx(handle_, end, nullptr, FILE_BEGIN) || !SetEndOfFile(handle_)) {
        return LastSystemError();
    }
    return {};
}

std::error_code SystemFile::Sync() {
    return FlushFileBuffers(handle_) ? std::error_code() : LastSystemError();
}

std::error_code SystemFile::SetPermissions(fs::perms) {
    return {};
}

std::error_code SystemFile::SetGroup(std::uint32_t) {
    return {};
}

std::error_code SystemFile::Close() {
    const HANDLE handle = Release();
    if (handle == nullptr) {
        return {};
    }
    return CloseHandle(handle) ? std::error_code() : LastSystemError();
}

// The new file takes its security from its folder.
OpenedFile CreateNewFile(const fs::path& path, fs::perms) {
    return Open(path, GENERIC_WRITE, CREATE_NEW);
}

// Device names (NUL, CON, ...) open from any folder; they are refused on the
// handle. A file that may be written but not read is opened for writing
// alone.
ExistingFile OpenExistingForSaving(const fs::path& path) {
    ExistingFile existing;
    existing.facts.readable = true;
    OpenedFile opened = Open(path, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
    if (opened.error.category() == std::system_category() &&
        opened.error.value() == ERROR_ACCESS_DENIED) {
        existing.facts.readable = false;
        opened = Open(path, GENERIC_WRITE, OPEN_EXISTING);
    }
    existing.file = std::move(opened.file);
    existing.error = opened.error;
    if (existing.error) {
        existing.missing = existing.error.category() == std::system_category() &&
                           existing.error.value() == ERROR_FILE_NOT_FOUND;
        return existing;
    }
    if (!IsDiskFile(existing.file)) {
        existing.error = MakeErrorCode(FileProblem::NotRegularFile);
        return existing;
    }
    existing.error = RefreshFacts(existing);
    return existing;
}

std::error_code RefreshFacts(ExistingFile& existing) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(existing.file.Native(), &information)) {
        return LastSystemError();
    }
    existing.facts.size =
        (std::uint64_t(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
    existing.facts.links = information.nNumberOfLinks;
    return {};
}

std::error_code CheckSizeLimit(std::uint64_t) {
    return {};
}

std::error_code CopyExtendedAttributes(const SystemFile&, SystemFile&) {
    return {};
}

OpenedFile OpenRegularForReading(const fs::path& path) {
    OpenedFile opened = Open(path, GENERIC_READ, OPEN_EXISTING);
    if (!opened.error && !IsDiskFile(opened.file)) {
        return {SystemFile(), MakeErrorCode(FileProblem::NotRegularFile)};
    }
    return opened;
}

// Windows offers no way to sync a folder. MoveFileExW writes its rename
// through; ReplaceFileW has no such flag and leaves it to the file system.
std::error_code SyncFolder(const fs::path&) {
    return {};
}

std::error_code RenameOver(const fs::path& from, const fs::path& to) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return {};
    }
    return LastSystemError();
}

// ReplaceFileW keeps what a move would drop: the old file's security,
// attributes and identity. With a backup name its failures leave both files
// under their own names, except one, where the old file already went to the
// backup name and is put back (ReplaceInSteps says what follows each).
// Where the file system cannot replace that way, a move still saves the
// text. The backup of a success is deleted.
Replacement ReplaceExisting(const fs::path& from, const fs::path& to, const fs::path& backup) {
    constexpr DWORD Flags = REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS;
    ReplaceCalls calls;
    calls.replace = [&](std::error_code& error) {
        if (ReplaceFileW(to.c_str(), from.c_str(), backup.c_str(), Flags, nullptr, nullptr)) {
            return ReplaceFailure::None;
        }
        const DWORD failure = GetLastError();
        error = std::error_code(int(failure), std::system_category());
        switch (failure) {
        case ERROR_UNABLE_TO_MOVE_REPLACEMENT_2:
            return ReplaceFailure::OldFileMoved;
        case ERROR_INVALID_PARAMETER:
        case ERROR_INVALID_FUNCTION:
        case ERROR_NOT_SUPPORTED:
        case ERROR_CALL_NOT_IMPLEMENTED:
        case ERROR_FILE_NOT_FOUND:
            return ReplaceFailure::NotSupported;
        default:
            return ReplaceFailure::Other;
        }
    };
    calls.moveBackupBack = [&] {
        return MoveFileExW(backup.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH) ? std::error_code()
                                                                               : LastSystemError();
    };
    calls.renameOver = [&] { return RenameOver(from, to); };
    calls.deleteBackup = [&] { DeleteFileW(backup.c_str()); };
    return ReplaceInSteps(calls);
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
