// The marker corners as the x87 80-bit extended format computes them: each
// value is a sign, an integer magnitude and a power of two, and after every
// operation the magnitude is rounded to 64 significant bits, ties to even.
// Only the final value is rounded to an integer, halves to even.
#include "geometry/marker_geometry.h"

#include "basis/uint128.h"

#include <algorithm>

namespace {

// ±Magnitude × 2^Exponent. Magnitudes stay below 2^100 for 32-bit indices
// and cell sizes, which the shifts below rely on.
struct TExtended {
    bool Negative = false;
    TUInt128 Magnitude;
    int Exponent = 0;
};

TExtended FromInteger(std::int64_t value) {
    const bool negative = value < 0;
    const std::uint64_t magnitude =
        negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : std::uint64_t(value);
    return {negative, {0, magnitude}, 0};
}

// The bits below `dropped` bits are cut off, the rest rounded to nearest,
// a tie to the even neighbour.
TUInt128 ShiftRightRounded(const TUInt128& magnitude, int dropped) {
    TUInt128 kept = magnitude >> dropped;
    const TUInt128 rest = magnitude - (kept << dropped);
    const TUInt128 half = TUInt128{0, 1} << (dropped - 1);
    if (rest > half || (rest == half && (kept.Low & 1) != 0)) {
        kept = kept + TUInt128{0, 1};
    }
    return kept;
}

// A carry out of the top gives 2^64, which still has a 64-bit significand.
TExtended RoundToExtended(const TExtended& value) {
    const int excess = BitLength(value.Magnitude) - 64;
    if (excess <= 0) {
        return value;
    }
    return {value.Negative, ShiftRightRounded(value.Magnitude, excess), value.Exponent + excess};
}

TExtended Add(const TExtended& a, const TExtended& b) {
    const int exponent = std::min(a.Exponent, b.Exponent);
    const TUInt128 x = a.Magnitude << (a.Exponent - exponent);
    const TUInt128 y = b.Magnitude << (b.Exponent - exponent);
    if (a.Negative == b.Negative) {
        return RoundToExtended({a.Negative, x + y, exponent});
    }
    if (x < y) {
        return RoundToExtended({b.Negative, y - x, exponent});
    }
    return RoundToExtended({a.Negative, x - y, exponent});
}

TExtended Negated(TExtended value) {
    value.Negative = !value.Negative;
    return value;
}

TExtended Multiply(const TExtended& a, std::int32_t factor) {
    const bool negative = factor < 0;
    const auto magnitude =
        negative ? std::uint32_t{0} - static_cast<std::uint32_t>(factor) : std::uint32_t(factor);
    return RoundToExtended({a.Negative != negative, a.Magnitude * magnitude, a.Exponent});
}

std::int64_t RoundHalfEven(const TExtended& value) {
    TUInt128 integer = value.Magnitude;
    if (value.Exponent > 0) {
        integer = integer << value.Exponent;
    } else if (value.Exponent < -110) {
        integer = {}; // below 2^-10: nearer to 0 than to 1
    } else if (value.Exponent < 0) {
        integer = ShiftRightRounded(integer, -value.Exponent);
    }
    const auto magnitude = static_cast<std::int64_t>(integer.Low);
    return value.Negative ? -magnitude : magnitude;
}

TExtended FromInset(TMarkerInset inset) {
    return {false, {0, inset.Significand}, inset.Exponent};
}

} // namespace

// The order of the operations is the written order of the expressions; the
// ties depend on it.
std::int64_t NearMarkerEdge(std::int32_t index, std::int32_t cell, TMarkerInset inset) {
    const TExtended start = Add(FromInteger(index), FromInset(inset));
    return RoundHalfEven(Add(Multiply(start, cell), FromInteger(1)));
}

std::int64_t FarMarkerEdge(std::int32_t index, std::int32_t cell, TMarkerInset inset) {
    const TExtended end = Add(FromInteger(std::int64_t{index} + 1), Negated(FromInset(inset)));
    return RoundHalfEven(Multiply(end, cell));
}

// Any box on a bitmap the window can draw lies well inside int's range.
TPixelBox MarkerBox(TPoint square, std::int32_t cellWidth, std::int32_t cellHeight,
                    TMarkerInset inset) {
    return {static_cast<int>(NearMarkerEdge(square.X, cellWidth, inset)),
            static_cast<int>(NearMarkerEdge(square.Y, cellHeight, inset)),
            static_cast<int>(FarMarkerEdge(square.X, cellWidth, inset)),
            static_cast<int>(FarMarkerEdge(square.Y, cellHeight, inset))};
}
