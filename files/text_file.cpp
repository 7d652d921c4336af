// Saving replaces a file whole or keeps it whole, and says so truthfully:
// the replacement by rename, and the choice of writing in place instead.
#include "files/text_file.h"

#include "files/in_place_write.h"
#include "files/system_file.h"

#include <filesystem>
#include <random>
#include <utility>

namespace fs = std::filesystem;

namespace {

// The system's own limit on links followed in one name.
constexpr int MaxLinkHops = 40;

// The file data reaches the disk before the file counts as written.
std::error_code WriteSyncAndClose(SystemFile& file, std::string_view text) {
    std::size_t written = 0;
    std::error_code failure = file.WriteAt(0, text, written);
    if (!failure) {
        failure = file.Sync();
    }
    const std::error_code closed = file.Close();
    return failure ? failure : closed;
}

// Short names, so that a target whose name is at the system's length limit
// works.
fs::path FreshNameBeside(const fs::path& target, const char* ending) {
    static std::mt19937 names{std::random_device{}()};
    return target.parent_path() / (".textfile-" + std::to_string(names() % 1000000) + ending);
}

struct Temporary {
    fs::path path;
    OpenedFile opened;
};

// Exclusive creation fails instead of reusing a name that another writer
// took a moment ago; a few fresh names are tried in that case.
Temporary CreateTemporaryBeside(const fs::path& target, fs::perms permissions) {
    for (int attempt = 0;; ++attempt) {
        fs::path temp = FreshNameBeside(target, ".tmp");
        OpenedFile opened = CreateNewFile(temp, permissions);
        if (opened.error != std::errc::file_exists || attempt == 20) {
            return {std::move(temp), std::move(opened)};
        }
    }
}

// A folder that takes no new file at all, as /proc, answers as if the name
// were missing; but the folder is there, and the file system refuses.
std::error_code CreationReason(std::error_code error, const fs::path& folder) {
    std::error_code ignored;
    if (error == std::errc::no_such_file_or_directory &&
        fs::is_directory(folder.empty() ? fs::path(".") : folder, ignored)) {
        return std::make_error_code(std::errc::operation_not_supported);
    }
    return error;
}

// Whoever opens a file keeps what was opened, also once its rights are
// narrowed. So the new file beside an old one is made with no rights for
// group or others, nor any for its owner that the old file's owner lacks,
// and gets the old file's rights only once it holds everything that limits
// them. A file with no old one gets what the umask leaves, as any new file.
fs::perms CreationPermissions(const ExistingFile& existing) {
    if (existing.missing) {
        return fs::perms(0666);
    }
    return existing.facts.permissions & (fs::perms::owner_read | fs::perms::owner_write);
}

struct Target {
    fs::path path;
    std::error_code error;
};

// Saving through a link writes the file it names, as writing in place
// would, and the link stays; the named file need not exist yet.
Target ResolvedTarget(const std::string& fileName) {
    fs::path path = FilePath(fileName);
    for (int hops = 0; hops <= MaxLinkHops; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error))) {
            return {path, {}};
        }
        const fs::path next = fs::read_symlink(path, error);
        if (error) {
            return {{}, error};
        }
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return {{}, std::make_error_code(std::errc::too_many_symbolic_link_levels)};
}

// The new file gets the old one's group, its extended attributes (access
// control lists among them) and then its rights; where one of them cannot
// be given, the old file is written in place, which keeps them all. The
// rights come last: until the access control list is there, the group bits
// would be the group's own rights instead of the list's mask. Access
// control lists and other extended attributes that cannot be read from the
// old file (a file that may be written but not read) keep it in place too.
// Only a group that the system refuses outright means writing in place; a
// group that cannot be given for another reason is left to the folder.
bool GivenTheOldFilesRights(const ExistingFile& existing, SystemFile& replacement) {
    const std::error_code groupRefused = replacement.SetGroup(existing.facts.group);
    if (groupRefused && WritesInPlace(existing.facts, groupRefused)) {
        return false;
    }
    return !CopyExtendedAttributes(existing.file, replacement) &&
           !replacement.SetPermissions(existing.facts.permissions);
}

