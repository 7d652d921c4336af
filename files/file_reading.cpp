// Reading a whole file, never more than it was allowed.
#include "files/text_file.h"

#include "files/system_file.h"

#include <algorithm>
#include <filesystem>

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
