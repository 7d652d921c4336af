// Saving replaces a file whole or keeps it whole, and says so truthfully;
// reading never takes more than it was allowed.
#include "files/text_file.h"

#include "files/system_file.h"

#include <algorithm>
#include <filesystem>
#include <random>
#include <utility>

namespace fs = std::filesystem;

namespace {

// The system's own limit on links followed in one name.
constexpr int MaxLinkHops = 40;

TextFileWrite Failed(SaveStep step, std::error_code reason) {
    TextFileWrite failed;
    failed.reason = reason;
    failed.step = step;
    return failed;
}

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
bool WritesInPlace(const FileFacts& existing, std::error_code replacementRefused) {
    return existing.links > 1 || !existing.ownedBySaver || IsPermissionRefusal(replacementRefused);
}

std::error_code ReadStart(SystemFile& file, std::size_t length, std::string& bytes) {
    bytes.resize(length);
    std::size_t done = 0;
    while (done < length) {
        std::size_t got = 0;
        if (const std::error_code failure = file.Read(bytes.data() + done, length - done, got)) {
            return failure;
        }
        if (got == 0) {
            break; // shorter than it was a moment ago: another writer
        }
        done += got;
    }
    bytes.resize(done);
    return {};
}

// Writing in place changes the old bytes, so it goes in an order that can
// be undone. The part beyond the old length goes first: only it needs new
// room, and while it is written no old byte has changed, so a full disk
// costs nothing but the length, which is set back. (A size limit refuses
// the text before this.) The part over the old bytes follows; those are
// kept to be written back should even that fail (a copy-on-write file
// system takes new room there too, a medium can fail). The text is synced
// before a longer old file is cut to it, so that every old byte can be
// restored up to that moment.
struct InPlaceFailure {
    std::error_code failure;
    std::error_code undoFailure;
    bool newTextInFile = false;
};

InPlaceFailure WriteOver(SystemFile& file, const FileFacts& facts, std::string_view text) {
    const std::uint64_t oldLength = facts.size;
    const std::size_t over = std::size_t(std::min<std::uint64_t>(oldLength, text.size()));
    std::string old;
    if (facts.readable) {
        if (const std::error_code failure = ReadStart(file, over, old)) {
            return {failure, {}};
        }
    }
    std::size_t overwritten = 0;
    // The first of the undo's failures is told; the others are tried all
    // the same, each puts back what it can. Old bytes that could not be
    // read cannot be put back: reading them was refused.
    const auto undo = [&](std::error_code failure) -> InPlaceFailure {
        std::size_t ignored = 0;
        std::error_code undoFailure =
            facts.readable || overwritten == 0
                ? file.WriteAt(0, std::string_view(old).substr(0, overwritten), ignored)
                : std::make_error_code(std::errc::permission_denied);
        const std::error_code cut = file.SetLength(oldLength);
        const std::error_code synced = file.Sync();
        if (!undoFailure) {
            undoFailure = cut ? cut : synced;
        }
        return {failure, undoFailure};
    };
    std::size_t appended = 0;
    if (const std::error_code failure = file.WriteAt(over, text.substr(over), appended)) {
        return undo(failure);
    }
    if (const std::error_code failure = file.WriteAt(0, text.substr(0, over), overwritten)) {
        return undo(failure);
    }
    if (const std::error_code failure = file.Sync()) {
        return undo(failure);
    }
    if (text.size() < oldLength) {
        if (const std::error_code failure = file.SetLength(text.size())) {
            return undo(failure);
        }
        // Past this point the cut-off bytes are gone and the file holds the
        // new text; a failure only leaves it unsure on the disk.
        if (const std::error_code failure = file.Sync()) {
            return {failure, {}, true};
        }
    }
    return {file.Close(), {}, true};
}

TextFileWrite SavedInPlace(ExistingFile& existing, std::string_view text) {
    const InPlaceFailure failed = WriteOver(existing.file, existing.facts, text);
    if (failed.failure) {
        TextFileWrite result = Failed(
            failed.newTextInFile ? SaveStep::SyncInPlace : SaveStep::WriteInPlace, failed.failure);
        result.undoFailure = failed.undoFailure;
        return result;
    }
    TextFileWrite saved;
    saved.written = true;
    return saved;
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
        return Failed(SaveStep::FindFile, target.error);
    }
    // A file that is to be kept is not even opened: whatever it is, and
    // whoever may write it, it stays as it is.
    std::error_code ignored;
    if (!overwrite && fs::exists(fs::symlink_status(target.path, ignored))) {
        return {};
    }
    ExistingFile existing = OpenExistingForSaving(target.path);
    if (existing.error && !existing.missing) {
        return Failed(SaveStep::FindFile, existing.error);
    }
    const bool exists = !existing.missing;
    if (exists && !overwrite) {
        return {};
    }
    const bool inPlace = exists && WritesInPlace(existing.facts, {});
    if (const std::error_code tooLarge = CheckSizeLimit(text.size())) {
        return Failed(inPlace ? SaveStep::WriteInPlace : SaveStep::WriteReplacement, tooLarge);
    }
    if (inPlace) {
        return SavedInPlace(existing, text);
    }

