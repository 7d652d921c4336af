// The longest time between two questions whether work on a thread of its
// own is still wanted: how long a close may wait at worst.
//
// The thread's own processor time between the two questions is kept beside
// the time on the clock: on a machine busy with other work the clock's gap
// includes the time the thread waited for a processor, which no change of
// the program shortens.
#pragma once

#include "basis/work_stop.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

#include <time.h>

class StepClock {
public:
    TWorkStop Stop() {
        last_ = std::chrono::steady_clock::now();
        lastProcessor_ = ThreadProcessorTime();
        return TWorkStop([this](std::uint64_t) {
            const auto now = std::chrono::steady_clock::now();
            const auto processor = ThreadProcessorTime();
            longest_ = std::max(longest_, now - last_);
            longestProcessor_ = std::max(longestProcessor_, processor - lastProcessor_);
            last_ = now;
            lastProcessor_ = processor;
            return false;
        });
    }
    double LongestMilliseconds() const {
        return std::chrono::duration<double, std::milli>(longest_).count();
    }
    double LongestProcessorMilliseconds() const {
        return std::chrono::duration<double, std::milli>(longestProcessor_).count();
    }

private:
    static std::chrono::nanoseconds ThreadProcessorTime() {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
    }

    std::chrono::steady_clock::time_point last_;
    std::chrono::steady_clock::duration longest_{};
    std::chrono::nanoseconds lastProcessor_{};
    std::chrono::nanoseconds longestProcessor_{};
};
