// Opening an existing file on POSIX systems for saving over it: what the
// name holds is found out first, and then that very file is opened and
// checked on its own descriptor.
#include "files/file_reason.h"
#include "files/system_file.h"
#include "files/system_file_posix_error.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// What a name holds, found out without opening the file for reading or
// writing: an O_PATH descriptor reaches no driver and wakes no pipe's
// reader; where there is none, the name itself is looked at.
struct Probe {
    SystemFile path;
    struct stat status {};
    std::error_code error;
};

Probe ProbeName(const fs::path& name) {
    Probe probe;
#ifdef O_PATH
    const int descriptor = open(name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        probe.error = LastErrno();
        return probe;
    }
    probe.path = SystemFile(descriptor);
    if (fstat(descriptor, &probe.status) != 0) {
        probe.error = LastErrno();
    }
#else
    if (lstat(name.c_str(), &probe.status) != 0) {
        probe.error = LastErrno();
    }
#endif
    return probe;
}

// Opens the very file that was probed, through its descriptor, so that a
// file swapped in since is never opened. Without /proc it is opened by name
// again; what is opened is checked on its own descriptor all the same.
int OpenProbed(const fs::path& name, const Probe& probe, int flags) {
#ifdef O_PATH
    const std::string self = "/proc/self/fd/" + std::to_string(probe.path.Native());
    const int descriptor = open(self.c_str(), flags);
    if (descriptor >= 0 || errno != ENOENT) {
        return descriptor;
    }
#else
    static_cast<void>(probe);
#endif
    return open(name.c_str(), flags | O_NOFOLLOW);
}

void TakeFacts(const struct stat& status, FileFacts& facts) {
    facts.permissions = fs::perms(status.st_mode) & fs::perms::mask;
    facts.size = std::uint64_t(status.st_size);
    facts.links = std::uint64_t(status.st_nlink);
    facts.ownedBySaver = status.st_uid == geteuid();
    facts.group = std::uint32_t(status.st_gid);
}

} // namespace

// O_NONBLOCK lets the open of a pipe without a reader fail at once (ENXIO)
// and that of a pipe with one return at once, should one be opened by name
// after all; the file's kind is then read from the open descriptor, so a
// file swapped for a pipe or a device after any earlier look at the name
// cannot slip through. The caller has followed the name's links already;
// O_NOFOLLOW refuses a link swapped in since.
ExistingFile OpenExistingForSaving(const fs::path& path) {
    constexpr int Flags = O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    ExistingFile existing;
    const Probe probe = ProbeName(path);
    if (probe.error) {
        existing.error = probe.error;
        existing.missing = existing.error == std::errc::no_such_file_or_directory;
        return existing;
    }
    if (!S_ISREG(probe.status.st_mode)) {
        existing.error = MakeErrorCode(FileProblem::NotRegularFile);
        return existing;
    }
    existing.facts.readable = true;
    int descriptor = OpenProbed(path, probe, O_RDWR | Flags);
    if (descriptor < 0 && errno == EACCES) {
        existing.facts.readable = false;
        descriptor = OpenProbed(path, probe, O_WRONLY | Flags);
    }
    if (descriptor < 0) {
        existing.error = LastErrno();
        existing.missing = existing.error == std::errc::no_such_file_or_directory;
        return existing;
    }
    existing.file = SystemFile(descriptor);
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        existing.error = LastErrno();
        return existing;
    }
    if (!S_ISREG(status.st_mode)) {
        existing.error = MakeErrorCode(FileProblem::NotRegularFile);
        return existing;
    }
    const int flags = fcntl(descriptor, F_GETFL);
    if (flags < 0 || fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        existing.error = LastErrno();
        return existing;
    }
    TakeFacts(status, existing.facts);
    return existing;
}

std::error_code RefreshFacts(ExistingFile& existing) {
    struct stat status {};
    if (fstat(existing.file.Native(), &status) != 0) {
        return LastErrno();
    }
    TakeFacts(status, existing.facts);
    return {};
}
