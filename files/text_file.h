// Reading a whole file as bytes and writing a text file safely. File names
// are UTF-8 on Windows and the system's own bytes elsewhere (FilePath in
// files/system_file.h).
#pragma once

#include "basis/work_stop.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

// The step of a save that the system refused; the caller words the message.
enum class SaveStep {
    None,              // nothing failed
    FindFile,          // following the name's links, opening and checking the file there
    CreateReplacement, // creating the new file beside the old one
    WriteReplacement,  // writing, syncing and closing it
    Rename,            // giving it the file's name
    WriteInPlace,      // writing over the existing file, which is then as it was
    // Syncing or closing the file written in place once it held the new
    // text whole, when the old one could no longer be put back: the file
    // holds the new text, which may not have reached the disk.
    SyncInPlace,
};

struct TextFileWrite {
    // False when the file exists and overwriting was not asked for, or when
    // the save failed (then reason is set).
    bool written = false;
    std::error_code reason;
    SaveStep step = SaveStep::None;
    // Saved, but the folder could not be synced (one the user may not read,
    // say): the new name reaches the disk on the file system's own schedule.
    std::error_code folderNotSynced;
    // Writing in place failed, and so did putting the old bytes back: the
    // file holds neither text whole.
    std::error_code undoFailure;
    // A replacement stopped half way and could not be undone (Windows): the
    // old text is under the first name, the new one under the second, and
    // the file's own name may be free.
    std::string oldTextAt;
    std::string newTextAt;
};

// Writes text byte for byte. Touches nothing when the file exists and
// overwrite is clear; that test and the creation are one step where the
// system allows it. A failed save leaves an existing file byte for byte as
// it was, unless its step is SyncInPlace. The text goes to a new file
// beside it, synced, which is then renamed over it, and from that moment
// the save has succeeded. A file whose identity a new file would not keep
// (WritesInPlace in in_place_write.h says which) is written in place instead,
// in an order that can be undone. A symbolic link stays a link and the file
// it names is written, also when that file does not exist yet. Only regular
// files are saved over; a pipe or a device is refused. A text longer than
// the process may write (a size limit) is refused before anything is
// written. A replacement keeps the old file's extended attributes, or the
// file is written in place.
[[nodiscard]] TextFileWrite WriteTextFile(const std::string& fileName, std::string_view text,
                                          bool overwrite);

enum class ReadOutcome {
    Read,
    Unreadable,  // missing, refused, not a regular file, or a read error
    BeyondLimit, // more bytes than the limit
    Stopped,     // given up before the end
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

// The same, given up once `stop` asks it to, each byte read a unit of work:
// a file of many megabytes takes a good part of a second. A file that yields
// more than the size it reports (none, as in /proc, or less, as one that
// grows while read) is read no further than that size or unreportedLimit,
// whichever is more: such a file may never end.
FileContent
ReadWholeFile(const std::string& fileName, std::uint64_t limit, TWorkStop& stop,
              std::uint64_t unreportedLimit = std::numeric_limits<std::uint64_t>::max());
