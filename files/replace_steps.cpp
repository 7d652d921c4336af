// A replacement that stopped half way is undone; where even that fails,
// both files stay where they are and the caller is told.
#include "files/replace_steps.h"

Replacement ReplaceInSteps(const ReplaceCalls& calls) {
    std::error_code error;
    switch (calls.replace(error)) {
    case ReplaceFailure::None:
        calls.deleteBackup();
        return {};
    case ReplaceFailure::OldFileMoved: {
        const bool movedBack = !calls.moveBackupBack();
        return {error, !movedBack};
    }
    case ReplaceFailure::NotSupported:
        return {calls.renameOver(), false};
    case ReplaceFailure::Other:
        break;
    }
    return {error, false};
}
