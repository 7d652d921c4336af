// The counting operator new and delete. They live in a source file of their
// own so that no compiler inlines them into a caller whose pointers it then
// judges by the standard functions' rules.
#include "allocation_meter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> held{0};
std::atomic<std::size_t> peak{0};

// Each block starts with its size, so that delete knows what it frees; the
// header keeps the strictest fundamental alignment.
constexpr std::size_t Header = alignof(std::max_align_t);

} // namespace

std::size_t allocationmeter::Reset() {
    peak = held.load();
    return held;
}

std::size_t allocationmeter::PeakSince(std::size_t start) {
    return peak - start;
}

void* operator new(std::size_t size) {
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
    auto* block = static_cast<unsigned char*>(pointer) - Header;
    held -= *reinterpret_cast<std::size_t*>(block);
    std::free(block);
}

void operator delete(void* pointer, std::size_t) noexcept {
    operator delete(pointer);
}

// The standard library's temporary buffers come from the non-throwing form
// and go back through the plain delete above, so it must carry the header
// too; a sanitizer's own version would not.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void operator delete(void* pointer, const std::nothrow_t&) noexcept {
    operator delete(pointer);
}
