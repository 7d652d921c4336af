// What an open file does the same way on every system: it closes itself,
// and moving it hands the handle on.
#include "files/system_file.h"

#include <utility>

SystemFile& SystemFile::operator=(SystemFile&& other) noexcept {
    if (this != &other) {
        static_cast<void>(Close());
        handle_ = other.Release();
    }
    return *this;
}

SystemFile::~SystemFile() {
    static_cast<void>(Close());
}

SystemFile::Handle SystemFile::Release() {
    return std::exchange(handle_, Closed);
}
