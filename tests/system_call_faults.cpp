// The test program's own fsync and fchmod: the linker binds the program's
// calls, those of the file functions included, to these definitions.
#include "system_call_faults.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

std::function<int(int descriptor)> FsyncStandIn;
std::function<int(int descriptor, unsigned mode)> FchmodStandIn;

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
