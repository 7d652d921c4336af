// The position text: the board as lines of "x", "o" and "-", the one format
// for saving, loading and setting up positions in tests.
#pragma once

#include "core/game_types.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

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

// Starts a new game and replaces its board by the one in the file. Whatever
// refuses the file leaves that new game untouched.
LoadResult LoadBoard(const std::string& fileName);

// LoadBoard's work on text already in memory.
LoadResult LoadBoardText(std::string_view text);

// Derives History, MoveCount, the neighbour counters and the player to move
// from the stones on the board.
void RebuildState();
