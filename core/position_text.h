// The position text: the board as lines of "x", "o" and "-", the one format
// for saving, loading and setting up positions in tests.
#pragma once

#include "basis/work_stop.h"
#include "core/board.h"
#include "core/game_types.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class LoadResult {
    Loaded,
    NoFile,     // nothing of that name
    Unreadable, // there, but it could not be opened or read
    NoBoard,    // no line, an empty first line, or a line shorter than the first
    TooLarge,   // more squares than a 32-bit square index can number, or memory hold
};

// Bytes of memory a board may take, or nothing when there is no known bound.
using TMemoryBudget = std::function<std::optional<std::uint64_t>()>;

// Where loading learns its budget; an empty function restores the default,
// the memory the system reports available (AvailableMemory).
void SetMemoryBudget(TMemoryBudget budget);

// The memory a loaded board of that size needs to be kept and played on.
std::uint64_t BoardMemoryNeed(std::int64_t width, std::int64_t height);

// Every line, the last included, ends with CR LF.
std::string BoardText();

TStone SymbolToPlayer(char symbol);

// A board read from a position text, built apart from the game's own with
// everything derived from its stones, so that reading can go on while the
// game is played or shown.
struct TReadBoard {
    LoadResult result = LoadResult::NoBoard;
    TBoardCells cells;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // The stones in column-major order, each counted as a move.
    std::vector<TPoint> history;
    TStone player = 0;
};

// How far a file is read beyond the size it reports: one that reports none
// (as in /proc) may never end, and would be read until the memory is gone.
// 64 MiB is a board of 8000 by 8000 squares, seven times the pixels of a
// 4K screen and more than any person plays; it is read in well under a
// second. Larger boards load from ordinary files, whose size is known.
constexpr std::uint64_t UnreportedTextLimit = std::uint64_t{64} << 20;

// Reads and checks the file and builds its board, touching neither the
// game's board nor its state; nothing once `stop` asks it to give up.
std::optional<TReadBoard> ReadBoard(const std::string& fileName, TWorkStop& stop);

// ReadBoard's work on text already in memory.
std::optional<TReadBoard> ReadBoardText(std::string_view text, TWorkStop& stop);

// Starts a new game and, where the board was read, replaces the new game's
// board by it; whatever refused the file leaves that new game untouched.
LoadResult PutReadBoard(TReadBoard board);

// ReadBoard and PutReadBoard in one.
LoadResult LoadBoard(const std::string& fileName);

// LoadBoard's work on text already in memory.
LoadResult LoadBoardText(std::string_view text);
