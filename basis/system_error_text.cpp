// The reasons a user is likely to meet get German words; any other reason
// keeps the system's own text so that nothing is hidden. Windows reports its
// own error numbers in the system category; those that mean the same as a
// POSIX reason get the same words.
#include "basis/system_error_text.h"

#include <cerrno>
#include <optional>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

std::optional<std::string> GermanErrnoText(int value) {
    switch (value) {
    case EACCES:
    case EPERM:
        return "Zugriff verweigert";
    case ENOENT:
        return "Datei oder Ordner nicht gefunden";
    case ENOTDIR:
        return "Ein Teil des Pfades ist kein Ordner";
    case EISDIR:
        return "Der Name bezeichnet einen Ordner";
    case ENOSPC:
        return "Kein Platz mehr auf dem Datenträger";
#ifdef EDQUOT
    case EDQUOT:
        return "Speicherkontingent überschritten";
#endif
    case EROFS:
        return "Der Datenträger ist schreibgeschützt";
    case ENAMETOOLONG:
        return "Der Dateiname ist zu lang";
    case EIO:
        return "Ein-/Ausgabefehler";
    default:
        return std::nullopt;
    }
}

#ifdef _WIN32
std::optional<std::string> GermanWindowsText(int value) {
    switch (value) {
    case ERROR_ACCESS_DENIED:
        return GermanErrnoText(EACCES);
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return GermanErrnoText(ENOENT);
    case ERROR_DIRECTORY:
        return GermanErrnoText(ENOTDIR);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return GermanErrnoText(ENOSPC);
    case ERROR_WRITE_PROTECT:
        return GermanErrnoText(EROFS);
    case ERROR_FILENAME_EXCED_RANGE:
        return GermanErrnoText(ENAMETOOLONG);
    default:
        return std::nullopt;
    }
}
#endif

std::optional<std::string> GermanText(std::error_code error) {
    if (error.category() == std::generic_category()) {
        return GermanErrnoText(error.value());
    }
    if (error.category() == std::system_category()) {
#ifdef _WIN32
        return GermanWindowsText(error.value());
#else
        return GermanErrnoText(error.value());
#endif
    }
    return std::nullopt;
}

} // namespace

std::string GermanErrorText(std::error_code error) {
    return GermanText(error).value_or(error.message());
}
