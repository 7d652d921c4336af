// A square of a board together with a score, the unit the move choice sorts.
#pragma once

#include <cstdint>

struct TScoredSquare {
    std::int32_t Index = 0;
    double Score = 0.0;
};
