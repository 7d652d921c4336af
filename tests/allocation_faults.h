// Lets a test make one allocation of the program's own worker threads fail,
// as memory running short would: once armed, the allocations through
// operator new of the threads that the arming one started are numbered from
// 0, and the chosen one throws std::bad_alloc. Those threads are told from
// Qt's own (a file dialog's, the test library's watchdog) by their name,
// which they inherit and Qt's replace, so the numbering works on Linux
// only. Armed for its own thread instead, it numbers that thread's
// allocations made by the test program's own code (the program's libraries
// are linked into it), never those that Qt's or the C++ library's shared
// code makes: those are not written to meet an exception. Linking
// allocation_faults.cpp into a test program replaces the global operator
// new and delete.
#pragma once

namespace allocationfaults {

// Numbers the other threads' allocations from now on; the one numbered
// `failing` fails, none where it is negative.
void Arm(long failing);

// Numbers the own code's allocations of the calling thread from now on, as
// Arm does the other threads'.
void ArmOwnThread(long failing);

// Ends the numbering; gives how many allocations were numbered.
long Disarm();

} // namespace allocationfaults
