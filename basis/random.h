// The program's one source of random numbers.
//
// The window seeds it once at start-up; tests seed it to make a choice
// reproducible. Every call of RandomBelow counts as one number taken, so a
// test can check how many numbers a piece of code consumed.
#pragma once

#include <cstdint>

void SeedRandom(std::uint32_t seed);

// A uniform integer in [0, n); n must be at least 1.
std::int32_t RandomBelow(std::int32_t n);

std::uint64_t RandomNumbersTaken();
