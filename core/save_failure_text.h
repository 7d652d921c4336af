// The program's German words for a save that failed: the file's name as the
// system shows it, the system's reason, and where a failure left the texts.
#pragma once

#include "files/text_file.h"

#include <string>
#include <system_error>

// "Die Datei „…“ konnte nicht gespeichert werden: <reason>."
std::string SaveFailureMessage(const std::string& fileName, std::error_code reason);

// The same for a failed save, followed by what else the user must know: why
// the old text could not be put back, or where the old and the new text
// now are. A file that holds the new text, only maybe not yet on the disk,
// is told as such.
std::string SaveFailureMessage(const std::string& fileName, const TextFileWrite& saved);

// The reasons a user is likely to meet get German words; any other reason
// keeps the system's own text, so that nothing is hidden.
std::string GermanErrorText(std::error_code error);
