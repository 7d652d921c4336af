// The reason of a failed POSIX call, for the files that make those calls.
#pragma once

#include <cerrno>
#include <system_error>

// A failed call that left errno at 0 must still count as a failure: an
// empty error code would read as success.
inline std::error_code LastErrno() {
    const int value = errno;
    return std::error_code(value != 0 ? value : EIO, std::generic_category());
}
