// Writing over an existing file in place, where a replacement by rename
// would not keep what the file is, and the rule that says where that is.
// Used by WriteTextFile alone.
#pragma once

#include "files/system_file.h"
#include "files/text_file.h"

#include <string_view>
#include <system_error>

// A save that failed at that step for that reason.
TextFileWrite FailedSave(SaveStep step, std::error_code reason);

// The one rule for saving over an existing file. A replacement by rename is
// a new file: it would leave the text under the file's other hard links as
// it was, belong to the user who saves instead of the file's owner, and
// lose a group it cannot be given (replacementRefused, as for a folder that
// takes no new file or refuses the rename). Such a file is written in
// place, which keeps links, owner, group and rights, also where it may be
// written but not read: its old bytes are then unknown, and a write that
// fails half way over them cannot be undone, which the failure's message
// says. Everything else is replaced by rename, which a power cut cannot
// leave half written.
bool WritesInPlace(const FileFacts& existing, std::error_code replacementRefused);

// Writes text over the existing file, or puts its old bytes back where that
// fails, and says which.
TextFileWrite SavedInPlace(ExistingFile& existing, std::string_view text);
