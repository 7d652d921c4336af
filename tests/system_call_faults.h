// Calls of the C library that a test can make fail as some file systems do,
// or let another program act just before: while a stand-in is set, the
// program's calls of fsync and fchmod go to it instead of the system, and
// every call that gives a file a new name (rename, renameat2, link) runs
// BeforeRenaming first. A stand-in returns what the call would return
// and sets errno itself. Built only where the test program's own definitions
// take the C library's place (native Linux builds).
#pragma once

#include <functional>

extern std::function<int(int descriptor)> FsyncStandIn;
extern std::function<int(int descriptor, unsigned mode)> FchmodStandIn;
extern std::function<void()> BeforeRenaming;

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
