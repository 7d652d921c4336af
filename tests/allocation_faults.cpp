// The failing operator new and its delete, in a source file of their own so
// that no compiler inlines them into a caller.
#include "allocation_faults.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <thread>

#ifdef __linux__
#include <pthread.h>
#endif

namespace {

// Room for a thread's name on Linux, its end included.
constexpr std::size_t NameRoom = 16;
char armingName[NameRoom] = {};

// Asked of the thread itself, which takes no memory.
bool NamedLikeTheArmingThread() {
#ifdef __linux__
    char name[NameRoom] = {};
    return pthread_getname_np(pthread_self(), name, sizeof name) == 0 &&
           std::strncmp(name, armingName, NameRoom) == 0;
#else
    return false;
#endif
}

std::atomic<bool> armed{false};
std::atomic<std::thread::id> armingThread{};
std::atomic<long> numbered{0};
std::atomic<long> failingNumber{-1};

} // namespace

void allocationfaults::Arm(long failing) {
    armingThread = std::this_thread::get_id();
#ifdef __linux__
    pthread_getname_np(pthread_self(), armingName, sizeof armingName);
#endif
    numbered = 0;
    failingNumber = failing;
    armed = true;
}

long allocationfaults::Disarm() {
    armed = false;
    return numbered;
}

void* operator new(std::size_t size) {
    if (armed && std::this_thread::get_id() != armingThread.load() && NamedLikeTheArmingThread() &&
        numbered++ == failingNumber) {
        throw std::bad_alloc();
    }
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

void operator delete(void* pointer) noexcept {
    std::free(pointer);
}

void operator delete(void* pointer, std::size_t) noexcept {
    std::free(pointer);
}
