// The failing operator new and its delete, in a source file of their own so
// that no compiler inlines them into a caller.
#include "allocation_faults.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <thread>

#ifdef __linux__
#include <dlfcn.h>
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
std::atomic<bool> ownThread{false};
std::atomic<std::thread::id> armingThread{};
std::atomic<long> numbered{0};
std::atomic<long> failingNumber{-1};

// Whether the code at that address belongs to the test program itself,
// asked of the dynamic linker, which takes no memory for it.
bool InTheProgram(const void* address) {
#ifdef __linux__
    Dl_info own{};
    Dl_info caller{};
    return dladdr(reinterpret_cast<const void*>(&allocationfaults::Disarm), &own) != 0 &&
           dladdr(address, &caller) != 0 && caller.dli_fbase == own.dli_fbase;
#else
    static_cast<void>(address);
    return false;
#endif
}

bool Numbered(const void* caller) {
    if (!armed) {
        return false;
    }
    if (ownThread) {
        return std::this_thread::get_id() == armingThread.load() && InTheProgram(caller);
    }
    return std::this_thread::get_id() != armingThread.load() && NamedLikeTheArmingThread();
}

} // namespace

void allocationfaults::ArmOwnThread(long failing) {
    armingThread = std::this_thread::get_id();
    numbered = 0;
    failingNumber = failing;
    ownThread = true;
    armed = true;
}

void allocationfaults::Arm(long failing) {
    armingThread = std::this_thread::get_id();
#ifdef __linux__
    pthread_getname_np(pthread_self(), armingName, sizeof armingName);
#endif
    numbered = 0;
    failingNumber = failing;
    ownThread = false;
    armed = true;
}

long allocationfaults::Disarm() {
    armed = false;
    return numbered;
}

void* operator new(std::size_t size) {
    if (Numbered(__builtin_return_address(0)) && numbered++ == failingNumber) {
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
