// The German words of the reasons a save can meet. The reason is first told
// in the terms every system shares (CommonReason), so Windows' own numbers
// get the same words as the C library's.
#include "core/save_failure_text.h"

#include "files/file_reason.h"
#include "files/system_file.h"

#include <cerrno>
#include <optional>

namespace {

// The texts carry no full stop, because SaveFailureMessage puts them at the end of a sentence and
// adds it. They cover generic category numbers only, so the caller must have checked the category.
std::optional<std::string> GermanErrnoText(int value) {
    switch (value) {
    case EACCES:
    case EPERM:
        return "Zugriff verweigert";
    // CommonReason turns Windows' separate numbers for a missing file and a missing path into this
    // one, so the text names both.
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
    // On POSIX systems, opening a pipe for writing without waiting fails this way while nobody
    // reads from it, hence the reader in the text.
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
    // Where both names have the same number, as on Linux, a second label would be a duplicate case
    // and not compile; ENOTSUP and EOPNOTSUPP below need the same test.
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

// A new FileProblem needs its German words here; until then it falls through to nullopt and the
// user sees the category's English message.
std::optional<std::string> GermanProblemText(FileProblem problem) {
    switch (problem) {
    case FileProblem::NotRegularFile:
        return "Das Ziel ist keine gewöhnliche Datei";
    case FileProblem::HeldByAnotherProgram:
        return "Die Datei wird von einem anderen Programm verwendet";
    }
    return std::nullopt;
}

std::optional<std::string> GermanText(std::error_code error) {
    const std::error_code common = CommonReason(error);
    // Categories are equal only when they are the same object, and this one is reachable only
    // through a code made from it; which FileProblem is used for that makes no difference.
    if (common.category() == MakeErrorCode(FileProblem::NotRegularFile).category()) {
        // The category has to be settled before the number is read: 1 is NotRegularFile here, but
        // EPERM in the generic category on Linux.
        return GermanProblemText(static_cast<FileProblem>(common.value()));
    }
    // A Windows number without a shared counterpart is still in the system category at this point
    // and ends at nullopt.
    if (common.category() == std::generic_category()) {
        return GermanErrnoText(common.value());
    }
    return std::nullopt;
}

} // namespace

std::string GermanErrorText(std::error_code error) {
    // The fallback asks the original code, not the translated one, for its message.
    return GermanText(error).value_or(error.message());
}

std::string SaveFailureMessage(const std::string& fileName, std::error_code reason) {
    return "Die Datei \u201E" + ShownFileName(fileName) +
           "\u201C konnte nicht gespeichert werden: " + GermanErrorText(reason) + ".";
}

std::string SaveFailureMessage(const std::string& fileName, const TextFileWrite& saved) {
    // Tested first, since SavedInPlace reports this step only once the file holds the new text,
    // and the opening words used below would then be untrue.
    if (saved.step == SaveStep::SyncInPlace) {
        return "Die Datei \u201E" + ShownFileName(fileName) +
               "\u201C enthält den neuen Inhalt, der aber vielleicht noch nicht auf dem "
               "Datenträger angekommen ist: " +
               GermanErrorText(saved.reason) + ".";
    }
    std::string message = SaveFailureMessage(fileName, saved.reason);
    // An error_code is true only when its value is not zero, so this sentence appears just where
    // putting the old bytes back failed as well.
    if (saved.undoFailure) {
        message += " Der alte Inhalt konnte nicht wiederhergestellt werden: " +
                   GermanErrorText(saved.undoFailure) + ".";
    }
    // An empty oldTextAt means there is no other place to report; newTextAt is read only together
    // with it.
    if (!saved.oldTextAt.empty()) {
        message += " Der alte Inhalt liegt jetzt unter \u201E" + ShownFileName(saved.oldTextAt) +
                   "\u201C, der neue unter \u201E" + ShownFileName(saved.newTextAt) + "\u201C.";
    }
    return message;
}
