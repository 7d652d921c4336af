// Windows reports its own error numbers in the system category; those that
// mean the same as a C library number, or as a reason of the program's own,
// are told as that. Elsewhere the system's numbers are the C library's.
#include "files/file_reason.h"

#include <cerrno>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

class FileProblemCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "wendescheibe file"; }
    std::string message(int value) const override {
        switch (static_cast<FileProblem>(value)) {
        case FileProblem::NotRegularFile:
            return "not a regular file";
        case FileProblem::HeldByAnotherProgram:
            return "the file is held by another program";
        }
        return "unknown file problem";
    }
};

const FileProblemCategory& FileProblems() {
    static const FileProblemCategory category;
    return category;
}

std::error_code Generic(int value) {
    return std::error_code(value, std::generic_category());
}

#ifdef _WIN32
std::error_code CommonWindowsReason(std::error_code error) {
    switch (error.value()) {
    case ERROR_ACCESS_DENIED:
        return Generic(EACCES);
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return Generic(ENOENT);
    case ERROR_DIRECTORY:
        return Generic(ENOTDIR);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return Generic(ENOSPC);
    case ERROR_WRITE_PROTECT:
        return Generic(EROFS);
    case ERROR_FILENAME_EXCED_RANGE:
        return Generic(ENAMETOOLONG);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return MakeErrorCode(FileProblem::HeldByAnotherProgram);
    default:
        return error;
    }
}
#endif

} // namespace

std::error_code MakeErrorCode(FileProblem problem) {
    return std::error_code(static_cast<int>(problem), FileProblems());
}

std::error_code CommonReason(std::error_code error) {
    if (error.category() != std::system_category()) {
        return error;
    }
#ifdef _WIN32
    return CommonWindowsReason(error);
#else
    return Generic(error.value());
#endif
}
