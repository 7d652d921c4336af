// How much memory the system says this process can still take: the physical
// memory available and, where a control group limits the process, the room
// left under that limit. Nothing when the system does not say.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

std::optional<std::uint64_t> AvailableMemory();

// The same answer from a copy of the system's files below root: root +
// "/proc/meminfo", root + "/proc/self/cgroup" and the control group folders
// below root + "/sys/fs/cgroup". AvailableMemory reads them below "" on
// Linux.
std::optional<std::uint64_t> AvailableMemoryBelow(const std::string& root);

// The MemAvailable line of /proc/meminfo, in bytes.
std::optional<std::uint64_t> MemAvailableFromMeminfo(std::string_view meminfo);

// The room under a control group's limit, from the texts of its limit file
// ("max" or a huge number when there is none) and its usage file.
std::optional<std::uint64_t> RoomUnderLimit(std::string_view limit, std::string_view usage);
