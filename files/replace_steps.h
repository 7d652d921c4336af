// What follows each way a replacement can fail where the system's replace
// call can stop half way (Windows' ReplaceFileW). The calls come from the
// caller, so that the order can be tested on every system.
#pragma once

#include "files/system_file.h"

#include <functional>
#include <system_error>

enum class ReplaceFailure {
    None,
    OldFileMoved, // the old file went to the backup name; the new one kept its own
    NotSupported, // the file system cannot replace that way, but can rename
    Other,        // both files are still under their own names
};

struct ReplaceCalls {
    // The replace call, which sets error whenever it fails.
    std::function<ReplaceFailure(std::error_code& error)> replace;
    std::function<std::error_code()> moveBackupBack;
    std::function<std::error_code()> renameOver;
    std::function<void()> deleteBackup;
};

// The old file ends under its own name, or the result says that it is under
// the backup name, with the new one beside it under its own.
Replacement ReplaceInSteps(const ReplaceCalls& calls);
