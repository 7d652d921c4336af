// The test program's own open, pwrite, fsync, fchmod, fsetxattr, rename,
// renameat2 and link: the linker binds the program's calls, those of the file functions
// included, to these definitions.
#include "system_call_faults.h"

#include <cstdarg>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

std::function<int(const char* path, int flags, unsigned mode)> OpenStandIn;
std::function<long(int descriptor, const void* bytes, std::size_t size, long offset)> PwriteStandIn;
std::function<int(int descriptor)> FsyncStandIn;
std::function<int(int descriptor, unsigned mode)> FchmodStandIn;
std::function<int(unsigned flags)> Renameat2StandIn;
std::function<int(const char* name)> FsetxattrStandIn;
std::function<void()> BeforeRenaming;

namespace {

void AnnounceRenaming() {
    if (BeforeRenaming) {
        BeforeRenaming();
    }
}

} // namespace

int SystemOpen(const char* path, int flags, unsigned mode) {
    // syscall returns -1 and sets errno on failure, just as open does, and AT_FDCWD resolves a
    // relative path against the working directory.
    return int(syscall(SYS_openat, AT_FDCWD, path, flags, mode));
}

long SystemPwrite(int descriptor, const void* bytes, std::size_t size, long offset) {
    return syscall(SYS_pwrite64, descriptor, bytes, size, offset);
}

// The mode is there only when the flags create a file.
extern "C" int open(const char* path, int flags, ...) {
    unsigned mode = 0;
    // O_TMPFILE includes the bit of O_DIRECTORY, so the whole mask is compared; a plain folder
    // open would otherwise read an argument nobody passed.
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, unsigned);
        va_end(arguments);
    }
    if (OpenStandIn) {
        return OpenStandIn(path, flags, mode);
    }
    return SystemOpen(path, flags, mode);
}

extern "C" ssize_t pwrite(int descriptor, const void* bytes, size_t size, off_t offset) {
    if (PwriteStandIn) {
        return PwriteStandIn(descriptor, bytes, size, long(offset));
    }
    return SystemPwrite(descriptor, bytes, size, long(offset));
}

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

extern "C" int fsetxattr(int descriptor, const char* name, const void* value, size_t size,
                         int flags) noexcept {
    if (FsetxattrStandIn) {
        return FsetxattrStandIn(name);
    }
    return int(syscall(SYS_fsetxattr, descriptor, name, value, size, flags));
}

extern "C" int rename(const char* from, const char* to) noexcept {
    AnnounceRenaming();
    return int(syscall(SYS_renameat, AT_FDCWD, from, AT_FDCWD, to));
}

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                         unsigned flags) noexcept {
    AnnounceRenaming();
    if (Renameat2StandIn) {
        return Renameat2StandIn(flags);
    }
    return int(syscall(SYS_renameat2, fromFolder, from, toFolder, to, flags));
}

extern "C" int link(const char* from, const char* to) noexcept {
    AnnounceRenaming();
    // With flags 0, a symbolic link given as from is itself linked, not its target.
    return int(syscall(SYS_linkat, AT_FDCWD, from, AT_FDCWD, to, 0));
}
