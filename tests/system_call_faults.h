// Calls of the C library that a test can make fail as some file systems do,
// or let another program act just before: while a stand-in is set, the
// program's calls of open, pwrite, fsync, fchmod, fsetxattr and renameat2
// go to it
// instead of the system, and every call that gives a file a new name
// (rename, renameat2, link) runs BeforeRenaming first. A stand-in returns
// what the call would return and sets errno itself; SystemOpen and
// SystemPwrite are the system's own calls for a stand-in that lets a call
// through. Built only
// where the test program's own definitions take the C library's place
// (native Linux builds).
#pragma once

#include <cstddef>
#include <functional>

extern std::function<int(const char* path, int flags, unsigned mode)> OpenStandIn;
extern std::function<long(int descriptor, const void* bytes, std::size_t size, long offset)>
    PwriteStandIn;
extern std::function<int(int descriptor)> FsyncStandIn;
extern std::function<int(int descriptor, unsigned mode)> FchmodStandIn;
extern std::function<int(unsigned flags)> Renameat2StandIn;
extern std::function<int(const char* name)> FsetxattrStandIn;
extern std::function<void()> BeforeRenaming;

int SystemOpen(const char* path, int flags, unsigned mode);
long SystemPwrite(int descriptor, const void* bytes, std::size_t size, long offset);

// Sets a stand-in for the lifetime of the object.
template <class F> class StandIn {
public:
    StandIn(std::function<F>& slot, std::function<F> standIn) : slot_(slot) {
        slot_ = std::move(standIn);
    }
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;
    ~StandIn() { slot_ = nullptr; }

private:
    std::function<F>& slot_;
};
