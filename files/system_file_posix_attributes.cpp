// A file's extended attributes, POSIX access control lists among them,
// handed on to the file that replaces it.
#include "files/system_file.h"
#include "files/system_file_posix_error.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#ifdef __linux__
#include <sys/xattr.h>
#endif

#ifdef __linux__
namespace {

// A list or a value that grew between the question for its size and the
// reading is read again.
template <class Call> std::error_code ReadGrowing(std::vector<char>& buffer, Call call) {
    for (;;) {
        const ssize_t size = call(nullptr, 0);
        if (size < 0) {
            return LastErrno();
        }
        buffer.resize(std::size_t(size));
        const ssize_t got = call(buffer.data(), buffer.size());
        if (got >= 0) {
            buffer.resize(std::size_t(got));
            return {};
        }
        if (errno != ERANGE) {
            return LastErrno();
        }
    }
}

std::error_code AttributeNames(const SystemFile& file, std::vector<std::string>& names) {
    std::vector<char> list;
    const std::error_code error = ReadGrowing(list, [&](char* buffer, std::size_t size) {
        return flistxattr(file.Native(), buffer, size);
    });
    // A file system without extended attributes has none to lose.
    if (error == std::errc::operation_not_supported) {
        return {};
    }
    for (std::size_t at = 0; at < list.size(); at += std::strlen(list.data() + at) + 1) {
        names.emplace_back(list.data() + at);
    }
    return error;
}

} // namespace

// A new file may get attributes of its own, a folder's default access
// control list say, that the old file did not have; those go.
std::error_code CopyExtendedAttributes(const SystemFile& from, SystemFile& to) {
    std::vector<std::string> names;
    std::vector<std::string> given;
    if (const std::error_code error = AttributeNames(from, names)) {
        return error;
    }
    if (const std::error_code error = AttributeNames(to, given)) {
        return error;
    }
    for (const std::string& name : given) {
        if (std::find(names.begin(), names.end(), name) == names.end() &&
            fremovexattr(to.Native(), name.c_str()) != 0) {
            return LastErrno();
        }
    }
    for (const std::string& name : names) {
        std::vector<char> value;
        const std::error_code error = ReadGrowing(value, [&](char* buffer, std::size_t size) {
            return fgetxattr(from.Native(), name.c_str(), buffer, size);
        });
        if (error) {
            return error;
        }
        if (fsetxattr(to.Native(), name.c_str(), value.data(), value.size(), 0) != 0) {
            return LastErrno();
        }
    }
    return {};
}
#else
// Other systems' calls for extended attributes differ; their files are
// replaced without them.
std::error_code CopyExtendedAttributes(const SystemFile&, SystemFile&) {
    return {};
}
#endif
