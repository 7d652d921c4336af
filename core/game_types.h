// The game's vocabulary: stone codes, the cell and game-state records, and
// the fixed tables every part of the program shares.
#pragma once

#include "basis/point.h"

#include <array>
#include <cstdint>
#include <vector>

// A stone code: 0 and 1 are the players, NoPlayer an empty square, no winner
// yet, or nobody.
using TStone = std::uint8_t;

inline constexpr TStone NoPlayer = 2;

// The eight neighbour steps, clockwise from up-left. Every scan of neighbours
// or rows walks this table in this order.
inline constexpr std::array<TPoint, 8> Directions = {{
    {-1, -1},
    {0, -1},
    {1, -1},
    {1, 0},
    {1, 1},
    {0, 1},
    {-1, 1},
    {-1, 0},
}};

// Drawing colours by stone code, in the $00BBGGRR form: the lowest byte is red.
inline constexpr std::array<std::uint32_t, 3> PlayerColors = {0x0000CCFF, 0x000000CC, 0x00FFFFFF};

// The character of each stone code in a position text.
inline constexpr std::array<char, 3> Symbols = {'x', 'o', '-'};

inline constexpr int BoardPixelWidth = 400;
inline constexpr int BoardPixelHeight = 400;

struct TCell {
    TStone Color = 0;
    // Stones put down on the neighbouring squares, by the code they were put
    // down with; flipping a stone later does not change them.
    std::array<std::int32_t, 3> NeighbourCount{};
};

struct TGesamt {
    TStone Player = 0;
    std::int32_t MoveCount = 0;
    TStone Winner = 0;
    std::vector<TPoint> History;
    TPoint Hint;
    bool MustFlip = false;
};
