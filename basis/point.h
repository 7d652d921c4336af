// Integer points on a grid and the arithmetic the game needs on them.
#pragma once

#include <cstdint>

struct TPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;

    friend bool operator==(const TPoint&, const TPoint&) = default;
};

constexpr TPoint MakePoint(std::int32_t x, std::int32_t y) {
    return TPoint{x, y};
}

constexpr void AddPoint(TPoint& p, const TPoint& q) {
    p.X += q.X;
    p.Y += q.Y;
}

// Each product is rounded on its own, halves to the even neighbour.
void AddScaledPoint(TPoint& p, const TPoint& q, double f);
