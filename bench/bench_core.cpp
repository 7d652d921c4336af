// Speed of the game core: the computer's move in the opening and on a very
// large loaded board, a whole game played by the computer, loading a large
// position file, the rank sort of a very long candidate list, and how soon
// a close ends the computer's choice on a board of one column (the longest
// step between two questions whether the work is still wanted). The reading
// of very large boards is measured in bench_reading.
//
// Goals: opening move < 2 us, whole game < 150 us, loading 1000 x 1000 and
// the move on it < 100 ms each, rank sort of a million entries < 300 ms,
// a close taking effect within 200 ms on a board of any shape.
#include "basis/random.h"
#include "basis/rank_sort.h"
#include "core/board.h"
#include "core/computer_player.h"
#include "core/position_text.h"
#include "core/rules.h"
#include "files/text_file.h"
#include "opening_text.h"
#include "step_clock.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int LargeSide = 1000;

// A position of random stones and empty squares, written once for every
// benchmark that needs it and removed when the program ends.
class LargePositionFile {
public:
    LargePositionFile()
        : path_(std::filesystem::temp_directory_path() /
                ("wendescheibe_bench_" + std::to_string(getpid()) + ".txt")) {
        std::mt19937 random(1);
        std::string text;
        text.reserve(std::size_t(LargeSide) * (LargeSide + 2));
        for (int y = 0; y < LargeSide; ++y) {
            for (int x = 0; x < LargeSide; ++x) {
                text += "xo-"[random() % 3];
            }
            text += "\r\n";
        }
        static_cast<void>(WriteTextFile(path_.string(), text, true));
    }
    LargePositionFile(const LargePositionFile&) = delete;
    LargePositionFile& operator=(const LargePositionFile&) = delete;
    ~LargePositionFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }

    std::string Path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

std::string LargePosition() {
    static const LargePositionFile file;
    return file.Path();
}

void ChooseMoveInTheOpening(benchmark::State& state) {
    SeedRandom(1);
    NewGame();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ChooseMove(Game.Player, Game.MustFlip));
    }
}
BENCHMARK(ChooseMoveInTheOpening);

void WholeGameByTheComputer(benchmark::State& state) {
    SeedRandom(1);
    for (auto _ : state) {
        NewGame();
        for (int move = 0; move < 60; ++move) {
            const TPoint square = ChooseMove(Game.Player, Game.MustFlip);
            PlaceStone(square.X, square.Y, Game.Player);
        }
        benchmark::DoNotOptimize(Game.Winner);
    }
    if (Game.Winner == NoPlayer) {
        state.SkipWithError("the game did not end after 60 moves");
    }
}
BENCHMARK(WholeGameByTheComputer)->Unit(benchmark::kMicrosecond);

void LoadLargePosition(benchmark::State& state) {
    const std::string path = LargePosition();
    for (auto _ : state) {
        if (LoadBoard(path) != LoadResult::Loaded) {
            state.SkipWithError("the position was not loaded");
            break;
        }
    }
}
BENCHMARK(LoadLargePosition)->Unit(benchmark::kMillisecond);

void ChooseMoveOnLargePosition(benchmark::State& state) {
    SeedRandom(1);
    if (LoadBoard(LargePosition()) != LoadResult::Loaded) {
        state.SkipWithError("the position was not loaded");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(ChooseMove(Game.Player, Game.MustFlip));
    }
}
BENCHMARK(ChooseMoveOnLargePosition)->Unit(benchmark::kMillisecond);

// A board of the given side, empty but for the four stones of an opening in
// its middle, as a loaded position; each move is chosen from that position.
void LoadOpeningOfSide(std::int32_t side) {
    if (LoadBoardText(OpeningOfSide(side)) != LoadResult::Loaded) {
        throw std::runtime_error("the opening was not loaded");
    }
}

// The choice's cost per square should not grow with the board: the counter
// is nanoseconds per square, from one to sixteen million squares.
void ChooseMovePerSquare(benchmark::State& state) {
    const auto side = static_cast<std::int32_t>(state.range(0));
    SeedRandom(1);
    LoadOpeningOfSide(side);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ChooseMove(Game.Player, Game.MustFlip));
    }
    const double squares = double(side) * double(side);
    state.counters["ns_per_square"] =
        benchmark::Counter(squares * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                               benchmark::Counter::kInvert);
}
BENCHMARK(ChooseMovePerSquare)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(2829)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

// An empty board of one column and twenty million rows: every square is a
// candidate of the computer's choice, which then sorts them all.
const std::string& OneColumnText() {
    static const std::string text = [] {
        std::string rows;
        rows.reserve(std::size_t{20'000'000} * 3);
        for (int y = 0; y < 20'000'000; ++y) {
            rows += "-\r\n";
        }
        return rows;
    }();
    return text;
}

// How long a close may wait at worst while the computer chooses.
void LongestStepOfTheChoiceOnOneColumn(benchmark::State& state) {
    if (LoadBoardText(OneColumnText()) != LoadResult::Loaded) {
        state.SkipWithError("the board was not loaded");
        return;
    }
    StepClock clock;
    for (auto _ : state) {
        TWorkStop stop = clock.Stop();
        benchmark::DoNotOptimize(ChooseMove(0, false, stop));
    }
    state.counters["longest_step_ms"] = clock.LongestMilliseconds();
}
BENCHMARK(LongestStepOfTheChoiceOnOneColumn)->Iterations(1)->Unit(benchmark::kMillisecond);

// A close while the computer thinks on that board: the time from the
// cancel, given the argument's milliseconds into the choice, until its
// thread has ended. Goal: < 200 ms at any moment.
void CloseDuringChoiceOnOneColumn(benchmark::State& state) {
    static const bool loaded = LoadBoardText(OneColumnText()) == LoadResult::Loaded;
    if (!loaded) {
        state.SkipWithError("the board was not loaded");
        return;
    }
    const auto wait = std::chrono::milliseconds(state.range(0));
    for (auto _ : state) {
        std::atomic<bool> cancelled{false};
        std::thread choice([&] { benchmark::DoNotOptimize(ChooseMove(0, false, cancelled)); });
        std::this_thread::sleep_for(wait);
        const auto start = std::chrono::steady_clock::now();
        cancelled = true;
        choice.join();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(CloseDuringChoiceOnOneColumn)
    ->Arg(50)
    ->Arg(200)
    ->Arg(400)
    ->Arg(800)
    ->Arg(1600)
    ->Arg(3200)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void RankSortMillion(benchmark::State& state) {
    // Whole-number scores in the range the move choice produces, so that
    // many entries tie as on a real board.
    std::mt19937 random(1);
    std::vector<TScoredSquare> input(1'000'000);
    for (std::size_t i = 0; i < input.size(); ++i) {
        input[i] = {std::int32_t(i), double(std::int32_t(random() % 2000) - 8)};
    }
    std::vector<TScoredSquare> items;
    for (auto _ : state) {
        state.PauseTiming();
        items = input;
        state.ResumeTiming();
        RankSort(false, std::int32_t(items.size()), items);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(RankSortMillion)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
