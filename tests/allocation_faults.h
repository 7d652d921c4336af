// Lets a test make one allocation of the program's own worker threads fail,
// as memory running short would: once armed, the allocations through
// operator new of the threads that the arming one started are numbered from
// 0, and the chosen one throws std::bad_alloc. Those threads are told from
// Qt's own (a file dialog's, the test library's watchdog) by their name,
// which they inherit and Qt's replace, so the numbering works on Linux
// only. Linking allocation_faults.cpp into a test program replaces the
// global operator new and delete.
#pragma once

namespace allocationfaults {

// Numbers the other threads' allocations from now on; the one numbered
// `failing` fails, none where it is negative.
void Arm(long failing);

// Ends the numbering; gives how many allocations were numbered.
long Disarm();

} // namespace allocationfaults
