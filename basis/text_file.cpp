// File access with the C library, whose errno gives the system's reason.
#include "basis/text_file.h"

#include "basis/system_error_text.h"
#include "basis/system_file.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;

namespace {

std::error_code LastError() {
    return std::error_code(errno, std::generic_category());
}

class OpenFile {
public:
    explicit OpenFile(std::FILE* file) : file_(file) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (file_ != nullptr) {
            std::fclose(file_);
        }
    }
    std::FILE* Get() const { return file_; }
    bool Close() {
        std::FILE* file = file_;
        file_ = nullptr;
        return std::fclose(file) == 0;
    }

private:
    std::FILE* file_;
};

// The data reaches the disk before the file counts as written; closing can
// be the first moment a full disk shows, so its result counts too.
std::error_code WriteSyncAndClose(std::FILE* file, std::string_view text) {
    OpenFile output(file);
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    std::error_code failure = written ? SyncFile(file) : LastError();
    if (!output.Close() && !failure) {
        failure = LastError();
    }
    return failure;
}

// "x" in the mode makes the open fail instead of reusing a name that another
// writer took a moment ago; a few fresh names are tried in that case. The name
// is short so that a target whose name is at the system's length limit works.
std::pair<fs::path, std::FILE*> CreateTemporaryBeside(const fs::path& target) {
    static std::mt19937 names{std::random_device{}()};
    for (int attempt = 0;; ++attempt) {
        const fs::path temp =
            target.parent_path() / (".textfile-" + std::to_string(names() % 1000000) + ".tmp");
        if (std::FILE* file = CreateNewFile(temp)) {
            return {temp, file};
        }
        if (errno != EEXIST || attempt == 20) {
            return {temp, nullptr};
        }
    }
}

// Saving through a link writes the file it points to, as writing in place
// would; the link itself stays.
fs::path ResolvedTarget(const std::string& fileName) {
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(FilePath(fileName), error);
    return error ? FilePath(fileName) : resolved;
}

// Renaming over a file whose permissions forbid writing would succeed, so ask
// the file itself first. Anything but a regular file is refused before it is
// opened: replacing a pipe or a device node by a file would break whatever
// uses it, and opening one can wait forever or have effects of its own.
void CheckExistingFileWritable(const std::string& fileName, const fs::file_status& existing) {
    if (!fs::is_regular_file(existing) && !fs::is_directory(existing)) {
        throw TextFileError(fileName, MakeErrorCode(FileProblem::NotRegularFile));
    }
    if (const std::error_code refused = ProbeWritableRegularFile(FilePath(fileName))) {
        throw TextFileError(fileName, refused);
    }
}

bool FolderRefusesNewFiles(std::error_code error) {
    return error == std::errc::permission_denied || error == std::errc::operation_not_permitted;
}

// The fallback where the folder takes no new file but the file itself may be
// written (a shared folder, a sticky one): as Qt's save file does, the file
// is written where it is. A failure part way can leave it incomplete.
void WriteInPlace(const std::string& fileName, const fs::path& target, std::string_view text) {
    std::FILE* file = OpenForOverwriting(target);
    if (file == nullptr) {
        throw TextFileError(fileName, LastError());
    }
    if (const std::error_code failure = WriteSyncAndClose(file, text)) {
        throw TextFileError(fileName, failure);
    }
}

} // namespace

TextFileError::TextFileError(const std::string& fileName, std::error_code reason)
    : std::runtime_error("Die Datei \u201E" + fileName +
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
        CheckExistingFileWritable(fileName, existing);
    }

    auto [temp, file] = CreateTemporaryBeside(target);
    if (file == nullptr) {
        const std::error_code refused = LastError();
        if (exists && FolderRefusesNewFiles(refused)) {
            WriteInPlace(fileName, target, text);
            return true;
        }
        throw TextFileError(fileName, refused);
    }
    // The data reaches the disk before the rename and the rename before
    // success is reported, so a power cut leaves the old file or the new
    // one, never an empty one.
    std::error_code failure = WriteSyncAndClose(file, text);
    if (!failure && exists) {
        // The replacement keeps the permissions the file had.
        fs::permissions(temp, existing.permissions(), failure);
    }
    if (!failure) {
        failure = RenameOver(temp, target);
    }
    if (failure) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw TextFileError(fileName, failure);
    }
    if (const std::error_code unsynced = SyncFolder(target.parent_path())) {
        throw TextFileError(fileName, unsynced);
    }
    return true;
}

std::optional<std::string> ReadWholeFile(const std::string& fileName) {
    OpenFile input(OpenRegularForReading(FilePath(fileName)));
    if (input.Get() == nullptr) {
        return std::nullopt;
    }
    std::string bytes;
    char chunk[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, input.Get())) > 0) {
        bytes.append(chunk, got);
    }
    if (std::ferror(input.Get()) != 0) {
        return std::nullopt;
    }
    return bytes;
}
