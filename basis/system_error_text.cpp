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

// Turns an error code into German words for the user. GermanErrorText asks GermanText, which picks
// a table by the code's category, since the same number means different things in different
// categories. An empty optional from a table means it has no words for the number, and
// GermanErrorText then falls back to the code's own message. Codes from MakeErrorCode carry a
// category of their own, whose message is German already.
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
    // Not every platform defines this number, and a case naming an undefined macro would not
    // compile; the other guarded cases follow the same pattern.
    case EDQUOT:
        return "Speicherkontingent überschritten";
#endif
    case EROFS:
        return "Der Datenträger ist schreibgeschützt";
    case ENAMETOOLONG:
        return "Der Dateiname ist zu lang";
    case EIO:
        return "Ein-/Ausgabefehler";
    case ELOOP:
        return "Zu viele symbolische Verknüpfungen im Pfad";
#ifdef ETXTBSY
    case ETXTBSY:
        return "Die Datei ist ein laufendes Programm";
#endif
    case EFBIG:
        return "Die Datei wäre größer, als das System erlaubt";
    case EXDEV:
        return "Die Datei liegt auf einem anderen Datenträger als ihr Ordner";
    case ENXIO:
        return "Kein Gerät oder Leser an der Gegenseite";
    case ENODEV:
        return "Das Gerät unterstützt dies nicht";
    case EINVAL:
        return "Der Dateiname oder der Vorgang ist hier ungültig";
    case EMFILE:
        return "Das Programm hat zu viele Dateien geöffnet";
    case ENFILE:
        return "Das System hat zu viele Dateien geöffnet";
    case EBUSY:
        return "Die Datei oder das Gerät ist belegt";
    case EAGAIN:
#if defined(EWOULDBLOCK) && EWOULDBLOCK != EAGAIN
    // Where both names share one number, as on Linux, a second label would be a duplicate case and
    // fail to compile.
    case EWOULDBLOCK:
#endif
        return "Die Datei ist vorübergehend gesperrt; bitte später erneut versuchen";
    case EINTR:
        return "Der Vorgang wurde unterbrochen";
    case EEXIST:
        return "Die Datei besteht bereits";
    case EMLINK:
        return "Zu viele Verweise auf die Datei";
    case ENOMEM:
        return "Nicht genug Arbeitsspeicher";
#ifdef EOVERFLOW
    case EOVERFLOW:
        return "Die Datei ist zu groß für diesen Vorgang";
#endif
    case EBADF:
        return "Ungültiger Dateizugriff";
#ifdef ESTALE
    case ESTALE:
        return "Die Datei auf dem Netzlaufwerk ist nicht mehr gültig";
#endif
#ifdef ETIMEDOUT
    case ETIMEDOUT:
        return "Zeitüberschreitung beim Zugriff";
#endif
#ifdef ENOLCK
    case ENOLCK:
        return "Keine Dateisperre verfügbar";
#endif
#ifdef ENOTSUP
    case ENOTSUP:
#if defined(EOPNOTSUPP) && EOPNOTSUPP != ENOTSUP
    case EOPNOTSUPP:
#endif
        return "Der Vorgang wird hier nicht unterstützt";
#endif
    default:
        return std::nullopt;
    }
}

#ifdef _WIN32
// Windows numbers must not go straight to GermanErrnoText: ERROR_ACCESS_DENIED is 5, which as an
// errno value is EIO and would read as an input/output error. Translating to the errno name first
// also keeps each shared wording in one place.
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
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return "Die Datei wird von einem anderen Programm verwendet";
    default:
        return std::nullopt;
    }
}
#endif

// A separate category keeps NotRegularFile, whose value is 1, from being taken for EPERM, which is
// also 1.
class FileProblemCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "wendescheibe file"; }
    std::string message(int value) const override {
        switch (static_cast<FileProblem>(value)) {
        case FileProblem::NotRegularFile:
            return "Das Ziel ist keine gewöhnliche Datei";
        }
        // Reached only by a value that no enumerator names, such as 0.
        return "Unbekannter Fehler";
    }
};

// Error categories compare by address and an error code keeps only a pointer to its category, so
// every use must share this one static object.
const FileProblemCategory& FileProblems() {
    static const FileProblemCategory category;
    return category;
}

std::optional<std::string> GermanText(std::error_code error) {
    if (error.category() == FileProblems()) {
        return error.message();
    }
    if (error.category() == std::generic_category()) {
        return GermanErrnoText(error.value());
    }
    if (error.category() == std::system_category()) {
#ifdef _WIN32
        return GermanWindowsText(error.value());
#else
        // Outside Windows the system category holds errno values too, so both standard categories
        // share a table.
        return GermanErrnoText(error.value());
#endif
    }
    return std::nullopt;
}

} // namespace

// A code with value 0 tests as success, so every FileProblem needs a nonzero value.
std::error_code MakeErrorCode(FileProblem problem) {
    return std::error_code(static_cast<int>(problem), FileProblems());
}

std::string GermanErrorText(std::error_code error) {
    return GermanText(error).value_or(error.message());
}
