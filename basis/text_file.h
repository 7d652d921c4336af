// Reading a whole file as bytes and writing a text file safely. File names
// are UTF-8 on Windows and the system's own bytes elsewhere (FilePath in
// basis/system_file.h).
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

// A failed write; what() names the file and the system's reason in German.
class TextFileError : public std::runtime_error {
public:
    TextFileError(const std::string& fileName, std::error_code reason);

    const std::string& FileName() const { return fileName_; }
    std::error_code Reason() const { return reason_; }

private:
    std::string fileName_;
    std::error_code reason_;
};

// Writes text byte for byte. Returns false, touching nothing, when the file
// exists and overwrite is clear. An existing file is replaced atomically: the
// text goes to a temporary file beside it, synced, which is then renamed over
// it, so a failed write leaves the earlier file as it was. Where the folder
// refuses the temporary file but the file itself is writable, the file is
// written in place. Only regular files are replaced; a pipe or a device is
// refused. Throws TextFileError.
bool WriteTextFile(const std::string& fileName, std::string_view text, bool overwrite);

// The file's bytes, or nothing when it cannot be opened or read or is not a
// regular file (a pipe, a device): those could block or never end.
std::optional<std::string> ReadWholeFile(const std::string& fileName);
