// Mersenne twister behind a uniform distribution; not for cryptography.
#include "basis/random.h"

#include <random>

namespace {

std::mt19937& Engine() {
    static std::mt19937 engine;
    return engine;
}

std::uint64_t numbersTaken = 0;

} // namespace

void SeedRandom(std::uint32_t seed) {
    Engine().seed(seed);
}

std::int32_t RandomBelow(std::int32_t n) {
    ++numbersTaken;
    std::uniform_int_distribution<std::int32_t> distribution(0, n - 1);
    return distribution(Engine());
}

std::uint64_t RandomNumbersTaken() {
    return numbersTaken;
}
