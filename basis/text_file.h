// Reading a whole file as bytes and writing a text file safely. File names
// are UTF-8 on Windows and the system's own bytes elsewhere (FilePath in
// basis/system_file.h).
#pragma once

#include <cstdint>
#include <limits>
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
// exists and overwrite is clear; that test and the creation are one step
// where the system allows it. An existing file is replaced whole or kept
// whole: the text goes to a temporary file beside it, synced, which is then
// renamed over it, and from that moment the save has succeeded. Where the
// folder refuses the temporary file or its rename but the file itself is
// writable, the file is written in place. A symbolic link stays a link and
// the file it names is written, also when that file does not exist yet.
// Only regular files are replaced; a pipe or a device is refused. Throws
// TextFileError.
bool WriteTextFile(const std::string& fileName, std::string_view text, bool overwrite);

enum class ReadOutcome {
    Read,
    Unreadable,  // missing, refused, not a regular file, or a read error
    BeyondLimit, // more bytes than the limit
};

struct FileContent {
    ReadOutcome outcome = ReadOutcome::Unreadable;
    std::string bytes;
};

// The file's bytes, read up to the limit and never further, whatever size
// the system reports (a file that grows meanwhile, or one that reports no
// size, as in /proc). Only regular files are read: a pipe or a device could
// block or never end.
FileContent ReadWholeFile(const std::string& fileName,
                          std::uint64_t limit = std::numeric_limits<std::uint64_t>::max());
