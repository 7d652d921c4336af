// Checks shared by the fuzz targets. A failed check aborts, which libFuzzer
// reports as a crash together with the input that caused it.
#pragma once

#include "core/board.h"
#include "core/position_text.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

// Everything of the game state a load may change.
struct FuzzGameState {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::string Text;
    std::vector<std::int32_t> Neighbours;
    std::vector<TPoint> History;
    std::int32_t MoveCount = 0;
    TStone Player = 0;
    TStone Winner = 0;
    TPoint Hint;
    bool MustFlip = false;

    static FuzzGameState Now() {
        FuzzGameState state{BoardWidth,     BoardHeight, BoardText(), {},        Game.History,
                            Game.MoveCount, Game.Player, Game.Winner, Game.Hint, Game.MustFlip};
        for (std::int32_t x = 0; x < BoardWidth; ++x) {
            for (std::int32_t y = 0; y < BoardHeight; ++y) {
                for (const std::int32_t count : Cells[x][y].NeighbourCount) {
                    state.Neighbours.push_back(count);
                }
            }
        }
        return state;
    }

    bool operator==(const FuzzGameState&) const = default;
};

inline const FuzzGameState& NewGameState() {
    static const FuzzGameState state = [] {
        NewGame();
        return FuzzGameState::Now();
    }();
    return state;
}

// The budget is fixed so that a run does not depend on the machine's free
// memory; it is far above what any input of the fuzzer's length can ask for.
inline void UseFuzzBudget() {
    SetMemoryBudget([] { return std::optional<std::uint64_t>(std::uint64_t{1} << 30); });
}

// Loads the text and checks what any load must leave behind: a refused
// text a clean new game; an accepted one a board no larger than the text
// (memory linear in the input) whose saved text loads back to the same board.
inline LoadResult LoadAndCheck(std::string_view text) {
    const LoadResult result = LoadBoardText(text);
    if (result != LoadResult::Loaded) {
        FUZZ_CHECK(FuzzGameState::Now() == NewGameState());
        return result;
    }
    FUZZ_CHECK(BoardWidth >= 1 && BoardHeight >= 1);
    FUZZ_CHECK(std::uint64_t(BoardWidth) * std::uint64_t(BoardHeight) <= text.size());
    const FuzzGameState loaded = FuzzGameState::Now();
    FUZZ_CHECK(loaded.Text.size() == std::size_t(BoardHeight) * (std::size_t(BoardWidth) + 2));
    FUZZ_CHECK(LoadBoardText(loaded.Text) == LoadResult::Loaded);
    FUZZ_CHECK(FuzzGameState::Now() == loaded);
    return result;
}
