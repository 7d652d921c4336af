// Counts the bytes the program holds through operator new, and the most it
// held since the last Reset, by replacing the global operator new and delete.
// Include it in one source file of a test program only.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace allocationmeter {

inline std::atomic<std::size_t> held{0};
inline std::atomic<std::size_t> peak{0};

// Each block starts with its size, so that delete knows what it frees; the
// header keeps the strictest fundamental alignment.
constexpr std::size_t Header = alignof(std::max_align_t);

// Makes the bytes held now the zero of the peak.
inline std::size_t Reset() {
    peak = held.load();
    return held;
}

inline std::size_t PeakSince(std::size_t start) {
    return peak - start;
}

} // namespace allocationmeter

void* operator new(std::size_t size) {
    using namespace allocationmeter;
    auto* block = static_cast<unsigned char*>(std::malloc(size + Header));
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    *reinterpret_cast<std::size_t*>(block) = size;
    const std::size_t now = held += size;
    std::size_t before = peak;
    while (now > before && !peak.compare_exchange_weak(before, now)) {
    }
    return block + Header;
}

void operator delete(void* pointer) noexcept {
    if (pointer == nullptr) {
        return;
    }
    auto* block = static_cast<unsigned char*>(pointer) - allocationmeter::Header;
    allocationmeter::held -= *reinterpret_cast<std::size_t*>(block);
    std::free(block);
}

void operator delete(void* pointer, std::size_t) noexcept {
    operator delete(pointer);
}
