// Writing in place in an order that can be undone, and telling truly what
// the file holds when it fails.
#include "files/in_place_write.h"

#include <algorithm>
#include <cstdint>
#include <string>

TextFileWrite FailedSave(SaveStep step, std::error_code reason) {
    TextFileWrite failed;
    failed.reason = reason;
    failed.step = step;
    return failed;
}

bool WritesInPlace(const FileFacts& existing, std::error_code replacementRefused) {
    return existing.links > 1 || !existing.ownedBySaver || IsPermissionRefusal(replacementRefused);
}

namespace {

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

} // namespace

TextFileWrite SavedInPlace(ExistingFile& existing, std::string_view text) {
    const InPlaceFailure failed = WriteOver(existing.file, existing.facts, text);
    if (failed.failure) {
        TextFileWrite result = FailedSave(
            failed.newTextInFile ? SaveStep::SyncInPlace : SaveStep::WriteInPlace, failed.failure);
        result.undoFailure = failed.undoFailure;
        return result;
    }
    TextFileWrite saved;
    saved.written = true;
    return saved;
}
