// The test program's own fsync, fchmod, rename, renameat2 and link: the linker binds the program's
// calls, those of the file functions included, to these definitions.
#include "system_call_faults.h"

#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

std::function<int(int descriptor)> FsyncStandIn;
std::function<int(int descriptor, unsigned mode)> FchmodStandIn;
std::function<void()> BeforeRenaming;

namespace {

void AnnounceRenaming() {
    if (BeforeRenaming) {
        BeforeRenaming();
    }
}

} // namespace

extern "C" int fsync(int descriptor) {
    if (FsyncStandIn) {
        return FsyncStandIn(descriptor);
    }
    return int(syscall(SYS_fsync, descriptor));
}

extern "C" int fchmod(int descriptor, mode_t mode) noexcept {
    if (FchmodStandIn) {
        return FchmodStandIn(descriptor, unsigned(mode));
    }
    return int(syscall(SYS_fchmod, descriptor, mode));
}

extern "C" int rename(const char* from, const char* to) noexcept {
    AnnounceRenaming();
    return int(syscall(SYS_renameat, AT_FDCWD, from, AT_FDCWD, to));
}

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                         unsigned flags) noexcept {
    AnnounceRenaming();
    return int(syscall(SYS_renameat2, fromFolder, from, toFolder, to, flags));
}

extern "C" int link(const char* from, const char* to) noexcept {
    AnnounceRenaming();
    return int(syscall(SYS_linkat, AT_FDCWD, from, AT_FDCWD, to, 0));
}
