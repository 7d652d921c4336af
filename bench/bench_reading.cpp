// How soon a close ends the reading of a board of 200 MB, one row, one
// column or a square: the longest step between two questions whether the
// reading is still wanted, and the time from a close until the reading's
// thread has ended. Every step of reading asks by the bytes or the squares
// it has done, whatever the board's shape.
//
// Goals: a question at least every 50 ms; a close taking effect within
// 200 ms at any moment.
#include "basis/work_stop.h"
#include "core/position_text.h"
#include "files/text_file.h"
#include "step_clock.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

// A text of about 200 MB of empty squares in one of three shapes.
enum class Shape { OneRow, OneColumn, Square };

std::string TextOfShape(Shape shape) {
    constexpr std::size_t bytes = 200'000'000;
    switch (shape) {
    case Shape::OneRow:
        return std::string(bytes, '-');
    case Shape::OneColumn: {
        std::string rows;
        rows.reserve(bytes);
        while (rows.size() < bytes) {
            rows += "-\n";
        }
        return rows;
    }
    case Shape::Square:
        break;
    }
    constexpr std::size_t side = 14'142; // side * (side + 1) bytes
    const std::string row = std::string(side, '-') + "\n";
    std::string rows;
    rows.reserve(side * row.size());
    for (std::size_t y = 0; y < side; ++y) {
        rows += row;
    }
    return rows;
}

// From the file, as the window loads it: the file read, the text measured,
// the cells made, the squares read and their state derived.
void LongestStepOfReading(benchmark::State& state) {
    const auto shape = static_cast<Shape>(state.range(0));
    state.SetLabel(shape == Shape::OneRow      ? "one row"
                   : shape == Shape::OneColumn ? "one column"
                                               : "square");
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("wendescheibe_shape_" + std::to_string(getpid()) + ".txt");
    if (WriteTextFile(path.string(), TextOfShape(shape), true).reason) {
        state.SkipWithError("the file was not written");
        return;
    }
    StepClock clock;
    bool loaded = false;
    for (auto _ : state) {
        TWorkStop stop = clock.Stop();
        const std::optional<TReadBoard> board = ReadBoard(path.string(), stop);
        loaded = board && board->result == LoadResult::Loaded;
    }
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    state.counters["longest_step_ms"] = clock.LongestMilliseconds();
    state.counters["longest_step_cpu_ms"] = clock.LongestProcessorMilliseconds();
    // A board refused for the memory at hand was only measured, not built.
    state.counters["built"] = loaded ? 1 : 0;
}
BENCHMARK(LongestStepOfReading)
    ->Arg(int(Shape::OneRow))
    ->Arg(int(Shape::OneColumn))
    ->Arg(int(Shape::Square))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A close while a board of one row of 200 MB loads: the time from the
// cancel, given the argument's milliseconds into the reading, until its
// thread has ended. Goal: < 200 ms at any moment.
void CloseDuringReadingOfOneRow(benchmark::State& state) {
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("wendescheibe_row_" + std::to_string(getpid()) + ".txt");
    static const bool written = [] {
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        });
        return !WriteTextFile(path.string(), TextOfShape(Shape::OneRow), true).reason;
    }();
    if (!written) {
        state.SkipWithError("the file was not written");
        return;
    }
    const auto wait = std::chrono::milliseconds(state.range(0));
    for (auto _ : state) {
        std::atomic<bool> cancelled{false};
        std::thread reading([&] {
            TWorkStop stop(cancelled);
            benchmark::DoNotOptimize(ReadBoard(path.string(), stop));
        });
        std::this_thread::sleep_for(wait);
        const auto start = std::chrono::steady_clock::now();
        cancelled = true;
        reading.join();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(CloseDuringReadingOfOneRow)
    ->Arg(50)
    ->Arg(400)
    ->Arg(1600)
    ->Arg(3200)
    ->Arg(6400)
    ->Arg(12800)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
