// Linux reports through /proc and the control group files; Windows through
// GlobalMemoryStatusEx. Any file that is missing or unreadable only drops
// its part of the answer.
#include "basis/available_memory.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <string>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace {

// Limits at or above this mean "no limit": cgroup v1 writes the largest
// page-aligned 64-bit number instead of "max".
constexpr std::uint64_t NoLimit = std::uint64_t{1} << 62;

std::optional<std::uint64_t> LeadingNumber(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    text.remove_prefix(start);
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data()) {
        return std::nullopt;
    }
    return value;
}

#ifndef _WIN32

std::optional<std::uint64_t> Smaller(std::optional<std::uint64_t> a,
                                     std::optional<std::uint64_t> b) {
    if (a && b) {
        return std::min(*a, *b);
    }
    return a ? a : b;
}

// The files read here are small; the cap keeps a strange one from costing
// memory.
std::optional<std::string> SmallFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::string text(64 * 1024, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(file.gcount()));
    return text;
}

// The process's control group for one hierarchy: "0::/path" for cgroup v2,
// "N:memory:/path" for the v1 memory controller.
std::optional<std::string> GroupPath(const std::string& root, std::string_view controllers) {
    const std::optional<std::string> lines = SmallFile(root + "/proc/self/cgroup");
    if (!lines) {
        return std::nullopt;
    }
    std::string_view rest = *lines;
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        const std::size_t first = line.find(':');
        const std::size_t second = line.find(':', first + 1);
        if (first != std::string_view::npos && second != std::string_view::npos &&
            line.substr(first + 1, second - first - 1) == controllers) {
            return std::string(line.substr(second + 1));
        }
    }
    return std::nullopt;
}

// Every level from the process's group up to the root can set a limit; the
// tightest counts. Inside a container the group's path is often not visible
// under the mount, and then the mount itself is the group.
std::optional<std::uint64_t> RoomInGroups(const std::string& mount, std::string path,
                                          const char* limitFile, const char* usageFile) {
    std::optional<std::uint64_t> room;
    for (;;) {
        const std::string folder = mount + (path == "/" ? "" : path);
        const std::optional<std::string> limit = SmallFile(folder + "/" + limitFile);
        const std::optional<std::string> usage = SmallFile(folder + "/" + usageFile);
        if (limit && usage) {
            room = Smaller(room, RoomUnderLimit(*limit, *usage));
        }
        if (path.empty() || path == "/") {
            return room;
        }
        path.erase(path.find_last_of('/'));
    }
}

std::optional<std::uint64_t> ControlGroupRoom(const std::string& root) {
    std::optional<std::uint64_t> room;
    if (const std::optional<std::string> path = GroupPath(root, "")) {
        room = Smaller(
            room, RoomInGroups(root + "/sys/fs/cgroup", *path, "memory.max", "memory.current"));
    }
    if (const std::optional<std::string> path = GroupPath(root, "memory")) {
        room = Smaller(room, RoomInGroups(root + "/sys/fs/cgroup/memory", *path,
                                          "memory.limit_in_bytes", "memory.usage_in_bytes"));
    }
    return room;
}

#endif

} // namespace

std::optional<std::uint64_t> MemAvailableFromMeminfo(std::string_view meminfo) {
    constexpr std::string_view key = "MemAvailable:";
    std::size_t at = meminfo.find(key);
    while (at != std::string_view::npos && at != 0 && meminfo[at - 1] != '\n') {
        at = meminfo.find(key, at + 1);
    }
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<std::uint64_t> kibibytes = LeadingNumber(meminfo.substr(at + key.size()));
    if (!kibibytes || *kibibytes > (std::uint64_t{1} << 53)) {
        return std::nullopt;
    }
    return *kibibytes * 1024;
}

std::optional<std::uint64_t> RoomUnderLimit(std::string_view limit, std::string_view usage) {
    const std::optional<std::uint64_t> max = LeadingNumber(limit);
    const std::optional<std::uint64_t> used = LeadingNumber(usage);
    if (!max || *max >= NoLimit || !used) {
        return std::nullopt;
    }
    return *max > *used ? *max - *used : 0;
}

std::optional<std::uint64_t> AvailableMemory() {
#ifdef _WIN32
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (GlobalMemoryStatusEx(&status) == 0) {
        return std::nullopt;
    }
    return status.ullAvailPhys;
#else
    return AvailableMemoryBelow("");
#endif
}

std::optional<std::uint64_t> AvailableMemoryBelow(const std::string& root) {
#ifdef _WIN32
    static_cast<void>(root);
    return std::nullopt;
#else
    std::optional<std::uint64_t> physical;
    if (const std::optional<std::string> meminfo = SmallFile(root + "/proc/meminfo")) {
        physical = MemAvailableFromMeminfo(*meminfo);
    }
    return Smaller(physical, ControlGroupRoom(root));
#endif
}
