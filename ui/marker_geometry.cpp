// The marker corners in 80-bit extended arithmetic, rounded half to even.
#include "ui/marker_geometry.h"

#include <cfloat>
#include <cmath>

static_assert(LDBL_MANT_DIG == 64,
              "The marker corners need long double to be the x87 80-bit extended format "
              "(64-bit significand), as g++ gives on x86-64; with a plainer long double about "
              "1 % of the corners come out one pixel off.");

namespace {

// Halves go to the even neighbour in the default rounding mode, which the
// program never changes.
int RoundHalfEven(long double value) {
    return static_cast<int>(std::llrint(value));
}

} // namespace

// Each line is one expression on purpose: every operation rounds to the
// extended format in the order written, and the ties depend on that order.
int NearMarkerEdge(std::int32_t index, std::int32_t cell, long double inset) {
    return RoundHalfEven((static_cast<long double>(index) + inset) * cell + 1);
}

int FarMarkerEdge(std::int32_t index, std::int32_t cell, long double inset) {
    return RoundHalfEven((static_cast<long double>(index) + 1 - inset) * cell);
}

TPixelBox MarkerBox(TPoint square, std::int32_t cellWidth, std::int32_t cellHeight,
                    long double inset) {
    return {NearMarkerEdge(square.X, cellWidth, inset), NearMarkerEdge(square.Y, cellHeight, inset),
            FarMarkerEdge(square.X, cellWidth, inset), FarMarkerEdge(square.Y, cellHeight, inset)};
}
