// The program's German words for a save that failed: the file's name as the
// system shows it and the system's reason.
#pragma once

#include <string>
#include <system_error>

// "Die Datei „…“ konnte nicht gespeichert werden: <reason>."
std::string SaveFailureMessage(const std::string& fileName, std::error_code reason);

// The reasons a user is likely to meet get German words; any other reason
// keeps the system's own text, so that nothing is hidden.
std::string GermanErrorText(std::error_code error);
