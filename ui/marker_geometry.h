// Where the last-move and hint markers sit inside a cell. The corners are
// worked out in the x87 80-bit extended format, in a fixed order: many of
// them are exact halves or lie within rounding error of one, so coarser or
// exact decimal arithmetic would move markers by a pixel.
#pragma once

#include "basis/point.h"

#include <cstdint>

// The insets of the markers from the cell's edges, as fractions of a cell.
inline constexpr long double LastMoveInset = 0.35L;
inline constexpr long double HintInset = 0.3L;

// A box of pixels Left .. Right - 1, Top .. Bottom - 1.
struct TPixelBox {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    friend bool operator==(const TPixelBox&, const TPixelBox&) = default;
};

// R((index + inset) * cell + 1): the left or top edge.
int NearMarkerEdge(std::int32_t index, std::int32_t cell, long double inset);

// R((index + 1 - inset) * cell): the right or bottom edge, exclusive.
int FarMarkerEdge(std::int32_t index, std::int32_t cell, long double inset);

TPixelBox MarkerBox(TPoint square, std::int32_t cellWidth, std::int32_t cellHeight,
                    long double inset);
