// The reasons a user is likely to meet get German words; any other reason
// keeps the system's own text so that nothing is hidden.
#include "basis/system_error_text.h"

#include <cerrno>

std::string GermanErrorText(std::error_code error) {
    if (error.category() == std::generic_category() || error.category() == std::system_category()) {
        switch (error.value()) {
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
            break;
        }
    }
    return error.message();
}
