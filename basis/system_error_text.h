// German wording of the system's reasons for a failed file operation.
#pragma once

#include <string>
#include <system_error>

std::string GermanErrorText(std::error_code error);

// Reasons of the program's own that no system call reports.
enum class FileProblem {
    NotRegularFile = 1, // a pipe, a device, a socket: saving would not store a file
};

std::error_code MakeErrorCode(FileProblem problem);
