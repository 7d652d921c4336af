// Fuzzes loading a position text.
#include "fuzz_checks.h"

#include <cstddef>
#include <cstdint>

// Fixes the memory budget, then loads the raw bytes; refusal alone is no failure, a failed check
// aborts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    UseFuzzBudget();
    LoadAndCheck(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
