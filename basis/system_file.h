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

// The opening functions work in binary mode and leave errno set when they
// give nullptr. This one truncates the file it opens, for writing in place.
std::FILE* OpenForOverwriting(const std::filesystem::path& path);

// Opens only a regular file, without ever waiting: a pipe without a writer
// or a device is refused (nullptr) instead of blocking the caller or feeding
// it endless bytes. errno is set on failure.
std::FILE* OpenRegularForReading(const std::filesystem::path& path);

// Nothing when the existing file at path could be written; otherwise why
// not. Never waits and never changes the file; a pipe, a device or a socket
// is refused as not a regular file.
std::error_code ProbeWritableRegularFile(const std::filesystem::path& path);

// Flushes the file's data to the disk before it is closed.
std::error_code SyncFile(std::FILE* file);
// Makes a rename in the folder last through a power cut; where the system
// cannot sync a folder, or needs no such step, this does nothing.
std::error_code SyncFolder(const std::filesystem::path& folder);
// Fails with EEXIST instead of opening a file that exists already.
std::FILE* CreateNewFile(const std::filesystem::path& path);

// Renames from over to in one step; an existing file named to is replaced.
std::error_code RenameOver(const std::filesystem::path& from, const std::filesystem::path& to);
