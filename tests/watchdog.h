// Ends the whole test run when a step takes too long: a step that blocks
// must make the test fail instead of hanging it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

class Watchdog {
public:
    explicit Watchdog(const char* step)
        : thread_([this, step] {
              std::unique_lock<std::mutex> lock(mutex_);
              if (!finished_.wait_for(lock, std::chrono::seconds(20), [this] { return done_; })) {
                  std::fprintf(stderr, "FAIL!  : blocked for 20 s: %s\n", step);
                  std::fflush(stderr);
                  std::abort();
              }
          }) {}
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        finished_.notify_one();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
    std::thread thread_;
};
