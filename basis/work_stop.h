// How long work on a thread of its own (the computer's choice, the reading of
// a loaded board) learns that its result is no longer wanted. It asks by the
// work it has done, not once per step of its own: a step such as a column or
// a line follows the board's shape, and on a board of one column that one
// column is the whole board.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <utility>

class TWorkStop {
public:
    // Asked with the units of work done so far; true stops the work.
    using TQuery = std::function<bool(std::uint64_t done)>;

    // Often enough that a stop takes effect within microseconds, seldom
    // enough that asking costs nothing beside the work.
    static constexpr std::uint64_t CheckInterval = 4096;

    explicit TWorkStop(TQuery query) : query_(std::move(query)) {}
    // Work that nobody gives up.
    static TWorkStop Never() {
        return TWorkStop([](std::uint64_t) { return false; });
    }
    // Stops once the flag is set; the flag must outlive the work.
    explicit TWorkStop(const std::atomic<bool>& flag)
        : query_([&flag](std::uint64_t) { return flag.load(std::memory_order_relaxed); }) {}

    // Counts units of work and tells whether to stop; the question is put
    // once every CheckInterval units, and a stop is final.
    bool Count(std::uint64_t units = 1) {
        done_ += units;
        if (done_ < nextCheck_) {
            return stopped_;
        }
        nextCheck_ = done_ + CheckInterval;
        return Ask();
    }

    // Puts the question now, as at the end of the work.
    bool Ask() {
        stopped_ = stopped_ || query_(done_);
        return stopped_;
    }

private:
    TQuery query_;
    std::uint64_t done_ = 0;
    std::uint64_t nextCheck_ = 0;
    bool stopped_ = false;
};