    Temporary temp = CreateTemporaryBeside(target.path, CreationPermissions(existing));
    if (temp.opened.error) {
        if (exists && WritesInPlace(existing.facts, temp.opened.error)) {
            return SavedInPlace(existing, text);
        }
        return Failed(SaveStep::CreateReplacement,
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
        return Failed(SaveStep::WriteReplacement, failure);
    }
    // A hard link made or an owner changed while the text was written would
    // be split or lost by the rename: the rule is asked again, right before
    // it, of the file held open since the start.
    if (exists) {
        const std::error_code changed = RefreshFacts(existing);
        if (changed || WritesInPlace(existing.facts, {})) {
            RemoveQuietly(temp.path);
            return changed ? Failed(SaveStep::Rename, changed) : SavedInPlace(existing, text);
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
            TextFileWrite stranded = Failed(SaveStep::Rename, replaced.error);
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
        return Failed(SaveStep::Rename, failure);
    }
    // The new file is in place: the save has succeeded, whatever the folder
    // sync says; the caller learns it all the same.
    TextFileWrite saved;
    saved.written = true;
    saved.folderNotSynced = SyncFolder(target.path.parent_path());
    return saved;
}

FileContent ReadWholeFile(const std::string& fileName, std::uint64_t limit) {
    TWorkStop never = TWorkStop::Never();
    return ReadWholeFile(fileName, limit, never);
}

FileContent ReadWholeFile(const std::string& fileName, std::uint64_t limit, TWorkStop& stop,
                          std::uint64_t unreportedLimit) {
    OpenedFile opened = OpenRegularForReading(FilePath(fileName));
    if (opened.error) {
        return {};
    }
    FileContent content;
    // Room for what the file reports, within the limit: doubling the text as
    // it grows would copy tens of megabytes into new memory in one step.
    std::error_code sizeError;
    const std::uintmax_t reported = std::filesystem::file_size(FilePath(fileName), sizeError);
    if (!sizeError) {
        content.bytes.reserve(static_cast<std::size_t>(std::min<std::uintmax_t>(reported, limit)));
    }
    limit = std::min<std::uint64_t>(
        limit, std::max<std::uint64_t>(sizeError ? 0 : reported, unreportedLimit));
    char chunk[1 << 16];
    for (;;) {
        // One byte past the limit tells a longer file from one of exactly
        // the limit's length.
        const std::uint64_t left = limit - content.bytes.size();
        const std::size_t wanted = left >= sizeof chunk ? sizeof chunk : std::size_t(left) + 1;
        std::size_t got = 0;
        if (opened.file.Read(chunk, wanted, got)) {
            return {};
        }
        if (got == 0) {
            content.outcome = ReadOutcome::Read;
            return content;
        }
        if (got > left) {
            return {ReadOutcome::BeyondLimit, {}};
        }
        content.bytes.append(chunk, got);
        if (stop.Count(got)) {
            return {ReadOutcome::Stopped, {}};
        }
    }
}
