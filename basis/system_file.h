// The few file calls that differ between systems. File names are
// std::string in the program: bytes in the locale's encoding as the system
// takes them on POSIX systems, UTF-8 on Windows, where the system takes wide
// names; FilePath turns them into a path the same way everywhere.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

std::filesystem::path FilePath(const std::string& fileName);

// These open in binary mode and leave errno set when they give nullptr.
std::FILE* OpenForReading(const std::filesystem::path& path);
std::FILE* OpenForAppending(const std::filesystem::path& path);
// Fails with EEXIST instead of opening a file that exists already.
std::FILE* CreateNewFile(const std::filesystem::path& path);

// Renames from over to in one step; an existing file named to is replaced.
std::error_code RenameOver(const std::filesystem::path& from, const std::filesystem::path& to);
