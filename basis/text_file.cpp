// Saving replaces a file whole or keeps it whole, and says so truthfully;
// reading never takes more than it was allowed.
#include "basis/text_file.h"

#include "basis/system_error_text.h"
#include "basis/system_file.h"

#include <filesystem>
#include <random>
#include <utility>

namespace fs = std::filesystem;

namespace {

// The system's own limit on links followed in one name.
constexpr int MaxLinkHops = 40;

// The file data reaches the disk before the file counts as written.
std::error_code WriteSyncAndClose(SystemFile& file, std::string_view text) {
    std::error_code failure = file.WriteAll(text);
    if (!failure) {
        failure = file.Sync();
    }
    const std::error_code closed = file.Close();
    return failure ? failure : closed;
}

struct Temporary {
    fs::path path;
    OpenedFile opened;
};

// Exclusive creation fails instead of reusing a name that another writer
// took a moment ago; a few fresh names are tried in that case. The name is
// short so that a target whose name is at the system's length limit works.
Temporary CreateTemporaryBeside(const fs::path& target) {
    static std::mt19937 names{std::random_device{}()};
    for (int attempt = 0;; ++attempt) {
        fs::path temp =
            target.parent_path() / (".textfile-" + std::to_string(names() % 1000000) + ".tmp");
        OpenedFile opened = CreateNewFile(temp);
        if (opened.error != std::errc::file_exists || attempt == 20) {
            return {std::move(temp), std::move(opened)};
        }
    }
}

// Saving through a link writes the file it names, as writing in place
// would, and the link stays; the named file need not exist yet.
fs::path ResolvedTarget(const std::string& fileName) {
    fs::path path = FilePath(fileName);
    for (int hops = 0; hops <= MaxLinkHops; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error))) {
            return path;
        }
        const fs::path next = fs::read_symlink(path, error);
        if (error) {
            throw TextFileError(fileName, error);
        }
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    throw TextFileError(fileName, std::make_error_code(std::errc::too_many_symbolic_link_levels));
}

// Renaming over a file whose permissions forbid writing would succeed, so ask
// the file itself first. Anything but a regular file is refused before it is
// opened: replacing a pipe or a device node by a file would break whatever
// uses it, and opening one can wait forever or have effects of its own.
void CheckExistingFileWritable(const std::string& fileName, const fs::path& target,
                               const fs::file_status& existing) {
    if (!fs::is_regular_file(existing) && !fs::is_directory(existing)) {
        throw TextFileError(fileName, MakeErrorCode(FileProblem::NotRegularFile));
    }
    if (const std::error_code refused = ProbeWritableRegularFile(target)) {
        throw TextFileError(fileName, refused);
    }
}

// The fallback where the folder takes no new file or refuses the rename but
// the file itself may be written (a shared folder, a sticky one): as Qt's
// save file does, the file is written where it is. A failure part way can
// leave it incomplete, so it is used only where permissions refused the
// replacement, never for a full disk or a broken medium.
void WriteInPlace(const std::string& fileName, const fs::path& target, std::string_view text) {
    OpenedFile opened = OpenForOverwriting(target);
    if (opened.error) {
        throw TextFileError(fileName, opened.error);
    }
    if (const std::error_code failure = WriteSyncAndClose(opened.file, text)) {
        throw TextFileError(fileName, failure);
    }
}

} // namespace

TextFileError::TextFileError(const std::string& fileName, std::error_code reason)
    : std::runtime_error("Die Datei \u201E" + ShownFileName(fileName) +
                         "\u201C konnte nicht gespeichert werden: " + GermanErrorText(reason) +
                         "."),
      fileName_(fileName), reason_(reason) {}

bool WriteTextFile(const std::string& fileName, std::string_view text, bool overwrite) {
    const fs::path target = ResolvedTarget(fileName);
    std::error_code statusError;
    const fs::file_status existing = fs::status(target, statusError);
    const bool exists = fs::exists(existing);
    if (exists && !overwrite) {
        return false;
    }
    if (exists) {
        CheckExistingFileWritable(fileName, target, existing);
    }

    Temporary temp = CreateTemporaryBeside(target);
    if (temp.opened.error) {
        if (exists && IsPermissionRefusal(temp.opened.error)) {
            WriteInPlace(fileName, target, text);
            return true;
        }
        throw TextFileError(fileName, temp.opened.error);
    }
    if (exists) {
        // Some network and user-space file systems refuse permission changes;
        // the replacement then has the folder's default permissions, which is
        // better than a file that can never be saved over.
        static_cast<void>(temp.opened.file.SetPermissions(existing.permissions()));
    }
    // The data reaches the disk before the rename, so a power cut leaves the
    // old file or the new one, never an empty one.
    std::error_code failure = WriteSyncAndClose(temp.opened.file, text);
    bool renameRefused = false;
    if (!failure) {
        failure = overwrite ? RenameOver(temp.path, target) : RenameNoReplace(temp.path, target);
        renameRefused = IsPermissionRefusal(failure);
    }
    if (failure) {
        std::error_code ignored;
        fs::remove(temp.path, ignored);
        if (!overwrite && failure == std::errc::file_exists) {
            return false;
        }
        if (exists && renameRefused) {
            WriteInPlace(fileName, target, text);
            return true;
        }
        throw TextFileError(fileName, failure);
    }
    // The new file is in place: the save has succeeded. A folder that cannot
    // be synced (one the user may not read, say) leaves the rename to the
    // file system's own schedule; the file holds the new text either way.
    static_cast<void>(SyncFolder(target.parent_path()));
    return true;
}

FileContent ReadWholeFile(const std::string& fileName, std::uint64_t limit) {
    OpenedFile opened = OpenRegularForReading(FilePath(fileName));
    if (opened.error) {
        return {};
    }
    FileContent content;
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
    }
}