void RemoveQuietly(const fs::path& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

} // namespace

TextFileWrite WriteTextFile(const std::string& fileName, std::string_view text, bool overwrite) {
    const Target target = ResolvedTarget(fileName);
    if (target.error) {
        return FailedSave(SaveStep::FindFile, target.error);
    }
    // A file that is to be kept is not even opened: whatever it is, and
    // whoever may write it, it stays as it is.
    std::error_code ignored;
    if (!overwrite && fs::exists(fs::symlink_status(target.path, ignored))) {
        return {};
    }
    ExistingFile existing = OpenExistingForSaving(target.path);
    if (existing.error && !existing.missing) {
        return FailedSave(SaveStep::FindFile, existing.error);
    }
    const bool exists = !existing.missing;
    if (exists && !overwrite) {
        return {};
    }
    const bool inPlace = exists && WritesInPlace(existing.facts, {});
    if (const std::error_code tooLarge = CheckSizeLimit(text.size())) {
        return FailedSave(inPlace ? SaveStep::WriteInPlace : SaveStep::WriteReplacement, tooLarge);
    }
    if (inPlace) {
        return SavedInPlace(existing, text);
    }

    Temporary temp = CreateTemporaryBeside(target.path, CreationPermissions(existing));
    if (temp.opened.error) {
        if (exists && WritesInPlace(existing.facts, temp.opened.error)) {
            return SavedInPlace(existing, text);
        }
        return FailedSave(SaveStep::CreateReplacement,
                          CreationReason(temp.opened.error, target.path.parent_path()));
    }
    if (exists && !GivenTheOldFilesRights(existing, temp.opened.file)) {
        static_cast<void>(temp.opened.file.Close());
        RemoveQuietly(temp.path);
        return SavedInPlace(existing, text);
    }
    // The data reaches the disk before the rename, so a power cut leaves the
    // old file or the new one, never an empty one.
    if (const std::error_code failure = WriteSyncAndClose(temp.opened.file, text)) {
        RemoveQuietly(temp.path);
        return FailedSave(SaveStep::WriteReplacement, failure);
    }
    // A hard link made or an owner changed while the text was written would
    // be split or lost by the rename: the rule is asked again, right before
    // it, of the file held open since the start.
    if (exists) {
        const std::error_code changed = RefreshFacts(existing);
        if (changed || WritesInPlace(existing.facts, {})) {
            RemoveQuietly(temp.path);
            return changed ? FailedSave(SaveStep::Rename, changed) : SavedInPlace(existing, text);
        }
    }
    // Windows replaces no file that is held open without its consent; a
    // refused rename opens and checks the file anew.
    static_cast<void>(existing.file.Close());
    std::error_code failure;
    if (exists) {
        const fs::path backup = FreshNameBeside(target.path, ".bak");
        const Replacement replaced = ReplaceExisting(temp.path, target.path, backup);
        if (replaced.oldFileAtBackup) {
            TextFileWrite stranded = FailedSave(SaveStep::Rename, replaced.error);
            stranded.oldTextAt = FileNameOf(backup);
            stranded.newTextAt = FileNameOf(temp.path);
            return stranded;
        }
        failure = replaced.error;
    } else {
        failure = overwrite ? RenameOver(temp.path, target.path)
                            : RenameNoReplace(temp.path, target.path);
    }
    if (failure) {
        RemoveQuietly(temp.path);
        if (!overwrite && failure == std::errc::file_exists) {
            return {};
        }
        if (exists && IsPermissionRefusal(failure)) {
            existing = OpenExistingForSaving(target.path);
            if (!existing.error && WritesInPlace(existing.facts, failure)) {
                return SavedInPlace(existing, text);
            }
        }
        return FailedSave(SaveStep::Rename, failure);
    }
    // The new file is in place: the save has succeeded, whatever the folder
    // sync says; the caller learns it all the same.
    TextFileWrite saved;
    saved.written = true;
    saved.folderNotSynced = SyncFolder(target.path.parent_path());
    return saved;
}
