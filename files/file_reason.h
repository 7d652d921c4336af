// The reasons a file call fails, in terms that every system shares; the
// program words them for its user.
#pragma once

#include <system_error>

// Reasons of the program's own that no system call reports, or that only
// one system has a number for.
enum class FileProblem {
    NotRegularFile = 1,   // a pipe, a device, a socket: saving would not store a file
    HeldByAnotherProgram, // Windows: another program keeps others from the file
};

std::error_code MakeErrorCode(FileProblem problem);

// The reason as a C library number (the generic category) or a FileProblem
// where the system's own number means one of those; otherwise the reason
// itself, unchanged.
std::error_code CommonReason(std::error_code error);
