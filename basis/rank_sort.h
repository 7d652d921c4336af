// Stable sort of scored squares by score.
#pragma once

#include "basis/scored_square.h"

#include <cstdint>
#include <span>

// Sorts the first min(count, items.size()) entries in place, smallest score
// first when ascending is set, largest first otherwise. Entries of equal score
// keep their input order in both directions; entries past count stay put.
void RankSort(bool ascending, std::int32_t count, std::span<TScoredSquare> items);
