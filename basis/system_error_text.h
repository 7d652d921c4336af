// German wording of the system's reasons for a failed file operation.
#pragma once

#include <string>
#include <system_error>

std::string GermanErrorText(std::error_code error);
