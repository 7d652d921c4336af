// Counts the bytes the program holds through operator new, and the most it
// held since the last Reset. Linking allocation_meter.cpp into a test
// program replaces the global operator new and delete with the counting ones.
#pragma once

#include <cstddef>

namespace allocationmeter {

// Makes the bytes held now the zero of the peak, and gives them.
std::size_t Reset();

// The most bytes held since Reset, beyond what was held then.
std::size_t PeakSince(std::size_t start);

} // namespace allocationmeter
