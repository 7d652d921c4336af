// Where the last-move and hint markers sit inside a cell. The corners follow
// the x87 80-bit extended format's arithmetic in a fixed order: many of them
// are exact halves or lie within rounding error of one, so coarser or exact
// decimal arithmetic would move markers by a pixel. The arithmetic is
// carried out on integers, so every compiler and processor gives the same
// pixels.
#pragma once

#include "basis/point.h"

#include <cstdint>

// An inset from the cell's edges as a fraction of a cell, given as the
// 64-bit significand of its nearest 80-bit value: Significand × 2^Exponent.
struct TMarkerInset {
    std::uint64_t Significand = 0;
    int Exponent = -65;
};

// The 80-bit values nearest to 0.35 (a little below) and 0.3 (a little above).
inline constexpr TMarkerInset LastMoveInset{0xB333333333333333, -65};
inline constexpr TMarkerInset HintInset{0x999999999999999A, -65};

// A box of pixels Left .. Right - 1, Top .. Bottom - 1.
struct TPixelBox {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    friend bool operator==(const TPixelBox&, const TPixelBox&) = default;
};

// R((index + inset) * cell + 1): the left or top edge. Exact for every
// 32-bit index and cell size.
std::int64_t NearMarkerEdge(std::int32_t index, std::int32_t cell, TMarkerInset inset);

// R((index + 1 - inset) * cell): the right or bottom edge, exclusive.
std::int64_t FarMarkerEdge(std::int32_t index, std::int32_t cell, TMarkerInset inset);

TPixelBox MarkerBox(TPoint square, std::int32_t cellWidth, std::int32_t cellHeight,
                    TMarkerInset inset);
